#include "common/VersionedTitle.h"
#include "tool/ExitCodes.h"
#include "tool/ToolCommand.h"

#include <QCoreApplication>

#include <cstdio>
#include <vector>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace vantrel::tool {

static std::vector<ToolCommand>& registry()
{
    static std::vector<ToolCommand> commands;
    return commands;
}

void RegisterToolCommand(ToolCommand command) { registry().push_back(std::move(command)); }
const std::vector<ToolCommand>& ToolCommands() { return registry(); }

void PrintOut(const QString& line)
{
    const QByteArray bytes = line.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}

void PrintErr(const QString& line)
{
    const QByteArray bytes = line.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

static void PrintHelp()
{
    PrintOut(VersionedTitle() + QStringLiteral(" - headless companion of the Vantrel settings manager"));
    PrintOut(QString());
    PrintOut(QStringLiteral("Usage:"));
    PrintOut(QStringLiteral("  vantrel-tool --version"));
    PrintOut(QStringLiteral("  vantrel-tool --help"));
    for (const ToolCommand& command : ToolCommands())
        for (const QString& line : command.usage.split(u'\n'))
            PrintOut(QStringLiteral("  ") + line);
    PrintOut(QString());
    PrintOut(QStringLiteral("Exit status:"));
    for (const ExitCodeMeaning& exit : kExitCodes)
        PrintOut(QStringLiteral("  %1  ").arg(exit.code) + QString::fromUtf8(exit.meaning));
}

} // namespace vantrel::tool

int main(int argc, char** argv)
{
    using namespace vantrel;
    using namespace vantrel::tool;
#ifdef Q_OS_WIN
    // Our output is written byte for byte: a saved log already ends its lines with
    // CR LF, which the C runtime's text mode would turn into CR CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(ProductTitle());
    QCoreApplication::setApplicationName(ProductTitle());
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        PrintHelp();
        return kExitUsage;
    }
    const QString first = args.takeFirst();
    if (first == QLatin1String("--version")) {
        PrintOut(VersionedTitle());
        return 0;
    }
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        PrintHelp();
        return 0;
    }
    for (const ToolCommand& command : ToolCommands())
        if (command.name == first)
            return command.run(args);
    PrintErr(QStringLiteral("vantrel-tool: unknown command '") + first + QStringLiteral("' (see --help)"));
    return kExitUsage;
}
