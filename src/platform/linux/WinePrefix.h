// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vantrel::platform {

// The Wine prefix that holds the game's registry: WINEPREFIX when set, else the
// folder above drive_c when the game folder lies inside one, else ~/.wine.
std::string ResolveWinePrefix(const std::string& gameFolder);
std::string ResolveWinePrefix(const std::string& gameFolder, const char* winePrefixVariable, const char* home);

// The Wine program: WINE when set (wine-staging, a game manager's runner), else
// "wine", looked up in PATH when it is started.
std::string WineProgram();
std::string WineProgram(const char* wineVariable);

// True while a wineserver runs for the prefix. It holds a write lock on the lock
// file of its server folder; asking for that lock (F_GETLK) starts nothing and
// changes nothing.
bool WineServerRunning(const std::string& prefix);

// The folder of the server's lock file for the prefix (for the tests' benefit).
std::string WineServerFolder(const std::string& prefix);

} // namespace vantrel::platform
