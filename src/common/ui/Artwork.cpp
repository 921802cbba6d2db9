// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/Artwork.h"

#include "common/AppContext.h"

#include <QDir>
#include <QFileInfo>

namespace vantrel {

QString ArtworkPath(const AppContext& context, const QString& name)
{
    const QDir folder(QDir::fromNativeSeparators(context.programFolder));
    const QString path = folder.filePath(QStringLiteral("images/") + name);
    if (QFileInfo::exists(path) || !name.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return path;
    // Where the program has no SVG support (Windows), the pictures are shipped
    // rendered to PNG under the same name.
    const QString rendered = path.left(path.size() - 4) + QStringLiteral(".png");
    return QFileInfo::exists(rendered) ? rendered : path;
}

QIcon ProgramIcon(const AppContext& context) { return QIcon(ArtworkPath(context, QStringLiteral("vantrel.svg"))); }

} // namespace vantrel
