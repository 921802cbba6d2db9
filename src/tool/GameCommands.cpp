// vantrel-tool game show | game save | transfer | launch | zones: the game's side
// of Vantrel without the editor window.
#include "game/QuickLaunch.h"
#include "game/PlatformSetup.h"
#include "common/AppContext.h"
#include "common/MessageService.h"
#include "common/PersistedSettings.h"
#include "common/ProgramFolders.h"
#include "game/GameLaunch.h"
#include "game/GameSettings.h"
#include "game/GameState.h"
#include "game/ZoneList.h"
#include "profile/ProfileFiles.h"
#include "tool/ProfilePrinting.h"
#include "tool/StderrMessageService.h"
#include "tool/ToolCommand.h"

#include <QDir>

#include <memory>

namespace vantrel::tool {

namespace {

// The launch without windows; its end is the command's, not the process's.
struct ToolLaunchHost : LaunchHost
{
    void endProcess() override { launched = true; }
    bool launched = false;
};

// A run of one command: the stored file locations, overridden by the options.
struct GameRun
{
    StderrMessageService messages; // the load's and the transfer's messages, word for word
    std::unique_ptr<PersistedSettings> settings;
    AppContext context;
    QStringList arguments; // what is left once the options are taken out
    QString error;
};

std::unique_ptr<GameRun> PrepareRun(const QStringList& args)
{
    auto run = std::make_unique<GameRun>();
    run->settings = std::make_unique<PersistedSettings>();
    AppContext& context = run->context;
    context.messages = &run->messages;
    context.settings = run->settings.get();
    context.programFolder = ProgramDataFolder();
    context.gameFolder = run->settings->read(QStringLiteral("File Locations"), QStringLiteral("SubSpace"), NotSetText());
    context.profilesFolder =
        run->settings->read(QStringLiteral("File Locations"), QStringLiteral("VPF Files"), DefaultProfilesFolder());
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--game-folder") || a == QLatin1String("--wine-prefix")) {
            if (i + 1 >= args.size()) {
                run->error = QStringLiteral("vantrel-tool: ") + a + QStringLiteral(" needs a folder");
                return run;
            }
            const QString folder = QDir::cleanPath(QDir::current().absoluteFilePath(args.at(++i)));
            if (a == QLatin1String("--game-folder"))
                context.gameFolder = QDir::toNativeSeparators(folder);
            else
                GameStateOf(context).winePrefix = QDir::toNativeSeparators(folder);
            continue;
        }
        run->arguments << a;
    }
    SetUpPlatformServices(context);
    context.profile.catalogue.InitCatalogue();
    return run;
}

int Usage(const QString& text)
{
    PrintErr(QStringLiteral("usage: vantrel-tool ") + text + QStringLiteral(" [--game-folder DIR] [--wine-prefix DIR]"));
    return 2;
}

int GameCommand(const QStringList& args)
{
    const std::unique_ptr<GameRun> run = PrepareRun(args);
    if (!run->error.isEmpty()) {
        PrintErr(run->error);
        return 2;
    }
    QStringList rest = run->arguments;
    const QString verb = rest.value(0);
    if (verb == QLatin1String("show")) {
        const bool showPassword = rest.removeAll(QStringLiteral("--show-password")) > 0;
        if (rest.size() != 1)
            return Usage(QStringLiteral("game show [--show-password]"));
        ReadGameSettings(run->context);
        for (const QString& line : FormatCurrentProfile(run->context, showPassword))
            PrintOut(line);
        return run->messages.exitStatus(true);
    }
    if (verb == QLatin1String("save") && rest.size() == 2) {
        ReadGameSettings(run->context);
        const bool saved = SaveProfile(run->context, QDir::current().absoluteFilePath(rest.at(1)));
        return run->messages.exitStatus(saved);
    }
    return Usage(QStringLiteral("game show [--show-password] | game save OUT.vpf"));
}

int TransferCommand(const QStringList& args)
{
    const std::unique_ptr<GameRun> run = PrepareRun(args);
    if (!run->error.isEmpty()) {
        PrintErr(run->error);
        return 2;
    }
    if (run->arguments.size() != 1)
        return Usage(QStringLiteral("transfer FILE.vpf"));
    if (!LoadProfile(run->context, QDir::current().absoluteFilePath(run->arguments.first())))
        return kExitError;
    WriteGameSettings(run->context);
    if (IsNoValue(run->context.gameFolder)) {
        PrintErr(QStringLiteral("vantrel-tool: the game folder is not set: only the registry values were written"));
        run->messages.noteWarning();
    }
    return run->messages.exitStatus(true);
}

int LaunchCommand(const QStringList& args)
{
    const std::unique_ptr<GameRun> run = PrepareRun(args);
    if (!run->error.isEmpty()) {
        PrintErr(run->error);
        return 2;
    }
    if (run->arguments.size() != 1)
        return Usage(QStringLiteral("launch FILE.vpf"));
    auto host = std::make_shared<ToolLaunchHost>();
    GameStateOf(run->context).launchHost = host;
    QuickLaunch(run->context, run->arguments.first());
    return run->messages.exitStatus(host->launched);
}

int ZonesCommand(const QStringList& args)
{
    const std::unique_ptr<GameRun> run = PrepareRun(args);
    if (!run->error.isEmpty()) {
        PrintErr(run->error);
        return 2;
    }
    if (!run->arguments.isEmpty())
        return Usage(QStringLiteral("zones"));
    const std::optional<ZoneTable> zones = ReadZoneTable(run->context.gameFolder);
    if (!zones) {
        PrintErr(QStringLiteral("vantrel-tool: cannot read favorite.lst in the game folder ") + run->context.gameFolder);
        return 1;
    }
    for (size_t k = 1; k < zones->size(); ++k) {
        const Zone& z = zones->at(k);
        PrintOut(z.name + u'\t' + z.address + u'\t' + z.port + u'\t' + z.description);
    }
    return 0;
}

const ToolCommandRegistration gameRegistration{ToolCommand{
    QStringLiteral("game"),
    QStringLiteral("game show [--show-password] the game's current settings, as profile show prints a profile\n"
                   "game save OUT.vpf           the game's current settings saved as a profile"),
    GameCommand}};
const ToolCommandRegistration transferRegistration{ToolCommand{
    QStringLiteral("transfer"),
    QStringLiteral("transfer FILE.vpf           a profile into the game's registry keys and files"),
    TransferCommand}};
const ToolCommandRegistration launchRegistration{ToolCommand{
    QStringLiteral("launch"),
    QStringLiteral("launch FILE.vpf             transfer, start the game and wait for its window"),
    LaunchCommand}};
const ToolCommandRegistration zonesRegistration{ToolCommand{
    QStringLiteral("zones"),
    QStringLiteral("zones                       the zone list: name, address, port, description\n"
                   "  (game commands take --game-folder DIR and --wine-prefix DIR for one call)"),
    ZonesCommand}};

} // namespace

} // namespace vantrel::tool
