#include "editor/ui/frmMainWiring.h"

#include "code/ui/CodeDisplay.h"
#include "editor/ui/MacroEditing.h"
#include "editor/ui/frmMain.h"
#include "options/ui/OptionsWiring.h"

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

    (void)window;
    (void)context;
}

} // namespace vantrel
