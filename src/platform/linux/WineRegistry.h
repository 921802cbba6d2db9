// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RegistryStore.h"
#include "platform/linux/UserRegFile.h"
#include "platform/linux/WinePrefix.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vantrel::platform {

// The current user's registry of a Wine prefix. With no wineserver running for the
// prefix, values are read from and written into PREFIX/user.reg itself: only the
// values written change, every other byte stays, and the file is replaced in one
// step (once per batch). While a wineserver runs it owns the registry: the file may
// lag behind it and a hand edit would be overwritten, so the keys are then read
// through Wine ("wine regedit /E", each key as it is opened) and the writes go
// through Wine ("wine regedit /S").
// A key missing from the file does not exist: it reads nothing and takes no writes.
class WineRegistry : public RegistryStore
{
public:
    // prefixSource gives the prefix folder at each use (the game folder may change).
    explicit WineRegistry(std::function<std::string()> prefixSource);

    long openKey(const std::string& path, std::uint32_t access, RegHandle& key) override;
    long queryValue(RegHandle key, const std::string& name, std::uint32_t* type, std::string* data,
                    std::uint32_t* size) override;
    long setValue(RegHandle key, const std::string& name, std::uint32_t type, const std::string& data) override;
    long closeKey(RegHandle key) override;
    void beginBatch() override;
    long commitBatch() override;
    std::string takeFailedFile() override;

    // The regedit file that carries the changes to a running wineserver: version 5,
    // UTF-16LE with a byte-order mark.
    struct Change
    {
        std::u16string key;
        std::u16string name;
        RegData data;
    };
    static std::string RegeditFile(const std::vector<Change>& changes);
    // A regedit export (version 5, UTF-16LE) as the key blocks of a user.reg text.
    static std::string ExportAsUserReg(const std::string& exported);

    // The wine program to run for the server (tests put a recorder in its place).
    std::string wineProgram = WineProgram();

private:
    bool load();
    long save();
    long saveThroughWine();
    long saveFile();
    void exportKey(const std::u16string& path);

    std::function<std::string()> m_prefixSource;
    std::string m_prefix;
    std::optional<UserRegFile> m_file;
    bool m_loaded = false;
    bool m_inBatch = false;
    bool m_fromServer = false;           // the keys were read through a running server
    std::set<std::u16string> m_exported; // keys read through it in this batch (folded)
    std::string m_serverText;            // their blocks, in the notation of user.reg
    std::vector<Change> m_changes;
    std::map<RegHandle, std::u16string> m_open;
    RegHandle m_nextHandle = 1;
    std::string m_failedFile;
};

} // namespace vantrel::platform
