#include "editor/ui/frmMainWiring.h"

#include "code/ui/CodeDisplay.h"
#include "editor/ui/MacroEditing.h"
#include "editor/ui/frmMain.h"
#include "logutil/ui/frmLogEdit.h"
#include "options/ui/OptionsWiring.h"

#include <QAction>

namespace vantrel {

void WireFrmMain(frmMain& window, AppContext& context)
{
    // --- file commands, field behaviour, menu help -------------------------------

    // --- macro editing and the advanced settings code --------------------------
    AttachMacroEditing(window);
    AttachCodeDisplay(window, context);

    // --- options dialog, tray icon and favourites ------------------------------
    AttachTrayAndOptions(window, context);

    // --- help menu, about box ----------------------------------------------------

    // --- log utility -------------------------------------------------------------
    if (auto* logUtility = window.findChild<QAction*>(QStringLiteral("mnuLog")))
        QObject::connect(logUtility, &QAction::triggered, &window, [&context] { OpenLogUtility(context); });

    (void)window;
    (void)context;
}

} // namespace vantrel
