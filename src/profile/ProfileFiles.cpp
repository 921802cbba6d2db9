#include "profile/ProfileFiles.h"

#include "common/AppContext.h"

namespace vantrel {

bool LoadProfile(AppContext&, const QString&) { return false; }

void SaveProfile(AppContext&, const QString&) {}

QString ReadProfileKey(const QString&, const QString&, const QString&) { return QStringLiteral("<invalid>"); }

} // namespace vantrel
