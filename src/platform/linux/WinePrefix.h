// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantrel::platform {

// The Wine prefix that holds the game's registry: WINEPREFIX when set, else the
// folder above drive_c when the game folder lies inside one, else ~/.wine.
std::string ResolveWinePrefix(const std::string& gameFolder);
std::string ResolveWinePrefix(const std::string& gameFolder, const char* winePrefixVariable, const char* home);

// The Wine program: WINE when set (wine-staging, a game manager's runner), else
// "wine", looked up in PATH when it is started.
std::string WineProgram();
std::string WineProgram(const char* wineVariable);

// A place where a wineserver of the prefix keeps its lock file, and the TMPDIR a
// Wine program needs to find the server there (empty: whatever it has).
struct WineServerPlace
{
    std::string folder;
    std::string tmpDir;
};

// Every place this Wine may keep the prefix's server, first the one a Wine program
// started now would use. Debian's Wine names its folder under TMPDIR in
// PREFIX/wineserver: under the caller's TMPDIR and under /tmp (a server started from
// a desktop without TMPDIR); upstream Wine uses /tmp/.wine-UID.
std::vector<WineServerPlace> WineServerPlaces(const std::string& prefix);

// The place of the prefix's running wineserver, if one runs. It holds a write lock
// on the lock file of its folder; asking for that lock (F_GETLK) starts nothing and
// changes nothing.
std::optional<WineServerPlace> RunningWineServer(const std::string& prefix);
inline bool WineServerRunning(const std::string& prefix) { return RunningWineServer(prefix).has_value(); }

// The server folder a Wine program started now would use (for the tests' benefit).
std::string WineServerFolder(const std::string& prefix);

} // namespace vantrel::platform
