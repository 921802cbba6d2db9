#include "common/ui/Artwork.h"

#include "common/AppContext.h"

#include <QDir>

namespace vantrel {

QString ArtworkPath(const AppContext& context, const QString& name)
{
    return QDir(QDir::fromNativeSeparators(context.programFolder)).filePath(QStringLiteral("images/") + name);
}

QIcon ProgramIcon(const AppContext& context)
{
    return QIcon(ArtworkPath(context, QStringLiteral("vantrel.svg")));
}

} // namespace vantrel
