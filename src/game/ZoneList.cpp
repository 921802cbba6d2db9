#include "game/ZoneList.h"

#include "common/AppContext.h"

namespace vantrel {

std::optional<ZoneTable> ReadZoneTable(const QString&) { return std::nullopt; }

void ReadIgnoreFile(AppContext& context) { context.profile.clearIgnoreList(); }

} // namespace vantrel
