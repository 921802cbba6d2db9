#include "options/ui/OptionsWiring.h"

#include "common/AppContext.h"
#include "common/PersistedSettings.h"
#include "editor/ui/frmMain.h"
#include "options/ui/TrayIcon.h"
#include "options/ui/frmOptions.h"

#include <QAction>
#include <QPointer>
#include <QTimer>

namespace vantrel {

void AttachTrayAndOptions(frmMain& window, AppContext& context)
{
    auto* tray = new TrayIconController(window, context);
    const QPointer<TrayIconController> guard(tray);
    context.hideEditorWindow = [guard] {
        if (guard)
            guard->HideEditorWindow();
    };

    QObject::connect(&window, &frmMain::loadingFavourites, tray, [tray, &context] {
        if (context.settings)
            context.favourites = ReadFavourites(*context.settings);
        tray->RefreshTrayFavourites();
    });
    // The zone list's question ("make sure the location of the subspace.exe is set")
    // is answered in the options dialog.
    window.locateGameFolder = [&window, &context] {
        ShowOptionsDialog(window, context, frmOptions::FileLocationsPage);
    };

    QObject::connect(&window, &frmMain::loaded, tray, [tray, &window, &context] {
        tray->TrayIconNotify(TrayIconController::Notify::Add);
        // The quiet start hides the window; with no tray to come back from, it waits
        // minimised instead.
        if (context.quiet && !tray->TrayUsable())
            QTimer::singleShot(0, &window, [&window] { window.showMinimized(); });
    });
    QObject::connect(&window, &frmMain::unloading, tray, [tray, &context](bool minimised) {
        if (!minimised && context.settings)
            WriteFavourites(*context.settings, context.favourites);
        tray->TrayIconNotify(TrayIconController::Notify::Delete);
    });

    if (auto* close = window.findChild<QAction*>(QStringLiteral("mnuFile_Close"))) {
        // One rule for every way of hiding: the tray controller's, which knows whether
        // the icon is really in a tray.
        QObject::disconnect(close, &QAction::triggered, &window, nullptr);
        QObject::connect(close, &QAction::triggered, tray, &TrayIconController::HideEditorWindow);
    }
    if (auto* options = window.findChild<QAction*>(QStringLiteral("mnuOptions_Set")))
        QObject::connect(options, &QAction::triggered, tray, [&window, &context] {
            ShowOptionsDialog(window, context, frmOptions::FileLocationsPage);
        });
}

} // namespace vantrel
