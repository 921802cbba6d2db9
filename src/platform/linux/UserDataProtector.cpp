// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DataProtector.h"
#include "platform/linux/SodiumDataProtector.h"

#ifdef VANTREL_HAVE_LIBSECRET
#include "platform/linux/SecretServiceKeyStore.h"
#endif

namespace vantrel::platform {

// Hands SodiumDataProtector its key stores in order, SecretServiceKeyStore ahead of the key file
// when VANTREL_HAVE_LIBSECRET is defined, so swapping the two pushes would change which store
// comes first.
std::shared_ptr<DataProtector> CreateUserDataProtector()
{
    std::vector<std::unique_ptr<ProtectionKeyStore>> stores;
#ifdef VANTREL_HAVE_LIBSECRET
    stores.push_back(std::make_unique<SecretServiceKeyStore>());
#endif
    stores.push_back(std::make_unique<KeyFileStore>(DefaultKeyFilePath()));
    return std::make_shared<SodiumDataProtector>(std::move(stores));
}

} // namespace vantrel::platform
