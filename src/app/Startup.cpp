// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Startup.h"

#include "app/CommandLine.h"
#include "app/EditorWindow.h"
#include "app/SingleInstance.h"
#include "auxiliary/ui/frmSplash.h"
#include "common/AppContext.h"
#include "common/Installation.h"
#include "common/MessageService.h"
#include "common/PersistedSettings.h"
#include "common/ProgramFolders.h"
#include "common/VersionedTitle.h"
#include "common/ui/Artwork.h"
#include "common/ui/ProgramFonts.h"
#include "common/ui/ProgramStyle.h"
#include "common/ui/QtServices.h"
#include "common/ui/Translations.h"
#include "editor/ui/FileCommands.h"
#include "game/GameState.h"
#include "game/PlatformSetup.h"
#include "game/QuickLaunch.h"
#include "game/ui/WindowLaunchHost.h"

#include <QAction>
#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace vantrel {

namespace {

// The arguments after the program's own path, as the system gave them (on Windows
// its wide command line, so a path keeps every letter).
QStringList Arguments() { return QCoreApplication::arguments().mid(1); }

// The arguments as one text, the way the platform hands a program its command line
// without its own path.
QString CommandLineText() { return Arguments().join(u' '); }

// One line on standard error, for whoever started the program from a shortcut or a script.
void PrintError(const QString& text)
{
    const QByteArray line = QStringLiteral("vantrel: ").toLocal8Bit() + text.toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
}

// The profile of the first quick launch ("/LR:" and the profile) among the
// arguments, as the running copy is handed it: a path into a folder relative to
// this copy's working folder is made whole, for the running copy has its own.
QString QuickLaunchToHandOver(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        const QString arg = argument.trimmed();
        if (!arg.toUpper().startsWith(QLatin1String("/LR:")))
            continue;
        QString profile = arg.mid(4);
        const bool inFolder = profile.contains(u'/') || profile.contains(u'\\');
        if (!profile.isEmpty() && inFolder && QDir::isRelativePath(QDir::fromNativeSeparators(profile))
            && !(profile.size() >= 2 && profile.at(1) == u':'))
            profile = QDir::toNativeSeparators(QDir::current().absoluteFilePath(QDir::fromNativeSeparators(profile)));
        return profile;
    }
    return {};
}

// Qt ends a program that reaches no display with its advice to reinstall it and an
// abort. While the application object connects, Qt's messages are held back: the
// failure to connect becomes one line and exit status 1; otherwise they are passed
// on as they came.
class HeldConnectMessages
{
public:
    HeldConnectMessages()
    {
        s_held = this;
        m_previous = qInstallMessageHandler(&Hold);
    }
    ~HeldConnectMessages() { release(); }
    HeldConnectMessages(const HeldConnectMessages&) = delete;
    HeldConnectMessages& operator=(const HeldConnectMessages&) = delete;

    void release()
    {
        if (s_held != this)
            return;
        qInstallMessageHandler(m_previous);
        s_held = nullptr;
        for (const Held& m : m_messages) {
            const QMessageLogContext context(m.file.c_str(), m.line, m.function.c_str(), m.category.c_str());
            if (m_previous)
                m_previous(m.type, context, m.text);
            else
                std::fputs(qPrintable(qFormatLogMessage(m.type, context, m.text) + u'\n'), stderr);
        }
        m_messages.clear();
    }

private:
    struct Held
    {
        QtMsgType type;
        std::string file, function, category;
        int line;
        QString text;
    };

    static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type == QtFatalMsg) {
            PrintError(QStringLiteral("cannot open a window: no display could be reached "
                                      "(DISPLAY or WAYLAND_DISPLAY names none that answers)"));
            std::fflush(stderr);
            std::_Exit(1);
        }
        s_held->m_messages.push_back({type, context.file ? context.file : "", context.function ? context.function : "",
                                      context.category ? context.category : "", context.line, text});
    }

    static inline HeldConnectMessages* s_held = nullptr;
    QtMessageHandler m_previous = nullptr;
    std::vector<Held> m_messages;
};

} // namespace

int RunVantrel(int argc, char** argv)
{
    HeldConnectMessages connecting;
    QApplication app(argc, argv);
    connecting.release();
    QApplication::setOrganizationName(ProductTitle());
    QApplication::setApplicationName(ProductTitle());
    // The desktop entry, icon and Wayland app id all go by the application id.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
    // The editor's close box only hides it; the run ends when the editor unloads.
    QApplication::setQuitOnLastWindowClosed(false);
    UseProgramStyle();
    UseFontFallbacks();
    // Every window and message from here on speaks the desktop's language.
    const QString dataFolder = ProgramDataFolder();
    InstallDesktopTranslations(dataFolder);

    PersistedSettings settings;
    QtMessageService messages;
    QtDialogService dialogs;
    QtSoundService sound;
    QtUrlOpener urls;

    AppContext context;
    context.messages = &messages;
    context.settings = &settings;
    context.dialogs = &dialogs;
    context.sound = &sound;
    context.urls = &urls;
    context.programFolder = dataFolder;
    // Every window of the program (log utility, dialogs) carries the program's icon.
    QApplication::setWindowIcon(ProgramIcon(context));

    // Only one copy per user: a second copy brings the first one's window back.
    // A profile handed over by the file manager opens in the running copy; a quick
    // launch is carried out by the running copy.
    const QString profileFile = ProfileFileArgument(Arguments());
    SingleInstance instance(settings.location());
    const SingleInstance::Claim claim = instance.claim();
    // Only a lock that another copy holds keeps this one from running.
    if (claim == SingleInstance::Claim::Failed)
        std::fprintf(stderr, "vantrel: cannot tell whether another copy runs (%s); starting all the same\n",
                     qPrintable(instance.failure()));
    if (claim == SingleInstance::Claim::AnotherRuns) {
        SecondCopyRequest request;
        request.titleText = VersionedTitle();
        request.profileFile = profileFile;
        if (profileFile.isEmpty())
            request.quickLaunch = QuickLaunchToHandOver(ParseCommandLine(CommandLineText()));
        const FirstCopyAnswer answer = instance.askFirstCopy(request);
        // The running copy shows a refused launch itself; whoever started this one
        // (a desktop shortcut, a script) learns it from the exit status.
        if (answer.refusal != LaunchRefusal::None) {
            PrintError(QStringLiteral("the running copy did not start the game: ") + LaunchRefusalText(answer.refusal));
            return 1;
        }
        if (answer.taken)
            return 0;
        ShowMessage(messages, QCoreApplication::translate("Startup", "%1 is already running.").arg(ProductTitle()),
                    MsgIcon::Information, MsgButtons::Ok, ProductTitle());
        return 0;
    }

    // The two file locations every later file operation depends on.
    context.gameFolder = settings.read(QStringLiteral("File Locations"), QStringLiteral("SubSpace"), NotSetText());
    context.profilesFolder =
        settings.read(QStringLiteral("File Locations"), QStringLiteral("VPF Files"), DefaultProfilesFolder());
    // The file dialogs start there, and a profile saved without a folder goes there.
    MakeDefaultProfilesFolder(context.profilesFolder);
    SetUpPlatformServices(context);
    // Every launch of this run, the quick launch below included, shows the launch box;
    // the editor and the tray icon, once there, follow the launches through its signals.
    GameStateOf(context).launchHost = std::make_shared<WindowLaunchHost>(context);

    // Every row gets its value name and type before anything reads a profile.
    context.profile.catalogue.InitCatalogue();

    // The command line: a quick launch that starts the game ends the process in here.
    if (profileFile.isEmpty()) {
        for (const QString& argument : ParseCommandLine(CommandLineText()))
            HandleArgument(context, argument);
    }

    // The splash screen stands in while the editor loads, unless the start is quiet.
    std::unique_ptr<frmSplash> splash;
    if (!context.quiet) {
        splash = std::make_unique<frmSplash>(context);
        splash->showDrawn();
    }

    // The load fills the window and hides it under the quiet switch.
    auto editor = std::make_unique<EditorWindow>(context);
    if (!editor->Load())
        return 0; // the user chose to end the program instead of setting the game's folder

    // The loaded editor takes the splash screen's place. It is shown first: the window
    // manager frames it while the splash is taken down (a window's end takes the X
    // server and the toolkit a good half millisecond).
    if (!context.quiet) {
        editor->show();
        splash.reset();
    }

    // Filling the fields ran their change handlers.
    context.modified = false;

    if (!profileFile.isEmpty())
        editor->fileCommands().OpenProfileFile(profileFile);
    QObject::connect(&instance, &SingleInstance::openRequested, editor.get(),
                     [&editor](const QString& path) { editor->fileCommands().OpenProfileFile(path); });
    QObject::connect(&instance, &SingleInstance::quickLaunchRequested, editor.get(),
                     [&context](const QString& profile) { QuickLaunchInRunningCopy(context, profile); });
    // Setup, about to replace the program's files, asks it to end as the tray's Exit does.
    QObject::connect(&instance, &SingleInstance::closeRequested, editor.get(),
                     [&editor] { editor->controls().mnuPUTrayIcon_Exit->trigger(); });
    instance.setQuickLaunchCheck([&context] { return LaunchRefusalNow(context); });
    QObject::connect(&instance, &SingleInstance::quickLaunchRefused, editor.get(), [&context](LaunchRefusal refusal) {
        LaunchHostOf(context).launchRefused(LaunchRefusalText(refusal));
    });
    // Once the editor is unloading, a new start is a first copy of its own: it is
    // never handed the window that is going.
    QObject::connect(editor.get(), &frmMain::unloading, &instance, [&instance, &settings] {
        settings.sync();
        instance.release();
    });

    const int status = QApplication::exec();
    // A quick launch that did not get the game started ends the run as failed.
    return GameStateOf(context).quickLaunchFailed && status == 0 ? 1 : status;
}

} // namespace vantrel
