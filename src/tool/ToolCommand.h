#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace vantrel::tool {

struct ToolOptions;

// One command of vantrel-tool. Each area registers its own commands from its own
// file with a static ToolCommandRegistration; main() dispatches on the first word.
struct ToolCommand
{
    QString name;      // first word: "profile", "code", "game", ...
    QString usage;     // lines for --help
    // Receives the arguments after the command's name; returns the exit status.
    std::function<int(const QStringList& args)> run;
};

void RegisterToolCommand(ToolCommand command);
const std::vector<ToolCommand>& ToolCommands();

struct ToolCommandRegistration
{
    explicit ToolCommandRegistration(ToolCommand command) { RegisterToolCommand(std::move(command)); }
};

// Output helpers: text to standard output or standard error, UTF-8 on Linux.
void PrintOut(const QString& line);
void PrintErr(const QString& line);

} // namespace vantrel::tool
