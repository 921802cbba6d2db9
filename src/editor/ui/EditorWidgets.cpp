// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/EditorWidgets.h"

#include "common/Catalogue.h"
#include "common/NameOrder.h"
#include "profile/PathHelpers.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vantrel {

// --- UpDown -------------------------------------------------------------------

namespace {

// A spinner as a screen reader sees it: a spin button named as its field (the name
// the window gives it), whose value is the number in the field.
class UpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit UpDownAccessible(UpDown* spinner)
        : QAccessibleWidget(spinner, QAccessible::SpinBox)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Qt reaches the value through this query. The cast matters: the value interface is the
        // second base and lies at another address than the object's start, which a plain void*
        // would lose.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return spinner().shownValue(); }
    // This writes the box alone; the slider's own value catches up at the next press.
    void setCurrentValue(const QVariant& value) override { spinner().showValue(value.toInt()); }
    QVariant maximumValue() const override { return spinner().maximum(); }
    QVariant minimumValue() const override { return spinner().minimum(); }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override
    {
        // The spinner's two actions come before those the base class offers, and doAction() hands
        // names it does not know back to the base.
        return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == increaseAction())
            spinner().stepOnce(1);
        else if (action == decreaseAction())
            spinner().stepOnce(-1);
        else
            QAccessibleWidget::doAction(action);
    }

private:
    UpDown& spinner() const { return *static_cast<UpDown*>(widget()); }
};

QAccessibleInterface* UpDownAccessibleFactory(const QString& className, QObject* object)
{
    // Qt asks the installed factories with the class names of an object, so other widgets arrive
    // here too. The name test makes the cast valid, and nullptr lets another factory answer.
    if (className == QLatin1String(UpDown::staticMetaObject.className()) && object && object->isWidgetType())
        return new UpDownAccessible(static_cast<UpDown*>(object));
    return nullptr;
}

} // namespace

UpDown::UpDown(QWidget* parent)
    : QAbstractSlider(parent)
{
    // A static local is initialised once, so the first spinner installs the factory and later ones
    // do not install it again.
    [[maybe_unused]] static const bool factoryInstalled = [] {
        QAccessible::installFactory(UpDownAccessibleFactory);
        return true;
    }();
    setOrientation(Qt::Vertical);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Steps reach the box through this connection, including those of the repeat timer, which do
    // not pass through step().
    connect(this, &QAbstractSlider::valueChanged, this, [this](int v) {
        if (m_buddy)
            m_buddy->setText(QString::number(v));
    });
}

void UpDown::setBuddy(QLineEdit* buddy)
{
    // Passing nullptr detaches the spinner: the old box loses its filter and no new one is set.
    if (m_buddy)
        m_buddy->removeEventFilter(this);
    m_buddy = buddy;
    m_buddyObject = buddy;
    if (m_buddy)
        m_buddy->installEventFilter(this);
}

QSize UpDown::sizeHint() const
{
    const int height = m_buddy ? m_buddy->sizeHint().height() : fontMetrics().height() + 8;
    return {std::max(16, fontMetrics().height()), height};
}

int UpDown::shownValue() const
{
    const double typed = m_buddy ? NumericValue(m_buddy->text()) : double(value());
    // The limits are applied as doubles, before the cast, because a number too large for int could
    // not be cast. In a range of 1 to 10, 250 gives 10 and 2.7 gives 2. NaN and infinity count as
    // 0 first, which the range may then raise to its minimum.
    return static_cast<int>(std::clamp(std::isfinite(typed) ? typed : 0.0, double(minimum()), double(maximum())));
}

void UpDown::showValue(int shown)
{
    if (m_buddy)
        m_buddy->setText(QString::number(std::clamp(shown, minimum(), maximum())));
}

void UpDown::takeValueFromBuddy()
{
    if (!m_buddy)
        return;
    // The box already shows this number; stepping starts from it without writing it back.
    const QSignalBlocker block(this);
    // With signals on, setValue() would emit valueChanged, which would rewrite the box and make
    // listeners that count steps count one that was not taken.
    setValue(shownValue());
}

void UpDown::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // With an odd height the lower half gets the extra pixel: 21 splits into 10 and 11.
    const int half = height() / 2;
    const QRect parts[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = parts[i];
        const bool down = (i == 0 ? 1 : -1) == m_pressedPart;
        button.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        // The arrow keeps a fifth of its half free on each side, at least 2 pixels: a half 20 high
        // leaves 4.
        const int inset = std::max(2, parts[i].height() / 5);
        arrow.rect = parts[i].adjusted(inset, inset, -inset, -inset);
        if (down)
            arrow.rect.translate(1, 1);
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow, &painter,
                               this);
    }
}

// A button or a key goes down: the step starts over, and the first one is taken.
void UpDown::press(int part)
{
    // The order matters. step() reads the part and starts from the number taken from the box, and
    // setSliderDown() emits sliderPressed, where a listener can reset singleStep before the first
    // step uses it.
    m_pressedPart = part;
    takeValueFromBuddy();
    setSliderDown(true);
    step();
    update();
}

void UpDown::step()
{
    // A step that leaves the value unchanged emits no valueChanged, so the box needs the check
    // below. In a range of 1 to 10 a box with "99" is taken as 10, a step up stays at 10, and the
    // check replaces "99" with "10".
    triggerAction(m_pressedPart > 0 ? SliderSingleStepAdd : SliderSingleStepSub);
    // At the end of the range, or from a text that was no number, the box still shows
    // where the spinner stands.
    if (m_buddy && m_buddy->text() != QString::number(value()))
        m_buddy->setText(QString::number(value()));
}

void UpDown::release()
{
    // This stops the repeat timer, which would otherwise go on stepping after the button is up.
    setRepeatAction(SliderNoAction);
    m_pressedPart = 0;
    setSliderDown(false);
    update();
}

void UpDown::stepOnce(int part)
{
    // Calls from a screen reader do not come through the mouse handlers, so the disabled state is
    // tested here as well.
    if (!isEnabled())
        return;
    press(part > 0 ? 1 : -1);
    release();
}

void UpDown::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        event->ignore();
        return;
    }
    press(event->position().y() < height() / 2.0 ? 1 : -1);
    // press() has taken the first step already; the next comes after 400 ms, then one each 60 ms.
    // Held for 520 ms, the button steps at about 0, 400, 460 and 520.
    setRepeatAction(m_pressedPart > 0 ? SliderSingleStepAdd : SliderSingleStepSub, 400, 60);
}

void UpDown::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_pressedPart == 0) {
        event->ignore();
        return;
    }
    release();
}

bool UpDown::eventFilter(QObject* watched, QEvent* event)
{
    // The second test covers a box that is being destroyed: its last events can arrive when the
    // guarded pointer is already null, and the key handling below dereferences it.
    if (watched != m_buddyObject || m_buddy.isNull())
        return QAbstractSlider::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: return buddyKeyPressed(*static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease: {
        const auto& key = *static_cast<QKeyEvent*>(event);
        // The keyboard's own repeat sends releases too; only the last one lets go.
        if ((key.key() == Qt::Key_Up || key.key() == Qt::Key_Down) && !key.isAutoRepeat() && m_pressedPart != 0) {
            release();
            return true;
        }
        break;
    }
    // Once the focus is elsewhere, the key's release goes there too, so the press has to end here.
    // The event still reaches the box.
    case QEvent::FocusOut:
        if (m_pressedPart != 0)
            release();
        break;
    default: break;
    }
    return false;
}

// Up and Down, without a modifier other than the keypad's, step the number; held
// down, each repeat is one more step, the step growing as with the button held.
bool UpDown::buddyKeyPressed(const QKeyEvent& event)
{
    // Arrows on the keypad carry the keypad modifier and still count. Shift+Up, for one, returns
    // false and stays with the box.
    const int part = event.key() == Qt::Key_Up ? 1 : event.key() == Qt::Key_Down ? -1 : 0;
    if (part == 0 || (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // The key is consumed although nothing steps.
    if (!isEnabled() || m_buddy->isReadOnly())
        return true;
    // A repeat skips press(), so sliderPressed is not emitted again and a step size that has grown
    // is not reset. A repeat with no matching press, as after the focus was lost, starts a new
    // one.
    if (event.isAutoRepeat() && m_pressedPart == part) {
        takeValueFromBuddy();
        step();
    } else {
        press(part);
    }
    return true;
}

void ShowFromItsStart(QLineEdit& box, const QString& text)
{
    box.setText(text);
    // setText() leaves the cursor at the end, so this has to come second.
    box.setCursorPosition(0);
}

// --- SortedListBox ------------------------------------------------------------

SortedListBox::SortedListBox(QWidget* parent)
    : QListWidget(parent)
{
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { placeInsertedRows(first, last); });
}

void SortedListBox::placeInsertedRows(int first, int last)
{
    // insertItem() below emits rowsInserted again; without the flag each placing would start
    // another.
    if (m_placing)
        return;
    m_placing = true;
    // Take the new entries out and put each in after the last entry that does not sort
    // after it.
    QList<QListWidgetItem*> added;
    // Going from the last row to the first keeps the rows still to be taken at their numbers, and
    // prepending restores the order they came in.
    for (int row = last; row >= first; --row)
        added.prepend(takeItem(row));
    for (QListWidgetItem* entry : added) {
        // This binary search relies on the remaining entries being sorted. Adding "Bee" to Ant,
        // Bee, Bee moves lo from 0 to 2 to 3, which is behind its equals.
        int lo = 0;
        int hi = count();
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (CompareNames(item(mid)->text(), entry->text()) <= 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        insertItem(lo, entry);
    }
    m_placing = false;
}

// --- PathLabel ----------------------------------------------------------------

PathLabel::PathLabel(QWidget* parent)
    : QLabel(parent)
{
    // The text's width no longer counts in the layout, so a long path cannot widen the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void PathLabel::setPath(const QString& path)
{
    setText(path);
    setAccessibleName(ShownValue(path));
}

QSize PathLabel::minimumSizeHint() const
{
    return {fontMetrics().averageCharWidth() * 8, QLabel::minimumSizeHint().height()};
}

void PathLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect().adjusted(margin() + 2, margin(), -margin() - 2, -margin());
    // The label holds the path as the profile does; "<not set>" shows in the windows' language.
    const QString path = ShownValue(text());
    const QString shown = fontMetrics().elidedText(path, Qt::ElideMiddle, area.width());
    // Setting a tool tip sends the widget a change event, so a repaint with the same path leaves
    // it alone.
    if (toolTip() != path)
        setToolTip(path);
    style()->drawItemText(&painter, area, static_cast<int>(alignment().toInt()), palette(), isEnabled(), shown,
                          foregroundRole());
}

// --- SampleWidthButton --------------------------------------------------------

SampleWidthButton::SampleWidthButton(const QString& text, QString sample, int room, QWidget* parent)
    : QPushButton(text, parent)
    , m_sample(std::move(sample))
    , m_room(room)
{
}

int SampleWidthButton::leastWidth() const
{
    // The sample and the room are fixed at construction, so font and resolution are all that can
    // make the kept width stale.
    const QString measure = font().key() + u'@' + QString::number(logicalDpiX());
    if (measure != m_measuredWith) {
        m_width = fontMetrics().horizontalAdvance(m_sample) + m_room;
        m_measuredWith = measure;
    }
    return m_width;
}

QSize SampleWidthButton::sizeHint() const
{
    const QSize own = QPushButton::sizeHint();
    // The wider one wins: a hint of 75 against a sample of 90 with room 10 gives 100.
    // minimumSizeHint() applies the same floor, so a layout that respects it does not squeeze the
    // sample.
    return {std::max(own.width(), leastWidth()), own.height()};
}

QSize SampleWidthButton::minimumSizeHint() const
{
    const QSize own = QPushButton::minimumSizeHint();
    return {std::max(own.width(), leastWidth()), own.height()};
}

// --- WrappedLabel -------------------------------------------------------------

WrappedLabel::WrappedLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setWordWrap(true);
}

WrappedLabel::Measure WrappedLabel::currentMeasure() const
{
    // A further property that affects the height has to be added both here and in Measure, or
    // heightForWidth() would return stale heights after it changes.
    Measure measure;
    measure.text = text();
    measure.font = font();
    measure.contents = contentsMargins();
    measure.margin = margin();
    measure.indent = indent();
    measure.frameWidth = frameWidth();
    measure.alignment = alignment();
    measure.format = textFormat();
    measure.interaction = textInteractionFlags();
    measure.direction = layoutDirection();
    measure.wordWrap = wordWrap();
    measure.dpi = logicalDpiY();
    return measure;
}

int WrappedLabel::heightForWidth(int width) const
{
    Measure now = currentMeasure();
    // One change drops the heights of all widths, since they were measured together under the old
    // state.
    if (now != m_measure) {
        m_measure = std::move(now);
        m_heights.clear();
    }
    for (const auto& [knownWidth, height] : m_heights)
        if (knownWidth == width)
            return height;
    const int height = QLabel::heightForWidth(width);
    // A few widths are asked about; a label resized by hand would ask ever new ones.
    if (m_heights.size() >= 8)
        m_heights.removeFirst();
    // New widths go to the back and the oldest leaves from the front, so a ninth width pushes out
    // the first. A hit does not move its entry.
    m_heights.append({width, height});
    return height;
}

} // namespace vantrel
