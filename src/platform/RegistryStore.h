// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vantrel::platform {

// A handle of an open key; 0 is no key (a failed open leaves it 0, and every call
// with it fails).
using RegHandle = std::uintptr_t;

// Result codes as the Win32 registry functions return them.
inline constexpr long kRegSuccess = 0;       // ERROR_SUCCESS
inline constexpr long kRegFileNotFound = 2;  // ERROR_FILE_NOT_FOUND: no such key or value
inline constexpr long kRegAccessDenied = 5;  // ERROR_ACCESS_DENIED
inline constexpr long kRegInvalidHandle = 6; // ERROR_INVALID_HANDLE
inline constexpr long kRegWriteFault = 29;   // ERROR_WRITE_FAULT: the store could not be saved
inline constexpr long kRegInvalidParameter = 87;
inline constexpr long kRegMoreData = 234; // ERROR_MORE_DATA: the buffer is too small

inline constexpr std::uint32_t kRegNone = 0;
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;
inline constexpr std::uint32_t kRegMultiSz = 7;

// Query value, set value, create subkey, enumerate subkeys, notify, create link.
inline constexpr std::uint32_t kGameKeyAccess = 0x3F;

// The registry of the current user (HKEY_CURRENT_USER), with the calls of the Win32
// ANSI functions: key paths, value names and string data are bytes of the Windows
// 8-bit character set, "\" between the parts of a path.
class RegistryStore
{
public:
    virtual ~RegistryStore() = default;

    // RegOpenKeyExA: opens an existing key; a missing key is never created.
    virtual long openKey(const std::string& path, std::uint32_t access, RegHandle& key) = 0;

    // RegQueryValueExA. Without data: the type and the size in bytes (for a string
    // including its NUL). With data: *size is the room the caller has; the data is
    // stored and *size set to its length, or kRegMoreData when it does not fit.
    virtual long queryValue(RegHandle key, const std::string& name, std::uint32_t* type, std::string* data,
                            std::uint32_t* size) = 0;

    // RegSetValueExA: creates or replaces the value; data holds exactly the bytes
    // to store (a string with its NUL, a number as 4 little-endian bytes).
    virtual long setValue(RegHandle key, const std::string& name, std::uint32_t type, const std::string& data) = 0;

    // RegCloseKey.
    virtual long closeKey(RegHandle key) = 0;

    // Many writes as one: a store kept in a file saves it once, at commitBatch. A
    // batch begun within a batch is part of it: the outer one reads and saves.
    virtual void beginBatch() {}
    virtual long commitBatch() { return kRegSuccess; }

    // The file the store could not read or save since the last call, if any, for the
    // user's message; empty when nothing failed.
    virtual std::string takeFailedFile() { return {}; }

    // True when, since the last call, the store gave up on a program that did not
    // answer in time (Wine with a hanging wineserver); the failed file tells where.
    virtual bool takeWineTimedOut() { return false; }
};

// How long one Wine program the store runs may take before it is given up on: far
// beyond a start of Wine on a loaded machine (a few seconds), well short of a wait
// that makes a user give up.
inline constexpr int kWineTimeLimitMs = 20000;

class ProcessWaiter;

// What the game's registry needs from the program that uses it: where its own
// Wine helper is installed, and how it passes the time while Wine works.
struct RegistryOptions
{
    // The folders where the program's Wine helper (vantrel-winereg.exe) may be, in
    // the order they are looked in; none: Wine's regedit does its work.
    std::vector<std::string> helperFolders;
    std::shared_ptr<ProcessWaiter> waiter;
};

// The game's registry on this system: the real registry of the current user on
// Windows, the user.reg of the game's Wine prefix elsewhere. winePrefix gives the
// prefix at each use (the game folder may change); Windows asks neither it nor the
// options.
std::shared_ptr<RegistryStore> CreateRegistryStore(std::function<std::string()> winePrefix,
                                                   const RegistryOptions& options = RegistryOptions());

} // namespace vantrel::platform
