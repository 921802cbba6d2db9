// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RegistryStore.h"
#include "platform/linux/Spawn.h"
#include "platform/linux/UserRegFile.h"
#include "platform/linux/WinePrefix.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vantrel::platform {

// The file name of the Wine helper, installed with the program's own modules.
inline constexpr const char* kWineRegistryHelper = "vantrel-winereg.exe";

// The current user's registry of a Wine prefix. With no wineserver running for the
// prefix, values are read from and written into PREFIX/user.reg itself: only the
// values written change, every other byte stays, and the file is replaced in one
// step (once per batch). While a wineserver runs it owns the registry: the file may
// lag behind it and a hand edit would be overwritten, so the keys are then read and
// written through Wine, in one Wine program each way: the game's keys are read as
// the tree below their parent key when the first of them is opened, and the writes
// of a batch go in at its end. The Wine program is the helper vantrel-winereg.exe
// when it is there and runs in the prefix, else Wine's regedit ("/E" of the tree,
// "/S" of a file in the run's own temporary folder, removed at once). Every Wine
// program has a time limit: one that passes it is ended, and the batch does without
// Wine from then on (takeWineTimedOut tells).
// A key missing from the registry does not exist: it reads nothing and takes no writes.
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
    bool takeWineTimedOut() override;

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
    // The helper's request to set the values, and to read a tree of keys.
    static std::string HelperSetRequest(const std::vector<Change>& changes);
    static std::string HelperReadRequest(const std::u16string& root);
    // The helper's answer to a read as the key blocks of a user.reg text; nothing
    // when it is not an answer of the helper's.
    static std::optional<std::string> HelperAnswerAsUserReg(const std::string& answer);

    // The wine program to run for the server (tests put a recorder in its place).
    std::string wineProgram = WineProgram();
    // The helper's path; empty (or a file that is not there) leaves it to regedit.
    std::string helperProgram;
    // True while the helper does the work (it is there and has not failed to run).
    bool helperUsable() const;
    // How long one Wine program may take.
    int wineTimeLimitMs = kWineTimeLimitMs;
    // How the waits for Wine pass the time; none: they sleep.
    std::shared_ptr<ProcessWaiter> waiter;

private:
    bool load();
    long save();
    long saveThroughWine();
    long saveFile();
    void readTree(const std::u16string& root);
    std::optional<std::string> readTreeThroughHelper(const std::u16string& root);
    std::optional<std::string> readTreeThroughRegedit(const std::u16string& root);
    RunResult runWine(std::vector<std::string> arguments, const std::string& input, bool keepOutput,
                      const std::string& folder);
    std::string userRegPath() const { return m_prefix + "/user.reg"; }

    std::function<std::string()> m_prefixSource;
    std::string m_prefix;
    std::optional<UserRegFile> m_file;
    bool m_loaded = false;
    bool m_inBatch = false;
    int m_batchDepth = 0;                    // batches begun within a batch are part of it
    std::optional<WineServerPlace> m_server; // the running server the keys were read through
    std::vector<std::u16string> m_readTrees; // roots of the trees read through it (folded)
    std::string m_serverText;                // their blocks, in the notation of user.reg
    std::vector<Change> m_changes;
    std::map<RegHandle, std::u16string> m_open;
    RegHandle m_nextHandle = 1;
    std::string m_failedFile;
    bool m_wineSilent = false;   // a Wine program of this batch passed its time limit
    bool m_timedOut = false;     // ... since the last takeWineTimedOut
    bool m_helperFailed = false; // the helper did not run in this prefix: regedit from now on
};

} // namespace vantrel::platform
