// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/DataProtector.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::platform {

// The secret key of the current user that protected texts are sealed with.
using ProtectionKey = std::array<unsigned char, 32>;

// A place that keeps the user's protection key.
class ProtectionKeyStore
{
public:
    virtual ~ProtectionKeyStore() = default;
    // The stored key; with create, a new key is made and stored when there is none.
    // Nothing when the store is not reachable or cannot hold a key.
    virtual std::optional<ProtectionKey> key(bool create) = 0;
};

// A key file that only its owner can read (mode 0600, in a folder of mode 0700).
class KeyFileStore : public ProtectionKeyStore
{
public:
    explicit KeyFileStore(std::string path);
    std::optional<ProtectionKey> key(bool create) override;

private:
    std::optional<ProtectionKey> read() const;
    std::string m_path;
};

// Seals texts with libsodium's secretbox (XSalsa20-Poly1305) under the user's key.
// The first store that can give a key protects; every store's key is tried to open
// a text, so a text sealed while one store was out of reach still opens.
class SodiumDataProtector : public DataProtector
{
public:
    explicit SodiumDataProtector(std::vector<std::unique_ptr<ProtectionKeyStore>> stores);
    ~SodiumDataProtector() override;

    std::optional<std::string> protect(const std::string& clear) override;
    std::optional<std::string> unprotect(const std::string& text) override;

private:
    std::optional<ProtectionKey> storeKey(std::size_t index, bool create);

    std::vector<std::unique_ptr<ProtectionKeyStore>> m_stores;
    // Keys already fetched, so a store is asked at most once for its key.
    std::vector<std::optional<ProtectionKey>> m_keys;
    std::vector<int> m_askedLevel; // -1 never asked, 0 asked for a key, 1 asked to make one
};

// The key file of the current user: $XDG_CONFIG_HOME/Vantrel/profile-protection.key
// (~/.config when XDG_CONFIG_HOME is unset); empty when the user has no home.
std::string DefaultKeyFilePath();

} // namespace vantrel::platform
