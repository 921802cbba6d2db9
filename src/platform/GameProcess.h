// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vantrel::platform {

// Why the game ended before its window appeared, as far as can be told.
enum class GameEndCause {
    Unknown,
    No32BitWine, // Wine said it cannot run a 32-bit program (no 32-bit Wine installed)
};

// Starting the game client and seeing its main window.
class GameProcess
{
public:
    virtual ~GameProcess() = default;

    // Starts subspace.exe of the game folder, with the game folder as its working
    // folder. False when it could not be started.
    virtual bool start(const std::string& gameFolder) = 0;

    // True once the game's main window (class SubSpaceClass) exists.
    virtual bool windowExists() = 0;

    // True once the game started last has ended; false while it runs, and where
    // that cannot be told.
    virtual bool hasEnded() { return false; }

    // Why the game started last ended early; asked once it has ended.
    virtual GameEndCause endCause() { return GameEndCause::Unknown; }
};

// The game client on this system: started directly on Windows, through Wine with
// the prefix winePrefix gives at each start elsewhere (Windows does not ask it).
std::shared_ptr<GameProcess> CreateGameProcess(std::function<std::string()> winePrefix);

} // namespace vantrel::platform
