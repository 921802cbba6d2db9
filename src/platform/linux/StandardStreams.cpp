// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StandardStreams.h"

namespace vantrel::platform {

void WriteStandardStreamsAsBytes() {}

bool WriteText(std::FILE* stream, std::string_view utf8)
{
    return std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size();
}

} // namespace vantrel::platform
