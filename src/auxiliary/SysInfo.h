// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vantrel {

class MessageService;

// One value of the local machine's registry: key path and value name in, the value
// as text out (a number as decimal text); nothing when the key or value is missing.
using MachineKeyLookup = std::function<std::optional<QString>(const QString& key, const QString& valueName)>;

// The lookup the program uses: the platform's registry of the local machine
// (Windows); on Linux there is none, so it always finds nothing.
MachineKeyLookup PlatformMachineKeyLookup();

// The Windows system information tool, found through the registry; empty when not.
QString FindSysInfoTool(const MachineKeyLookup& lookup);

struct ProgramCommand
{
    QString program; // full path of the executable
    QStringList arguments;
};

// A system information program of the Linux desktop, searched for along the given
// PATH text; nothing when none of the known ones is installed.
std::optional<ProgramCommand> FindDesktopSysInfoProgram(const QString& pathVariable);

// Everything the about box's "Sys Info..." button needs: the registry, the PATH
// to search, a way to start a program, the message service.
struct SysInfoEnvironment
{
    MachineKeyLookup lookup;
    QString pathVariable;
    std::function<bool(const ProgramCommand&)> start;
};
SysInfoEnvironment PlatformSysInfoEnvironment();

QString SysInfoUnavailableText();

// Starts the system information tool; shows SysInfoUnavailableText with a critical
// icon when there is none or it cannot be started. True when one was started.
bool StartSysInfo(const SysInfoEnvironment& environment, MessageService& messages);

} // namespace vantrel
