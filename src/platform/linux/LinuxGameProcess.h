// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/GameProcess.h"
#include "platform/linux/Spawn.h"

#include <functional>
#include <optional>
#include <string>

struct xcb_connection_t;

namespace vantrel::platform {

// The file name of subspace.exe in the folder, found without regard to case; empty
// when there is none.
std::string FindGameExecutable(const std::string& gameFolder);

// How the game is started: a native executable (ELF) directly, anything else
// through wine with the prefix. Nothing when the folder has no subspace.exe.
std::optional<SpawnRequest> GameStartRequest(const std::string& gameFolder, const std::string& winePrefix);

// True when a viewable top-level window on the X server has one of the two WM_CLASS
// names (Wine names a program's windows after its executable in lower case; the
// game's own class name is the other).
bool X11WindowWithClassExists(xcb_connection_t* connection, const std::string& executableClass,
                              const std::string& windowClass);

// What Wine's error output tells of a program that ended at once.
GameEndCause WineOutputCause(const std::string& output);

// The game on Linux: started as GameStartRequest says, detached; its window is
// looked for on the X server of DISPLAY. What Wine says as it starts the game is
// kept (and passed on to our error output), so that a game it could not run can
// be told why.
class LinuxGameProcess : public GameProcess
{
public:
    explicit LinuxGameProcess(std::function<std::string()> prefixSource);
    ~LinuxGameProcess() override;
    LinuxGameProcess(const LinuxGameProcess&) = delete;
    LinuxGameProcess& operator=(const LinuxGameProcess&) = delete;

    bool start(const std::string& gameFolder) override;
    bool windowExists() override;
    bool hasEnded() override;
    GameEndCause endCause() override;

private:
    void forgetProcess();

    std::function<std::string()> m_prefixSource;
    std::string m_executableClass = "subspace.exe";
    xcb_connection_t* m_connection = nullptr;
    int m_processFd = -1;    // the game started last
    int m_errorStartFd = -1; // the beginning of its error output, when run by Wine
    std::string m_errorStart;
};

} // namespace vantrel::platform
