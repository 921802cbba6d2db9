// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RegistryStore.h"

#include <memory>
#include <string>

namespace vantrel {

struct AppContext;

// The Wine prefix of the game: the one chosen for the run, else WINEPREFIX, the
// folder above drive_c of the game folder, or ~/.wine.
std::string GameWinePrefix(const AppContext& context);

// What the game's registry is given: the folders of the program's Wine helper, and
// the wait for Wine.
platform::RegistryOptions GameRegistryOptions(std::shared_ptr<platform::ProcessWaiter> waiter);

// Gives the context this system's game registry and game process.
void SetUpGamePlatform(AppContext& context);

} // namespace vantrel
