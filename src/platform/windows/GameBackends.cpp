// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GameProcess.h"
#include "platform/RegistryStore.h"
#include "platform/WinePrefix.h"
#include "platform/windows/Win32GameProcess.h"
#include "platform/windows/Win32Registry.h"

namespace vantrel::platform {

// Picks the Win32 registry and game process as the backends, a new object for each call; the
// prefix source and registry options are ignored, since neither backend is given a Wine prefix.
std::shared_ptr<RegistryStore> CreateRegistryStore(std::function<std::string()>, const RegistryOptions&)
{
    return std::make_shared<Win32Registry>();
}

std::shared_ptr<GameProcess> CreateGameProcess(std::function<std::string()>)
{
    return std::make_shared<Win32GameProcess>();
}

// Empty whatever the arguments, in step with GameRunsUnderWine answering false.
std::string GameWinePrefix(const std::string&, const std::string&) { return {}; }

bool GameRunsUnderWine() { return false; }

} // namespace vantrel::platform
