// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/ui/frmLogFind.h"

#include "common/AppContext.h"
#include "common/MessageService.h"
#include "common/VersionedTitle.h"
#include "common/ui/TextFit.h"
#include "common/ui/Twips.h"
#include "logutil/LogEdit.h"
#include "logutil/ui/LogLinesModel.h"
#include "logutil/ui/frmLogEdit.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>

#include <algorithm>

#include <algorithm>

namespace vantrel {

frmLogFind::frmLogFind(frmLogEdit& owner)
    : QDialog(&owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("frmLogFind"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Find"));
    setModal(false);
    setFixedSize(TwipsSize(5652, 1176, this));

    m_label1 = new QLabel(tr("Find what:"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(TwipsRect(72, 252, 948, 228, this));
    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_label1->setBuddy(m_text1);
    m_text1->setGeometry(TwipsRect(1080, 216, 3108, 300, this));
    m_command1 = new QPushButton(tr("&Find Next"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(TwipsRect(4392, 180, 1164, 336, this));
    m_command1->setEnabled(false);
    m_command2 = new QPushButton(tr("Cancel"), this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setGeometry(TwipsRect(4392, 612, 1164, 336, this));
    // Enter searches through the text box itself, also with an empty text: no
    // button may take it as a default button as well.
    for (QPushButton* button : {m_command1, m_command2}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setTabOrder(m_text1, m_command1);
    setTabOrder(m_command1, m_command2);
    MakeRoomForCaptions();

    connect(m_text1, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_command1->setEnabled(!text.isEmpty()); });
    connect(m_text1, &QLineEdit::returnPressed, this, [this] { FindInLog(m_owner, m_text1->text()); });
    connect(m_command1, &QPushButton::clicked, this, [this] { FindInLog(m_owner, m_text1->text()); });
    connect(m_command2, &QPushButton::clicked, this, [this] { close(); });
    // F3 finds the next line here as it does in the log window.
    auto* findNext = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(findNext, &QShortcut::activated, this, [this] {
        if (m_command1->isEnabled())
            m_command1->click();
    });

    // Load: set the flag and offer the last search, selected.
    m_owner.module().findOpen = true;
    m_text1->setText(m_owner.module().lastSearchText);
    m_text1->selectAll();
    placeAtOwnersTopRight();
}

frmLogFind::~frmLogFind() = default;

// A caption longer than the design's room (a translation's) widens its control; what
// stands right of it moves over, and the dialog grows by as much.
void frmLogFind::MakeRoomForCaptions()
{
    const int label = WidthShortOfText(*m_label1);
    const int buttons = std::max(WidthShortOfText(*m_command1), WidthShortOfText(*m_command2));
    if (label == 0 && buttons == 0)
        return;
    m_label1->resize(m_label1->width() + label, m_label1->height());
    m_text1->move(m_text1->x() + label, m_text1->y());
    for (QPushButton* button : {m_command1, m_command2})
        button->setGeometry(button->x() + label, button->y(), button->width() + buttons, button->height());
    setFixedSize(width() + label + buttons, height());
}

void frmLogFind::placeAtOwnersTopRight()
{
    const QRect owner = m_owner.frameGeometry();
    const QSize outer = frameGeometry().size();
    QPoint place(owner.left() + owner.width() - outer.width(), owner.top());
    if (const QScreen* screen = m_owner.screen()) {
        const QRect room = screen->availableGeometry();
        place.setX(std::clamp(place.x(), room.left(), std::max(room.left(), room.right() + 1 - outer.width())));
        place.setY(std::clamp(place.y(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height())));
    }
    move(place);
}

void frmLogFind::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        m_frameAwaited = frameGeometry().size() == size();
        placeAtOwnersTopRight();
    }
    m_text1->setFocus();
}

void frmLogFind::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    // The window manager moves the dialog when it frames it: placed again, once,
    // with the frame's real size.
    if (m_frameAwaited && frameGeometry().size() != size()) {
        m_frameAwaited = false;
        placeAtOwnersTopRight();
    }
}

// Escape arrives here; going through close() lets closeEvent clear findOpen, as it does for the
// Cancel button.
void frmLogFind::reject() { close(); }

void frmLogFind::closeEvent(QCloseEvent* event)
{
    // Unload: QDialog's own handling would turn the close into a reject and back.
    m_owner.module().findOpen = false;
    event->accept();
}

void FindInLog(frmLogEdit& window, const QString& text)
{
    LogListView& list = *window.lstLog();
    const LogLinesModel& lines = *window.logLines();
    LogEdit& module = window.module();
    const int rows = lines.rowCount();

    const QModelIndex topIndex = list.indexAt(QPoint(0, 0));
    const int top = topIndex.isValid() ? topIndex.row() : 0;
    const int current = list.currentIndex().isValid() ? list.currentIndex().row() : -1;
    int start = top;
    if (current >= 0 && current == top) {
        start = top + 1;
    } else if (current > top && current == module.lastFoundRow
               && list.verticalScrollBar()->value() == list.verticalScrollBar()->maximum()) {
        // The last match lies on the last page and could not become the top line:
        // go on after it instead of finding it again.
        start = current + 1;
    }

    const int found = start < rows ? static_cast<int>(FindShownLine(lines.shown(), text, start)) : -1;
    if (found >= 0) {
        const QModelIndex index = lines.index(found);
        list.scrollTo(index, QAbstractItemView::PositionAtTop);
        list.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        module.lastFoundRow = found;
    } else {
        ShowMessage(*window.context().messages, frmLogFind::tr("Cannot find '%1'").arg(text), MsgIcon::Information,
                    MsgButtons::Ok, ProductTitle());
    }
    module.lastSearchText = text;
}

} // namespace vantrel
