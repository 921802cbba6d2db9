// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/QuickLaunch.h"

#include "common/AppContext.h"
#include "game/GameLaunch.h"
#include "game/GameSettings.h"
#include "platform/NativePaths.h"
#include "profile/PathHelpers.h"
#include "profile/ProfileFiles.h"

namespace vantrel {

QString QuickLaunchPath(const AppContext& context, const QString& profile)
{
    // Where letter case names another file, the path keeps its letter case.
    const QString p = platform::FileNamesIgnoreCase() ? profile.toUpper() : profile;
    const PathParts parts = SplitPath(p);
    QString path = p;
    if (parts.drive.isEmpty() && parts.folder.isEmpty())
        path = JoinPath(context.profilesFolder, parts.baseName + u'.' + parts.extension);
    // Windows takes "duel." for "duel"; so do we.
    while (!platform::FileNamesDropTrailingDots() && path.endsWith(u'.') && !path.endsWith(QLatin1String("/."))
           && !path.endsWith(QLatin1String("..")))
        path.chop(1);
    return path;
}

void QuickLaunch(AppContext& context, const QString& profile)
{
    const QString path = QuickLaunchPath(context, profile);
    if (!LoadProfile(context, path))
        return; // its message has been shown; start-up goes on
    WriteGameSettings(context);
    LaunchGame(context, true);
}

} // namespace vantrel
