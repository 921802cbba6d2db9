// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vantrel {

// The status-bar help of a highlighted item of the log window's menus and pop-up
// menus, by the item's object name ("mnuFile_Open"). Menu titles, the "Change Color"
// submenu, separators, the recent logs and every item without help of its own give
// "", which empties the panel.
QString LogMenuHelpText(const QString& menuItemName);

} // namespace vantrel
