// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChatLogMaker.h"

#include <array>
#include <cctype>
#include <random>

namespace vantrel::testing {

namespace {

// Makes chat logs out of pseudo-random picks, line by line, from a seeded generator. Lines gather
// in a block that goes to the caller's function when it grows past this size, so a huge log needs
// little memory; the second overload joins the blocks into one string. The picks share one
// generator, so adding, removing or reordering a draw changes everything after it.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

constexpr std::array<const char*, 10> kWords{"hello",
                                             "anyone up for a duel",
                                             "gg",
                                             "base is under attack",
                                             "need a terrier",
                                             "flag room clear",
                                             "lol",
                                             "where is the ball",
                                             "switching to warbird",
                                             "nice shot"};

} // namespace

void MakeChatLog(const ChatLogShape& shape, const std::function<void(std::string_view)>& write)
{
    std::mt19937 random(shape.seed);
    // Gives 0 to n - 1, so n must not be 0 and shape.names must be at least 1. Plain modulo keeps
    // the bytes alike everywhere: the standard fixes what mt19937 yields, but not what its
    // distributions make of it.
    const auto below = [&](std::size_t n) { return static_cast<unsigned>(random() % n); };
    std::string block;
    for (long i = 0; i < shape.lines; ++i) {
        // shape.varied is tested before any draw, here and below, so a plain log uses up no
        // numbers on the variations.
        if (shape.varied && !shape.asTheyStand.empty() && below(8) == 0) {
            block += shape.asTheyStand[below(shape.asTheyStand.size())];
        } else {
            std::string name = "Pilot" + std::to_string(below(shape.names));
            if (shape.varied && below(4) == 0)
                for (char& c : name)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // One Windows-1252 byte, which makes the line invalid as UTF-8. It comes after the
            // capitals step, so it is the same in either spelling.
            if (shape.varied && below(16) == 0)
                name += '\xE9';
            const std::string text = kWords[below(kWords.size())];
            // A plain log draws 0 to 9, with 9 going to default; only a varied one can draw 10,
            // the line begun by a single space.
            switch (below(shape.varied ? 11 : 10)) {
            case 0: block += "  " + name + "> " + text; break;
            case 1: block += "P " + name + "> " + text; break;
            case 2: block += "T " + name + "> " + text; break;
            case 3: block += "E " + name + "> " + text; break;
            case 4: block += "C " + std::to_string(1 + below(4)) + ':' + name + "> " + text; break;
            case 5: block += "T (" + name + ")> " + text; break;
            case 6: block += "  " + name + "(" + std::to_string(below(100)) + ") killed by: Pilot7"; break;
            case 7: block += "  Arena entered: public " + std::to_string(below(8)); break;
            case 8: block += "X " + name + "> " + text; break;
            case 10: block += " " + name + "> " + text; break;
            default: block += "  " + name + "> " + text + " (" + std::to_string(i) + ")"; break;
            }
            if (shape.varied && below(10) == 0)
                block += " V(" + std::to_string(i) + ") killed by: " + name;
        }
        // The conditional binds last, so the whole test picks the ending: about one varied line in
        // five gets LF alone, and plain lines always get CRLF.
        block += shape.varied && below(5) == 0 ? "\n" : "\r\n";
        // Tested only after a whole line, so no line is split between blocks, and a block may pass
        // the limit by up to one line.
        if (block.size() > kBlockBytes) {
            write(block);
            block.clear();
        }
    }
    // Hands over what is left, which is an empty view when shape.lines is 0. The views point into
    // block, so they hold only during the call.
    write(block);
}

std::string MakeChatLog(const ChatLogShape& shape)
{
    std::string log;
    MakeChatLog(shape, [&log](std::string_view block) { log += block; });
    return log;
}

} // namespace vantrel::testing
