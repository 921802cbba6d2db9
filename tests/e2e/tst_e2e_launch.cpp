// SPDX-License-Identifier: GPL-3.0-or-later
#include "E2eSupport.h"
#include "GameFixtures.h"
#include "platform/linux/LinuxGameProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <sys/types.h>

using namespace vantrel;
using namespace vantrel::e2e;
using namespace vantrel::testing;

namespace {

// A user whose game lives in a Wine prefix of its own: the stand-in game as
// subspace.exe in PREFIX/drive_c/SubSpace, the prefix's user.reg with the game's keys.
struct GameUser : E2eUser
{
    // E2eUser is constructed first, so path() already points into the user's own temporary folder
    // here. Everything is in place before a test starts the program: the folders, the game, the
    // registry file, the wave and both settings. Each GameUser begins from the same state and
    // shares nothing on disk with the one before.
    GameUser()
    {
        prefix = path(QStringLiteral("prefix"));
        gameFolder = prefix + QStringLiteral("/drive_c/SubSpace");
        QDir().mkpath(gameFolder);
        QDir().mkpath(path(QStringLiteral("profiles")));
        QFile::copy(QStringLiteral(VANTREL_STANDIN_GAME), gameFolder + QStringLiteral("/subspace.exe"));
        QFile::setPermissions(gameFolder + QStringLiteral("/subspace.exe"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        WriteFileBytes(prefix + QStringLiteral("/user.reg"), UserRegWithGameKeys());
        // quickLaunch names this wave in its profile and later expects the same bytes as
        // record0.wav in the game folder.
        WriteFileBytes(path(QStringLiteral("waves/hello.wav")), "RIFF....WAVE-hello");
        writeSetting(QStringLiteral("File Locations"), QStringLiteral("SubSpace"), gameFolder);
        // The quick launch tests pass a bare file name such as /LR:duel.vpf, and the profile is
        // written to this folder.
        writeSetting(QStringLiteral("File Locations"), QStringLiteral("VPF Files"), path(QStringLiteral("profiles")));
    }
    QString prefix;
    QString gameFolder;
};

// Ends a stand-in game by the process id it wrote, and waits until its window has
// left the screen (a game window still there would end the next launch's wait).
void EndStandIn(const QString& pidFile)
{
    // An empty or non-numeric pid file gives 0 from toLongLong. The > 0 test matters because kill
    // with 0 signals the test's own process group, and with -1 every process it may signal.
    if (const qint64 game = QString::fromLatin1(ReadFileBytes(pidFile)).trimmed().toLongLong(); game > 0)
        ::kill(static_cast<pid_t>(game), SIGTERM);
}

// Polls every 50 ms until no visible window has exactly the title "Subspace", in that letter case.
// It returns true at once when there is none and false when one is still there after timeoutMs.
// Tests call it before a launch, so a leftover window isn't taken for the new game's, and again
// after EndStandIn, which only sends the signal.
bool NoGameWindow(int timeoutMs = 10000)
{
    QElapsedTimer waited;
    waited.start();
    while (VisibleWindowTitles().contains(QStringLiteral("Subspace"))) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QTest::qWait(50);
    }
    return true;
}

struct Observed
{
    bool gameWindowSeen = false;
    bool runningWhenGameWindowSeen = false;
    bool launchBoxSeen = false;
    bool editorSeen = false;
    // Stays -1 unless the game's window was seen and vantrel ended while being watched.
    qint64 endedAfterGameWindowMs = -1;
    // Stays -1 when vantrel was still running as the watch gave up after 30 seconds.
    qint64 runMs = -1;
};

// Watches the screen until vantrel ends.
Observed Watch(QProcess* vantrel)
{
    Observed seen;
    QElapsedTimer sinceWindow;
    QElapsedTimer total;
    total.start();
    while (total.elapsed() < 30000) {
        // The state is read before the titles, so the pass that finds vantrel ended still looks at
        // the screen once more before the loop stops.
        const bool running = vantrel->state() == QProcess::Running;
        const QStringList titles = VisibleWindowTitles();
        for (const QString& title : titles) {
            // The launch box is titled exactly "Vantrel", while the editor's title goes on with
            // its version, as in "Vantrel v1.61". The two tests therefore can't both match one
            // title. A message box titled "Vantrel" would count as the launch box here.
            seen.launchBoxSeen = seen.launchBoxSeen || title == QLatin1String("Vantrel");
            seen.editorSeen = seen.editorSeen || title.startsWith(QLatin1String("Vantrel v"));
        }
        // Only the first sighting counts: it fixes the running state and starts the clock for
        // endedAfterGameWindowMs.
        if (!seen.gameWindowSeen && titles.contains(QStringLiteral("Subspace"))) {
            seen.gameWindowSeen = true;
            seen.runningWhenGameWindowSeen = running;
            sinceWindow.start();
        }
        if (!running) {
            seen.runMs = total.elapsed();
            if (seen.gameWindowSeen)
                seen.endedAfterGameWindowMs = sinceWindow.elapsed();
            break;
        }
        // This paces the loop at up to 50 ms a pass and lets QProcess notice the end without an
        // event loop, so state() is up to date on the next pass.
        vantrel->waitForFinished(50);
    }
    return seen;
}

} // namespace

// The quick launch from a desktop shortcut: vantrel /LR:duel.vpf.
class TestE2eLaunch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void gameWindowFoundByClass_data();
    void gameWindowFoundByClass();
    void quickLaunch_data();
    void quickLaunch();
    void quickLaunchOfAMissingProfileShowsTheEditor();
    void toolLaunch();

private:
    xcb_connection_t* m_keepServer = nullptr;
};

void TestE2eLaunch::initTestCase()
{
    // The X server starts over whenever its last client leaves, and a program that
    // connects just then fails: one connection of ours stays for the whole run.
    m_keepServer = xcb_connect(nullptr, nullptr);
    // xcb_connect returns a connection object even on failure, so the error has to be asked for; a
    // null check would not show it.
    QVERIFY(!xcb_connection_has_error(m_keepServer));
}

void TestE2eLaunch::cleanupTestCase()
{
    if (m_keepServer)
        xcb_disconnect(m_keepServer);
}

void TestE2eLaunch::init()
{
    // Qt Test calls init before every test function and every data row, so each starts with these
    // two values.
    qputenv("VANTREL_STANDIN_DELAY_MS", "1500");
    qputenv("VANTREL_STANDIN_LIFETIME_MS", "6000");
}

void TestE2eLaunch::quickLaunch_data()
{
    // The one string is used twice: it goes into the profile, and it decides whether the launch
    // box must have been seen. "0" expects it, "1" expects that it never appeared.
    QTest::addColumn<QString>("skipSplash");
    QTest::newRow("SkipSplash 1: no launch box") << QStringLiteral("1");
    QTest::newRow("SkipSplash 0: the launch box meanwhile") << QStringLiteral("0");
}

void TestE2eLaunch::quickLaunch()
{
    QFETCH(QString, skipSplash);
    GameUser user;
    WriteDuelProfile(user.path(QStringLiteral("profiles/duel.vpf")), user.path(QStringLiteral("waves/hello.wav")),
                     skipSplash);
    const QString record = user.path(QStringLiteral("standin-record.txt"));
    const QString pidFile = user.path(QStringLiteral("standin.pid"));
    qputenv("VANTREL_STANDIN_RECORD", record.toLocal8Bit());
    qputenv("VANTREL_STANDIN_PIDFILE", pidFile.toLocal8Bit());

    // Another test's game window would end the wait early.
    QVERIFY2(NoGameWindow(), "a game window from elsewhere is on the screen");
    QProcess* vantrel = user.startVantrel({QStringLiteral("/LR:duel.vpf")});
    const Observed seen = Watch(vantrel);
    qunsetenv("VANTREL_STANDIN_RECORD");
    qunsetenv("VANTREL_STANDIN_PIDFILE");
    // The game outlives the launch; end it so its window leaves the screen.
    EndStandIn(pidFile);
    // The game is ended before the checks on what was seen, because a failing QVERIFY returns from
    // the function at once and would leave the game's window on the screen for the next row.
    QVERIFY(NoGameWindow());

    QVERIFY2(seen.gameWindowSeen, qPrintable(QStringLiteral("vantrel ended with %1 after %2 ms; the game recorded '%3'")
                                                 .arg(vantrel->exitCode())
                                                 .arg(seen.runMs)
                                                 .arg(QString::fromLocal8Bit(ReadFileBytes(record)))));
    // vantrel has to stay until the game's window is up; ending right after starting the game
    // would fail here.
    QVERIFY(seen.runningWhenGameWindowSeen);
    // Watch also returns when its 30 seconds run out, so the end of the process is checked
    // separately before its exit code.
    QCOMPARE(vantrel->state(), QProcess::NotRunning);
    QCOMPARE(vantrel->exitCode(), 0);
    qInfo("vantrel ended %lld ms after the game's window opened", seen.endedAfterGameWindowMs);
    QVERIFY(seen.endedAfterGameWindowMs >= 0);
    QVERIFY(!seen.editorSeen);
    QCOMPARE(seen.launchBoxSeen, skipSplash == QLatin1String("0"));

    // The transfer landed before the game started.
    const QByteArray reg = ReadFileBytes(user.prefix + QStringLiteral("/user.reg"));
    // Both values are matched as one piece of text, so they must also stand next to each other in
    // this order.
    QVERIFY(reg.contains("\"PlayerName\"=\"Duelist\"\n\"PlayerShipType\"=dword:00000003\n"));
    QVERIFY(reg.contains("\"ServerPort\"=\"5000\"\n"));
    // The transfer must leave the text that was there before unchanged at the head of the file.
    QVERIFY(reg.startsWith(FreshUserReg()));
    QCOMPARE(ReadFileBytes(user.gameFolder + QStringLiteral("/ignore.txt")), QByteArray("Alpha\r\nBob\r\n"));
    QCOMPARE(ReadFileBytes(user.gameFolder + QStringLiteral("/record0.wav")), QByteArray("RIFF....WAVE-hello"));
    // Started in the game folder, with no arguments.
    QCOMPARE(QString::fromLocal8Bit(ReadFileBytes(record)), user.gameFolder + u'\n');
}

void TestE2eLaunch::quickLaunchOfAMissingProfileShowsTheEditor()
{
    GameUser user;
    QProcess* vantrel = user.startVantrel({QStringLiteral("/LR:Missing.vpf")});
    // The load's error message comes first; answering it lets start-up go on.
    QVERIFY2(WaitForVisibleWindow(QStringLiteral("Vantrel"), 30000),
             qPrintable(VisibleWindowTitles().join(u'|')
                        + QStringLiteral(" / vantrel running: %1, exit code %2")
                              .arg(vantrel->state() == QProcess::Running)
                              .arg(vantrel->exitCode())));
    QCOMPARE(vantrel->state(), QProcess::Running);
    // A transfer writes ignore.txt, as quickLaunch checks, so its absence shows that nothing was
    // transferred.
    QVERIFY(!QFile::exists(user.gameFolder + QStringLiteral("/ignore.txt")));
    vantrel->kill();
    vantrel->waitForFinished();
}

void TestE2eLaunch::gameWindowFoundByClass_data()
{
    QTest::addColumn<QByteArray>("windowClass");
    QTest::addColumn<bool>("counts");
    // WM_CLASS holds two names, each ended by a zero byte. The length is given because QByteArray
    // would otherwise stop at the first zero: "subspace.exe" is 12 bytes, with its zero 13, and
    // twice that is 26.
    QTest::newRow("as Wine names the game") << QByteArray("subspace.exe\0subspace.exe\0", 26) << true;
    // Here the first name matches neither text searched for; the second, "SubSpaceClass", is
    // enough.
    QTest::newRow("the game's class") << QByteArray("SubSpace\0SubSpaceClass\0", 23) << true;
    QTest::newRow("another program") << QByteArray("xterm\0XTerm\0", 12) << false;
    QTest::newRow("letter case counts") << QByteArray("SUBSPACE.EXE\0SUBSPACE.EXE\0", 26) << false;
}

void TestE2eLaunch::gameWindowFoundByClass()
{
    QFETCH(QByteArray, windowClass);
    QFETCH(bool, counts);
    // The other end-to-end tests share the X server: try again if it is busy.
    xcb_connection_t* c = nullptr;
    int error = 0;
    // Up to 20 attempts with 100 ms between them, about two seconds of waiting in all.
    for (int attempt = 0; attempt < 20; ++attempt) {
        c = xcb_connect(nullptr, nullptr);
        error = xcb_connection_has_error(c);
        if (!error)
            break;
        // A failed connection must be released too, and c set back to null, so that after the last
        // attempt the check below can tell failure from success.
        xcb_disconnect(c);
        c = nullptr;
        QTest::qWait(100);
    }
    QVERIFY2(c, qPrintable(QStringLiteral("no X connection: error %1").arg(error)));
    // The checks below can return early; this closes the connection then as well, and the server
    // removes the window with it.
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(c, xcb_disconnect);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t w = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 50, 50, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    // With format 8 the length counts bytes, so both zero bytes are sent along with the names.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(windowClass.size()), windowClass.constData());
    xcb_flush(c);
    // Wine's unmapped helper windows carry the same class: only a viewable one counts.
    QVERIFY(!platform::X11WindowWithClassExists(c, "subspace.exe", "SubSpaceClass"));
    xcb_map_window(c, w);
    xcb_flush(c);
    // The server handles one connection's requests in order, so a reply to this harmless question
    // means the map request was handled before it. The reply belongs to the caller, hence the
    // free.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // the map has been seen
    QCOMPARE(platform::X11WindowWithClassExists(c, "subspace.exe", "SubSpaceClass"), counts);
    xcb_destroy_window(c, w);
    xcb_flush(c);
}

void TestE2eLaunch::toolLaunch()
{
    GameUser user;
    const QString profile = user.path(QStringLiteral("elsewhere/duel.vpf"));
    QDir().mkpath(user.path(QStringLiteral("elsewhere")));
    WriteDuelProfile(profile, NotSetText(), QStringLiteral("0"));
    // The stored folder is overridden for this one call.
    user.writeSetting(QStringLiteral("File Locations"), QStringLiteral("SubSpace"), user.path(QStringLiteral("other")));
    const QString pidFile = user.path(QStringLiteral("standin.pid"));
    QProcessEnvironment env = user.environment();
    // Set only in the environment handed to the tool, so there is nothing to unset afterwards,
    // unlike the qputenv calls in quickLaunch.
    env.insert(QStringLiteral("VANTREL_STANDIN_PIDFILE"), pidFile);
    QVERIFY2(NoGameWindow(), "a game window from elsewhere is on the screen");
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(VANTREL_TOOL_BINARY), {QStringLiteral("launch"), profile, QStringLiteral("--game-folder"),
                                                     user.gameFolder, QStringLiteral("--wine-prefix"), user.prefix});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 0);
    QVERIFY(QFile::exists(pidFile)); // the game was started
    QVERIFY(ReadFileBytes(user.prefix + QStringLiteral("/user.reg")).contains("\"PlayerName\"=\"Duelist\"\n"));
    QVERIFY(WaitForVisibleWindow(QStringLiteral("Subspace"), 5000)); // still there: the tool only waited for it
    EndStandIn(pidFile);
    QVERIFY(NoGameWindow());
}

// The test needs no GUI application of its own: the windows belong to other processes or are made
// directly through xcb.
QTEST_GUILESS_MAIN(TestE2eLaunch)
#include "tst_e2e_launch.moc"
