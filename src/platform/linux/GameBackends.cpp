// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GameProcess.h"
#include "platform/RegistryStore.h"
#include "platform/WinePrefix.h"
#include "platform/linux/LinuxGameProcess.h"
#include "platform/linux/WinePrefix.h"
#include "platform/linux/WineRegistry.h"

namespace vantrel::platform {

// Picks the Linux implementations behind the shared interfaces: WineRegistry for the registry
// store and LinuxGameProcess for the game. Both take the prefix as a function instead of a fixed
// string.
std::shared_ptr<RegistryStore> CreateRegistryStore(std::function<std::string()> winePrefix)
{
    return std::make_shared<WineRegistry>(std::move(winePrefix));
}

std::shared_ptr<GameProcess> CreateGameProcess(std::function<std::string()> winePrefix)
{
    return std::make_shared<LinuxGameProcess>(std::move(winePrefix));
}

std::string GameWinePrefix(const std::string& chosen, const std::string& gameFolder)
{
    // A chosen prefix is returned as given, and the game folder counts only without one.
    if (!chosen.empty())
        return chosen;
    return ResolveWinePrefix(gameFolder);
}

bool GameRunsUnderWine() { return true; }

} // namespace vantrel::platform
