// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tool/ExitCodes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vantrel::tool {

// One way of calling a command: what follows "vantrel-tool " and what it does.
struct ToolUsage
{
    QString synopsis; // "profile show FILE.vpf [--show-password]"
    QString summary;  // "print a profile as Vantrel loads it"
};

// One command of vantrel-tool. Each area registers its own commands from its own
// file with a static ToolCommandRegistration; main() dispatches on the first word.
struct ToolCommand
{
    QString name; // first word: "profile", "code", "game", ...
    std::vector<ToolUsage> usage;
    // Receives the arguments after the command's name; returns the exit status.
    std::function<int(const QStringList& args)> run;
};

void RegisterToolCommand(ToolCommand command);
const std::vector<ToolCommand>& ToolCommands();

struct ToolCommandRegistration
{
    explicit ToolCommandRegistration(ToolCommand command) { RegisterToolCommand(std::move(command)); }
};

// A wrong call of the named command: the problem (when there is one) and the
// command's usage lines to standard error. Returns kExitUsage.
int UsageError(const QString& commandName, const QString& problem = QString());

// Output helpers: text to standard output or standard error, in UTF-8 (Windows'
// console gets it as the text it is).
void PrintOut(const QString& line);
void PrintErr(const QString& line);

// A path named on the command line, whole, with the system's separators.
QString WholePath(const QString& path);

} // namespace vantrel::tool
