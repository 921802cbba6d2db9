// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ProcessWaiter.h"

namespace vantrel {

// How the program passes the time while another program (Wine) works for it: it
// handles its own events meanwhile, so that its windows repaint and take input, its
// timers run and the tray answers. What that input may start is the caller's to
// refuse while the work goes on (see TransferAndLaunch). Without an application
// object it sleeps in short steps.
class EventsWhileWaiting : public platform::ProcessWaiter
{
public:
    void waitForAny(const std::vector<Watch>& watches, int timeoutMs) override;
};

} // namespace vantrel
