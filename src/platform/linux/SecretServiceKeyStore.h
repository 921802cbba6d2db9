// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/linux/SodiumDataProtector.h"

namespace vantrel::platform {

// The user's protection key kept in the desktop's Secret Service (GNOME Keyring,
// KWallet) through libsecret. Asked only when a session bus is named in the
// environment, and never waited for longer than a few seconds: without a
// reachable service the key file takes over.
class SecretServiceKeyStore : public ProtectionKeyStore
{
public:
    std::optional<ProtectionKey> key(bool create) override;

    // True when a session bus is named, so that asking cannot start one.
    static bool SessionBusNamed();
};

} // namespace vantrel::platform
