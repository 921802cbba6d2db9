// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrel::platform {

// Standard base64 with padding ("+/" alphabet).
std::string Base64Encode(std::string_view bytes);
// Nothing when the text is not well-formed base64.
std::optional<std::string> Base64Decode(std::string_view text);

} // namespace vantrel::platform
