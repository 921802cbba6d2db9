#include "common/VersionedTitle.h"

#include "common/Version.h"

namespace vantrel {

QString ProductTitle() { return QStringLiteral("Vantrel"); }

QString VersionText()
{
    return QString::number(kVersionMajor) + u'.' + QString::number(kVersionMinor)
        + QString::number(kVersionRevision);
}

QString VersionedTitle() { return ProductTitle() + QStringLiteral(" v") + VersionText(); }

} // namespace vantrel
