// SPDX-License-Identifier: GPL-3.0-or-later
// vantrel-tool profile ...: profile files without the editor.
#include "common/AppContext.h"
#include "common/ProgramFolders.h"
#include "platform/DataProtector.h"
#include "profile/ProfileFiles.h"
#include "tool/ProfilePrinting.h"
#include "tool/StderrMessageService.h"
#include "tool/ToolCommand.h"

namespace vantrel::tool {

namespace {

int Usage() { return UsageError(QStringLiteral("profile")); }

// Loads the file as the editor does and prints the profile: 0 when it loaded,
// 1 when the load refused it (its message is on standard error).
int ShowProfile(const QStringList& args)
{
    QString file;
    bool showPassword = false;
    for (const QString& arg : args) {
        if (arg == QLatin1String("--show-password"))
            showPassword = true;
        else if (file.isEmpty() && !arg.startsWith(QLatin1String("--")))
            file = arg;
        else
            return Usage();
    }
    if (file.isEmpty())
        return Usage();

    StderrMessageService messages;
    AppContext context;
    context.messages = &messages;
    context.programFolder = ProgramDataFolder();
    context.protector = platform::CreateUserDataProtector();
    context.profile.catalogue.InitCatalogue();
    // A full path, so that a short relative name is never taken for "no name".
    const QString path = WholePath(file);
    if (!LoadProfile(context, path))
        return kExitError;
    for (const QString& line : FormatCurrentProfile(context, showPassword))
        PrintOut(line);
    return messages.exitStatus(true);
}

int RunProfile(const QStringList& args)
{
    if (args.isEmpty())
        return Usage();
    if (args.first() == QLatin1String("show"))
        return ShowProfile(args.mid(1));
    return Usage();
}

const ToolCommandRegistration registration(ToolCommand{QStringLiteral("profile"),
                                                       {{QStringLiteral("profile show FILE.vpf [--show-password]"),
                                                         QStringLiteral("print a profile as Vantrel loads it")}},
                                                       RunProfile});

} // namespace

} // namespace vantrel::tool
