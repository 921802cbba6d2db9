// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestContext.h"
#include "VersionTexts.h"
#include "app/CommandLine.h"
#include "app/InstanceSearch.h"
#include "common/MessageService.h"
#include "common/PersistedSettings.h"
#include "common/ProgramFolders.h"
#include "common/Version.h"
#include "common/VersionedTitle.h"

#include "platform/NativePaths.h"
#include "tool/ExitCodes.h"
#include <QDir>
#include <QFileInfo>

#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;

// Checks what the program does around its start: its title, the search for a running copy, the
// command line, and the folders for profiles, settings and cache. Most tests call the functions
// directly, while those about exit statuses and printed text run the built binaries as child
// processes. A function ending in _data supplies rows, and the test of the same name runs once for
// each of them. Some tests change state shared by the whole process, such as HOME, XDG_CACHE_HOME
// or files beside the test program, and put it back for what runs after them.
class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void versionedTitle();
    void findRunningInstance_data();
    void findRunningInstance();
    void parseCommandLine_data();
    void parseCommandLine();
    void handleArgumentQuietAndRefused();
    void messageIconsFollowTheText_data();
    void messageIconsFollowTheText();
    void toolVersionAndHelp();
    void profileFileArgument_data();
    void profileFileArgument();
    void programHelpAndVersionWithoutDisplay_data();
    void programHelpAndVersionWithoutDisplay();
    void programWithoutDisplaySaysSo_data();
    void programWithoutDisplaySaysSo();
    void defaultProfilesFolderIsMadeInTheDocuments();
    void profilesFolderBesideAProgramThatTakesFiles();
    void profilesFolderOfAProgramFolderThatRefusesFiles();
    void portableCopyKeepsItsSettingsBesideItself();
    void cacheFolderIsNamedOnce();
};

void TestStartup::versionedTitle()
{
    // Major, a dot, then minor and revision written directly after each other.
    const QString version =
        QString::number(kVersionMajor) + u'.' + QString::number(kVersionMinor) + QString::number(kVersionRevision);
    // Major 1, minor 6 and revision 0, for example, would have to give "Vantrel v1.60", with no
    // dot before the revision.
    QCOMPARE(VersionedTitle(), QStringLiteral("Vantrel v") + version);
    QCOMPARE(VersionText(), version);
    QCOMPARE(ProductTitle(), QStringLiteral("Vantrel"));
}

void TestStartup::findRunningInstance_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("expected");
    // The expected number is the position in the list of titles, or -1 for no match. Building the
    // rows from the real title keeps them valid when the version changes.
    const QString t = VersionedTitle();
    QTest::newRow("none") << QStringList{} << -1;
    QTest::newRow("exact") << QStringList{QStringLiteral("xterm"), t} << 1;
    QTest::newRow("lower case with file name") << QStringList{t.toLower() + QStringLiteral(" - duel.vpf")} << 0;
    QTest::newRow("anywhere in the title")
        << QStringList{QStringLiteral("[hidden] ") + t.toUpper() + QStringLiteral(" - <current SS settings>")} << 0;
    // Holds as long as the program's own version is not 1.60; at that version the row would match
    // at 0.
    QTest::newRow("other version") << QStringList{QStringLiteral("Vantrel v1.60 - a.vpf")} << -1;
    // Untitled windows never match but still count as positions, so the title after two of them is
    // found at 2.
    QTest::newRow("untitled windows skipped") << QStringList{QString(), QString(), t} << 2;
    // Both titles match; the lower position has to win.
    QTest::newRow("first in window order") << QStringList{t + QStringLiteral(" - a"), t + QStringLiteral(" - b")} << 0;
    // The title starts after 250 characters, so only its first five, "Vantr", fall within the
    // first 255 and the search must not find it.
    QTest::newRow("beyond the 255 characters of a title buffer") << QStringList{QString(250, u'x') + t} << -1;
}

void TestStartup::findRunningInstance()
{
    QFETCH(QStringList, titles);
    QFETCH(int, expected);
    QCOMPARE(FindRunningInstance(VersionedTitle(), titles), expected);
}

void TestStartup::parseCommandLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("arguments");
    // Slot 0 of the result is an empty string in every row, so the real arguments count from 1. An
    // empty line yields that slot alone.
    QTest::newRow("empty") << QString() << QStringList{QString()};
    QTest::newRow("two") << QStringLiteral("/LR:duel.vpf /Q")
                         << QStringList{QString(), QStringLiteral("/LR:duel.vpf"), QStringLiteral("/Q")};
    QTest::newRow("runs of blanks and tabs")
        << QStringLiteral("  a \t\t b  ") << QStringList{QString(), QStringLiteral("a"), QStringLiteral("b")};
    // Quotes do not hold words together: the blank inside them splits the text, and each half
    // keeps its quote sign.
    QTest::newRow("quotes are ordinary") << QStringLiteral("\"a b\"")
                                         << QStringList{QString(), QStringLiteral("\"a"), QStringLiteral("b\"")};
    // Named after the twelve words of the line, but it holds eleven entries: the empty slot 0 and
    // a1 to a10. The words a11 and a12 must be dropped.
    QStringList twelve{QString()};
    QString line;
    for (int i = 1; i <= 12; ++i) {
        line += QStringLiteral("a%1 ").arg(i);
        if (i <= 10)
            twelve << QStringLiteral("a%1").arg(i);
    }
    QTest::newRow("at most ten") << line << twelve;
}

void TestStartup::parseCommandLine()
{
    QFETCH(QString, line);
    QFETCH(QStringList, arguments);
    QCOMPARE(ParseCommandLine(line), arguments);
}

void TestStartup::handleArgumentQuietAndRefused()
{
    testing::TestContext t;
    HandleArgument(t.context, QStringLiteral("/quiet"));
    QVERIFY(t.context.quiet);
    // An empty argument is not an error. It still resets the quiet flag left by the call before,
    // which is what the next check relies on.
    HandleArgument(t.context, QString());
    QVERIFY(!t.context.quiet); // every slot clears it first
    // The blanks and the small letter are there on purpose: the message must show the option
    // trimmed and in capitals. The second call shows that a dash does not stand in for the slash.
    HandleArgument(t.context, QStringLiteral(" /x "));
    HandleArgument(t.context, QStringLiteral("-q"));
    // The whole list is compared, so this also proves that "/quiet" and the empty argument showed
    // no message.
    QCOMPARE(t.messages.texts(), (QStringList{QStringLiteral("ERROR - Invalid command line option '/X'"),
                                              QStringLiteral("ERROR - Invalid command line option '-Q'")}));
    QCOMPARE(t.messages.shown.first().icon, MsgIcon::Critical);
    QCOMPARE(t.messages.shown.first().title, QStringLiteral("Vantrel"));
}

void TestStartup::messageIconsFollowTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    QTest::newRow("error") << QStringLiteral("ERROR - x") << int(MsgIcon::Critical);
    QTest::newRow("warning") << QStringLiteral("WARNING - x") << int(MsgIcon::Exclamation);
    QTest::newRow("notice") << QStringLiteral("Function unavailable") << int(MsgIcon::Exclamation);
    // Without the blanks around the dash the text does not count as an error and gets the same
    // icon as a plain notice.
    QTest::newRow("error needs its blanks") << QStringLiteral("ERROR-x") << int(MsgIcon::Exclamation);
}

void TestStartup::messageIconsFollowTheText()
{
    QFETCH(QString, text);
    QFETCH(int, icon);
    testing::ScriptedMessageService messages;
    ShowMessage(messages, text);
    QCOMPARE(int(messages.shown.first().icon), icon);
    QCOMPARE(messages.shown.first().title, QStringLiteral("Vantrel"));
}

void TestStartup::toolVersionAndHelp()
{
    // One process object serves all three runs. It can be started again only once the previous run
    // has ended, which each waitForFinished() checks.
    QProcess tool;
    tool.start(QStringLiteral(VANTREL_TOOL_BINARY), {QStringLiteral("--version")});
    QVERIFY(tool.waitForFinished(10000));
    QCOMPARE(tool.exitCode(), 0);
    // Only the beginning is compared because the licence notice follows. A bare "\n" is right on
    // Windows too, since the tool switches its streams to bytes.
    QVERIFY(tool.readAllStandardOutput().startsWith(
        (VersionedTitle() + QStringLiteral(" (") + PackageVersion() + QStringLiteral(")\n")).toLatin1()));

    tool.start(QStringLiteral(VANTREL_TOOL_BINARY), {QStringLiteral("--help")});
    QVERIFY(tool.waitForFinished(10000));
    QCOMPARE(tool.exitCode(), 0);
    const QByteArray help = tool.readAllStandardOutput();
    QVERIFY(help.contains("vantrel-tool --version"));
    // Every exit status, as the tool's header of them says.
    QVERIFY(help.contains("Exit status:"));
    // Walks the same table the tool prints from, so a new exit status is covered without a change
    // here. The line end in the pattern makes sure that the meaning is printed to its end.
    for (const vantrel::tool::ExitCodeMeaning& exit : vantrel::tool::kExitCodes)
        QVERIFY2(help.contains("  " + QByteArray::number(exit.code) + "  " + QByteArray(exit.meaning) + '\n'),
                 exit.meaning);

    tool.start(QStringLiteral(VANTREL_TOOL_BINARY), {QStringLiteral("no-such-command")});
    QVERIFY(tool.waitForFinished(10000));
    // Written as a number rather than as the constant, so that changing the status scripts see for
    // a wrong call fails here.
    QCOMPARE(tool.exitCode(), 2);
}

void TestStartup::profileFileArgument_data()
{
    QTest::addColumn<QStringList>("arguments"); // "@" stands for the test's folder
    QTest::addColumn<QString>("opened");        // relative to the test's folder; empty: none
    QTest::newRow("a profile") << QStringList{QStringLiteral("@/duel.vpf")} << QStringLiteral("duel.vpf");
    QTest::newRow("extension in capitals") << QStringList{QStringLiteral("@/LOUD.VPF")} << QStringLiteral("LOUD.VPF");
    // Covers a blank in both the folder and the file name, and an extension in mixed case.
    QTest::newRow("a blank in the path") << QStringList{QStringLiteral("@/my profiles/a b.Vpf")}
                                         << QStringLiteral("my profiles/a b.Vpf");
    // The right extension is not enough: this file is never made, and the next row names a folder.
    QTest::newRow("missing file") << QStringList{QStringLiteral("@/missing.vpf")} << QString();
    QTest::newRow("folder named like a profile") << QStringList{QStringLiteral("@/folder.vpf")} << QString();
    // This file does exist, so its extension alone must rule it out.
    QTest::newRow("other extension") << QStringList{QStringLiteral("@/notes.txt")} << QString();
    // A profile is opened this way only when it is the sole argument; together with an option it
    // must be left alone.
    QTest::newRow("two arguments") << QStringList{QStringLiteral("@/duel.vpf"), QStringLiteral("/Q")} << QString();
    QTest::newRow("quick launch") << QStringList{QStringLiteral("/LR:@/duel.vpf")} << QString();
    QTest::newRow("none") << QStringList{} << QString();
}

void TestStartup::profileFileArgument()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, opened);
    QTemporaryDir dir;
    for (const char* name : {"duel.vpf", "LOUD.VPF", "my profiles/a b.Vpf", "notes.txt"})
        QVERIFY(testing::WriteFileBytes(dir.filePath(QString::fromLatin1(name)), "[VANTREL]\r\n"));
    // A real folder with a profile's extension, so that a check for mere existence would wrongly
    // accept it.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("folder.vpf"))));
    // The folder is made anew for each row, so its path can only be filled in here. With /tmp/t as
    // the folder, "/LR:@/duel.vpf" becomes "/LR:/tmp/t/duel.vpf".
    arguments.replaceInStrings(QStringLiteral("@"), dir.path());
    // The empty case is kept apart because filePath() of an empty name would give the folder's
    // path instead of an empty string.
    const QString expected = opened.isEmpty() ? QString() : QDir::toNativeSeparators(dir.filePath(opened));
    QCOMPARE(ProfileFileArgument(arguments), expected);
}

void TestStartup::programHelpAndVersionWithoutDisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("firstLine");
    // Compared with the complete first line of the output, so text added after "[/Q]" on that line
    // would fail the test.
    QTest::newRow("help") << QStringLiteral("--help") << QByteArray("Usage: vantrel [/Q]");
    QTest::newRow("version") << QStringLiteral("--version")
                             << (VersionedTitle() + QStringLiteral(" (") + PackageVersion() + u')').toLatin1();
}

// The answer comes before any window: with no display to connect to, a window
// system would end the program with an error instead.
void TestStartup::programHelpAndVersionWithoutDisplay()
{
    QFETCH(QString, option);
    QFETCH(QByteArray, firstLine);
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Names the X11 plugin outright, so a value inherited from the test run, such as "offscreen",
    // cannot let a window system start unnoticed.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // A new home keeps the user's own files out of the test and lets the last check see whether a
    // settings store was made.
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VANTREL_BINARY), {option});
    QVERIFY(program.waitForFinished(10000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // A window system that failed to start would have left its complaint here.
    QCOMPARE(program.readAllStandardError(), QByteArray());
    // Windows writes its standard output in text mode: a line ends with CR LF there.
    const QList<QByteArray> lines = program.readAllStandardOutput().replace("\r\n", "\n").split('\n');
    QCOMPARE(lines.first(), firstLine);
    if (option == QLatin1String("--version"))
        QVERIFY(lines.join('\n').contains("GPL-3.0-or-later"));
    // No settings store was made: nothing started.
    QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("config/Vantrel"))));
}

void TestStartup::programWithoutDisplaySaysSo_data()
{
    QTest::addColumn<QString>("display"); // empty: none set
    QTest::newRow("no display set") << QString();
    // Here the variable is set but the connection fails, a different path from having no display
    // named at all.
    QTest::newRow("a display that is not there") << QStringLiteral(":9931");
}

// Started where no window can be shown (a remote shell, a service): one line that
// says so and exit status 1, instead of Qt's advice to reinstall and an abort.
void TestStartup::programWithoutDisplaySaysSo()
{
#ifdef Q_OS_WIN
    QSKIP("Windows always has its desktop");
#endif
    QFETCH(QString, display);
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // An inherited "offscreen" would let the program start without a display, and it would then
    // run until the wait below gives up.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    // With WAYLAND_DISPLAY unset, a Wayland client still tries the default socket in this folder.
    // An empty folder makes sure that it finds none.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.insert(QStringLiteral("TMPDIR"), home.path());
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VANTREL_BINARY), {});
    QVERIFY(program.waitForFinished(10000));
    // An abort would be reported as a crash, so this check tells a deliberate exit from one.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    // Trimmed first, because the final line end would otherwise add an empty entry and make the
    // count 2.
    const QList<QByteArray> lines = program.readAllStandardError().trimmed().split('\n');
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith("vantrel: ") && lines.first().contains("display"), lines.first().constData());
}

void TestStartup::defaultProfilesFolderIsMadeInTheDocuments()
{
#ifdef Q_OS_WIN
    QSKIP("Windows keeps its profiles beside the program");
#endif
    QTemporaryDir documents;
    const QByteArray home = qgetenv("HOME");
    // Qt derives the documents folder from HOME, so this moves it into the temporary folder.
    qputenv("HOME", documents.path().toLocal8Bit());
    const QString folder = DefaultProfilesFolder();
    // Even where the program's own folder could be written (a build folder).
    QCOMPARE(folder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Vantrel"));
    // Confirms that the changed HOME took effect before anything is created, so the user's real
    // documents stay untouched.
    QVERIFY(folder.startsWith(documents.path()));
    // Asking for the default folder must not create it; that is left to
    // MakeDefaultProfilesFolder().
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(MakeDefaultProfilesFolder(folder));
    QVERIFY(QFileInfo(folder).isDir());
    // A folder the user chose is left as it is.
    const QString chosen = documents.filePath(QStringLiteral("chosen"));
    // True here means that nothing went wrong, not that the folder exists: a path other than the
    // default is accepted without being made.
    QVERIFY(MakeDefaultProfilesFolder(chosen));
    QVERIFY(!QFileInfo::exists(chosen));
    // Later tests in this process ask for the documents folder again, and the temporary one is
    // deleted when this function ends.
    qputenv("HOME", home);
}

// A folder that looks writable to the system's quick answer but refuses a new file
// to this process; empty where there is none. A folder without write permission
// does for an ordinary user; the kernel's own folders refuse even the superuser
// (and Wine's programs, under Z:).
QString FolderThatRefusesFiles(const QTemporaryDir& scratch)
{
    const QString readOnly = scratch.filePath(QStringLiteral("read-only"));
    QDir().mkpath(readOnly);
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    for (const QString& folder : {readOnly, QStringLiteral("/sys/kernel"), QStringLiteral("Z:/sys/kernel")}) {
        if (!QFileInfo(folder).isDir())
            continue;
        QFile probe(folder + QStringLiteral("/vantrel-probe.txt"));
        // Opening a file is the real test, whatever the permissions claim. NewOnly makes it fail
        // on a file that is already there, so nothing gets overwritten.
        if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return folder;
        // This folder did take the file, so the probe is removed and the next candidate tried.
        probe.remove();
    }
    return {};
}

QString DocumentsProfilesFolder()
{
    // The result expected when the program's own folder refuses files, in the system's separators
    // like the answers it is compared with.
    return QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                    + QStringLiteral("/Vantrel"));
}

void TestStartup::profilesFolderBesideAProgramThatTakesFiles()
{
    QTemporaryDir program;
    // The program's folder itself is the answer, with no "Vantrel" folder added as there is in the
    // documents.
    QCOMPARE(ProfilesFolderBeside(program.path()), QDir::toNativeSeparators(program.path()));
    // The file that tried it is gone again.
    QVERIFY(QDir(program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

// An installed program's folder (Program Files) that the user may not write into,
// whatever the quick answer about its permissions says.
void TestStartup::profilesFolderOfAProgramFolderThatRefusesFiles()
{
    QTemporaryDir scratch;
    const QString refusing = FolderThatRefusesFiles(scratch);
    // Happens, for instance, when the superuser runs the tests where neither of the kernel's
    // folders exists.
    if (refusing.isEmpty())
        QSKIP("no folder here refuses a new file to this user");
    QVERIFY(!FolderTakesNewFiles(refusing));
    QCOMPARE(ProfilesFolderBeside(refusing), DocumentsProfilesFolder());
    // Gives back the write permission FolderThatRefusesFiles() took away, before scratch deletes
    // its tree. This is done whichever folder was the one that refused.
    QFile::setPermissions(scratch.filePath(QStringLiteral("read-only")),
                          QFileDevice::WriteOwner | QFileDevice::ReadOwner | QFileDevice::ExeOwner);
}

// With the marker file beside it, a copy on Windows keeps its settings and its cache
// in its own folder and nothing in the user's store; elsewhere the marker means nothing.
void TestStartup::portableCopyKeepsItsSettingsBesideItself()
{
    const QString folder = QCoreApplication::applicationDirPath();
    const QString marker = folder + u'/' + QLatin1String(kPortableMarker);
    const QString ini = folder + u'/' + QLatin1String(kPortableSettingsFile);
    // A settings file left by an interrupted run must not supply the values checked below.
    QFile::remove(ini);
    QFile markerFile(marker);
    // The marker stays empty: its presence is what counts, not its content.
    QVERIFY(markerFile.open(QIODevice::WriteOnly));
    markerFile.close();
    const QString section = QStringLiteral("Portable Check");
    // The process number keeps the key from meeting an entry of another run when the user's real
    // store is searched for it below.
    const QString key = QString::number(QCoreApplication::applicationPid());
    {
        // Lives in a block of its own so that it is gone before the settings file is deleted.
        PersistedSettings settings;
        if (platform::ProgramFolderMayHoldUserFiles()) {
            QCOMPARE(PortableFolder(), QDir::toNativeSeparators(folder));
            QCOMPARE(QDir::fromNativeSeparators(settings.location()), ini);
            settings.write(section, key, QStringLiteral("C:\\Games\\SubSpace"));
            // Writes out what is pending before the file is read through a separate QSettings. The
            // value has backslashes, which the INI format escapes, so the comparison also shows
            // that they come back unchanged.
            settings.sync();
            QCOMPARE(QSettings(ini, QSettings::IniFormat).value(section + u'/' + key).toString(),
                     QStringLiteral("C:\\Games\\SubSpace"));
            // Looks into the user's regular store, where a portable copy must leave nothing.
            QVERIFY(!QSettings(QSettings::NativeFormat, QSettings::UserScope, ProductTitle(), ProductTitle())
                         .contains(section + u'/' + key));
            QCOMPARE(CacheFolder(), folder + QStringLiteral("/cache"));
        } else {
            QCOMPARE(PortableFolder(), QString());
            QVERIFY(QDir::fromNativeSeparators(settings.location()) != ini);
        }
    }
    // Checked, because a marker left behind would make later runs from this folder portable.
    QVERIFY(QFile::remove(marker));
    QFile::remove(ini);
    // The answer must change within the same process, so PortableFolder() may not keep an earlier
    // result.
    QCOMPARE(PortableFolder(), QString());
}

// What a run keeps for the next one goes into one folder of the program's name in
// the user's cache folder (~/.cache/Vantrel), as the program names itself.
void TestStartup::cacheFolderIsNamedOnce()
{
#ifdef Q_OS_WIN
    QSKIP("the cache folder of Windows is not named by XDG_CACHE_HOME");
#endif
    QTemporaryDir cache;
    // The result is null when the variable is not set and merely empty when it is set to nothing;
    // the restoring below needs that difference.
    const QByteArray before = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    // Both names are the same, and Qt's own cache location on Linux would join them to
    // "Vantrel/Vantrel". The path expected below has the name once.
    QCoreApplication::setOrganizationName(ProductTitle());
    QCoreApplication::setApplicationName(ProductTitle());
    // Worked out while the variable points to the temporary folder but compared only after it is
    // restored, since a failing QCOMPARE returns at once.
    const QString path = CacheFolder() + QStringLiteral("/pictures/splash.argb");
    if (before.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", before);
    QCOMPARE(path, cache.path() + QStringLiteral("/Vantrel/pictures/splash.argb"));
}

// Creates a QCoreApplication only, so these tests need no display, while the application's folder
// and process number are still available.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
