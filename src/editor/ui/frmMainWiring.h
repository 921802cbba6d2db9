#pragma once

namespace vantrel {

struct AppContext;
class frmMain;

// Attaches the behaviours of the other areas to a freshly built editor window: the
// transfer to the game, the code display, options and tray, help and about, the log
// utility.
void WireFrmMain(frmMain& window, AppContext& context);

} // namespace vantrel
