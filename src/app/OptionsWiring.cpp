// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OptionsWiring.h"

#include "common/AppContext.h"
#include "common/PersistedSettings.h"
#include "editor/ui/frmMain.h"
#include "options/OptionsState.h"
#include "options/ui/TrayIcon.h"
#include "options/ui/frmOptions.h"

#include <QAction>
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

} // namespace

void AttachTrayAndOptions(frmMain& window, AppContext& context)
{
    auto* tray = new TrayIconController(window, context);
    // One rule for every way of hiding (the close box, File > Close, a launch): the tray
    // controller's, which knows whether the icon is really in a tray.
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

    QObject::connect(window.controls().mnuOptions_Set, &QAction::triggered, tray,
                     [&window, &context] { ShowOptionsDialog(window, context, frmOptions::FileLocationsPage); });
}

} // namespace vantrel
