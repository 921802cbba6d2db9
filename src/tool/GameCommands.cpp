// SPDX-License-Identifier: GPL-3.0-or-later
// vantrel-tool game show | game save | game backups | game restore | transfer |
// launch | zones: the game's side of Vantrel without the editor window.
#include "common/AppContext.h"
#include "common/MessageService.h"
#include "common/PersistedSettings.h"
#include "common/ProgramFolders.h"
#include "game/GameBackups.h"
#include "game/GameLaunch.h"
#include "game/GameSettings.h"
#include "game/GameState.h"
#include "game/LaunchRequest.h"
#include "game/PlatformSetup.h"
#include "game/QuickLaunch.h"
#include "game/TransferPreview.h"
#include "game/ZoneList.h"
#include "platform/RegistryStore.h"
#include "profile/ProfileFiles.h"
#include "tool/ProfilePrinting.h"
#include "tool/StderrMessageService.h"
#include "tool/ToolCommand.h"

#include <QDir>

#include <memory>

namespace vantrel::tool {

namespace {

// The launch without windows; its end is the command's, not the process's: the
// command's exit status follows the launch's outcome.
struct ToolLaunchHost : LaunchHost
{
    // Doing nothing here lets QuickLaunch() return to LaunchCommand(), which makes the exit status
    // from the outcome.
    void endProcess(int exitCode) override { (void)exitCode; }
};

// A run of one command: the stored file locations, overridden by the options.
struct GameRun
{
    StderrMessageService messages; // the load's and the transfer's messages, word for word
    std::unique_ptr<PersistedSettings> settings;
    // Holds plain pointers to messages and settings, so it stands after them and is destroyed
    // before them.
    AppContext context;
    QStringList arguments; // what is left once the options are taken out
    // Empty when the options were understood. A command must test it before anything else, since
    // PrepareRun() returns early on an error.
    QString error;
};

// Reads the stored locations first, so that an option replaces them for this run only. Options may
// stand anywhere: "--game-folder /g show" leaves "show" in arguments. On an error it returns
// before the platform services and the catalogue are set up. The run lives on the heap, so the
// context's pointers into it stay valid when it is handed to the caller.
std::unique_ptr<GameRun> PrepareRun(const QStringList& args)
{
    auto run = std::make_unique<GameRun>();
    run->settings = std::make_unique<PersistedSettings>();
    AppContext& context = run->context;
    context.messages = &run->messages;
    context.settings = run->settings.get();
    context.programFolder = ProgramDataFolder();
    context.gameFolder =
        run->settings->read(QStringLiteral("File Locations"), QStringLiteral("SubSpace"), NotSetText());
    context.profilesFolder =
        run->settings->read(QStringLiteral("File Locations"), QStringLiteral("VPF Files"), DefaultProfilesFolder());
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--game-folder") || a == QLatin1String("--wine-prefix")) {
            if (i + 1 >= args.size()) {
                run->error = a + QStringLiteral(" needs a folder");
                return run;
            }
            // The ++i takes the option's value, so that the loop does not see it again as an
            // argument of the command.
            const QString folder = QDir::cleanPath(WholePath(args.at(++i)));
            if (a == QLatin1String("--game-folder"))
                context.gameFolder = QDir::toNativeSeparators(folder);
            else
                GameStateOf(context).winePrefix = QDir::toNativeSeparators(folder);
            continue;
        }
        if (a == QLatin1String("--wine")) {
            // Unlike the folder options, this one also refuses an empty value.
            if (i + 1 >= args.size() || args.at(i + 1).isEmpty()) {
                run->error = a + QStringLiteral(" needs a program");
                return run;
            }
            // The same as WINE for this run: the game and the registry's server alike.
            const QString program = args.at(++i);
            // A program with a "/" is a path and is made absolute, so it names the same file even
            // if the working directory changes. A bare name is passed on as it is.
            qputenv("WINE",
                    (program.contains(u'/') ? QDir::current().absoluteFilePath(program) : program).toLocal8Bit());
            continue;
        }
        // An unknown option lands here too; "zones --foo" then fails because zones takes no
        // arguments.
        run->arguments << a;
    }
    // Comes after the loop, so that the folder, the prefix and WINE are already in place when the
    // services are set up.
    SetUpPlatformServices(context);
    context.profile.catalogue.InitCatalogue();
    return run;
}

// The game's settings as they are now; from a prefix the game never ran in they are
// all empty, which the run says.
void ReadGameSettingsSaying(GameRun& run)
{
    // One reading of the store for both (through a running wineserver, one Wine program).
    platform::RegistryStore* store = GameStateOf(run.context).registry.get();
    // The store may be null, in which case the settings are read without a batch. The same pointer
    // guards both ends, so a batch that was begun is also committed.
    if (store)
        store->beginBatch();
    ReadGameSettings(run.context);
    // Asked while the batch is open, to share its reading, but told to the user only after the
    // batch has ended.
    const bool neverRan = GameNeverRanHere(run.context);
    if (store)
        store->commitBatch();
    if (neverRan)
        ShowMessage(run.messages, GameNeverRanText());
}

// A transfer that went to the game: done, with a warning where no game folder let
// the files go with it.
int TransferredStatus(GameRun& run)
{
    // The same test as in PreviewCommand(), so that a dry run announces this warning as well. The
    // line is printed directly and not sent through run.messages, hence the noteWarning() before
    // the exit status is taken.
    if (IsNoValue(run.context.gameFolder)) {
        PrintErr(QStringLiteral("vantrel-tool: the game folder is not set: only the registry values were written"));
        run.messages.noteWarning();
    }
    return run.messages.exitStatus(true);
}

// The number printed is the one RestoreBackup() takes: a position in this list, not a lasting
// name. A new backup at the front moves the others, so what was 1 becomes 2. An empty list is no
// error: the note goes out through PrintErr() and the status is still kExitDone.
int ListBackups(GameRun& run)
{
    const std::vector<GameBackup> backups = ListGameBackups(run.context);
    if (backups.empty())
        PrintErr(QStringLiteral("vantrel-tool: there are no backups in ") + GameBackupsFolder(run.context)
                 + QStringLiteral(" yet"));
    for (std::size_t i = 0; i < backups.size(); ++i) {
        const GameBackup& b = backups[i];
        PrintOut(QString::number(i + 1) + u'\t' + b.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + u'\t'
                 + b.replacedBy + u'\t' + b.pilotName + u'\t' + b.path);
    }
    return kExitDone;
}

// Tells two kinds of failure apart: a number that cannot be one ("abc", "0") is a usage error,
// while one past the end of the list is an ordinary error.
int RestoreBackup(GameRun& run, const QString& number)
{
    bool isNumber = false;
    // No number means 1, the newest. isNumber stays false in that case because toLongLong() is not
    // called, so the check below must look at isEmpty() first.
    const qsizetype n = number.isEmpty() ? 1 : number.toLongLong(&isNumber);
    if (!number.isEmpty() && (!isNumber || n < 1))
        return UsageError(QStringLiteral("game"), QStringLiteral("the backup's number counts from 1, the newest"));
    const std::vector<GameBackup> backups = ListGameBackups(run.context);
    // n is at least 1 here, so the cast keeps its value and n - 1 below is a valid index. With no
    // backups at all, the default 1 > 0 ends here too.
    if (static_cast<std::size_t>(n) > backups.size()) {
        PrintErr(QStringLiteral("vantrel-tool: there is no backup %1: %2 has %3")
                     .arg(n)
                     .arg(GameBackupsFolder(run.context))
                     .arg(backups.size()));
        return kExitError;
    }
    // A restore ends like a transfer, so only the outcome Transferred counts as done, and the
    // status then takes the game folder's warning into account.
    if (RestoreGameBackup(run.context, backups[static_cast<std::size_t>(n - 1)]) != LaunchOutcome::Transferred)
        return kExitError;
    return TransferredStatus(run);
}

// Picks the action by the first argument left after the options. Each branch also checks the
// number of arguments, and what fits none of them ends in the usage error at the bottom.
int GameCommand(const QStringList& args)
{
    const std::unique_ptr<GameRun> run = PrepareRun(args);
    if (!run->error.isEmpty())
        return UsageError(QStringLiteral("game"), run->error);
    QStringList rest = run->arguments;
    // value(0) gives an empty string when there are no arguments, which matches no verb; first()
    // may not be called on an empty list.
    const QString verb = rest.value(0);
    if (verb == QLatin1String("show")) {
        // Removed before the count, so that it may stand anywhere after "game"; only the verb
        // itself may then remain.
        const bool showPassword = rest.removeAll(QStringLiteral("--show-password")) > 0;
        if (rest.size() != 1)
            return UsageError(QStringLiteral("game"));
        ReadGameSettingsSaying(*run);
        for (const QString& line : FormatCurrentProfile(run->context, showPassword))
            PrintOut(line);
        return run->messages.exitStatus(true);
    }
    if (verb == QLatin1String("save") && rest.size() == 2) {
        // The settings are read into the run's current profile, and that is what SaveProfile()
        // writes. It also writes the macro file into the game folder if one is set.
        ReadGameSettingsSaying(*run);
        const bool saved = SaveProfile(run->context, WholePath(rest.at(1)));
        return run->messages.exitStatus(saved);
    }
    if (verb == QLatin1String("backups") && rest.size() == 1)
        return ListBackups(*run);
    // Size 1 is "restore" alone; value(1) is then empty and RestoreBackup() takes the newest.
    if (verb == QLatin1String("restore") && rest.size() <= 2)
        return RestoreBackup(*run, rest.value(1));
    return UsageError(QStringLiteral("game"));
}

// What the transfer would change, printed; nothing is written.
int PreviewCommand(GameRun& run, const QString& profile, bool showPassword)
{
    // LoadProfile() has already told the user why it failed, so only the status is left to give.
    // Loading replaces the profile in this run's context, in memory alone.
    if (!LoadProfile(run.context, profile))
        return kExitError;
    const TransferPreview preview = PreviewTransfer(run.context, showPassword);
    for (const QString& warning : preview.warnings)
        ShowMessage(run.messages, warning);
    if (IsNoValue(run.context.gameFolder)) {
        PrintErr(QStringLiteral("vantrel-tool: the game folder is not set: only the registry values would be written"));
        run.messages.noteWarning();
    }
    // The changes go out through PrintOut() and the warnings do not, so the output can be read as
    // a plain list of changes.
    for (const QString& line : preview.changes)
        PrintOut(line);
    return run.messages.exitStatus(true);
}

int TransferCommand(const QStringList& args)
{
    const std::unique_ptr<GameRun> run = PrepareRun(args);
    if (!run->error.isEmpty())
        return UsageError(QStringLiteral("transfer"), run->error);
    QStringList rest = run->arguments;
    const bool dryRun = rest.removeAll(QStringLiteral("--dry-run")) > 0;
    const bool showPassword = rest.removeAll(QStringLiteral("--show-password")) > 0;
    // --show-password is refused without --dry-run, as only the preview prints values. With both
    // options removed, exactly one argument, the profile, must remain.
    if (rest.size() != 1 || (showPassword && !dryRun))
        return UsageError(QStringLiteral("transfer"));
    const QString profile = WholePath(rest.first());
    if (dryRun)
        return PreviewCommand(*run, profile, showPassword);
    // With launch off, Transferred is the outcome of success here; whatever else comes back counts
    // as an error.
    const LaunchOutcome outcome = TransferAndLaunch(run->context, {.profilePath = profile, .launch = false});
    if (outcome != LaunchOutcome::Transferred)
        return kExitError;
    return TransferredStatus(*run);
}

int LaunchCommand(const QStringList& args)
{
    const std::unique_ptr<GameRun> run = PrepareRun(args);
    if (!run->error.isEmpty())
        return UsageError(QStringLiteral("launch"), run->error);
    if (run->arguments.size() != 1)
        return UsageError(QStringLiteral("launch"));
    // Must be in place before QuickLaunch() runs, since the host is what the launch calls to end
    // the process.
    GameStateOf(run->context).launchHost = std::make_shared<ToolLaunchHost>();
    const LaunchOutcome outcome = QuickLaunch(run->context, run->arguments.first());
    // Stricter than the transfer: only Launched is a success, so a profile that was transferred
    // without the game starting does not count as done.
    return run->messages.exitStatus(outcome == LaunchOutcome::Launched);
}

int ZonesCommand(const QStringList& args)
{
    const std::unique_ptr<GameRun> run = PrepareRun(args);
    if (!run->error.isEmpty())
        return UsageError(QStringLiteral("zones"), run->error);
    if (!run->arguments.isEmpty())
        return UsageError(QStringLiteral("zones"));
    const std::optional<ZoneTable> zones = ReadZoneTable(run->context.gameFolder);
    if (!zones) {
        PrintErr(QStringLiteral("vantrel-tool: cannot read favorite.lst in the game folder ")
                 + run->context.gameFolder);
        return kExitError;
    }
    // Starts at 1, so entry 0 is not printed. A table with nothing after entry 0 prints no lines
    // and still ends with kExitDone.
    for (size_t k = 1; k < zones->size(); ++k) {
        const Zone& z = zones->at(k);
        PrintOut(z.name + u'\t' + z.address + u'\t' + z.port + u'\t' + z.description);
    }
    return kExitDone;
}

// These objects register their commands while the program's static objects are constructed, each
// tying a name to its help lines and its handler. Nothing outside refers to them by name, so the
// build must link this object file in explicitly; from a static library the linker could leave it
// out and the commands would be absent. The handlers pass the same names to UsageError(), so a
// renamed command needs both places changed.
const ToolCommandRegistration gameRegistration{
    ToolCommand{QStringLiteral("game"),
                {{QStringLiteral("game show [--show-password] [GAME OPTIONS]"),
                  QStringLiteral("the game's current settings, as profile show prints a profile")},
                 {QStringLiteral("game save OUT.vpf [GAME OPTIONS]"),
                  QStringLiteral("the game's current settings saved as a profile")},
                 {QStringLiteral("game backups"),
                  QStringLiteral("the backups of the game's settings, newest first: number, time, replaced by, "
                                 "pilot, file")},
                 {QStringLiteral("game restore [N] [GAME OPTIONS]"),
                  QStringLiteral("backup N (1, the newest, by default) back into the game, after a backup")}},
                GameCommand}};
// The two forms mirror the check in TransferCommand(): --show-password appears only beside
// --dry-run.
const ToolCommandRegistration transferRegistration{
    ToolCommand{QStringLiteral("transfer"),
                {{QStringLiteral("transfer FILE.vpf [GAME OPTIONS]"),
                  QStringLiteral("a profile into the game's registry keys and files, after a backup of them")},
                 {QStringLiteral("transfer FILE.vpf --dry-run [--show-password] [GAME OPTIONS]"),
                  QStringLiteral("what the transfer would change (Section\\Name: old -> new); nothing is written")}},
                TransferCommand}};
const ToolCommandRegistration launchRegistration{
    ToolCommand{QStringLiteral("launch"),
                {{QStringLiteral("launch FILE.vpf [GAME OPTIONS]"),
                  QStringLiteral("transfer a profile, start the game and wait for its window")}},
                LaunchCommand}};
// The columns named here follow the order in which ZonesCommand() prints them, separated by tabs;
// change both together.
const ToolCommandRegistration zonesRegistration{
    ToolCommand{QStringLiteral("zones"),
                {{QStringLiteral("zones [GAME OPTIONS]"),
                  QStringLiteral("the game's zone list: name, address, port, description")}},
                ZonesCommand}};

} // namespace

} // namespace vantrel::tool
