// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TransferLock.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace vantrel::platform {

// Turns folder paths into the names of their locks: each path that is not empty is brought to one
// spelling and hashed into a name of fixed length.
std::string TransferLock::LockName(const std::string& place)
{
    // FNV-1a of the folder's path: a short name that any copy computes alike.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : place) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // The prefix takes 17 characters, the hash 16 and the closing zero one: 34 of the 40 bytes.
    char name[40];
    std::snprintf(name, sizeof name, "vantrel-transfer-%016llx", static_cast<unsigned long long>(hash));
    return name;
}

std::vector<std::string> TransferLock::LockNames(const std::vector<std::string>& places)
{
    std::vector<std::string> names;
    for (const std::string& place : places)
        if (!place.empty())
            names.push_back(LockName(Canonical(place)));
    std::sort(names.begin(), names.end());
    // std::unique drops only equal neighbours, so it relies on the sort.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

} // namespace vantrel::platform
