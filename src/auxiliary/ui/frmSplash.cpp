// SPDX-License-Identifier: GPL-3.0-or-later
#include "auxiliary/ui/frmSplash.h"

#include "auxiliary/ui/Pictures.h"
#include "common/VersionedTitle.h"
#include "common/ui/Artwork.h"
#include "common/ui/ScreenFit.h"
#include "common/ui/Twips.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QWindow>

namespace vantrel {

namespace {
// The splash picture's size, in twips (480 by 300 pixels at 96 dpi).
constexpr int kPictureWidth = 7200;
constexpr int kPictureHeight = 4500;
// The longest the start waits for the window system to put the splash on the screen.
constexpr int kExposeWaitMs = 500;
} // namespace

frmSplash::frmSplash(AppContext& context, QWidget* parent)
    // Put on the screen by the X server itself rather than through the window manager:
    // it is drawn at once, instead of a round of the window manager's later, and it
    // comes and goes before the editor without being placed, framed or focused.
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    // No caption: a window titled with the versioned title is what a second copy and
    // the tests look for, and that must be the editor.
    setFocusPolicy(Qt::StrongFocus);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    const QSize size = TwipsSize(kPictureWidth, kPictureHeight, this);
    Picture1->setPixmap(RenderPicture(ArtworkPath(context, QStringLiteral("splash.svg")), size, this));
    // The picture sits in the top left corner and the window takes its size.
    Picture1->setGeometry(QRect(QPoint(0, 0), size));
    setFixedSize(size);

    QPalette light = palette();
    light.setColor(QPalette::WindowText, QColor(0xd8, 0xe6, 0xff));

    lblInfo0 = new QLabel(QStringLiteral("v") + VersionText(), this);
    lblInfo0->setObjectName(QStringLiteral("lblInfo(0)"));
    QFont versionFont = lblInfo0->font();
    versionFont.setBold(true);
    versionFont.setPointSizeF(versionFont.pointSizeF() * 1.4);
    lblInfo0->setFont(versionFont);
    lblInfo0->setPalette(light);
    lblInfo0->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // In the empty sky of the top right corner.
    lblInfo0->setGeometry(TwipsRect(kPictureWidth - 2040, 180, 1800, 480, this));

    lblInfo1 = new QLabel(tr("Free software for the pilots of SubSpace. SubSpace is a trademark of its owners."), this);
    lblInfo1->setObjectName(QStringLiteral("lblInfo(1)"));
    QFont smallFont = lblInfo1->font();
    smallFont.setPointSizeF(smallFont.pointSizeF() * 0.85);
    lblInfo1->setFont(smallFont);
    lblInfo1->setPalette(light);
    lblInfo1->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    lblInfo1->setGeometry(TwipsRect(120, kPictureHeight - 420, kPictureWidth - 240, 300, this));

    CentreOnScreen(*this);
    // The splash stays above everything, for no window manager stacks it: it must
    // never hide a window of the program.
    qApp->installEventFilter(this);
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event)
{
    // A question or a dialog of the start (the zone list's question, the options
    // dialog it leads to, a profile's message) and the editor itself each take the
    // splash's place on the screen. (The tray icon's frameless window does not.)
    if (event->type() == QEvent::Show && watched != this && isVisible()) {
        const auto* window = qobject_cast<QWidget*>(watched);
        if (window && window->isWindow() && !window->windowFlags().testFlag(Qt::FramelessWindowHint)) {
            const Qt::WindowType type = window->windowType();
            if (type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool)
                close();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmSplash::showDrawn()
{
    show();
    // A window is drawn on the screen only once the window system has mapped it: a
    // repaint before then is kept back until the next events are handled, which is
    // after the load, so the splash would stay blank all through it.
    const QDeadlineTimer deadline(kExposeWaitMs);
    while (isVisible() && !(windowHandle() && windowHandle()->isExposed()) && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    repaint();
    QApplication::processEvents();
}

void frmSplash::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Keys go to the active window: take the focus so a key press can close it.
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void frmSplash::keyPressEvent(QKeyEvent* event)
{
    close();
    event->accept();
}

} // namespace vantrel
