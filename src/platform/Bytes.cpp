// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Bytes.h"

namespace vantrel::platform {

namespace {

// Turns DWORDs and UTF-16 text into bytes, lowest byte first, and back. It works with shifts
// instead of copying memory, so the result does not depend on the machine's byte order. This
// helper widens through unsigned char, which keeps bytes from 0x80 up from turning negative.
unsigned Byte(std::string_view bytes, std::size_t index) { return static_cast<unsigned char>(bytes[index]); }

void AppendUnit(std::string& out, char16_t unit)
{
    out.push_back(static_cast<char>(unit & 0xFFu));
    out.push_back(static_cast<char>(unit >> 8));
}

} // namespace

std::string DwordBytes(std::uint32_t value)
{
    // 0x12345678 becomes 78 56 34 12.
    std::string out;
    for (unsigned shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFFu));
    return out;
}

std::uint32_t DwordFromBytes(std::string_view bytes)
{
    if (bytes.size() < 4)
        return 0;
    return Byte(bytes, 0) | (Byte(bytes, 1) << 8) | (Byte(bytes, 2) << 16) | (Byte(bytes, 3) << 24);
}

std::string Utf16LeBytes(std::u16string_view text, bool withNul)
{
    std::string out;
    out.reserve((text.size() + 1) * 2);
    for (const char16_t unit : text)
        AppendUnit(out, unit);
    if (withNul)
        AppendUnit(out, u'\0');
    return out;
}

std::u16string Utf16FromLeBytes(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size() / 2);
    // Testing i + 1 drops an odd last byte and also holds for empty input, where size() - 1 would
    // wrap around.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        out.push_back(static_cast<char16_t>(Byte(bytes, i) | (Byte(bytes, i + 1) << 8)));
    return out;
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace vantrel::platform
