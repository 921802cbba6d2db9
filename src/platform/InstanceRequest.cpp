// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/InstanceRequest.h"

namespace vantrel::platform {

// Turns a request into three lines and reads it back from the bytes that have arrived. The reader
// starts at the first byte on each call, so it needs all the input gathered so far, and it may
// already have filled earlier parts when it answers Incomplete.
std::string FormatInstanceRequest(const InstanceRequest& request)
{
    const auto part = [](const std::string& text) {
        return text.find('\n') != std::string::npos || text.size() > kMaxInstanceRequestPart ? std::string() : text;
    };
    return part(request.titleText) + '\n' + part(request.profileFile) + '\n' + part(request.quickLaunch) + '\n';
}

RequestReading ReadInstanceRequest(std::string_view bytes, InstanceRequest& request)
{
    std::string* parts[] = {&request.titleText, &request.profileFile, &request.quickLaunch};
    std::size_t start = 0;
    for (std::string* part : parts) {
        const std::size_t feed = bytes.find('\n', start);
        const std::size_t length = (feed == std::string_view::npos ? bytes.size() : feed) - start;
        // Checked before the missing feed, so an unended line is refused once it passes the limit.
        if (length > kMaxInstanceRequestPart)
            return RequestReading::Refused;
        if (feed == std::string_view::npos)
            return RequestReading::Incomplete;
        part->assign(bytes.substr(start, length));
        start = feed + 1;
    }
    return RequestReading::Complete;
}

} // namespace vantrel::platform
