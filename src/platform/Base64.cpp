// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Base64.h"

namespace vantrel::platform {

namespace {
// Converts between raw bytes and base64 text, three bytes to four characters. Encoding looks
// characters up in this table by 6-bit value, and Sextet is the reverse, so the two must agree.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives 0 to 63, or -1 for a character outside the alphabet. '=' also gives -1; Base64Decode
// handles padding before it asks.
int Sextet(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Goes through unsigned char, as a negative char would set the high bits once shifted and
// combined.
unsigned Byte(std::string_view bytes, std::size_t index) { return static_cast<unsigned char>(bytes[index]); }
} // namespace

std::string Base64Encode(std::string_view bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // "Man" is 0x4D616E, which splits into 19, 22, 5 and 46 and gives "TWFu".
        const unsigned v = (Byte(bytes, i) << 16) | (Byte(bytes, i + 1) << 8) | Byte(bytes, i + 2);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left, and the missing ones count as zero bits. "Ma" gives "TWE="
        // and "M" gives "TQ==".
        unsigned v = Byte(bytes, i) << 16;
        if (rest == 2)
            v |= Byte(bytes, i + 1) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text)
{
    // Empty text passes this test and decodes to an empty string, not to nothing.
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int s[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<std::size_t>(k)];
            // Padding counts only in the last two places of the last group; anywhere else '='
            // reaches Sextet and is refused.
            if (c == '=' && last && k >= 2) {
                s[k] = 0;
                ++padding;
                continue;
            }
            // A character after padding, as in "TQ=x", is refused.
            if (padding > 0)
                return std::nullopt;
            s[k] = Sextet(c);
            if (s[k] < 0)
                return std::nullopt;
        }
        const unsigned v = (static_cast<unsigned>(s[0]) << 18) | (static_cast<unsigned>(s[1]) << 12)
                           | (static_cast<unsigned>(s[2]) << 6) | static_cast<unsigned>(s[3]);
        out += static_cast<char>((v >> 16) & 0xFF);
        // Each '=' takes one byte off the group: "TQ==" yields one byte, "TWE=" two.
        if (padding < 2)
            out += static_cast<char>((v >> 8) & 0xFF);
        if (padding < 1)
            out += static_cast<char>(v & 0xFF);
    }
    return out;
}

} // namespace vantrel::platform
