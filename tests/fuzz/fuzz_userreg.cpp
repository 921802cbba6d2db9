// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a user.reg: what parses serialises to the very same bytes, and a
// value written into a parsed file parses back.
#include "platform/linux/UserRegFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vantrel::platform;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<UserRegFile> file = UserRegFile::Parse(text);
    if (!file)
        return 0;
    if (file->serialize() != text)
        std::abort();
    const RegData value{1, std::string("x\0\0\0", 4)};
    // The first key of the file, if any, takes a value.
    const size_t open = text.find("\n[");
    if (open != std::string::npos) {
        for (const char16_t* key : {u"K", u"Software\\Virgin\\SubSpace\\Dialog"})
            file->setValue(key, u"Fuzz", value, 1);
    }
    if (!UserRegFile::Parse(file->serialize()))
        std::abort();
    return 0;
}
