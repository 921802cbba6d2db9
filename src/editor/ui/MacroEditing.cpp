// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/MacroEditing.h"

#include "common/ui/PaletteColours.h"
#include "common/ui/Twips.h"
#include "editor/ui/EditorWidgets.h"
#include "editor/ui/frmMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

namespace vantrel {

namespace {

constexpr int kMaxPrefixLength = 100;
// The list's place beside the caret, in screen pixels.
constexpr int kRightOfCaret = 18;
constexpr int kBelowBoxTop = 5;
constexpr int kInsideRightEdge = 10;

bool HasRoomFor(const QLineEdit& box, qsizetype characters)
{
    return box.text().size() + characters <= box.maxLength();
}

} // namespace

bool MacroEditing::PressWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        && m_editing.m_list.isVisible() && m_editing.pressedOutsideList(watched))
        m_editing.dismissList();
    return false;
}

MacroEditing::MacroEditing(frmMain& window)
    : m_window(window)
    , m_list(*window.controls().PopupList)
    , m_pressWatcher(*this)
{
    const frmMainControls& c = window.controls();
    for (QLineEdit* box : c.txtShift)
        box->installEventFilter(this);
    for (QLineEdit* box : c.txtRShift)
        box->installEventFilter(this);

    // Blue on the tool-tip colour, floating above the tabs; sized when it opens.
    m_list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    UseVariableListColours(m_list);
    m_list.setAccessibleName(tr("Macro variables"));
    m_list.setSelectionMode(QAbstractItemView::SingleSelection);
    m_list.hide();
    m_list.installEventFilter(this);
    m_viewport = m_list.viewport();
    m_viewport->installEventFilter(this);

    connect(c.Command4, &QAbstractButton::clicked, this, &MacroEditing::CopyFromShift);
    // Another tab hides the macro box the list belongs to.
    connect(c.SSTab1, &QTabWidget::currentChanged, this, [this] {
        if (m_list.isVisible())
            dismissList();
    });
}

bool MacroEditing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_list) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (!m_list.isVisible())
                return true; // a hidden list takes no key, least of all Enter
            return listKeyPressed(static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            // A menu or another window that closes hands the focus back to where it
            // was; a list hidden meanwhile passes it on to the macro box.
            if (!m_list.isVisible())
                returnFocus();
            else
                listGotFocus();
            break;
        case QEvent::FocusOut: {
            // Switching to another program is no choice in the window: the list stays
            // and has the focus again on return.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason)
                break;
            // A menu gives the keyboard back to where it was when it closes: that
            // must be the macro box, not the hidden list.
            if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
                returnFocus();
            m_list.hide();
            break;
        }
        case QEvent::Show: qApp->installEventFilter(&m_pressWatcher); break;
        case QEvent::Hide: qApp->removeEventFilter(&m_pressWatcher); break;
        default: break;
        }
        return false;
    }
    if (watched == m_viewport) {
        // The press has already selected the variable under the pointer.
        if (event->type() == QEvent::MouseButtonRelease && m_list.isVisible()) {
            insertSelectedVariable();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box && static_cast<QKeyEvent*>(event)->text() == QLatin1String("%")) {
            ShowVariablePopup(*box);
            return true;
        }
    }
    return false;
}

void MacroEditing::ShowVariablePopup(QLineEdit& box)
{
    // A full box takes no "%", as it takes no other character.
    if (!HasRoomFor(box, 1)) {
        QApplication::beep();
        return;
    }
    // The caret's place first, before the appended "%" moves it.
    const int caretX = box.inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    m_activeBox = &box;
    box.end(false);
    box.insert(QStringLiteral("%"));

    fitListSize();

    // Work in the coordinates of the list's parent; the edges are those of the window.
    QWidget* parent = m_list.parentWidget() ? m_list.parentWidget() : &m_window;
    const QPoint boxCorner = box.mapTo(parent, QPoint(0, 0));
    const QPoint windowEnd = parent->mapFrom(&m_window, QPoint(m_window.width(), m_window.height()));
    int left = boxCorner.x() + caretX + kRightOfCaret;
    int top = boxCorner.y() + kBelowBoxTop;
    if (left + m_list.width() > windowEnd.x())
        left = windowEnd.x() - m_list.width() - kInsideRightEdge;
    if (top + m_list.height() > windowEnd.y())
        top -= m_list.height();

    m_list.move(left, top);
    m_list.show();
    m_list.raise();
    m_list.setFocus(Qt::OtherFocusReason);
    if (!m_list.hasFocus())
        listGotFocus(); // a window that is not active sends no focus event
}

// 1078 by 2134 twips, but never so narrow that the desktop's font cuts a variable
// short: the design's width was measured for a smaller system font.
void MacroEditing::fitListSize()
{
    const QSize design = TwipsSize(1078, 2134, &m_window);
    const int needed = m_list.sizeHintForColumn(0) + 2 * m_list.frameWidth()
                       + m_list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &m_list) + 4;
    m_list.setFixedSize(qMax(design.width(), needed), design.height());
}

void MacroEditing::listGotFocus()
{
    m_prefix = QStringLiteral("%");
    if (m_list.count() > 0)
        m_list.setCurrentRow(0);
}

bool MacroEditing::listKeyPressed(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: insertSelectedVariable(); return true;
    case Qt::Key_Backspace:
    case Qt::Key_Escape: closeList(); return true;
    default: break;
    }
    const QString text = event->text();
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) || text.isEmpty()
        || !text[0].isPrint())
        return false; // arrows and the like move the selection as usual
    addToPrefix(text);
    return true;
}

// Selects the first variable from the top that begins with the prefix, without
// regard to case, and scrolls it to the top; a prefix that begins none leaves the
// selection and the scrolling as they were.
void MacroEditing::addToPrefix(const QString& text)
{
    m_prefix += text;
    if (m_prefix.size() > kMaxPrefixLength)
        m_prefix = QStringLiteral("%");
    for (int row = 0; row < m_list.count(); ++row) {
        QListWidgetItem* item = m_list.item(row);
        if (item->text().startsWith(m_prefix, Qt::CaseInsensitive)) {
            m_list.setCurrentItem(item);
            m_list.scrollToItem(item, QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

// The chosen variable without its "%" (already typed) and a blank go to the end of
// the active box; the typed prefix itself never reaches the text.
void MacroEditing::insertSelectedVariable()
{
    QListWidgetItem* item = m_list.currentItem();
    if (m_activeBox && m_activeBox->isVisible() && item) {
        const QString variable = item->text().mid(1) + u' ';
        // A variable cut short by the box's limit would be a word the game does not know.
        if (HasRoomFor(*m_activeBox, variable.size())) {
            m_activeBox->end(false);
            m_activeBox->insert(variable);
        } else {
            QApplication::beep();
        }
    }
    closeList();
}

// The focus goes back before the list hides, so it never passes through another
// control of the window on the way.
void MacroEditing::closeList()
{
    if (m_activeBox) {
        m_activeBox->setFocus(Qt::OtherFocusReason);
        m_activeBox->end(false);
    }
    m_list.hide();
}

// A press anywhere else in the window (another tab, a label, an empty part, the
// menu bar) ends the choice as a lost focus does.
bool MacroEditing::pressedOutsideList(QObject* watched) const
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &m_window)
        return false;
    return widget != &m_list && !m_list.isAncestorOf(widget);
}

// The keyboard goes back to the macro box before the list hides, so that hiding it
// does not pass the focus along the window's tab order; whatever the press then
// gives the focus to takes it from there.
void MacroEditing::dismissList()
{
    returnFocus();
    m_list.hide();
}

// To the active macro box while its tab is shown; else to the tabs, never to a box
// the user cannot see.
void MacroEditing::returnFocus()
{
    if (m_activeBox && m_activeBox->isVisible())
        m_activeBox->setFocus(Qt::OtherFocusReason);
    else
        m_window.controls().SSTab1->setFocus(Qt::OtherFocusReason);
}

void MacroEditing::CopyFromShift()
{
    const frmMainControls& c = m_window.controls();
    for (std::size_t k = 0; k < c.txtShift.size(); ++k)
        ShowFromItsStart(*c.txtRShift[k], c.txtShift[k]->text());
}

} // namespace vantrel
