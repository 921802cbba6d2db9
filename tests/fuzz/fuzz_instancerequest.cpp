// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as what a second copy sends the first one: a request is read only from
// whole lines of bounded length, and one that is read goes out and comes back the same.
#include "platform/InstanceRequest.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vantrel::platform;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    InstanceRequest request;
    const RequestReading reading = ReadInstanceRequest(bytes, request);
    // More bytes never make a refused request whole, nor a whole one incomplete.
    InstanceRequest longer;
    const RequestReading more = ReadInstanceRequest(std::string(bytes) + "\n\n\n", longer);
    if ((reading == RequestReading::Refused) != (more == RequestReading::Refused))
        std::abort();
    if (reading != RequestReading::Complete)
        return 0;
    if (more != RequestReading::Complete || !(longer == request))
        std::abort();
    for (const std::string* part : {&request.titleText, &request.profileFile, &request.quickLaunch})
        if (part->size() > kMaxInstanceRequestPart || part->find('\n') != std::string::npos)
            std::abort();
    InstanceRequest again;
    if (ReadInstanceRequest(FormatInstanceRequest(request), again) != RequestReading::Complete || !(again == request))
        std::abort();
    return 0;
}
