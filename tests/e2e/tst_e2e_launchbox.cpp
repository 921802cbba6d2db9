// SPDX-License-Identifier: GPL-3.0-or-later
#include "E2eSupport.h"
#include "GameFixtures.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTest>

#include <optional>

using namespace vantrel;
using namespace vantrel::e2e;
using namespace vantrel::testing;

namespace {

// A user whose game folder lies in a Wine prefix of its own, with a profile
// duel.vpf; the stand-in game is subspace.exe there when wanted.
struct LaunchUser : E2eUser
{
    LaunchUser(bool withGame, const QString& skipSplash)
    {
        const QString prefix = path(QStringLiteral("prefix"));
        gameFolder = prefix + QStringLiteral("/drive_c/SubSpace");
        QDir().mkpath(gameFolder);
        QDir().mkpath(path(QStringLiteral("profiles")));
        if (withGame) {
            QFile::copy(QStringLiteral(VANTREL_STANDIN_GAME), gameFolder + QStringLiteral("/subspace.exe"));
            QFile::setPermissions(gameFolder + QStringLiteral("/subspace.exe"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        WriteFileBytes(gameFolder + QStringLiteral("/favorite.lst"), "Duel Zone,127.0.0.1,5000\r\n-1v1 arena\r\n");
        WriteFileBytes(prefix + QStringLiteral("/user.reg"), UserRegWithGameKeys());
        writeSetting(QStringLiteral("File Locations"), QStringLiteral("SubSpace"), gameFolder);
        writeSetting(QStringLiteral("File Locations"), QStringLiteral("VPF Files"), path(QStringLiteral("profiles")));
        WriteDuelProfile(path(QStringLiteral("profiles/duel.vpf")), NotSetText(), skipSplash);
    }
    QString gameFolder;
};

// The program's windows titled "Vantrel": the launch box spans the screen, a
// message box does not.
std::optional<ScreenWindow> Find(const ManagedDisplay& display, bool wide)
{
    for (const ScreenWindow& w : ScreenWindows(display.name()))
        if (w.instance == QLatin1String("vantrel") && w.title == QLatin1String("Vantrel") && w.viewable
            && (w.frame.width() >= 1024) == wide)
            return w;
    return std::nullopt;
}

// Whether a viewable window of the program is stacked above the message and covers
// part of it.
bool Covered(const ManagedDisplay& display, const ScreenWindow& message)
{
    for (const ScreenWindow& w : ScreenWindows(display.name()))
        if (w.viewable && w.instance == QLatin1String("vantrel") && w.stackIndex > message.stackIndex
            && w.frame.intersects(message.frame))
            return true;
    return false;
}

std::optional<ScreenWindow> WaitForMessage(const ManagedDisplay& display, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (const std::optional<ScreenWindow> message = Find(display, false)) {
            QTest::qWait(300); // the window manager has placed and stacked it
            return Find(display, false);
        }
        QTest::qWait(50);
    }
    return std::nullopt;
}

} // namespace

// A launch whose game does not come up, under a window manager: the message that
// says so is on top, not under the always-on-top launch box, and Enter answers it.
class TestE2eLaunchBox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void messageOfAGameThatCannotStart();
    void gameThatEndsBeforeItsWindow_data();
    void gameThatEndsBeforeItsWindow();
};

void TestE2eLaunchBox::init()
{
    qunsetenv("VANTREL_STANDIN_NO_WINDOW");
    qunsetenv("VANTREL_STANDIN_EXIT_CODE");
}

void TestE2eLaunchBox::messageOfAGameThatCannotStart()
{
    ManagedDisplay display;
    QVERIFY2(display.ok(), "no X server with openbox");
    LaunchUser user(false, QStringLiteral("0"));
    auto* vantrel = new QProcess(this);
    vantrel->setProcessEnvironment(display.environment(user.environment()));
    vantrel->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    EndWithTheTest(*vantrel);
    vantrel->start(QStringLiteral(VANTREL_BINARY), {QStringLiteral("/LR:duel.vpf")});
    QVERIFY(vantrel->waitForStarted());

    const std::optional<ScreenWindow> message = WaitForMessage(display, 20000);
    display.screenshot(ShotPath(user, QStringLiteral("launch-cannot-start")));
    QVERIFY2(message.has_value(), "no message box");
    QVERIFY(!Find(display, true)); // the launch box has left the screen
    QVERIFY(!Covered(display, *message));

    // Answered from the keyboard, it lets start-up go on to the editor.
    QVERIFY(display.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")}));
    QDeadlineTimer deadline(20000);
    bool editor = false;
    while (!editor && !deadline.hasExpired()) {
        for (const ScreenWindow& w : ScreenWindows(display.name()))
            editor = editor || (w.viewable && w.title.startsWith(QLatin1String("Vantrel v")));
        QTest::qWait(100);
    }
    QVERIFY(editor);
    vantrel->kill();
    vantrel->waitForFinished();
}

void TestE2eLaunchBox::gameThatEndsBeforeItsWindow_data()
{
    QTest::addColumn<QString>("skipSplash");
    QTest::newRow("no launch box") << QStringLiteral("1");
    QTest::newRow("with the launch box") << QStringLiteral("0");
}

void TestE2eLaunchBox::gameThatEndsBeforeItsWindow()
{
    QFETCH(QString, skipSplash);
    ManagedDisplay display;
    QVERIFY2(display.ok(), "no X server with openbox");
    LaunchUser user(true, skipSplash);
    QProcessEnvironment env = display.environment(user.environment());
    // The game gives up at once, before it opens its window.
    env.insert(QStringLiteral("VANTREL_STANDIN_NO_WINDOW"), QStringLiteral("1"));
    env.insert(QStringLiteral("VANTREL_STANDIN_DELAY_MS"), QStringLiteral("700"));
    env.insert(QStringLiteral("VANTREL_STANDIN_EXIT_CODE"), QStringLiteral("3"));
    auto* vantrel = new QProcess(this);
    vantrel->setProcessEnvironment(env);
    vantrel->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    EndWithTheTest(*vantrel);
    vantrel->start(QStringLiteral(VANTREL_BINARY), {QStringLiteral("/LR:duel.vpf")});
    QVERIFY(vantrel->waitForStarted());

    // Long before the launch box's 6 s or the wait's limit.
    const std::optional<ScreenWindow> message = WaitForMessage(display, 5000);
    display.screenshot(ShotPath(user, QStringLiteral("launch-game-ended-") + skipSplash));
    QVERIFY2(message.has_value(), "no message box");
    QVERIFY(!Find(display, true));
    QVERIFY(!Covered(display, *message));
    QCOMPARE(vantrel->state(), QProcess::Running); // waiting for the answer

    QVERIFY(display.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")}));
    QVERIFY(vantrel->waitForFinished(10000));
    QCOMPARE(vantrel->exitStatus(), QProcess::NormalExit);
    QCOMPARE(vantrel->exitCode(), 1); // the game did not start
}

QTEST_GUILESS_MAIN(TestE2eLaunchBox)
#include "tst_e2e_launchbox.moc"
