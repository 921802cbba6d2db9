// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/ui/TrayIcon.h"

#include "common/AppContext.h"
#include "common/MessageService.h"
#include "common/VersionedTitle.h"
#include "common/ui/Artwork.h"
#include "editor/ui/frmMain.h"
#include "game/GameLaunch.h"
#include "game/LaunchRequest.h"
#include "options/OptionsState.h"
#include "options/ui/frmOptions.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenu>
#include <QStyle>

namespace vantrel {

namespace {

QIcon TrayPicture(const AppContext& context, const QWidget& window)
{
    QIcon icon;
    if (QFileInfo::exists(ArtworkPath(context, QStringLiteral("vantrel.svg"))))
        icon = ProgramIcon(context);
    if (icon.pixmap(16, 16).isNull())
        icon = window.windowIcon();
    if (icon.pixmap(16, 16).isNull())
        icon = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
    return icon;
}

} // namespace

bool TrayAvailability::available() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

void RefreshTrayFavourites(const frmMainControls& editor, const FavouritesTable& favourites)
{
    static_assert(std::tuple_size_v<decltype(editor.mnuPUTrayIcon_Fav)> == kFavouriteCount);
    for (std::size_t i = 0; i < editor.mnuPUTrayIcon_Fav.size(); ++i) {
        // A pilot's or arena's own "&" is shown, not taken as an access key.
        QString caption = ShownFavouriteName(favourites[i].name, static_cast<int>(i) + 1);
        caption.replace(u'&', QStringLiteral("&&"));
        editor.mnuPUTrayIcon_Fav[i]->setText(caption);
    }
}

TrayIconController::TrayIconController(frmMain& window, AppContext& context)
    : QObject(&window)
    , m_window(window)
    , m_context(context)
    , m_menu(window.controls().mnuPUTrayIcon)
{
    setObjectName(QStringLiteral("TrayIconController"));
    m_icon.setObjectName(QStringLiteral("TrayIcon"));
    m_icon.setToolTip(tr("Nothing here yet."));
    m_icon.setIcon(TrayPicture(context, window));
    // The menu opens on the right button; "Open VANTREL" is its default item (bold).
    m_icon.setContextMenu(m_menu);
    const frmMainControls& c = window.controls();
    m_menu->setDefaultAction(c.mnuPUTrayIcon_Open);
    connect(c.mnuPUTrayIcon_Open, &QAction::triggered, this, [this] { m_window.RestoreMainWindow(); });
    for (int i = 0; i < kFavouriteCount; ++i)
        connect(c.mnuPUTrayIcon_Fav[static_cast<std::size_t>(i)], &QAction::triggered, this,
                [this, i] { ChooseFavourite(i); });
    connect(c.mnuPUTrayIcon_Exit, &QAction::triggered, this, &TrayIconController::ExitFromTray);
    connect(&m_icon, &QSystemTrayIcon::activated, this, &TrayIconController::OnActivated);

    m_retry.setInterval(kRetryIntervalMs);
    connect(&m_retry, &QTimer::timeout, this, &TrayIconController::RetryAdd);

    const LaunchHost& launches = LaunchHostOf(context);
    connect(&launches, &LaunchHost::refused, this, &TrayIconController::ShowLaunchRefused);
    connect(&launches, &LaunchHost::finished, this, &TrayIconController::RestoreTip);

    // The close box hides the window (or minimises it) instead of closing it.
    window.installEventFilter(this);
}

TrayIconController::~TrayIconController() { m_window.removeEventFilter(this); }

void TrayIconController::TrayIconNotify(Notify code)
{
    if (code == Notify::Delete) {
        m_wanted = false;
        m_retry.stop();
        m_icon.hide();
        return;
    }
    m_wanted = true;
    if (trayAvailable()) {
        m_icon.show();
        ShowFavouritesWhereNeeded();
        return;
    }
    // A tray that starts after the program (a panel still loading) gets the icon then.
    m_retriesLeft = kRetryCount;
    m_retry.start();
    ShowFavouritesWhereNeeded();
}

void TrayIconController::ShowFavouritesWhereNeeded()
{
    if (QMenu* favourites = m_window.controls().mnuFavourites)
        favourites->menuAction()->setVisible(!TrayUsable());
}

void TrayIconController::RetryAdd()
{
    if (!m_wanted || --m_retriesLeft < 0) {
        m_retry.stop();
        return;
    }
    if (!trayAvailable())
        return;
    m_retry.stop();
    m_icon.show();
    ShowFavouritesWhereNeeded();
}

bool TrayIconController::TrayUsable() const { return m_icon.isVisible() && trayAvailable(); }

void TrayIconController::ShowLaunchRefused(const QString& text)
{
    if (LaunchWaiting(m_context)) {
        if (!m_tipChanged)
            m_tipBefore = m_icon.toolTip();
        m_tipChanged = true;
        m_icon.setToolTip(text);
    }
    // Told where the user looks: the editor is off the screen while a launch waits,
    // and a second copy that asked has nothing of its own on it.
    if (TrayUsable())
        m_icon.showMessage(ProductTitle(), text, QSystemTrayIcon::Information, kNoticeMs);
    else if (m_context.messages)
        ShowMessage(*m_context.messages, text, MsgButtons::Ok, MsgIcon::Information);
}

void TrayIconController::RestoreTip()
{
    if (m_tipChanged)
        m_icon.setToolTip(m_tipBefore);
    m_tipChanged = false;
}

void TrayIconController::ExitFromTray()
{
    if (!QApplication::activeModalWidget()) {
        m_window.Unload();
        return;
    }
    // The open dialogs close as their close boxes would close them, nothing of them
    // applied; one that cannot be closed that way (a question without Cancel) keeps
    // the program and comes to the front.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (!modal->close()) {
            m_window.RestoreMainWindow();
            return;
        }
    }
    // Their loops end first; the unload, with its question about unsaved changes,
    // follows from the program's own loop.
    QTimer::singleShot(0, &m_window, [this] { m_window.Unload(); });
}

void TrayIconController::HideEditorWindow()
{
    if (TrayUsable())
        m_window.hide();
    else
        m_window.showMinimized();
}

void TrayIconController::OnActivated(QSystemTrayIcon::ActivationReason reason)
{
    // A double click brings the window back; the menu opens by itself on the right
    // button; a single left click does nothing.
    if (reason == QSystemTrayIcon::DoubleClick)
        m_window.RestoreMainWindow();
}

void TrayIconController::RefreshTrayFavourites()
{
    vantrel::RefreshTrayFavourites(m_window.controls(), FavouritesOf(m_context));
}

void TrayIconController::ChooseFavourite(int index)
{
    if (index < 0 || index >= kFavouriteCount)
        return;
    const Favourite favourite = FavouritesOf(m_context)[static_cast<size_t>(index)];
    if (IsFreeSlot(favourite.name)) {
        // The tray menu stays usable while a dialog of the program is open; a free
        // slot then only brings that dialog forward instead of opening another.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->raise();
            modal->activateWindow();
            return;
        }
        m_window.RestoreMainWindow();
        ShowOptionsDialog(m_window, m_context, frmOptions::FavouritesPage);
        return;
    }
    // The profile goes straight to the game: the editor's fields stay as they are and
    // there is no save prompt. (While a dialog is open the launch is refused, and the
    // dialog comes to the front.)
    TransferAndLaunch(m_context, {.profilePath = favourite.path, .hideEditorFirst = true});
}

bool TrayIconController::eventFilter(QObject* watched, QEvent* event)
{
    // Only a close from the window's frame (close box, window menu, close key) is
    // turned into hiding; the program's own closes go through.
    if (watched == &m_window && event->type() == QEvent::Close && event->spontaneous()) {
        event->ignore();
        HideEditorWindow();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vantrel
