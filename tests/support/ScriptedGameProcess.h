// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/GameProcess.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::platform {

// A game for tests that runs no program: start succeeds or not as told, the window
// "opens" a given time after the start (never, when no time is given), and the game
// "ends" a given time after the start (never, when no time is given).
class ScriptedGameProcess : public GameProcess
{
public:
    bool start(const std::string& gameFolder) override
    {
        startedIn.push_back(gameFolder);
        m_started = std::chrono::steady_clock::now();
        return startSucceeds;
    }
    bool windowExists() override
    {
        ++windowChecks;
        return windowAfter && !startedIn.empty() && std::chrono::steady_clock::now() - m_started >= *windowAfter;
    }

    bool hasEnded() override
    {
        return endsAfter && !startedIn.empty() && std::chrono::steady_clock::now() - m_started >= *endsAfter;
    }

    bool startSucceeds = true;
    std::optional<std::chrono::milliseconds> windowAfter;
    std::optional<std::chrono::milliseconds> endsAfter;
    std::vector<std::string> startedIn;
    int windowChecks = 0;

private:
    std::chrono::steady_clock::time_point m_started;
};

} // namespace vantrel::platform
