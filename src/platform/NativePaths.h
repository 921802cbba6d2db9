// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vantrel::platform {

// True where "\" separates the folders of a path (Windows); elsewhere a "\" in a
// path stored by the game or by Windows users stands for "/".
bool BackslashSeparatesFolders();

// True where the system finds a file whatever the letter case of its name, and
// drops dots at the end of a name ("duel." opens "duel"): Windows.
bool FileNamesIgnoreCase();
bool FileNamesDropTrailingDots();

} // namespace vantrel::platform
