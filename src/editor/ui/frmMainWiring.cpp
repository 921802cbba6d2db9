#include "editor/ui/frmMainWiring.h"

#include "editor/ui/frmMain.h"

#include <QAction>

// --- file commands, field behaviour, menu help -----------------------------------
#include "common/AppContext.h"
#include "editor/RecentFiles.h"
#include "editor/ui/FieldBehaviour.h"
#include "editor/ui/FileCommands.h"
#include "editor/ui/FrmMainPort.h"
#include "editor/ui/MenuHelpDisplay.h"

// --- macro editing and the advanced settings code --------------------------------
#include "code/ui/CodeDisplay.h"
#include "editor/ui/MacroEditing.h"

// --- options dialog, tray icon and favourites ------------------------------------
#include "options/ui/OptionsWiring.h"

// --- help menu, about box ----------------------------------------------------------
#include "auxiliary/ui/HelpMenu.h"

// --- log utility -------------------------------------------------------------------
#include "logutil/ui/frmLogEdit.h"

namespace vantrel {

void WireFrmMain(frmMain& window, AppContext& context)
{
    // --- file commands, field behaviour, menu help -------------------------------
    {
        auto* files = new FileCommands(std::make_unique<FrmMainPort>(window), context, &window);
        window.savePrompt = [files] { return files->SavePromptIfModified(); };
        window.openProfileFile = [files](const QString& path) { files->OpenProfileFile(path); };
        auto* fields = new FieldBehaviour(
            window, context,
            StandardTransferSteps([files] { return files->SavePromptIfModified(); }, [&window] { window.ReadWindow(); }));
        QObject::connect(&window, &frmMain::windowFilled, fields, &FieldBehaviour::windowFilled);
        new MenuHelpDisplay(window, [files](const QString& text) { files->port().setStatusText(text); });
        // The window reads and writes the recent files itself, at load and unload.
    }

    // --- macro editing and the advanced settings code --------------------------
    AttachMacroEditing(window);
    AttachCodeDisplay(window, context);

    // --- options dialog, tray icon and favourites ------------------------------
    AttachTrayAndOptions(window, context);

    // --- help menu, about box ----------------------------------------------------
    WireHelpMenu(window, context);

    // --- log utility -------------------------------------------------------------
    if (auto* logUtility = window.findChild<QAction*>(QStringLiteral("mnuLog")))
        QObject::connect(logUtility, &QAction::triggered, &window, [&context] { OpenLogUtility(context); });
}

} // namespace vantrel
