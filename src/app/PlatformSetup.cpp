#include "app/PlatformSetup.h"

#include "common/AppContext.h"

namespace vantrel {

void SetUpPlatformServices(AppContext& context)
{
    // --- profile files ---------------------------------------------------------

    // --- game integration ------------------------------------------------------

    (void)context;
}

} // namespace vantrel
