// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/RecentFiles.h"

#include <array>

class QAction;

namespace vantrel {

// The File menu items of a recent-file list and the separator below them.
struct RecentFilesMenu
{
    std::array<QAction*, kRecentFileCount> items{};
    QAction* separator = nullptr;
};

// Shows every non-empty entry as "&<n> <path>" (a path's own "&" shown as such) with
// the separator. Items of empty entries stay as they are: once shown, an item stays
// shown. The editor window and the log window share this.
void RefreshRecentMenu(const RecentFilesMenu& menu, const RecentFileList& list);

} // namespace vantrel
