// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vantrel {

struct AppContext;
class frmMain;

// Attaches every behaviour of the other areas to a freshly built editor window:
// file commands, field behaviour, macro editing, the code display, options and
// tray, help and about, the log utility.
void WireEditorWindow(frmMain& window, AppContext& context);

} // namespace vantrel
