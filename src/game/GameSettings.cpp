#include "game/GameSettings.h"

#include "common/AppContext.h"

namespace vantrel {

void ReadGameSettings(AppContext&) {}

void WriteGameSettings(AppContext&) {}

} // namespace vantrel
