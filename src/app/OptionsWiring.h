// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vantrel {

struct AppContext;
class frmMain;

// Gives the editor window its tray icon and menu, the favourites (read now, written
// when the window unloads), the options menu item, and the rule that nothing hides
// the window where no tray can bring it back.
void AttachTrayAndOptions(frmMain& window, AppContext& context);

} // namespace vantrel
