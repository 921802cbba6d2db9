// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/PlatformSetup.h"

#include "common/AppContext.h"
#include "game/GamePlatform.h"
#include "platform/DataProtector.h"

namespace vantrel {

void SetUpPlatformServices(AppContext& context)
{
    // --- profile files ---------------------------------------------------------
    // The profile's password is stored protected for the current user.
    if (!context.protector)
        context.protector = platform::CreateUserDataProtector();

    // --- game integration ------------------------------------------------------
    SetUpGamePlatform(context);
}

} // namespace vantrel
