// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vantrel::testing {

// A stand-in wineserver: another process holding the write lock of a server folder,
// as a running server holds it, for as long as the object lives (however the test
// ends). Linux only.
class WineServerStandIn
{
public:
    explicit WineServerStandIn(const std::string& serverFolder);
    ~WineServerStandIn() { release(); }
    WineServerStandIn(const WineServerStandIn&) = delete;
    WineServerStandIn& operator=(const WineServerStandIn&) = delete;

    bool holds() const { return m_pid > 0; }
    // The server ends: its lock goes, its lock file stays.
    void release();

private:
    int m_pid = -1;
};

} // namespace vantrel::testing
