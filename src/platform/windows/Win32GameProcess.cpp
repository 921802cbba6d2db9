// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows/Win32GameProcess.h"

#include <windows.h>

namespace vantrel::platform {

// Starts the game and keeps its process handle, so that its end can be noticed without waiting.
// One handle is held at a time: a new start and the destructor both release the old one.
Win32GameProcess::~Win32GameProcess() { forgetProcess(); }

void Win32GameProcess::forgetProcess()
{
    if (m_process)
        CloseHandle(static_cast<HANDLE>(m_process));
    m_process = nullptr;
}

bool Win32GameProcess::start(const std::string& gameFolder)
{
    forgetProcess();
    const std::string application = gameFolder + "\\subspace.exe";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessA(application.c_str(), nullptr, nullptr, nullptr, TRUE, 0, nullptr,
                                        gameFolder.c_str(), &startup, &process);
    if (!started)
        return false;
    // Only the process handle is needed later; closing the thread handle does not stop the game.
    CloseHandle(process.hThread);
    // Kept to tell when the game ends before its window appears.
    m_process = process.hProcess;
    return true;
}

bool Win32GameProcess::hasEnded()
{
    // A timeout of 0 makes this a poll. Without a started process the answer is false.
    return m_process && WaitForSingleObject(static_cast<HANDLE>(m_process), 0) == WAIT_OBJECT_0;
}

bool Win32GameProcess::windowExists() { return FindWindowA("SubSpaceClass", nullptr) != nullptr; }

} // namespace vantrel::platform
