// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/VersionedTitle.h"
#include "platform/StandardStreams.h"
#include "platform/WinePrefix.h"
#include "tool/ExitCodes.h"
#include "tool/ToolCommand.h"

#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace vantrel::tool {

// Turns a command line into one call of a registered command and an exit status. Commands enter a
// shared list while static objects are being constructed, so the list is complete before main()
// begins. Run() answers the program's own version and help options itself; otherwise it looks up
// the first word and calls that command's function. The status then passes through Finished(),
// which replaces it when standard output failed. The general help, a command's help and the
// message for a wrong call of a command all draw on the usage entries given at registration.
static std::vector<ToolCommand>& Registry()
{
    // Built on the first call, because registrations run from static constructors in several
    // source files and C++ leaves the order between those files open.
    static std::vector<ToolCommand> commands;
    return commands;
}

void RegisterToolCommand(ToolCommand command) { Registry().push_back(std::move(command)); }
const std::vector<ToolCommand>& ToolCommands() { return Registry(); }

void PrintOut(const QString& line)
{
    // Callers pass a line without its end, so an empty string prints a blank line. The bytes need
    // a name of their own because the string_view only points into them.
    const QByteArray bytes = line.toUtf8() + '\n';
    platform::WriteText(stdout, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

void PrintErr(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    platform::WriteText(stderr, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// A relative path is resolved against the current folder at the time of the call; an absolute one
// keeps its place. Whether the path exists is not looked at.
QString WholePath(const QString& path) { return QDir::toNativeSeparators(QDir::current().absoluteFilePath(path)); }

namespace {

const QString kProgram = QStringLiteral("vantrel-tool");

const ToolCommand* FindCommand(const QString& name)
{
    // Names are compared with case, and the first one registered wins. The pointer leads into the
    // registry's vector, so a registration made while it is held could leave it dangling.
    for (const ToolCommand& command : ToolCommands())
        if (command.name == name)
            return &command;
    return nullptr;
}

// The lines of the calls, one format for every command and for the help.
QStringList UsageLines(const std::vector<ToolUsage>& usage, bool withSummary)
{
    QStringList lines;
    for (const ToolUsage& u : usage) {
        // UsageError() counts on these two leading blanks: it cuts one off and keeps the other as
        // the gap after its own prefix.
        lines << QStringLiteral("  ") + kProgram + u' ' + u.synopsis;
        if (withSummary)
            lines << QStringLiteral("      ") + u.summary;
    }
    return lines;
}

const std::vector<ToolUsage>& OwnUsage()
{
    // These stand apart from the registry because Run() answers them itself, with no command
    // function behind them.
    static const std::vector<ToolUsage> usage{
        {QStringLiteral("--help"), QStringLiteral("this help")},
        {QStringLiteral("COMMAND --help"), QStringLiteral("the help of one command")},
        {QStringLiteral("--version"), QStringLiteral("the version and the licence")},
    };
    return usage;
}

QStringList GameOptionLines()
{
    QStringList lines{QStringLiteral("Game options (game, transfer, launch, zones), each for this call only:"),
                      QStringLiteral("  --game-folder DIR   the game's folder instead of the one set in Vantrel")};
    // Windows takes the Wine options too, so one script serves both, and ignores them.
    if (platform::GameRunsUnderWine())
        lines << QStringLiteral("  --wine-prefix DIR   the Wine prefix instead of WINEPREFIX or the one found")
              << QStringLiteral("  --wine PATH         the Wine program instead of $WINE or wine");
    return lines;
}

QStringList ExitStatusLines()
{
    // The startup test looks for exactly this layout: two blanks, the code, two blanks, the
    // meaning.
    QStringList lines{QStringLiteral("Exit status:")};
    for (const ExitCodeMeaning& exit : kExitCodes)
        lines << QStringLiteral("  ") + QString::number(exit.code) + QStringLiteral("  ")
                     + QString::fromUtf8(exit.meaning);
    return lines;
}

void PrintHelp()
{
    PrintOut(VersionedTitle() + QStringLiteral(" - headless companion of the Vantrel settings manager"));
    PrintOut(QString());
    PrintOut(QStringLiteral("Usage:"));
    for (const ToolCommand& command : ToolCommands())
        for (const QString& line : UsageLines(command.usage, true))
            PrintOut(line);
    for (const QString& line : UsageLines(OwnUsage(), true))
        PrintOut(line);
    PrintOut(QString());
    for (const QString& line : GameOptionLines())
        PrintOut(line);
    PrintOut(QString());
    for (const QString& line : ExitStatusLines())
        PrintOut(line);
}

void PrintCommandHelp(const ToolCommand& command)
{
    PrintOut(QStringLiteral("Usage:"));
    for (const QString& line : UsageLines(command.usage, true))
        PrintOut(line);
    for (const ToolUsage& u : command.usage) {
        // The marker in a synopsis is what brings in the game options, so its spelling matters.
        // One block serves the whole command, hence the break after the first hit.
        if (u.synopsis.contains(QLatin1String("[GAME OPTIONS]"))) {
            PrintOut(QString());
            for (const QString& line : GameOptionLines())
                PrintOut(line);
            break;
        }
    }
}

// The wrong call of the program itself.
int ProgramUsageError(const QString& problem)
{
    // UsageError() passes an empty problem when it has already printed its own, which leaves just
    // the usage line.
    if (!problem.isEmpty())
        PrintErr(kProgram + QStringLiteral(": ") + problem);
    PrintErr(QStringLiteral("usage: ") + kProgram + QStringLiteral(" COMMAND [ARGUMENTS]  (see ") + kProgram
             + QStringLiteral(" --help)"));
    return kExitUsage;
}

// Output that did not reach its reader whole (a full disk) is no answer: the call
// ends as failed, whatever it did.
int Finished(int status)
{
    // Flushing here brings a write error to light while the exit status can still change.
    const bool flushed = std::fflush(stdout) == 0;
    // Copied at once, since the calls that follow may overwrite errno.
    const int error = errno;
    // ferror() also catches a write that failed earlier, even when the last flush succeeds. The
    // reason is then left out, because errno would not belong to that write.
    if (flushed && !std::ferror(stdout))
        return status;
    QString problem = kProgram + QStringLiteral(": cannot write the output");
    if (!flushed)
        problem += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
    PrintErr(problem);
    return kExitError;
}

// What the command line asks for.
int Run(const QStringList& arguments)
{
    QStringList args = arguments;
    if (args.isEmpty())
        return ProgramUsageError(QStringLiteral("no command given"));
    const QString first = args.takeFirst();
    // Counts only when it stands alone: with a further argument the word goes on to FindCommand()
    // like a command's name.
    if (first == QLatin1String("--version") && args.isEmpty()) {
        for (const QString& line : VersionNotice())
            PrintOut(line);
        return kExitDone;
    }
    if ((first == QLatin1String("--help") || first == QLatin1String("-h")) && args.isEmpty()) {
        PrintHelp();
        return kExitDone;
    }
    const ToolCommand* command = FindCommand(first);
    if (!command)
        return ProgramUsageError(QStringLiteral("unknown command '") + first + u'\'');
    // Help wins wherever it stands, so "profile show a.vpf --help" prints the usage and runs
    // nothing. A command therefore never receives "-h" or "--help" as an argument.
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        PrintCommandHelp(*command);
        return kExitDone;
    }
    return command->run(args);
}

} // namespace

int UsageError(const QString& commandName, const QString& problem)
{
    if (!problem.isEmpty())
        PrintErr(kProgram + QStringLiteral(": ") + problem);
    const ToolCommand* command = FindCommand(commandName);
    if (!command)
        return ProgramUsageError(QString());
    bool first = true;
    for (const QString& line : UsageLines(command->usage, false)) {
        // Keeps the calls aligned: "usage:" plus the one blank left by mid(1) is seven characters,
        // and later lines get six blanks plus that one.
        PrintErr((first ? QStringLiteral("usage:") : QStringLiteral("      ")) + line.mid(1));
        first = false;
    }
    return kExitUsage;
}

} // namespace vantrel::tool

int main(int argc, char** argv)
{
    using namespace vantrel;
    using namespace vantrel::tool;
    // Our output is written byte for byte (a saved log's lines end with CR LF already).
    platform::WriteStandardStreamsAsBytes();
    QCoreApplication app(argc, argv);
    // Qt builds settings and cache paths from these two names, so they are set before a command
    // runs.
    QCoreApplication::setOrganizationName(ProductTitle());
    QCoreApplication::setApplicationName(ProductTitle());
    // mid(1) drops the program's own name. Finished() wraps every outcome of Run(), help and usage
    // errors included.
    return Finished(Run(QCoreApplication::arguments().mid(1)));
}
