// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GameProcess.h"
#include "platform/RegistryStore.h"
#include "platform/WinePrefix.h"
#include "platform/linux/LinuxGameProcess.h"
#include "platform/linux/WinePrefix.h"
#include "platform/linux/WineRegistry.h"

#include <unistd.h>

namespace vantrel::platform {

// Makes the Linux backends that the rest of the program uses through the platform's own
// interfaces, and settles which Wine prefix applies. Both backends get the prefix as a function
// rather than as a fixed string.
std::shared_ptr<RegistryStore> CreateRegistryStore(std::function<std::string()> winePrefix,
                                                   const RegistryOptions& options)
{
    auto store = std::make_shared<WineRegistry>(std::move(winePrefix));
    // The first folder with a readable helper wins; with none, helperProgram stays as the store's
    // constructor left it.
    for (const std::string& folder : options.helperFolders) {
        const std::string helper = folder + "/" + kWineRegistryHelper;
        if (access(helper.c_str(), R_OK) == 0) {
            store->helperProgram = helper;
            break;
        }
    }
    store->waiter = options.waiter;
    return store;
}

std::shared_ptr<GameProcess> CreateGameProcess(std::function<std::string()> winePrefix)
{
    return std::make_shared<LinuxGameProcess>(std::move(winePrefix));
}

std::string GameWinePrefix(const std::string& chosen, const std::string& gameFolder)
{
    // A chosen prefix is returned as it stands, and gameFolder then plays no part.
    if (!chosen.empty())
        return chosen;
    return ResolveWinePrefix(gameFolder);
}

bool GameRunsUnderWine() { return true; }

} // namespace vantrel::platform
