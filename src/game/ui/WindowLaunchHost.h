// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/GameLaunch.h"

namespace vantrel {

struct AppContext;

// A launch in the program's windows: the launch box frmRunBox is shown while the
// game starts, and no launch starts while a dialog waits for an answer.
class WindowLaunchHost : public LaunchHost
{
public:
    explicit WindowLaunchHost(AppContext& context);
    std::unique_ptr<LaunchBox> makeLaunchBox(GameLaunch& launch, int intervalMs) override;
    bool dialogOpen() const override;
    // The dialog that waits for an answer, if one does, comes to the front first.
    void launchRefused(const QString& text) override;

private:
    AppContext& m_context;
};

} // namespace vantrel
