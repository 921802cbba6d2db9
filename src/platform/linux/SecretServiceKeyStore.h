// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/linux/SodiumDataProtector.h"

#include <string>

namespace vantrel::platform {

// The user's protection key kept in the desktop's Secret Service (GNOME Keyring,
// KWallet) through libsecret. Asked only when a session bus is named in the
// environment, and never waited for longer than a few seconds: without a
// reachable service the key file takes over.
// libsecret (with GLib's object and I/O libraries behind it) is loaded the first time
// a key is asked for, not when the program starts: most runs never seal or open a
// password, and a system without it still protects through the key file.
class SecretServiceKeyStore : public ProtectionKeyStore
{
public:
    static constexpr const char* kLibraryName = "libsecret-1.so.0";

    explicit SecretServiceKeyStore(std::string libraryName = kLibraryName);
    std::optional<ProtectionKey> key(bool create) override;

    // Why the store could not be used, once it was asked: the library that could not
    // be loaded, and what the system said. Empty while it works or was never asked.
    const std::string& error() const { return m_error; }

    // True when a session bus is named, so that asking cannot start one.
    static bool SessionBusNamed();

private:
    std::string m_libraryName;
    std::string m_error;
};

} // namespace vantrel::platform
