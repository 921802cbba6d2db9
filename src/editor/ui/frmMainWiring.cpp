#include "editor/ui/frmMainWiring.h"

#include "auxiliary/ui/HelpMenu.h"
#include "editor/ui/frmMain.h"

namespace vantrel {

void WireFrmMain(frmMain& window, AppContext& context)
{
    // --- file commands, field behaviour, menu help -------------------------------

    // --- macro editing and the advanced settings code --------------------------

    // --- options dialog, tray icon and favourites ------------------------------

    // --- help menu, about box ----------------------------------------------------
    WireHelpMenu(window, context);

    // --- log utility -------------------------------------------------------------

    (void)window;
    (void)context;
}

} // namespace vantrel
