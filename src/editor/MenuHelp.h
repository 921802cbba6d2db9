// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vantrel {

// The status-bar help of a highlighted item of the editor's menus, by the item's
// object name ("mnuFile_Open"). Menu titles, separators, the recent files and every
// item without help of its own give "", which empties the status text. The help is
// in the windows' language.
QString MenuHelpText(const QString& menuItemName);

} // namespace vantrel
