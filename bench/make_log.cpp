// SPDX-License-Identifier: GPL-3.0-or-later
// make_log LINES OUT: a chat log of that many lines with every kind of line the game
// writes, the same file for the same count (fixed seed).
#include "ChatLogMaker.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_log LINES OUT\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out)
        return 1;
    vantrel::testing::ChatLogShape shape;
    shape.lines = std::strtol(argv[1], nullptr, 10);
    bool written = true;
    vantrel::testing::MakeChatLog(shape, [&](std::string_view block) {
        written = written && std::fwrite(block.data(), 1, block.size(), out) == block.size();
    });
    return std::fclose(out) == 0 && written ? 0 : 1;
}
