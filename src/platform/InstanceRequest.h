// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel::platform {

// What a second copy of the program hands the first one over the local socket:
// three lines, each ended by a line feed: the text the first copy's window title
// holds, a profile file to open, the profile of a quick launch (either may be
// empty), as UTF-8.
struct InstanceRequest
{
    std::string titleText;
    std::string profileFile;
    std::string quickLaunch;
    bool operator==(const InstanceRequest&) const = default;
};

// The longest part a request may carry.
inline constexpr std::size_t kMaxInstanceRequestPart = 32768;

// The bytes a second copy sends. A part that holds a line feed or is longer than
// the longest part would not arrive as sent: it goes as an empty part.
std::string FormatInstanceRequest(const InstanceRequest& request);

// How far the bytes that arrived so far make a request.
enum class RequestReading {
    Incomplete, // not all three lines yet
    Complete,   // the request (whatever follows its third line is not looked at)
    Refused,    // a part longer than any request has: no request
};
RequestReading ReadInstanceRequest(std::string_view bytes, InstanceRequest& request);

} // namespace vantrel::platform
