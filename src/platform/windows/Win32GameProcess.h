// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/GameProcess.h"

namespace vantrel::platform {

// The game on Windows: CreateProcessA in the game folder, FindWindowA for its window.
class Win32GameProcess : public GameProcess
{
public:
    bool start(const std::string& gameFolder) override;
    bool windowExists() override;
};

} // namespace vantrel::platform
