// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/GameLaunch.h"

namespace vantrel {

struct AppContext;

// A launch in the program's windows: the launch box frmRunBox is shown while the
// game starts.
class WindowLaunchHost : public LaunchHost
{
public:
    explicit WindowLaunchHost(AppContext& context);
    std::unique_ptr<LaunchBox> makeLaunchBox(GameLaunch& launch, int intervalMs) override;

private:
    AppContext& m_context;
};

} // namespace vantrel
