// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameFixtures.h"
#include "TestContext.h"
#include "ToolRunner.h"

#include <QDir>
#include <QFile>

#ifndef Q_OS_WIN
#include "FileFaults.h"
#include "platform/linux/WinePrefix.h"

#include <fcntl.h>
#include <unistd.h>
#endif
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace vantrel;
using namespace vantrel::testing;

namespace {

// vantrel-tool with a settings store and home of its own.
ToolRun RunTool(const TestContext& t, const QStringList& arguments)
{
    // The qualified name is needed: inside this namespace a plain RunTool finds this function
    // first, which hides the one the using directive brings in. The test's temporary folder is
    // handed over as the place the tool works from, so two tests don't share stored state.
    return vantrel::testing::RunTool(arguments, t.dir.path());
}

// A Wine prefix where the game has run (pilot Old) and two profiles: duel.vpf (Duelist)
// and bravo.vpf (Bravo, with a password), their game options in `where`.
struct TwoProfiles
{
    // The steps build on each other: bravo.vpf is made from the bytes of duel.vpf, so the duel
    // profile has to be on the disk before it is read back. The two profiles then differ in the
    // pilot's name and the password and in nothing else, which the dry run test counts on when it
    // expects exactly two changed values.
    explicit TwoProfiles(TestContext& test)
        : t(test)
    {
        WriteFileBytes(prefix() + QStringLiteral("/user.reg"), UserRegWithGameKeys());
        // A list with one name that is in neither profile, so finding Carl in it again proves that
        // the file from before the transfers came back.
        WriteFileBytes(t.path(QStringLiteral("game/ignore.txt")), "Carl\r\n");
        WriteFileBytes(t.path(QStringLiteral("waves/hi.wav")), "RIFF....WAVE-hi");
        WriteDuelProfile(duel(), t.path(QStringLiteral("waves/hi.wav")), QStringLiteral("1"));
        QByteArray bytes = ReadFileBytes(duel());
        // QByteArray::replace leaves the bytes alone when the text isn't found. Should
        // WriteDuelProfile write another name or a password that isn't empty, bravo.vpf would
        // silently stay equal to duel.vpf, and the tests would fail later, at a comparison.
        bytes.replace("PlayerName=Duelist", "PlayerName=Bravo");
        bytes.replace("PlayerPassword=\r\n", "PlayerPassword=hunter2\r\n"); // in the clear, as older files have it
        WriteFileBytes(bravo(), bytes);
        where = {QStringLiteral("--game-folder"), t.context.gameFolder, QStringLiteral("--wine-prefix"), prefix()};
    }
    QString prefix() const { return t.path(QStringLiteral("prefix")); }
    QString duel() const { return t.path(QStringLiteral("profiles/duel.vpf")); }
    QString bravo() const { return t.path(QStringLiteral("profiles/bravo.vpf")); }
    // The command and its own arguments come first and the folder options last, so a caller passes
    // just the part that differs, such as {"game", "restore", "3"}.
    ToolRun run(const QStringList& arguments) const { return RunTool(t, arguments + where); }
    // Asks the tool itself, through game show, rather than reading user.reg. The pattern is
    // anchored so that a key merely containing the word doesn't match, and value(0) gives an empty
    // string when there is no such line, so a failed run ends in a failed comparison instead of an
    // index out of range.
    QString pilot() const
    {
        const QStringList lines = run({QStringLiteral("game"), QStringLiteral("show")}).outLines();
        return lines.filter(QRegularExpression(QStringLiteral("^PlayerName="))).value(0);
    }

    // Held by reference, so the TestContext must be declared before this struct in a test; it is
    // then destroyed after it.
    TestContext& t;
    QStringList where;
};

} // namespace

// The game commands of vantrel-tool.
class TestGameTool : public QObject
{
    Q_OBJECT
private slots:
    void zones();
    void zonesWithoutZoneList();
    void transferThenSave();
    void transferOfAMissingProfile();
    void transferIntoAPrefixWhereTheGameNeverRan();
    void readingAPrefixWhereTheGameNeverRan_data();
    void readingAPrefixWhereTheGameNeverRan();
    void optionNeedsAFolder();
    void transferThroughTheWineOfTheCall();
    void backupsListedAndRestored();
    void restoreOfABackupThatIsNotThere_data();
    void restoreOfABackupThatIsNotThere();
    void dryRunListsTheChangesAndWritesNothing();
};

// A zone takes two lines in the list: name, address and port split by commas, then a description
// behind a dash. The first pair becomes one line of four fields split by tabs, with the dash
// dropped. The second pair, "broken" and "-x", has no commas to split at and is printed as a
// placeholder in all four fields.
void TestGameTool::zones()
{
    TestContext t;
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("game/favorite.lst")),
                           "Duel Zone,10.0.0.5,5000\r\n-1v1 arena\r\nbroken\r\n-x\r\n"));
    const ToolRun run = RunTool(t, {QStringLiteral("zones"), QStringLiteral("--game-folder"), t.context.gameFolder});
    // A damaged entry doesn't make the listing fail; the exit code is still 0.
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(
        run.outText(),
        QStringLiteral("Duel Zone\t10.0.0.5\t5000\t1v1 arena\n"
                       "[Invalid Zone]\t[Invalid Zone]\t[Invalid Zone]\t[Invalid Zone found in your zone list]\n"));
}

// No favorite.lst is written here, so the command has nothing to read. The message is checked just
// for the folder's path, which leaves its wording free to change.
void TestGameTool::zonesWithoutZoneList()
{
    TestContext t;
    const ToolRun run = RunTool(t, {QStringLiteral("zones"), QStringLiteral("--game-folder"), t.context.gameFolder});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.errText().contains(t.context.gameFolder));
}

// A round trip in three runs of the tool, each reading what the one before left: transfer writes
// the profile into user.reg and the game folder, game show prints that state, and game save turns
// it into a new profile. The order can't be changed.
void TestGameTool::transferThenSave()
{
#ifdef Q_OS_WIN
    // QSKIP leaves the test function here, so on Windows the rest is compiled but not run.
    QSKIP("the Wine prefix's user.reg is Linux's store; Windows writes the registry (scripts/test.d/windows-program)");
#endif
    TestContext t;
    const QString prefix = t.path(QStringLiteral("prefix"));
    QVERIFY(WriteFileBytes(prefix + QStringLiteral("/user.reg"), UserRegWithGameKeys()));
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("waves/hi.wav")), "RIFF....WAVE-hi"));
    const QString profile = t.path(QStringLiteral("profiles/duel.vpf"));
    WriteDuelProfile(profile, t.path(QStringLiteral("waves/hi.wav")), QStringLiteral("1"));
    const QStringList where{QStringLiteral("--game-folder"), t.context.gameFolder, QStringLiteral("--wine-prefix"),
                            prefix};

    // The list type is spelled out because a bare braced list can't stand on the left of a plus.
    ToolRun run = RunTool(t, QStringList{QStringLiteral("transfer"), profile} + where);
    QCOMPARE(run.exitCode, 0);
    // An empty error output matters beside the exit code: a warning would show up here.
    QCOMPARE(run.errText(), QString());
    const QByteArray reg = ReadFileBytes(prefix + QStringLiteral("/user.reg"));
    // The two values are matched as one piece of text, so their order and their types are checked
    // together: the name is stored as a quoted string, the ship type 3 as a dword of eight hex
    // digits. The port below is a string although it looks like a number.
    QVERIFY(reg.contains("\"PlayerName\"=\"Duelist\"\n\"PlayerShipType\"=dword:00000003\n"));
    QVERIFY(reg.contains("\"ServerPort\"=\"5000\"\n"));
    QVERIFY(reg.contains("\"SkipSplash\"=dword:00000001\n"));
    QCOMPARE(ReadFileBytes(t.path(QStringLiteral("game/ignore.txt"))), QByteArray("Alpha\r\nBob\r\n"));
    // The wave file is copied into the game folder under a name of the game's own, with its bytes
    // unchanged.
    QCOMPARE(ReadFileBytes(t.path(QStringLiteral("game/record0.wav"))), QByteArray("RIFF....WAVE-hi"));

    // The game's settings as they are now.
    run = RunTool(t, QStringList{QStringLiteral("game"), QStringLiteral("show")} + where);
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.outText().split(u'\n');
    QCOMPARE(lines.value(0), QStringLiteral("[Dialog]"));
    QVERIFY(lines.contains(QStringLiteral("PlayerName=Duelist")));
    QVERIFY(lines.contains(QStringLiteral("ServerPort=5000")));
    // The setting names the copy in the game folder, not waves/hi.wav, the path the profile gave.
    QVERIFY(lines.contains(QStringLiteral("WaveFileF11=") + t.context.gameFolder + QStringLiteral("/record0.wav")));
    QVERIFY(lines.contains(QStringLiteral("SkipSplash=1")));
    // The ignored names are numbered from 1 in the order of ignore.txt: Alpha is 1 and Bob is 2.
    QVERIFY(lines.contains(QStringLiteral("Ignore2=Bob")));

    // The game's settings, read back into a profile.
    const QString saved = t.path(QStringLiteral("saved.vpf"));
    run = RunTool(t, QStringList{QStringLiteral("game"), QStringLiteral("save"), saved} + where);
    QCOMPARE(run.exitCode, 0);
    // The saved profile is read directly from the file, so an error that game show and game save
    // had in common could not hide here.
    QCOMPARE(ReadProfileKey(saved, QStringLiteral("Dialog"), QStringLiteral("PlayerName")), QStringLiteral("Duelist"));
    QCOMPARE(ReadProfileKey(saved, QStringLiteral("Dialog"), QStringLiteral("PlayerShipType")), QStringLiteral("3"));
    QCOMPARE(ReadProfileKey(saved, QStringLiteral("Dialog"), QStringLiteral("WaveFileF11")),
             t.context.gameFolder + QStringLiteral("/record0.wav"));
    QCOMPARE(ReadProfileKey(saved, QStringLiteral("IgnoreList"), QStringLiteral("Ignore2")), QStringLiteral("Bob"));
}

void TestGameTool::transferOfAMissingProfile()
{
    TestContext t;
    const QString missing = t.path(QStringLiteral("profiles/Missing.vpf"));
    const ToolRun run = RunTool(t, {QStringLiteral("transfer"), missing});
    // A profile that can't be read is an ordinary error, exit code 1, as opposed to the 2 of a
    // malformed command line. No folder options are given, as the run is to fail on the profile.
    QCOMPARE(run.exitCode, 1);
    // The path as Windows users write it there.
    QVERIFY2(run.errText().contains(QDir::toNativeSeparators(missing)), qPrintable(run.errText()));
}

void TestGameTool::transferIntoAPrefixWhereTheGameNeverRan()
{
#ifdef Q_OS_WIN
    QSKIP("a Wine prefix's user.reg is Linux's store");
#endif
    TestContext t;
    const QString prefix = t.path(QStringLiteral("prefix"));
    // This registry file has none of the game's keys. The transfer doesn't create them, which is
    // what the warning below is about.
    QVERIFY(WriteFileBytes(prefix + QStringLiteral("/user.reg"), FreshUserReg()));
    const QString profile = t.path(QStringLiteral("profiles/duel.vpf"));
    WriteDuelProfile(profile, NotSetText(), QStringLiteral("1"));
    const ToolRun run = RunTool(t, {QStringLiteral("transfer"), profile, QStringLiteral("--game-folder"),
                                    t.context.gameFolder, QStringLiteral("--wine-prefix"), prefix});
    // Done with warnings: the files were written, the game's keys were not made.
    QCOMPARE(run.exitCode, 3);
    const QString warning = QStringLiteral("WARNING - The game has not stored its settings in this Wine prefix yet. "
                                           "Start SubSpace once, then transfer again.");
    // Counted rather than searched for: many values have nowhere to go, yet the user is to be told
    // once.
    QCOMPARE(run.errText().count(warning), 1);
    // Byte for byte the same file: not even a rewrite with equal meaning is accepted. The ignore
    // list below is still written, which is why the run counts as done.
    QCOMPARE(ReadFileBytes(prefix + QStringLiteral("/user.reg")), FreshUserReg());
    QCOMPARE(ReadFileBytes(t.path(QStringLiteral("game/ignore.txt"))), QByteArray("Alpha\r\nBob\r\n"));
}

void TestGameTool::readingAPrefixWhereTheGameNeverRan_data()
{
    QTest::addColumn<QString>("verb");
    QTest::newRow("game save") << QStringLiteral("save");
    QTest::newRow("game show") << QStringLiteral("show");
}

// The game's settings read from a prefix it never ran in are all empty: said so, and
// done with a warning, not taken for the game's own settings.
void TestGameTool::readingAPrefixWhereTheGameNeverRan()
{
#ifdef Q_OS_WIN
    QSKIP("a Wine prefix's user.reg is Linux's store");
#endif
    QFETCH(QString, verb);
    TestContext t;
    const QString prefix = t.path(QStringLiteral("prefix"));
    QVERIFY(WriteFileBytes(prefix + QStringLiteral("/user.reg"), FreshUserReg()));
    const QString saved = t.path(QStringLiteral("saved.vpf"));
    QStringList arguments{QStringLiteral("game"), verb};
    // game save needs the target file right after its verb, and game show takes none.
    if (verb == QLatin1String("save"))
        arguments << saved;
    arguments << QStringLiteral("--game-folder") << t.context.gameFolder << QStringLiteral("--wine-prefix") << prefix;
    const ToolRun run = RunTool(t, arguments);
    QCOMPARE(run.exitCode, 3);
    // The whole error output is compared, so a second line of any kind fails the test.
    QCOMPARE(run.errLines(), QStringList{QStringLiteral("WARNING - The game has not stored its settings in this Wine "
                                                        "prefix yet. Start SubSpace once, then transfer again.")});
    QCOMPARE(ReadFileBytes(prefix + QStringLiteral("/user.reg")), FreshUserReg());
    // The warning doesn't stop the save: the profile is written in spite of it.
    if (verb == QLatin1String("save"))
        QVERIFY(QFile::exists(saved));
}

void TestGameTool::optionNeedsAFolder()
{
    TestContext t;
    // The option is the last argument, so there is no value left for it to take. That is a mistake
    // in the command line and gives 2, unlike the 1 for a folder without a zone list.
    const ToolRun run = RunTool(t, {QStringLiteral("zones"), QStringLiteral("--game-folder")});
    QCOMPARE(run.exitCode, 2);
}

// --wine names the Wine program for one call, in place of WINE: while a wineserver
// runs for the prefix, the transfer's registry values go through that program.
void TestGameTool::transferThroughTheWineOfTheCall()
{
#ifdef Q_OS_WIN
    QSKIP("Wine is the Linux side of the game");
#else
    TestContext t;
    const QString prefix = t.path(QStringLiteral("prefix"));
    QVERIFY(WriteFileBytes(prefix + QStringLiteral("/user.reg"), UserRegWithGameKeys()));
    QVERIFY(WriteFileBytes(prefix + QStringLiteral("/wineserver"), "wine-tooltest\n"));
    const QString tmp = t.path(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(tmp));
    const QByteArray oldTmp = qgetenv("TMPDIR");
    // The variable is changed before WineServerFolder is called and put back after the tool has
    // run, so it holds the same folder during both.
    qputenv("TMPDIR", tmp.toLocal8Bit());
    // This test stands in for the running wineserver: it holds the server's lock.
    const QString serverFolder = QString::fromStdString(platform::WineServerFolder(prefix.toStdString()));
    // O_CREAT makes the lock file but not the folders above it, so these have to exist first.
    QVERIFY(QDir().mkpath(serverFolder));
    // The file is opened for writing too, because a write lock needs a descriptor that can write.
    const int lockFd = open((serverFolder + QStringLiteral("/lock")).toLocal8Bit().constData(), O_RDWR | O_CREAT, 0600);
    QVERIFY(lockFd >= 0);
    // The keyword struct is needed since flock is also the name of a function. The empty braces
    // zero the other fields: with l_start and l_len at 0 the lock covers the file from its start
    // to its end, however long it grows.
    struct flock lock
    {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // F_SETLK fails at once instead of waiting. The lock belongs to this process and shows as held
    // to other processes, and closing the descriptor drops it, so lockFd has to stay open until
    // the tool has ended.
    QCOMPARE(fcntl(lockFd, F_SETLK, &lock), 0);

    const QString record = t.path(QStringLiteral("wine-arguments.txt"));
    const QString runner = t.path(QStringLiteral("runner/my-wine"));
    QVERIFY(WriteFileBytes(runner, "#!/bin/sh\necho \"$*\" >> '" + record.toUtf8()
                                       + "'\n"
                                         // An export names the tree's keys, empty, as Wine writes
                                         // them: UTF-16.
                                         "[ \"$2\" = /E ] && for k in '' Dialog Messages Options Advanced "
                                         "HiddenOptions; do printf '[%s\\%s]\\r\\n' \"$4\" \"$k\"; done "
                                         "| iconv -t UTF-16LE > \"$3\"\n"
                                         "exit 0\n"));
    // A file written as plain data can't be executed; the script needs the owner's execute bit to
    // be started as a program.
    QFile::setPermissions(runner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("waves/hi.wav")), "RIFF....WAVE-hi"));
    const QString profile = t.path(QStringLiteral("profiles/duel.vpf"));
    WriteDuelProfile(profile, t.path(QStringLiteral("waves/hi.wav")), QStringLiteral("1"));
    // There is no program at this path, so a tool that followed WINE instead of --wine would leave
    // the record without a call.
    qputenv("WINE", "/nonexistent/wine");
    const ToolRun run =
        RunTool(t, {QStringLiteral("transfer"), profile, QStringLiteral("--game-folder"), t.context.gameFolder,
                    QStringLiteral("--wine-prefix"), prefix, QStringLiteral("--wine"), runner});
    // The surroundings are put back before the first check of the result, because a failed
    // QCOMPARE returns at once and would leave the variables and the lock to the tests that
    // follow.
    qunsetenv("WINE");
    close(lockFd);
    qputenv("TMPDIR", oldTmp);

    QCOMPARE(run.exitCode, 0);
    // One line a call: the values go in through an import, whatever is read back after.
    const QStringList calls = QString::fromUtf8(ReadFileBytes(record)).split(u'\n');
    QVERIFY2(!calls.filter(QRegularExpression(QStringLiteral("^regedit /S "))).isEmpty(), qPrintable(calls.join(u'|')));
#endif
}

// game backups numbers the backups from 1, the newest; game restore brings one back,
// the newest by default, and is itself backed up first.
void TestGameTool::backupsListedAndRestored()
{
#ifdef Q_OS_WIN
    QSKIP("a Wine prefix's user.reg is Linux's store; Windows is checked by scripts/test.d/windows-program");
#endif
    TestContext t;
    const TwoProfiles game(t);
    // Before the first transfer there is nothing to list, and that is no error: no output and exit
    // code 0.
    ToolRun run = game.run({QStringLiteral("game"), QStringLiteral("backups")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray());
    // Each transfer backs up what it is about to overwrite. The first one saves Old's settings
    // under the name duel, the second saves Duelist's under bravo. A backup thus carries the name
    // of the profile that came in and the pilot that was replaced.
    QCOMPARE(game.run({QStringLiteral("transfer"), game.duel()}).exitCode, 0);
    QCOMPARE(game.run({QStringLiteral("transfer"), game.bravo()}).exitCode, 0);
    QCOMPARE(game.pilot(), QStringLiteral("PlayerName=Bravo"));

    run = game.run({QStringLiteral("game"), QStringLiteral("backups")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    const QStringList lines = run.outLines();
    QCOMPARE(lines.size(), 2);
    const QString folder = t.path(QStringLiteral("data/Vantrel/backups/"));
    // Five fields split by tabs: number, local-looking time, name, pilot and path. The number is
    // matched as one digit, which is enough for the two backups here but would not match a tenth.
    const QRegularExpression line(
        QStringLiteral("^(\\d)\t(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)\t([^\t]*)\t([^\t]*)\t(.*)$"));
    const QRegularExpressionMatch newest = line.match(lines.at(0));
    const QRegularExpressionMatch oldest = line.match(lines.at(1));
    // Checked before the fields are, since a match that failed gives empty captures and the
    // comparisons below would not show the line at fault.
    QVERIFY2(newest.hasMatch() && oldest.hasMatch(), qPrintable(lines.join(u'\n')));
    QCOMPARE(newest.captured(1), QStringLiteral("1"));
    QCOMPARE(newest.captured(3), QStringLiteral("bravo"));
    QCOMPARE(newest.captured(4), QStringLiteral("Duelist"));
    QVERIFY(newest.captured(5).startsWith(folder));
    QCOMPARE(oldest.captured(1), QStringLiteral("2"));
    QCOMPARE(oldest.captured(3), QStringLiteral("duel"));
    QCOMPARE(oldest.captured(4), QStringLiteral("Old"));

    // The newest: duel's settings again, and its files.
    run = game.run({QStringLiteral("game"), QStringLiteral("restore")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.errText(), QString());
    QCOMPARE(game.pilot(), QStringLiteral("PlayerName=Duelist"));
    QCOMPARE(ReadFileBytes(t.path(QStringLiteral("game/ignore.txt"))), QByteArray("Alpha\r\nBob\r\n"));
    // Bravo's settings were backed up first: now the newest of three.
    run = game.run({QStringLiteral("game"), QStringLiteral("backups")});
    // The restore added a backup of its own and moved the others down by one: Old's settings,
    // number 2 before, are now number 3, the number restored below.
    QCOMPARE(run.outLines().size(), 3);
    QVERIFY2(run.outLines().at(0).contains(QStringLiteral("\tbackup of ")), qPrintable(run.outText()));
    QVERIFY(run.outLines().at(0).contains(QStringLiteral("\tBravo\t")));

    // The oldest: the game as it was before either, its ignore list too.
    run = game.run({QStringLiteral("game"), QStringLiteral("restore"), QStringLiteral("3")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(game.pilot(), QStringLiteral("PlayerName=Old"));
    QCOMPARE(ReadFileBytes(t.path(QStringLiteral("game/ignore.txt"))), QByteArray("Carl\r\n"));
}

// The two exit codes tell apart a proper number without a backup behind it and an argument that
// can't be a backup number at all. Numbering starts at 1, so zero belongs to the second kind.
void TestGameTool::restoreOfABackupThatIsNotThere_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("status");
    QTest::newRow("beyond the last") << QStringLiteral("2") << kExitError;
    QTest::newRow("zero") << QStringLiteral("0") << kExitUsage;
    QTest::newRow("not a number") << QStringLiteral("newest") << kExitUsage;
}

void TestGameTool::restoreOfABackupThatIsNotThere()
{
#ifdef Q_OS_WIN
    QSKIP("a Wine prefix's user.reg is Linux's store");
#endif
    QFETCH(QString, number);
    QFETCH(int, status);
    TestContext t;
    const TwoProfiles game(t);
    // One transfer leaves exactly one backup, which makes 2 the first number beyond the last and
    // gives the "has 1" of the message.
    QCOMPARE(game.run({QStringLiteral("transfer"), game.duel()}).exitCode, 0);
    // Read after the transfer, so the comparison at the end shows what the refused restore did and
    // nothing else.
    const QByteArray reg = ReadFileBytes(game.prefix() + QStringLiteral("/user.reg"));
    const ToolRun run = game.run({QStringLiteral("game"), QStringLiteral("restore"), number});
    QCOMPARE(run.exitCode, status);
    // The text is fixed to backup 2, which fits because a single row expects this status.
    if (status == kExitError)
        QCOMPARE(run.errText(), QStringLiteral("vantrel-tool: there is no backup 2: ")
                                    + t.path(QStringLiteral("data/Vantrel/backups")) + QStringLiteral(" has 1\n"));
    QCOMPARE(ReadFileBytes(game.prefix() + QStringLiteral("/user.reg")), reg);
}

// transfer --dry-run prints what the transfer would change and writes nothing.
void TestGameTool::dryRunListsTheChangesAndWritesNothing()
{
#ifdef Q_OS_WIN
    QSKIP("a Wine prefix's user.reg is Linux's store; Windows is checked by scripts/test.d/windows-program");
#else
    TestContext t;
    const TwoProfiles game(t);
    QCOMPARE(game.run({QStringLiteral("transfer"), game.duel()}).exitCode, 0);
    // Taken after the transfer, so its backup and the files it wrote are part of the picture. All
    // later runs are dry or refused, and the same map serves for both comparisons.
    const QMap<QString, QByteArray> before = FilesUnder(t.dir.path());

    ToolRun run = game.run({QStringLiteral("transfer"), game.bravo(), QStringLiteral("--dry-run")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.errText(), QString());
    // The profiles share the rest of their values, so two lines are all there is. The password is
    // masked with eight stars although hunter2 has seven characters, so the mask doesn't give its
    // length away. The extra parentheses keep the commas in the braces from splitting the macro's
    // arguments.
    QCOMPARE(run.outLines(), (QStringList{QStringLiteral("Dialog\\PlayerName: Duelist -> Bravo"),
                                          QStringLiteral("Dialog\\PlayerPassword:  -> ********")}));
    run = game.run(
        {QStringLiteral("transfer"), game.bravo(), QStringLiteral("--dry-run"), QStringLiteral("--show-password")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.outLines().value(1), QStringLiteral("Dialog\\PlayerPassword:  -> hunter2"));
    // The same as the game has: nothing to print.
    run = game.run({QStringLiteral("transfer"), game.duel(), QStringLiteral("--dry-run")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray());
    // Every file byte for byte as it was: user.reg, the game's files, the backups.
    QCOMPARE(FilesUnder(t.dir.path()), before);

    // The password is shown only by a dry run.
    run = game.run({QStringLiteral("transfer"), game.bravo(), QStringLiteral("--show-password")});
    // Without --dry-run the option is a usage error, and it is refused before the transfer begins:
    // the files are compared again below.
    QCOMPARE(run.exitCode, kExitUsage);
    QCOMPARE(FilesUnder(t.dir.path()), before);
#endif
}

// The tool runs without windows, so the test gets a QCoreApplication and needs no display. The moc
// file is included below because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestGameTool)
#include "tst_gametool.moc"
