// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a favorite.lst: the table always has row 0 and one row per pair of
// kept lines, and nothing reads outside the input.
#include "game/ZoneList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const vantrel::ZoneTable table = vantrel::ParseZoneList(bytes);
    if (table.empty() || !table.front().name.isEmpty())
        std::abort();
    return 0;
}
