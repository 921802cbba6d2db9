// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel::platform {

// The Windows 8-bit character set (Windows-1252) and UTF-16, both ways. Bytes that
// Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the same
// code unit, as Windows itself does.
char16_t Cp1252ToUtf16(unsigned char byte);
std::u16string Cp1252ToUtf16(std::string_view bytes);

// Characters outside Windows-1252 become '?'.
unsigned char Utf16ToCp1252(char16_t unit);
std::string Utf16ToCp1252(std::u16string_view text);

} // namespace vantrel::platform
