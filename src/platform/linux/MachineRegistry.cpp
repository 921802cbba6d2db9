// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MachineRegistry.h"

namespace vantrel::platform {

// Reports no value for any lookup; both arguments are ignored.
std::optional<std::string> GetMachineKeyValue(const std::string&, const std::string&) { return std::nullopt; }

} // namespace vantrel::platform
