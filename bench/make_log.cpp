// SPDX-License-Identifier: GPL-3.0-or-later
// make_log LINES OUT: a chat log of that many lines with every kind of line the game
// writes, the same file for the same count (fixed seed).
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

// Writes LINES random chat lines to OUT, gathering them in a block that is written whenever it
// passes 1 MiB and once more at the end. Every choice is drawn in turn from one generator, so
// adding, dropping or reordering a draw changes the rest of the file. The exit status is 2 for
// wrong usage and 1 when the file cannot be opened or closed.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_log LINES OUT\n");
        return 2;
    }
    // Text without leading digits gives 0, which leaves an empty file.
    const long lines = std::strtol(argv[1], nullptr, 10);
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out)
        return 1;
    std::mt19937 random(1996);
    // Gives 0 to n - 1. The standard fixes the output of mt19937 but not that of its
    // distributions, so a plain remainder keeps the file the same across libraries.
    auto below = [&](unsigned n) { return static_cast<unsigned>(random() % n); };
    const char* words[] = {"hello",
                           "anyone up for a duel",
                           "gg",
                           "base is under attack",
                           "need a terrier",
                           "flag room clear",
                           "lol",
                           "where is the ball",
                           "switching to warbird",
                           "nice shot"};
    std::string block;
    for (long i = 0; i < lines; ++i) {
        const std::string name = "Pilot" + std::to_string(below(400));
        const std::string text = words[below(10)];
        switch (below(10)) {
        case 0: block += "  " + name + "> " + text; break;
        case 1: block += "P " + name + "> " + text; break;
        case 2: block += "T " + name + "> " + text; break;
        case 3: block += "E " + name + "> " + text; break;
        case 4: block += "C " + std::to_string(1 + below(4)) + ':' + name + "> " + text; break;
        case 5: block += "T (" + name + ")> " + text; break;
        case 6: block += "  " + name + "(" + std::to_string(below(100)) + ") killed by: Pilot7"; break;
        case 7: block += "  Arena entered: public " + std::to_string(below(8)); break;
        case 8: block += "X " + name + "> " + text; break;
        default: block += "  " + name + "> " + text + " (" + std::to_string(i) + ")"; break;
        }
        block += "\r\n";
        if (block.size() > (1u << 20)) {
            std::fwrite(block.data(), 1, block.size(), out);
            block.clear();
        }
    }
    std::fwrite(block.data(), 1, block.size(), out);
    // Closing writes what stdio still buffers, so a failure there must reach the caller.
    return std::fclose(out) == 0 ? 0 : 1;
}
