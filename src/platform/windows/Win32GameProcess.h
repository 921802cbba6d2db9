// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/GameProcess.h"

namespace vantrel::platform {

// The game on Windows: CreateProcessW in the game folder, FindWindowA for its window.
class Win32GameProcess : public GameProcess
{
public:
    Win32GameProcess() = default;
    ~Win32GameProcess() override;
    Win32GameProcess(const Win32GameProcess&) = delete;
    Win32GameProcess& operator=(const Win32GameProcess&) = delete;

    bool start(const std::string& gameFolder) override;
    bool windowExists() override;
    bool hasEnded() override;

private:
    void forgetProcess();

    void* m_process = nullptr; // the process handle of the game started last
};

} // namespace vantrel::platform
