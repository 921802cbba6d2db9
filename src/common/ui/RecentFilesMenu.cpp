// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/RecentFilesMenu.h"

#include <QAction>

namespace vantrel {

// Writes each shown entry into the menu item at the same index, so the list must not be longer
// than the menu's items.
void RefreshRecentMenu(const RecentFilesMenu& menu, const RecentFileList& list)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!IsShownRecentEntry(list[i]))
            continue;
        menu.items[i]->setText(RecentFileCaption(i, list[i]));
        menu.items[i]->setVisible(true);
        // Inside the loop, so a list with nothing to show leaves the separator alone.
        menu.separator->setVisible(true);
    }
}

} // namespace vantrel
