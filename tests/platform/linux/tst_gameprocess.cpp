// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestContext.h"
#include "WineServerStandIn.h"
#include "game/GameLaunch.h"
#include "game/GameState.h"
#include "platform/linux/LinuxGameProcess.h"
#include "platform/linux/WinePrefix.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <QThread>
#include <csignal>

using namespace vantrel;
using namespace vantrel::platform;
using namespace vantrel::testing;

namespace {
// Writes the file first and then gives its owner the right to run it. The same helper makes both
// the games, where the first bytes decide how they are started, and the shell script that takes
// Wine's place in gameThatThisWineCannotRun, which could not be executed without that right.
void PlaceGame(const QString& path, const QByteArray& bytes)
{
    WriteFileBytes(path, bytes);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
} // namespace

// How the game is started on Linux.
class TestGameProcess : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs these slots in the order declared and in one process, so whatever a test leaves
    // in the environment reaches the ones after it. A slot ending in _data fills the table for its
    // namesake, which then runs once for each row.
    void startRequest_data();
    void startRequest();
    void gameStartsBesideTheRunningServer();
    void wineProgramFromWINE_data();
    void wineProgramFromWINE();
    void nativeGameStartsInTheGameFolder();
    void missingGameDoesNotStart();
    void endOfTheGameIsSeen();
    void gameThatThisWineCannotRun_data();
    void gameThatThisWineCannotRun();
};

void TestGameProcess::startRequest_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("throughWine");
    // The length is passed because the last byte is zero: 4 bytes are meant, and the count must
    // match the literal.
    QTest::newRow("Windows program through wine")
        << QStringLiteral("subspace.exe") << QByteArray("MZ\x90\x00", 4) << true;
    // The literal is split after \x7f because E and F are hexadecimal digits too: written in one
    // piece, the escape would swallow the E.
    QTest::newRow("native program directly") << QStringLiteral("subspace.exe")
                                             << QByteArray("\x7f"
                                                           "ELF\x02",
                                                           5)
                                             << false;
    QTest::newRow("found without regard to case") << QStringLiteral("SubSpace.EXE") << QByteArray("MZ") << true;
    QTest::newRow("empty file through wine") << QStringLiteral("subspace.exe") << QByteArray() << true;
}

void TestGameProcess::startRequest()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, throughWine);
    TestContext t;
    const QString game = t.context.gameFolder + u'/' + file;
    PlaceGame(game, bytes);
    // A WINE inherited from the caller's environment would replace the plain "wine" expected
    // below.
    qunsetenv("WINE");
    const std::optional<SpawnRequest> request = GameStartRequest(t.context.gameFolder.toStdString(), "/the/prefix");
    QVERIFY(request.has_value());
    QCOMPARE(request->workingFolder, t.context.gameFolder.toStdString());
    if (throughWine) {
        // The path must carry the name as it is spelled on disk: for the row SubSpace.EXE the
        // second argument ends in SubSpace.EXE, not in subspace.exe.
        QCOMPARE(request->arguments, (std::vector<std::string>{"wine", game.toStdString()}));
        // Exactly one variable: no server runs for /the/prefix, so no TMPDIR is added as in
        // gameStartsBesideTheRunningServer.
        QCOMPARE(request->environment.size(), size_t(1));
        QCOMPARE(request->environment.front().first, std::string("WINEPREFIX"));
        QCOMPARE(request->environment.front().second, std::string("/the/prefix"));
    } else {
        QCOMPARE(request->arguments, std::vector<std::string>{game.toStdString()});
        QVERIFY(request->environment.empty());
    }
}

// A wineserver started under another TMPDIR (from the desktop, without one) runs for
// the prefix: the game is started where Wine finds that server, not beside it.
void TestGameProcess::gameStartsBesideTheRunningServer()
{
    TestContext t;
    PlaceGame(t.context.gameFolder + QStringLiteral("/subspace.exe"), QByteArray("MZ"));
    const QString prefix = t.path(QStringLiteral("prefix"));
    // The random part keeps the name apart from other runs, as the folder of that name directly
    // under /tmp is removed at the end.
    const QByteArray name = "wine-gametest" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
    QVERIFY(WriteFileBytes(prefix + QStringLiteral("/wineserver"), name + '\n'));
    const QByteArray oldTmp = qgetenv("TMPDIR");
    // A TMPDIR other than /tmp makes the two places differ, so a request that names /tmp can only
    // have got it from the running server.
    qputenv("TMPDIR", t.path(QStringLiteral("tmp")).toLocal8Bit());
    // Takes the folder belonging to /tmp out of the candidate places; an empty string means that
    // /tmp was not among them.
    const auto server = [&] {
        for (const WineServerPlace& place : WineServerPlaces(prefix.toStdString()))
            if (place.tmpDir == "/tmp")
                return place.folder;
        return std::string();
    }();
    QVERIFY(!server.empty());
    std::optional<SpawnRequest> request;
    {
        WineServerStandIn running(server);
        request = GameStartRequest(t.context.gameFolder.toStdString(), prefix.toStdString());
    }
    const std::optional<SpawnRequest> alone =
        GameStartRequest(t.context.gameFolder.toStdString(), prefix.toStdString());
    // Restored before the checks, because a failing QVERIFY or QCOMPARE returns from the function
    // at once.
    qputenv("TMPDIR", oldTmp);
    QDir(QStringLiteral("/tmp/") + QString::fromLatin1(name)).removeRecursively();
    QVERIFY(request && alone);
    // Vectors compare in order, so WINEPREFIX has to come before TMPDIR.
    QCOMPARE(request->environment, (std::vector<std::pair<std::string, std::string>>{
                                       {"WINEPREFIX", prefix.toStdString()}, {"TMPDIR", "/tmp"}}));
    // With no server the game starts one of its own, under the program's TMPDIR.
    QCOMPARE(alone->environment.size(), size_t(1));
}

void TestGameProcess::wineProgramFromWINE_data()
{
    QTest::addColumn<QByteArray>("variable"); // null: not set
    QTest::addColumn<QString>("program");
    QTest::newRow("not set") << QByteArray() << QStringLiteral("wine");
    // Empty but not null, so WINE is really set, to an empty value, and must still lead to plain
    // wine.
    QTest::newRow("empty") << QByteArray("") << QStringLiteral("wine");
    QTest::newRow("a runner's path") << QByteArray("/opt/wine-staging/bin/wine")
                                     << QStringLiteral("/opt/wine-staging/bin/wine");
    QTest::newRow("a name in PATH") << QByteArray("wine-stable") << QStringLiteral("wine-stable");
}

// The game starts through the Wine program that WINE names, as Wine's own tools do.
void TestGameProcess::wineProgramFromWINE()
{
    QFETCH(QByteArray, variable);
    QFETCH(QString, program);
    TestContext t;
    PlaceGame(t.context.gameFolder + QStringLiteral("/subspace.exe"), QByteArray("MZ"));
    // isNull and not isEmpty: only this keeps the rows "not set" and "empty" apart.
    if (variable.isNull())
        qunsetenv("WINE");
    else
        qputenv("WINE", variable);
    const std::optional<SpawnRequest> request = GameStartRequest(t.context.gameFolder.toStdString(), "/the/prefix");
    qunsetenv("WINE");
    QVERIFY(request.has_value());
    QCOMPARE(QString::fromStdString(request->arguments.front()), program);
    // The same rule asked of WineProgram directly, where a null pointer stands for a variable that
    // is not set.
    QCOMPARE(QString::fromStdString(WineProgram(variable.isNull() ? nullptr : variable.constData())), program);
}

void TestGameProcess::nativeGameStartsInTheGameFolder()
{
    TestContext t;
    // QFile::copy carries the permissions over, so the copy stays executable. Its capital S also
    // has the start find the game without regard to case.
    QVERIFY(QFile::copy(QStringLiteral(VANTREL_STANDIN_GAME), t.context.gameFolder + QStringLiteral("/Subspace.exe")));
    const QString record = t.path(QStringLiteral("record.txt"));
    qputenv("VANTREL_STANDIN_RECORD", record.toLocal8Bit());
    qputenv("VANTREL_STANDIN_DELAY_MS", "0");
    qputenv("VANTREL_STANDIN_LIFETIME_MS", "0");
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    LinuxGameProcess game([] { return std::string("/unused"); });
    const bool started = game.start(t.context.gameFolder.toStdString());
    // The child received its environment when it was started, so DISPLAY can come back for this
    // process right away.
    qputenv("DISPLAY", display);
    QVERIFY(started);
    // start returns without waiting for the record, so the file is polled every 20 ms for up to 10
    // s; if it stays empty, the comparison below fails.
    QDeadlineTimer deadline(10000);
    while (ReadFileBytes(record).isEmpty() && !deadline.hasExpired())
        QThread::msleep(20);
    QCOMPARE(QString::fromLocal8Bit(ReadFileBytes(record)), t.context.gameFolder + u'\n');
    qunsetenv("VANTREL_STANDIN_RECORD");
}

void TestGameProcess::missingGameDoesNotStart()
{
    TestContext t;
    LinuxGameProcess game([] { return std::string("/unused"); });
    QVERIFY(!game.start(t.context.gameFolder.toStdString()));
    QVERIFY(!game.start(t.path(QStringLiteral("no such folder")).toStdString()));
    // A folder of that name is not the game.
    QVERIFY(QDir().mkpath(t.context.gameFolder + QStringLiteral("/subspace.exe")));
    QVERIFY(!game.start(t.context.gameFolder.toStdString()));
}

void TestGameProcess::endOfTheGameIsSeen()
{
    TestContext t;
    QVERIFY(QFile::copy(QStringLiteral(VANTREL_STANDIN_GAME), t.context.gameFolder + QStringLiteral("/subspace.exe")));
    const QString pidFile = t.path(QStringLiteral("game.pid"));
    qputenv("VANTREL_STANDIN_PIDFILE", pidFile.toLocal8Bit());
    qputenv("VANTREL_STANDIN_DELAY_MS", "0");
    qputenv("VANTREL_STANDIN_LIFETIME_MS", "60000");
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY"); // no window: the stand-in only waits out its lifetime
    LinuxGameProcess game([] { return std::string("/unused"); });
    QVERIFY(!game.hasEnded()); // nothing started yet
    const bool started = game.start(t.context.gameFolder.toStdString());
    qputenv("DISPLAY", display);
    qunsetenv("VANTREL_STANDIN_PIDFILE");
    QVERIFY(started);
    // Both loops share this deadline: if the process id takes 3 s to appear, 7 s remain for seeing
    // the end.
    QDeadlineTimer deadline(10000);
    qint64 pid = 0;
    // A missing or still empty file converts to 0, which keeps the loop waiting.
    while ((pid = QString::fromLatin1(ReadFileBytes(pidFile)).trimmed().toLongLong()) <= 0 && !deadline.hasExpired())
        QThread::msleep(20);
    // Must hold before the kill below: a process id of 0 would send SIGTERM to the test's own
    // process group.
    QVERIFY(pid > 0);
    QVERIFY(!game.hasEnded()); // it runs
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    while (!game.hasEnded() && !deadline.hasExpired())
        QThread::msleep(20);
    QVERIFY(game.hasEnded());
}

void TestGameProcess::gameThatThisWineCannotRun_data()
{
    QTest::addColumn<QByteArray>("said"); // what Wine writes on its error output
    QTest::addColumn<bool>("no32Bit");
    // Debian 12's Wine 8 without wine32: its wrapper's hint, then the loader's failure.
    QTest::newRow("64-bit Wine, no wine32")
        << QByteArray("it looks like wine32 is missing, you should install it.\n"
                      "multiarch needs to be enabled first.  as root, please\n"
                      "execute \"dpkg --add-architecture i386 && apt-get update &&\n"
                      "apt-get install wine32:i386\"\n"
                      "0104:err:environ:init_peb starting L\"Z:\\\\game\\\\subspace.exe\" in experimental "
                      "wow64 mode\n"
                      "0104:err:module:load_wow64_ntdll failed to load L\"\\\\??\\\\C:\\\\windows\\\\syswow64\\\\"
                      "ntdll.dll\" error c0000135\n")
        << true;
    QTest::newRow("a Wine that has no 32-bit loader")
        << QByteArray("wine: Bad EXE format for Z:\\game\\subspace.exe.\n") << true;
    // The same hint before another failure says nothing about this game.
    QTest::newRow("another failure") << QByteArray("it looks like wine32 is missing, you should install it.\n"
                                                   "wine: could not load kernel32.dll, status c0000135\n")
                                     << false;
    QTest::newRow("nothing said") << QByteArray() << false;
}

// A game that ends before its window because Wine cannot run a 32-bit program: the
// message says why and what to install, from what Wine itself said.
void TestGameProcess::gameThatThisWineCannotRun()
{
    QFETCH(QByteArray, said);
    QFETCH(bool, no32Bit);
    TestContext t;
    PlaceGame(t.context.gameFolder + QStringLiteral("/subspace.exe"), QByteArray("MZ\x90\x00", 4));
    // A Wine that says its words and gives up, as without the 32-bit part.
    const QString wine = t.path(QStringLiteral("bin/wine"));
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("said.txt")), said));
    // The script finds said.txt one folder above its own bin folder, prints it on the error output
    // and exits with 0, so the exit status gives no hint of the failure and only the words can.
    PlaceGame(wine, "#!/bin/sh\ncat \"$(dirname \"$0\")/../said.txt\" >&2\nexit 0\n");
    const QByteArray before = qgetenv("WINE");
    qputenv("WINE", QFile::encodeName(wine));
    // LaunchGame starts the game through the process object held in the game state, so the real
    // Linux one is put there first.
    GameStateOf(t.context).game = std::make_shared<LinuxGameProcess>([] { return std::string("/unused"); });
    t.context.profile.catalogue.value(Section::Advanced, 1) = QStringLiteral("1");
    LaunchTimings quick;
    quick.firstWaitLimitMs = 10000;
    const bool launched = LaunchGame(t.context, false, quick);
    qputenv("WINE", before);
    QVERIFY(!launched);
    QString expected = QStringLiteral("ERROR - SubSpace ended before its window appeared.");
    if (no32Bit)
        expected += QStringLiteral("\nThis Wine cannot run 32-bit Windows programs such as SubSpace: install the "
                                   "32-bit Wine (Debian's wine32 package).");
    // The whole list is compared, so exactly one message may appear: the first line alone for the
    // rows with false, both lines joined in one text for those with true.
    QCOMPARE(t.messages.texts(), QStringList{expected});
}

QTEST_GUILESS_MAIN(TestGameProcess)
#include "tst_gameprocess.moc"
