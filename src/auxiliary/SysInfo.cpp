// SPDX-License-Identifier: GPL-3.0-or-later
#include "auxiliary/SysInfo.h"

#include "common/MessageService.h"
#include "common/Text1252.h"
#include "common/VersionedTitle.h"
#include "platform/MachineRegistry.h"
#include "profile/PathHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace vantrel {

// Finds a system information program and starts it, asking the machine registry first and then
// searching the PATH. The registry, the PATH text and the starter are passed in as one
// environment, so the search itself does not depend on the real machine. When nothing can be
// started, the user gets one message.
MachineKeyLookup PlatformMachineKeyLookup()
{
    return [](const QString& key, const QString& valueName) -> std::optional<QString> {
        const std::optional<std::string> value =
            platform::GetMachineKeyValue(ToCp1252String(key), ToCp1252String(valueName));
        if (!value)
            return std::nullopt;
        return FromCp1252(*value);
    };
}

QString FindSysInfoTool(const MachineKeyLookup& lookup)
{
    // This value is taken as the full path of the tool and returned without a check that the file
    // exists; a wrong one shows up when the start fails.
    if (const auto path = lookup(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"));
        path && !path->isEmpty())
        return *path;
    if (const auto folder =
            lookup(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"), QStringLiteral("MSINFO"));
        folder && !folder->isEmpty()) {
        // The second key names just a folder, so the program name is added: "C:\Info" gives
        // "C:\Info\MSINFO32.EXE". Here the file must exist to be accepted.
        const QString tool = *folder + QStringLiteral("\\MSINFO32.EXE");
        if (FileExists(tool))
            return tool;
    }
    return {};
}

std::optional<ProgramCommand> FindDesktopSysInfoProgram(const QString& pathVariable)
{
    // In order of preference: the dedicated system information programs first, then
    // the information pages of the desktops' own centres.
    struct Known
    {
        const char* name;
        QStringList arguments;
    };
    const Known known[] = {
        {"hardinfo2", {}},
        {"hardinfo", {}},
        {"kinfocenter", {}},
        {"cpu-x", {}},
        {"lshw-gtk", {}},
        {"gnome-control-center", {QStringLiteral("info-overview")}},
        {"xfce4-about", {}},
        {"mate-system-monitor", {}},
        {"gnome-system-monitor", {}},
    };
    // Empty parts are dropped because QDir takes an empty path as the current directory, which
    // would then be searched too.
    const QStringList folders = pathVariable.split(QDir::listSeparator(), Qt::SkipEmptyParts);
    // Programs form the outer loop, so the order of the table outranks the order of the PATH:
    // hardinfo in the last folder wins over kinfocenter in the first.
    for (const Known& entry : known) {
        for (const QString& folder : folders) {
            const QFileInfo candidate(QDir(folder), QString::fromLatin1(entry.name));
            // The test for a plain file is needed because a directory of that name can also count
            // as executable.
            if (candidate.isFile() && candidate.isExecutable())
                return ProgramCommand{candidate.absoluteFilePath(), entry.arguments};
        }
    }
    return std::nullopt;
}

SysInfoEnvironment PlatformSysInfoEnvironment()
{
    SysInfoEnvironment environment;
    environment.lookup = PlatformMachineKeyLookup();
    environment.pathVariable = QProcessEnvironment::systemEnvironment().value(QStringLiteral("PATH"));
    environment.start = [](const ProgramCommand& command) {
        // An argument vector, never a command line for a shell.
        return QProcess::startDetached(QDir::fromNativeSeparators(command.program), command.arguments);
    };
    return environment;
}

QString SysInfoUnavailableText()
{
    return QCoreApplication::translate("SysInfo", "System Information Is Unavailable At This Time");
}

bool StartSysInfo(const SysInfoEnvironment& environment, MessageService& messages)
{
    std::optional<ProgramCommand> command;
    // An environment may come without a lookup; calling an empty std::function would throw, so the
    // registry step is skipped.
    if (environment.lookup) {
        const QString tool = FindSysInfoTool(environment.lookup);
        if (!tool.isEmpty())
            command = ProgramCommand{tool, {}};
    }
    if (!command)
        command = FindDesktopSysInfoProgram(environment.pathVariable);
    // The PATH search runs only when the registry gave no tool. A registry tool that fails to
    // start leads straight to the message, as does an environment without a starter.
    if (command && environment.start && environment.start(*command))
        return true;
    ShowMessage(messages, SysInfoUnavailableText(), MsgIcon::Critical, MsgButtons::Ok, ProductTitle());
    return false;
}

} // namespace vantrel
