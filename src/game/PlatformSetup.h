// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vantrel {

struct AppContext;

// Gives the context the platform services of this system (registry, data
// protection, the game process). Called once the file locations are known.
void SetUpPlatformServices(AppContext& context);

} // namespace vantrel
