// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoryRegistry.h"

#include <cctype>

namespace vantrel::platform {

namespace {
// Holds keys and values in nested maps and serves them through the handle calls of RegistryStore.
// Fold lowers each path and name before it reaches m_keys, so the spelling first given is not
// kept. openKey ties a number to a folded path in m_open, and the other handle calls find the key
// through it. Tests can go round the handles with put and get.
std::string Fold(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
} // namespace

// Indexing the map creates a missing key and leaves the values of an existing one alone.
void MemoryRegistry::addKey(const std::string& path) { m_keys[Fold(path)]; }

// Creates the key when it is missing and overwrites a value of the same name. It does not count in
// writes; only setValue does.
void MemoryRegistry::put(const std::string& path, const std::string& name, std::uint32_t type, const std::string& data)
{
    m_keys[Fold(path)][Fold(name)] = Value{type, data};
}

std::optional<MemoryRegistry::Value> MemoryRegistry::get(const std::string& path, const std::string& name) const
{
    const auto key = m_keys.find(Fold(path));
    if (key == m_keys.end())
        return std::nullopt;
    const auto value = key->second.find(Fold(name));
    if (value == key->second.end())
        return std::nullopt;
    return value->second;
}

bool MemoryRegistry::hasKey(const std::string& path) const { return m_keys.count(Fold(path)) != 0; }

std::map<std::string, MemoryRegistry::Value> MemoryRegistry::values(const std::string& path) const
{
    const auto key = m_keys.find(Fold(path));
    return key == m_keys.end() ? std::map<std::string, Value>{} : key->second;
}

long MemoryRegistry::openKey(const std::string& path, std::uint32_t, RegHandle& key)
{
    // Zero is never handed out, since m_next starts at 1, so a failed open leaves a handle that
    // the other calls refuse.
    key = 0;
    if (!hasKey(path))
        return kRegFileNotFound;
    key = m_next++;
    m_open[key] = Fold(path);
    return kRegSuccess;
}

long MemoryRegistry::queryValue(RegHandle key, const std::string& name, std::uint32_t* type, std::string* data,
                                std::uint32_t* size)
{
    const auto open = m_open.find(key);
    if (open == m_open.end())
        return kRegInvalidHandle;
    const std::optional<Value> value = get(open->second, name);
    if (!value)
        return kRegFileNotFound;
    if (type)
        *type = value->type;
    if (data) {
        // With "Old" stored and *size at 2, *size becomes 3 and data stays untouched, so the
        // caller can retry with enough room. Data without a size is refused too, as its room is
        // unknown.
        if (!size || *size < value->data.size()) {
            if (size)
                *size = static_cast<std::uint32_t>(value->data.size());
            return kRegMoreData;
        }
        *data = value->data;
    }
    if (size)
        *size = static_cast<std::uint32_t>(value->data.size());
    return kRegSuccess;
}

long MemoryRegistry::setValue(RegHandle key, const std::string& name, std::uint32_t type, const std::string& data)
{
    const auto open = m_open.find(key);
    if (open == m_open.end())
        return kRegInvalidHandle;
    ++writes;
    put(open->second, name, type, data);
    return kRegSuccess;
}

// A second close of the same handle erases nothing and so reports an invalid handle.
long MemoryRegistry::closeKey(RegHandle key) { return m_open.erase(key) ? kRegSuccess : kRegInvalidHandle; }

} // namespace vantrel::platform
