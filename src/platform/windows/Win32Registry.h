// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RegistryStore.h"

namespace vantrel::platform {

// The real registry of the current user through the ANSI registry functions.
class Win32Registry : public RegistryStore
{
public:
    long openKey(const std::string& path, std::uint32_t access, RegHandle& key) override;
    long queryValue(RegHandle key, const std::string& name, std::uint32_t* type, std::string* data,
                    std::uint32_t* size) override;
    long setValue(RegHandle key, const std::string& name, std::uint32_t type, const std::string& data) override;
    long closeKey(RegHandle key) override;
};

} // namespace vantrel::platform
