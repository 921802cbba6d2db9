// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RegistryStore.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace vantrel::platform {

// A registry held in memory, for tests: keys exist only once added; names match
// without regard to case. Counts the batches committed.
class MemoryRegistry : public RegistryStore
{
public:
    struct Value
    {
        std::uint32_t type = 0;
        std::string data;
        bool operator==(const Value&) const = default;
    };

    void addKey(const std::string& path);
    void put(const std::string& path, const std::string& name, std::uint32_t type, const std::string& data);
    std::optional<Value> get(const std::string& path, const std::string& name) const;
    bool hasKey(const std::string& path) const;
    // Values of a key in the order their names sort without regard to case.
    std::map<std::string, Value> values(const std::string& path) const;

    long openKey(const std::string& path, std::uint32_t access, RegHandle& key) override;
    long queryValue(RegHandle key, const std::string& name, std::uint32_t* type, std::string* data,
                    std::uint32_t* size) override;
    long setValue(RegHandle key, const std::string& name, std::uint32_t type, const std::string& data) override;
    long closeKey(RegHandle key) override;
    void beginBatch() override { ++batchesBegun; }
    long commitBatch() override
    {
        ++batchesCommitted;
        // A batch through Wine takes a while, and the program's events are handled
        // meanwhile: what they start is done here, once.
        if (duringCommit)
            std::exchange(duringCommit, nullptr)();
        return kRegSuccess;
    }

    std::function<void()> duringCommit;
    int batchesBegun = 0;
    int batchesCommitted = 0;
    int writes = 0;
    int openHandles() const { return static_cast<int>(m_open.size()); }

private:
    std::map<std::string, std::map<std::string, Value>> m_keys; // folded names
    std::map<RegHandle, std::string> m_open;
    RegHandle m_next = 1;
};

} // namespace vantrel::platform
