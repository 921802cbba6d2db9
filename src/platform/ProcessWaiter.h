// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace vantrel::platform {

// What a wait for another program does while that program works. Without one the
// wait sleeps until one of the descriptors is ready or the time is up; a program
// with windows gives one that handles the program's own events meanwhile, so that
// its windows keep painting and taking input (and the caller guards against what
// that input may start).
class ProcessWaiter
{
public:
    struct Watch
    {
        int fd = -1;
        bool forWriting = false;
    };

    virtual ~ProcessWaiter() = default;
    // Returns when one of the descriptors may be ready or timeoutMs has passed; it
    // may return earlier (the caller looks again).
    virtual void waitForAny(const std::vector<Watch>& watches, int timeoutMs) = 0;
};

} // namespace vantrel::platform
