/*
 * Start-up passes the shared context through here to the game integration, before the catalogue is
 * filled and the command line handled.
 */
#include "app/PlatformSetup.h"

#include "common/AppContext.h"
#include "game/GamePlatform.h"

namespace vantrel {

void SetUpPlatformServices(AppContext& context)
{
    // --- profile files ---------------------------------------------------------

    // --- game integration ------------------------------------------------------
    SetUpGamePlatform(context);

    (void)context;
}

} // namespace vantrel
