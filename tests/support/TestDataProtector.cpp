// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestDataProtector.h"

#include "platform/Base64.h"

namespace vantrel::platform {

namespace {
// Protects a text by reversing it, putting a tag in front and encoding it as Base64: "ab" becomes
// the encoding of "test:ba". Unprotecting undoes these steps.
const std::string kTag = "test:";
}

std::optional<std::string> TestDataProtector::protect(const std::string& clear)
{
    if (failProtect)
        return std::nullopt;
    return Base64Encode(kTag + std::string(clear.rbegin(), clear.rend()));
}

std::optional<std::string> TestDataProtector::unprotect(const std::string& text)
{
    if (failUnprotect)
        return std::nullopt;
    const std::optional<std::string> bytes = Base64Decode(text);
    // Bytes shorter than the tag also fail this comparison, so substr below never starts past the
    // end.
    if (!bytes || bytes->compare(0, kTag.size(), kTag) != 0)
        return std::nullopt;
    const std::string reversed = bytes->substr(kTag.size());
    return std::string(reversed.rbegin(), reversed.rend());
}

} // namespace vantrel::platform
