#include "app/CommandLine.h"

#include "common/AppContext.h"
#include "common/MessageService.h"
#include "game/GameSettings.h"
#include "game/ui/Launch.h"
#include "profile/PathHelpers.h"
#include "profile/ProfileFiles.h"

#include <QDir>
#include <QFileInfo>

namespace vantrel {

QStringList ParseCommandLine(const QString& commandLine, int maxArguments)
{
    QStringList arguments{QString()};
    bool inside = false;
    for (const QChar c : commandLine) {
        if (c == u' ' || c == u'\t') {
            inside = false;
            continue;
        }
        if (!inside) {
            if (arguments.size() - 1 == maxArguments)
                break;
            arguments.append(QString());
            inside = true;
        }
        arguments.last().append(c);
    }
    return arguments;
}

QString QuickLaunchPath(const AppContext& context, const QString& profile)
{
#ifdef Q_OS_WIN
    const QString p = profile.toUpper();
#else
    // Upper case would name another file here: the path keeps its letter case.
    const QString p = profile;
#endif
    const PathParts parts = SplitPath(p);
    QString path = p;
    if (parts.drive.isEmpty() && parts.folder.isEmpty())
        path = JoinPath(context.profilesFolder, parts.baseName + u'.' + parts.extension);
#ifndef Q_OS_WIN
    // Windows takes "duel." for "duel"; so do we.
    while (path.endsWith(u'.') && !path.endsWith(QLatin1String("/.")) && !path.endsWith(QLatin1String("..")))
        path.chop(1);
#endif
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

QString ProfileFileArgument(const QStringList& arguments)
{
    if (arguments.size() != 1)
        return {};
    const QFileInfo file(arguments.first());
    if (!file.isFile() || !file.fileName().endsWith(QLatin1String(".vpf"), Qt::CaseInsensitive))
        return {};
    return QDir::toNativeSeparators(file.absoluteFilePath());
}

void HandleArgument(AppContext& context, const QString& argument)
{
    context.quiet = false;
    const QString arg = argument.trimmed().toUpper();
    if (arg.isEmpty())
        return;
    if (arg.startsWith(QLatin1String("/LR:"))) {
        QuickLaunch(context, argument.trimmed().mid(4));
        return;
    }
    if (arg.startsWith(QLatin1String("/Q"))) {
        context.quiet = true;
        return;
    }
    ShowMessage(*context.messages, QStringLiteral("ERROR - Invalid command line option '") + arg + u'\'');
}

} // namespace vantrel
