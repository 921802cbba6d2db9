// SPDX-License-Identifier: GPL-3.0-or-later
#include "auxiliary/ui/frmRelNotes.h"

#include "auxiliary/ReleaseNotes.h"
#include "common/AppContext.h"
#include "common/VersionedTitle.h"
#include "common/ui/Twips.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace vantrel {

namespace {
// The window's outer size when it opens, in twips.
constexpr int kStartWidth = 8748;
constexpr int kStartHeight = 6456;
// The layout figures are for the outer window; the frame of a sizable window (its
// borders and title bar) takes this much of it, so the figures are applied to the
// client area with this allowance taken off.
constexpr int kFrameWidth = 120;
constexpr int kFrameHeight = 465;
} // namespace

frmRelNotes::frmRelNotes(AppContext& context, QWidget* owner)
    : QDialog(owner)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmRelNotes"));
    setWindowTitle(tr("%1 Readme/Revision Notes").arg(VersionedTitle()));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    Command2 = new QPushButton(QStringLiteral("readme.txt"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(TwipsRect(90, 90, 1455, 375, this));
    connect(Command2, &QPushButton::clicked, this, [this] { ShowTextFile(ReadmePath(m_context.programFolder)); });

    Command3 = new QPushButton(QStringLiteral("revision.txt"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setGeometry(TwipsRect(1635, 90, 1455, 375, this));
    connect(Command3, &QPushButton::clicked, this, [this] { ShowTextFile(RevisionPath(m_context.programFolder)); });

    txtRelNotes = new QPlainTextEdit(this);
    txtRelNotes->setObjectName(QStringLiteral("txtRelNotes"));
    txtRelNotes->setReadOnly(true);
    txtRelNotes->setAccessibleName(tr("Release notes"));
    txtRelNotes->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtRelNotes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtRelNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont courier(QStringLiteral("Courier New"), 9);
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    txtRelNotes->setFont(courier);
    txtRelNotes->move(TwipsPoint(90, 555, this));

    Command1 = new QPushButton(tr("&Close"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->resize(TwipsSize(1540, 375, this));
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    setMinimumSize(MinimumTrackingSize());
    setMaximumSize(MaximumTrackingSize());
    QSize start = TwipsSize(kStartWidth - kFrameWidth, kStartHeight - kFrameHeight, this);
    resize(start.expandedTo(minimumSize()));
    if (owner)
        move(owner->frameGeometry().topLeft());

    ShowTextFile(ReadmePath(context.programFolder));
}

void frmRelNotes::ShowTextFile(const QString& path)
{
    // Lines end in CR LF in the text; the viewer breaks lines at the line feed.
    QString text = ReleaseNotesText(path);
    txtRelNotes->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void frmRelNotes::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    arrange();
}

void frmRelNotes::arrange()
{
    const int w = PixelsToTwips(width(), this) + kFrameWidth;
    const int h = PixelsToTwips(height(), this) + kFrameHeight;
    txtRelNotes->resize(TwipsSize(w - 300, h - 1600, this));
    Command1->move(TwipsPoint(w - 1750, h - 930, this));
}

} // namespace vantrel
