// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MachineRegistry.h"

#include "platform/Bytes.h"

#include <windows.h>

#include <vector>

namespace vantrel::platform {

// Reads one value below HKEY_LOCAL_MACHINE and returns it as text. Strings are returned up to
// their first zero and 4-byte numbers in decimal; a key that does not open, a failed read or
// another type gives no value.
std::optional<std::string> GetMachineKeyValue(const std::string& key, const std::string& valueName)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD type = 0;
    DWORD size = 0;
    std::optional<std::string> result;
    // The first call passes no buffer and only learns the size; the second fetches the data.
    if (RegQueryValueExA(handle, valueName.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        // The extra byte keeps the buffer non-empty even for a value of size 0.
        std::vector<unsigned char> data(size + 1, 0);
        if (RegQueryValueExA(handle, valueName.c_str(), nullptr, &type, data.data(), &size) == ERROR_SUCCESS) {
            if (type == REG_SZ || type == REG_EXPAND_SZ) {
                const char* text = reinterpret_cast<const char*>(data.data());
                std::size_t length = 0;
                // Stored strings may lack a terminator, so the size is a limit as well.
                while (length < size && text[length] != '\0')
                    ++length;
                result = std::string(text, length);
            } else if (type == REG_DWORD && size == 4) {
                result =
                    std::to_string(DwordFromBytes(std::string_view(reinterpret_cast<const char*>(data.data()), 4)));
            }
        }
    }
    RegCloseKey(handle);
    return result;
}

} // namespace vantrel::platform
