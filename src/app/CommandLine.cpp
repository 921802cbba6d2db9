// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "common/AppContext.h"
#include "common/MessageService.h"
#include "game/QuickLaunch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vantrel {

// Blanks only clear the inside flag, so a run of them opens no empty slot: "/Q  /LR:a" gives "",
// "/Q", "/LR:a".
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
            // Slot 0 is not counted. The limit is tested only where a new argument begins, so the
            // last one allowed is still read whole and the rest is dropped.
            if (arguments.size() - 1 == maxArguments)
                break;
            arguments.append(QString());
            inside = true;
        }
        arguments.last().append(c);
    }
    return arguments;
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
    // Reset on each call, even for an empty slot, so the flag reflects the latest slot handled.
    context.quiet = false;
    const QString arg = argument.trimmed().toUpper();
    if (arg.isEmpty())
        return;
    if (arg.startsWith(QLatin1String("/LR:"))) {
        // Cut from the argument as typed, not the upper-cased copy, to keep the profile's letter
        // case: "/lr:Duel" gives "Duel".
        QuickLaunch(context, argument.trimmed().mid(4));
        return;
    }
    if (arg.startsWith(QLatin1String("/Q"))) {
        context.quiet = true;
        return;
    }
    ShowMessage(*context.messages,
                QCoreApplication::translate("CommandLine", "ERROR - Invalid command line option '%1'").arg(arg));
}

} // namespace vantrel
