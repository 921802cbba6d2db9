// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows/Win32GameProcess.h"

#include <windows.h>

namespace vantrel::platform {

bool Win32GameProcess::start(const std::string& gameFolder)
{
    const std::string application = gameFolder + "\\subspace.exe";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessA(application.c_str(), nullptr, nullptr, nullptr, TRUE, 0, nullptr,
                                        gameFolder.c_str(), &startup, &process);
    if (!started)
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

bool Win32GameProcess::windowExists() { return FindWindowA("SubSpaceClass", nullptr) != nullptr; }

} // namespace vantrel::platform
