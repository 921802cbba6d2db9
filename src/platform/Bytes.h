// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel::platform {

// Windows keeps numbers and wide text lowest byte first, whatever the machine: a
// DWORD as four bytes, UTF-16 as two bytes a code unit. Every place that reads or
// writes such bytes goes through these.

// The four bytes of a DWORD, lowest first.
std::string DwordBytes(std::uint32_t value);

// The DWORD of the first four bytes; 0 when there are fewer.
std::uint32_t DwordFromBytes(std::string_view bytes);

// UTF-16 text as little-endian bytes, with a NUL code unit after it when asked.
std::string Utf16LeBytes(std::u16string_view text, bool withNul = false);

// The code units of little-endian UTF-16 bytes; a last odd byte is dropped.
std::u16string Utf16FromLeBytes(std::string_view bytes);

// The value of a hexadecimal digit (either case), or -1 for any other character.
int HexDigitValue(char c);

} // namespace vantrel::platform
