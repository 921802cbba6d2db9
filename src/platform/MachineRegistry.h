// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace vantrel::platform {

// Reads one value under HKEY_LOCAL_MACHINE: a string up to its terminating zero, a
// 4-byte number as decimal text. Key path, value name and result are in the Windows
// 8-bit character set. Nothing when the key or the value is missing, and always
// nothing where the platform has no machine registry (Linux).
std::optional<std::string> GetMachineKeyValue(const std::string& key, const std::string& valueName);

} // namespace vantrel::platform
