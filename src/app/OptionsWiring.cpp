// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OptionsWiring.h"

#include "common/AppContext.h"
#include "common/PersistedSettings.h"
#include "editor/ui/frmMain.h"
#include "game/GameState.h"
#include "game/ui/WindowLaunchHost.h"
#include "options/OptionsState.h"
#include "options/ui/TrayIcon.h"
#include "options/ui/frmOptions.h"

#include <QAction>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace vantrel {

namespace {

// A window manager iconifies only a window it has mapped: the window is shown first
// and minimised as soon as it is on the screen.
void ShowMinimisedFromHidden(QWidget& window)
{
    window.setWindowState(Qt::WindowNoState);
    window.show();
    auto* wait = new QTimer(&window);
    wait->setInterval(20);
    auto passes = std::make_shared<int>(0);
    QObject::connect(wait, &QTimer::timeout, &window, [wait, passes, &window] {
        const QWindow* handle = window.windowHandle();
        if ((handle && handle->isExposed()) || ++*passes > 250) {
            wait->deleteLater();
            wait->stop();
            window.showMinimized();
        }
    });
    wait->start();
}

// A launch from the editor hides it the tray's way, and tells of a launch refused
// while another waits in the status bar and the tray icon's tip.
class EditorLaunchHost : public WindowLaunchHost
{
public:
    EditorLaunchHost(AppContext& context, frmMain& window, QPointer<TrayIconController> tray)
        : WindowLaunchHost(context)
        , m_window(&window)
        , m_tray(std::move(tray))
    {
    }
    void hideEditorWindow() override
    {
        m_hidEditor = m_window && m_window->isVisible() && !m_window->isMinimized();
        if (m_tray)
            m_tray->HideEditorWindow();
    }
    void restoreEditorWindow() override
    {
        if (m_hidEditor && m_tray)
            m_tray->RestoreMainWindow();
        m_hidEditor = false;
    }
    void launchRefused(const QString& text) override
    {
        if (m_window)
            m_window->setStatusText(text);
        if (m_tray) {
            if (!m_tipChanged)
                m_tipBefore = m_tray->icon().toolTip();
            m_tipChanged = true;
            m_tray->icon().setToolTip(text);
        }
    }
    void launchFinished() override
    {
        m_hidEditor = false;
        if (m_tipChanged && m_tray)
            m_tray->icon().setToolTip(m_tipBefore);
        m_tipChanged = false;
    }

private:
    QPointer<frmMain> m_window;
    QPointer<TrayIconController> m_tray;
    bool m_hidEditor = false;
    bool m_tipChanged = false;
    QString m_tipBefore;
};

} // namespace

void AttachTrayAndOptions(frmMain& window, AppContext& context)
{
    auto* tray = new TrayIconController(window, context);
    const QPointer<TrayIconController> guard(tray);
    GameStateOf(context).launchHost = std::make_shared<EditorLaunchHost>(context, window, guard);
    QObject::connect(&window, &frmMain::hideRequested, tray, &TrayIconController::HideEditorWindow);

    QObject::connect(&window, &frmMain::loadingFavourites, tray, [tray, &context] {
        if (context.settings)
            FavouritesOf(context) = ReadFavourites(*context.settings);
        tray->RefreshTrayFavourites();
    });
    // The zone list's question ("make sure the location of the subspace.exe is set")
    // is answered in the options dialog.
    QObject::connect(&window, &frmMain::gameFolderWanted, tray,
                     [&window, &context] { ShowOptionsDialog(window, context, frmOptions::FileLocationsPage); });

    QObject::connect(&window, &frmMain::loaded, tray, [tray, &window, &context] {
        tray->TrayIconNotify(TrayIconController::Notify::Add);
        // The quiet start hides the window; with no tray to come back from, it waits
        // minimised instead.
        if (context.quiet && !tray->TrayUsable())
            QTimer::singleShot(0, &window, [&window] { ShowMinimisedFromHidden(window); });
    });
    QObject::connect(&window, &frmMain::unloading, tray, [tray, &context](bool minimised) {
        if (!minimised && context.settings)
            WriteFavourites(*context.settings, FavouritesOf(context));
        tray->TrayIconNotify(TrayIconController::Notify::Delete);
    });

    const frmMainControls& c = window.controls();
    // One rule for every way of hiding: the tray controller's, which knows whether the
    // icon is really in a tray.
    QObject::disconnect(c.mnuFile_Close, &QAction::triggered, &window, nullptr);
    QObject::connect(c.mnuFile_Close, &QAction::triggered, tray, &TrayIconController::HideEditorWindow);
    QObject::connect(c.mnuOptions_Set, &QAction::triggered, tray,
                     [&window, &context] { ShowOptionsDialog(window, context, frmOptions::FileLocationsPage); });
}

} // namespace vantrel
