// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows/Win32Registry.h"

#include <windows.h>

namespace vantrel::platform {

// Passes registry calls for the current user to the ANSI functions of Windows and returns their
// result codes unchanged. An opened key travels as a number in RegHandle and is cast back for each
// call, so the caller must close it.
long Win32Registry::openKey(const std::string& path, std::uint32_t access, RegHandle& key)
{
    HKEY handle = nullptr;
    const LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, access, &handle);
    key = result == ERROR_SUCCESS ? reinterpret_cast<RegHandle>(handle) : 0;
    return result;
}

long Win32Registry::queryValue(RegHandle key, const std::string& name, std::uint32_t* type, std::string* data,
                               std::uint32_t* size)
{
    DWORD valueType = 0;
    DWORD bytes = size ? *size : 0;
    std::string buffer;
    // The caller's size sets the capacity, so no more than that is read; without a size it is 0.
    if (data)
        buffer.resize(bytes);
    const LONG result = RegQueryValueExA(reinterpret_cast<HKEY>(key), name.c_str(), nullptr, &valueType,
                                         data ? reinterpret_cast<BYTE*>(buffer.data()) : nullptr, &bytes);
    if (type)
        *type = valueType;
    // Set on failure too, so that after ERROR_MORE_DATA the caller learns the size it needs.
    if (size)
        *size = bytes;
    if (data && result == ERROR_SUCCESS) {
        // Cut to the bytes really delivered: a 6-byte value read with room for 100 gives 6.
        buffer.resize(bytes);
        *data = buffer;
    }
    return result;
}

long Win32Registry::setValue(RegHandle key, const std::string& name, std::uint32_t type, const std::string& data)
{
    return RegSetValueExA(reinterpret_cast<HKEY>(key), name.c_str(), 0, type,
                          reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()));
}

long Win32Registry::closeKey(RegHandle key) { return RegCloseKey(reinterpret_cast<HKEY>(key)); }

} // namespace vantrel::platform
