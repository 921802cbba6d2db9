// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/ui/CaptionFrame.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace vantrel {

namespace {
// Paints a group frame with its caption set into the top border, and tells assistive tools the
// same caption. The title is stored as given, with its mnemonic marks; painting and the accessible
// name both go through the function that strips them, so what is read out matches what is seen.
// The first frame made installs the accessibility factory.
QString ShownCaption(const QString& title)
{
    QString shown;
    shown.reserve(title.size());
    for (qsizetype i = 0; i < title.size(); ++i) {
        // "Drag && &Drop" is shown as "Drag & Drop"; an "&" at the very end is dropped as well.
        if (title.at(i) == u'&') {
            if (i + 1 < title.size() && title.at(i + 1) == u'&') {
                shown += u'&';
                ++i;
            }
            continue; // a single "&" marks a mnemonic and is not shown
        }
        shown += title.at(i);
    }
    return shown;
}
class CaptionFrameAccessible : public QAccessibleWidget
{
public:
    explicit CaptionFrameAccessible(CaptionFrame* frame)
        : QAccessibleWidget(frame, QAccessible::Grouping)
    {
    }
    QString text(QAccessible::Text kind) const override
    {
        // A name set on the widget itself goes before the caption.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const CaptionFrame*>(widget())->shownTitle();
        return QAccessibleWidget::text(kind);
    }
};

// Returning null leaves other classes to the remaining factories.
QAccessibleInterface* CaptionFrameAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(CaptionFrame::staticMetaObject.className()) && object && object->isWidgetType())
        return new CaptionFrameAccessible(static_cast<CaptionFrame*>(object));
    return nullptr;
}

} // namespace

CaptionFrame::CaptionFrame(const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_title(title)
{
    // A static local runs its initializer once, so further frames do not install the factory
    // again.
    [[maybe_unused]] static const bool factoryInstalled = [] {
        QAccessible::installFactory(CaptionFrameAccessibleFactory);
        return true;
    }();
}

void CaptionFrame::setTitle(const QString& title)
{
    m_title = title;
    update();
    // The event is built only while an assistive tool is listening.
    if (QAccessible::isActive()) {
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
}

QString CaptionFrame::shownTitle() const { return ShownCaption(m_title); }

void CaptionFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // An etched border through the middle of the caption (styles draw their group
    // box frames below a caption row instead).
    const int top = metrics.height() / 2;
    // drawRect with a one-pixel pen reaches one pixel past the given size. At a width of 100 the
    // dark rectangle covers columns 0 to 98 and the light one, shifted by one, 1 to 99, so both
    // stay inside the widget.
    const QRect border(0, top, width() - 2, height() - top - 2);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(border);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(border.translated(1, 1));

    const QString caption = shownTitle();
    // Without a caption the border stays unbroken.
    if (caption.isEmpty())
        return;
    const int inset = metrics.averageCharWidth();
    // The added inset is shared by the centred text as half a character of space on each side.
    const QRect captionRect(inset, 0, metrics.horizontalAdvance(caption) + inset, metrics.height());
    // Filled after the border is drawn, to clear the stretch of line behind the caption.
    painter.fillRect(captionRect, palette().color(backgroundRole()));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(captionRect, Qt::AlignCenter | Qt::TextSingleLine, caption);
}

} // namespace vantrel
