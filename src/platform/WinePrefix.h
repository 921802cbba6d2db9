// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vantrel::platform {

// The Wine prefix the game runs in: the chosen one when not empty, else WINEPREFIX,
// the folder above drive_c when the game folder lies inside one, or ~/.wine.
// Always empty on Windows, where the game runs without Wine.
std::string GameWinePrefix(const std::string& chosen, const std::string& gameFolder);

// True where the game runs under Wine, its files inside a Wine prefix (not Windows).
bool GameRunsUnderWine();

} // namespace vantrel::platform
