// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::testing {

// What a made chat log holds. The same shape always gives the same bytes.
struct ChatLogShape
{
    long lines = 0;
    unsigned seed = 1996;
    // The pilots are Pilot0 to Pilot<names - 1>.
    unsigned names = 400;
    // Beyond the lines of every kind the game writes: names in capitals or ending in
    // a Windows-1252 letter, kill notes after a message, a line begun by one space,
    // lines ended by LF alone, and now and then one of asTheyStand, as it is.
    bool varied = false;
    std::vector<std::string> asTheyStand;
};

// Hands the log to `write` about a MiB at a time, in order.
void MakeChatLog(const ChatLogShape& shape, const std::function<void(std::string_view)>& write);

// The whole log in memory.
std::string MakeChatLog(const ChatLogShape& shape);

} // namespace vantrel::testing
