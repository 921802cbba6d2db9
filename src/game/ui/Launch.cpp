#include "game/ui/Launch.h"

#include "common/AppContext.h"

namespace vantrel {

bool LaunchGame(AppContext&, bool) { return false; }

} // namespace vantrel
