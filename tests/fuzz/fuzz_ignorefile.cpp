// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as an ignore.txt: slot 0 stays empty and no name keeps a blank at an end
// or begins with "#".
#include "game/ZoneList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::vector<QString> names = vantrel::ParseIgnoreFile(bytes);
    if (names.empty() || !names.front().isEmpty())
        std::abort();
    for (size_t i = 1; i < names.size(); ++i)
        if (names[i].startsWith(u'#') || names[i].startsWith(u' ') || names[i].endsWith(u' '))
            std::abort();
    return 0;
}
