// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Cp1252.h"

namespace vantrel::platform {

namespace {
// 0x80..0x9F; the rest of the set equals Latin-1.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
} // namespace

char16_t Cp1252ToUtf16(unsigned char byte)
{
    // Only this range needs the table: 0x80 gives 0x20AC, while 0xE4 stays 0x00E4.
    if (byte >= 0x80 && byte <= 0x9F)
        return kHigh[byte - 0x80];
    return byte;
}

std::u16string Cp1252ToUtf16(std::string_view bytes)
{
    std::u16string out(bytes.size(), u'\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        out[i] = Cp1252ToUtf16(static_cast<unsigned char>(bytes[i]));
    return out;
}

unsigned char Utf16ToCp1252(char16_t unit)
{
    // These units equal their byte. 0x80 to 0x9F are left to the table search, where 0x81 finds
    // itself but 0x80 has no entry and becomes '?'.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<unsigned char>(unit);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == unit)
            return static_cast<unsigned char>(0x80 + i);
    return '?';
}

std::string Utf16ToCp1252(std::u16string_view text)
{
    std::string out(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(Utf16ToCp1252(text[i]));
    return out;
}

} // namespace vantrel::platform
