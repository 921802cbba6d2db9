// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/QuickLaunch.h"

#include "common/AppContext.h"
#include "game/GameState.h"
#include "platform/NativePaths.h"
#include "profile/PathHelpers.h"

#include <QDir>
#include <QFileInfo>

namespace vantrel {

namespace {

// Where letter case tells files apart, a name typed in another case ("Duel.vpf"
// for duel.vpf) means the one file of its folder that matches it ignoring case;
// with none or several, the path stays as typed (and its load says it is missing).
QString FileMatchingIgnoringCase(const QString& path)
{
    const QString local = LocalFilePath(path);
    const QFileInfo typed(local);
    if (typed.exists())
        return path;
    const QDir folder = typed.dir();
    QString match;
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (name.compare(typed.fileName(), Qt::CaseInsensitive) != 0)
            continue;
        if (!match.isEmpty())
            return path;
        match = name;
    }
    if (match.isEmpty())
        return path;
    // The typed folder is kept as typed; only the file's name takes the file's spelling.
    return path.left(path.size() - typed.fileName().size()) + match;
}

} // namespace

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
    if (!platform::FileNamesIgnoreCase())
        path = FileMatchingIgnoringCase(path);
    return path;
}

LaunchOutcome QuickLaunch(AppContext& context, const QString& profile)
{
    // A profile that could not be loaded has had its message; start-up goes on.
    const LaunchOutcome outcome =
        TransferAndLaunch(context, {.profilePath = QuickLaunchPath(context, profile), .endAfterwards = true});
    if (outcome == LaunchOutcome::NotStarted || outcome == LaunchOutcome::NotTransferred)
        GameStateOf(context).quickLaunchFailed = true;
    return outcome;
}

void QuickLaunchInRunningCopy(AppContext& context, const QString& profile)
{
    TransferAndLaunch(context, {.profilePath = QuickLaunchPath(context, profile)});
}

} // namespace vantrel
