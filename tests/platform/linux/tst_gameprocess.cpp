// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestContext.h"
#include "WineServerStandIn.h"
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
    void startRequest_data();
    void startRequest();
    void gameStartsBesideTheRunningServer();
    void wineProgramFromWINE_data();
    void wineProgramFromWINE();
    void nativeGameStartsInTheGameFolder();
    void missingGameDoesNotStart();
    void endOfTheGameIsSeen();
};

void TestGameProcess::startRequest_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("throughWine");
    QTest::newRow("Windows program through wine")
        << QStringLiteral("subspace.exe") << QByteArray("MZ\x90\x00", 4) << true;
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
    qunsetenv("WINE");
    const std::optional<SpawnRequest> request = GameStartRequest(t.context.gameFolder.toStdString(), "/the/prefix");
    QVERIFY(request.has_value());
    QCOMPARE(request->workingFolder, t.context.gameFolder.toStdString());
    if (throughWine) {
        QCOMPARE(request->arguments, (std::vector<std::string>{"wine", game.toStdString()}));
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
    const QByteArray name = "wine-gametest" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
    QVERIFY(WriteFileBytes(prefix + QStringLiteral("/wineserver"), name + '\n'));
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", t.path(QStringLiteral("tmp")).toLocal8Bit());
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
    qputenv("TMPDIR", oldTmp);
    QDir(QStringLiteral("/tmp/") + QString::fromLatin1(name)).removeRecursively();
    QVERIFY(request && alone);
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
    if (variable.isNull())
        qunsetenv("WINE");
    else
        qputenv("WINE", variable);
    const std::optional<SpawnRequest> request = GameStartRequest(t.context.gameFolder.toStdString(), "/the/prefix");
    qunsetenv("WINE");
    QVERIFY(request.has_value());
    QCOMPARE(QString::fromStdString(request->arguments.front()), program);
    QCOMPARE(QString::fromStdString(WineProgram(variable.isNull() ? nullptr : variable.constData())), program);
}

void TestGameProcess::nativeGameStartsInTheGameFolder()
{
    TestContext t;
    QVERIFY(QFile::copy(QStringLiteral(VANTREL_STANDIN_GAME), t.context.gameFolder + QStringLiteral("/Subspace.exe")));
    const QString record = t.path(QStringLiteral("record.txt"));
    qputenv("VANTREL_STANDIN_RECORD", record.toLocal8Bit());
    qputenv("VANTREL_STANDIN_DELAY_MS", "0");
    qputenv("VANTREL_STANDIN_LIFETIME_MS", "0");
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    LinuxGameProcess game([] { return std::string("/unused"); });
    const bool started = game.start(t.context.gameFolder.toStdString());
    qputenv("DISPLAY", display);
    QVERIFY(started);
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
    QDeadlineTimer deadline(10000);
    qint64 pid = 0;
    while ((pid = QString::fromLatin1(ReadFileBytes(pidFile)).trimmed().toLongLong()) <= 0 && !deadline.hasExpired())
        QThread::msleep(20);
    QVERIFY(pid > 0);
    QVERIFY(!game.hasEnded()); // it runs
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    while (!game.hasEnded() && !deadline.hasExpired())
        QThread::msleep(20);
    QVERIFY(game.hasEnded());
}

QTEST_GUILESS_MAIN(TestGameProcess)
#include "tst_gameprocess.moc"
