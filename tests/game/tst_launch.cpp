// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameFixtures.h"
#include "MemoryRegistry.h"
#include "ScriptedGameProcess.h"
#include "TestContext.h"
#include "app/CommandLine.h"
#include "common/ui/Twips.h"
#include "game/GameLaunch.h"
#include "game/GameState.h"
#include "game/LaunchRequest.h"
#include "game/QuickLaunch.h"
#include "game/ui/WindowLaunchHost.h"
#include "game/ui/frmRunBox.h"
#include "platform/TransferLock.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace vantrel;
using namespace vantrel::platform;
using namespace vantrel::testing;
using namespace std::chrono_literals;

namespace {

// Declared ahead because the two types need each other: the host counts into the context, and the
// context creates the host. The host's methods are therefore defined further down, where
// LaunchContext is complete.
struct LaunchContext;

// The launch box of the windows; hiding the editor and ending the process are counted.
struct CountingHost : WindowLaunchHost
{
    explicit CountingHost(LaunchContext& t);
    void hideEditorWindow() override;
    void restoreEditorWindow() override;
    void launchRefused(const QString& text) override;
    // Counting instead of ending keeps the test program alive, so a test can check what a launch
    // did after it asked for the end of the process.
    void endProcess(int exitCode) override;
    LaunchContext& t;
};

struct LaunchContext : TestContext
{
    // The scripted game and the counting host are put in place before a test can launch anything,
    // so no real game is started. The host may take a reference to this object here, because the
    // base with its context and the counters are already initialised when the body runs.
    LaunchContext()
    {
        game = std::make_shared<ScriptedGameProcess>();
        GameStateOf(context).game = game;
        GameStateOf(context).launchHost = std::make_shared<CountingHost>(*this);
    }
    // Changes the current profile in memory, not a file. A request that loads a profile of its own
    // replaces this value.
    void setSkipSplash(const QString& value) { context.profile.catalogue.value(Section::Advanced, 1) = value; }

    std::shared_ptr<ScriptedGameProcess> game;
    // A number and not a flag, because a favourite hides the editor twice in one launch and the
    // tests tell once from twice.
    int editorHidden = 0;
    int processEnded = 0;
    // Stays -1 until endProcess is called, so it can't be mistaken for an exit code of 0 or 1.
    int exitCode = -1;
    int editorRestored = 0;
    // Refusals are collected apart from the message boxes, which lets a test show that a refused
    // launch was reported without a box.
    QStringList refused;
};

// Records, for each message shown, whether the launch box was on the screen then.
struct BoxAtMessages : MessageService
{
    // The wrapped service has to be taken from the context before this object is put in its place;
    // the other way round, show would call itself without end.
    explicit BoxAtMessages(MessageService& wrapped)
        : inner(wrapped)
    {
    }
    MsgResult show(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title) override;
    MessageService& inner;
    // One entry for each message in the order shown, so comparing the whole list also checks how
    // many there were.
    QList<bool> boxShown;
};

CountingHost::CountingHost(LaunchContext& test)
    : WindowLaunchHost(test.context)
    , t(test)
{
}
void CountingHost::hideEditorWindow() { ++t.editorHidden; }
void CountingHost::restoreEditorWindow() { ++t.editorRestored; }
void CountingHost::launchRefused(const QString& text) { t.refused << text; }
void CountingHost::endProcess(int exitCode)
{
    ++t.processEnded;
    t.exitCode = exitCode;
}

// Searches the program's top-level widgets by type, since the launch creates its box itself and a
// test has no pointer to it. A box that is loaded but hidden counts as not there.
frmRunBox* VisibleRunBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<frmRunBox*>(w); box && box->isVisible())
            return box;
    return nullptr;
}

MsgResult BoxAtMessages::show(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title)
{
    // Noted before the message is passed on, as the state that matters is the one in which the
    // message comes up.
    boxShown << (VisibleRunBox() != nullptr);
    return inner.show(text, icon, buttons, title);
}

// Watches, while a launch waits, whether the launch box is on screen.
struct BoxWatch
{
    // The timer fires just while an event loop runs, so a watch made before a launch samples
    // during the launch's wait, every 20 ms. A box that is up for 400 ms is therefore seen many
    // times, and one that appears and goes between two ticks may be missed.
    BoxWatch()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] {
            ++ticks;
            if (VisibleRunBox())
                ++seen;
        });
        timer.start();
    }
    QTimer timer;
    int ticks = 0;
    int seen = 0;
};

// Shortens the time a launch lingers after the window has appeared and leaves the other limits as
// they are.
LaunchTimings Quick()
{
    LaunchTimings t;
    t.afterWindowMs = 200;
    return t;
}

} // namespace

// Starting the game and waiting for its window, with and without the launch box.
class TestLaunch : public QObject
{
    Q_OBJECT
private slots:
    void gameFolderNotSet();
    void requestWithoutGameFolderSaysOnlyThat_data();
    void requestWithoutGameFolderSaysOnlyThat();
    void startFails();
    void launchBoxShownOnlyForSkipSplashZero_data();
    void launchBoxShownOnlyForSkipSplashZero();
    void noWindowEndsWithTheLaunchBoxTimer();
    void noWindowAndNoBoxEndsAtTheLimit();
    void runBoxLayout();
    void quickLaunchPath_data();
    void quickLaunchPath();
    void quickLaunchOfAMissingProfileStartsNothing();
    void quickLaunchTransfersAndLaunches();
    void gameEndedBeforeItsWindow_data();
    void gameEndedBeforeItsWindow();
    void messagesDuringALaunchAreNotUnderTheBox();
    void noLaunchWhileOneWaits();
    void quickLaunchFindsTheOneFileInAnotherCase_data();
    void quickLaunchFindsTheOneFileInAnotherCase();
    void quickLaunchThatDidNotStartTheGameFails();
    void requestRunsItsStepsAsFarAsTheyGo_data();
    void requestRunsItsStepsAsFarAsTheyGo();
    void requestWhileATransferWorksIsRefused();
    void transferWaitsForAnotherIntoTheSamePlaces();
};

void TestLaunch::gameFolderNotSet()
{
    LaunchContext t;
    t.context.gameFolder = NotSetText();
    // The second argument asks for the end of the process after the launch. A launch that did not
    // happen must not lead to it, so processEnded stays 0 below.
    QVERIFY(!LaunchGame(t.context, true));
    QCOMPARE(t.messages.texts(),
             QStringList{QStringLiteral("You must set the location of the SUBSPACE.EXE file in the Options.")});
    QCOMPARE(t.messages.shown[0].icon, MsgIcon::Exclamation);
    QCOMPARE(t.messages.shown[0].title, QStringLiteral("Vantrel"));
    QVERIFY(t.game->startedIn.empty());
    QCOMPARE(t.processEnded, 0);
}

// The three ways a request comes about: without a profile, with a profile from the editor, and
// with a profile and the process to end afterwards.
void TestLaunch::requestWithoutGameFolderSaysOnlyThat_data()
{
    QTest::addColumn<bool>("withProfile");
    QTest::addColumn<bool>("endAfterwards");
    QTest::newRow("the Run button") << false << false;
    QTest::newRow("a favourite") << true << false;
    QTest::newRow("a quick launch") << true << true;
}

// A request for the game with no game folder set: the launch's message is the only
// one. Nothing is transferred first, into a Wine prefix that would be only a guess,
// whose warnings would come before the message that tells what to do.
void TestLaunch::requestWithoutGameFolderSaysOnlyThat()
{
    QFETCH(bool, withProfile);
    QFETCH(bool, endAfterwards);
    LaunchContext t;
    t.context.gameFolder = NotSetText();
    // A registry without the game's keys, as a prefix the game never ran in.
    auto registry = std::make_shared<MemoryRegistry>();
    GameStateOf(t.context).registry = registry;
    LaunchRequest request;
    request.endAfterwards = endAfterwards;
    if (withProfile) {
        request.profilePath = t.context.profilesFolder + QStringLiteral("/duel.vpf");
        // Just the favourite asks to have the editor hidden before the transfer. The check for the
        // game folder must come before that step too, or this row would count one hiding.
        request.hideEditorFirst = !endAfterwards;
        WriteDuelProfile(request.profilePath, NotSetText(), QStringLiteral("1"));
    }
    // The outcome is the launch's, not the transfer's: the request stops before the transfer is
    // tried, as the write count of 0 shows.
    QCOMPARE(TransferAndLaunch(t.context, request), LaunchOutcome::NotStarted);
    QCOMPARE(t.messages.texts(),
             QStringList{QStringLiteral("You must set the location of the SUBSPACE.EXE file in the Options.")});
    QCOMPARE(registry->writes, 0);
    QVERIFY(t.game->startedIn.empty());
    QCOMPARE(t.editorHidden, 0);
    QCOMPARE(t.processEnded, 0);
}

void TestLaunch::startFails()
{
    LaunchContext t;
    // With "0" the launch box is used, so the check further down proves that a failed start takes
    // it off the screen again.
    t.setSkipSplash(QStringLiteral("0"));
    t.game->startSucceeds = false;
    QVERIFY(!LaunchGame(t.context, true));
    QCOMPARE(t.messages.texts(),
             QStringList{QStringLiteral("ERROR - Could not start Subspace, but Macros were transfered.")});
    QCOMPARE(t.messages.shown[0].icon, MsgIcon::Critical);
    // The start was tried once, in the game folder; the refusal came from the game process and not
    // from a check before it.
    QCOMPARE(t.game->startedIn, std::vector<std::string>{t.context.gameFolder.toStdString()});
    QVERIFY(!VisibleRunBox()); // unloaded again
    QCOMPARE(t.editorHidden, 0);
    QCOMPARE(t.processEnded, 0);
}

// The value is compared as text: "0" brings the box, while an empty value and "00", which would
// also be zero as a number, do not.
void TestLaunch::launchBoxShownOnlyForSkipSplashZero_data()
{
    QTest::addColumn<QString>("skipSplash");
    QTest::addColumn<bool>("endAfterwards");
    QTest::addColumn<bool>("boxShown");
    QTest::newRow("0 shows the box") << QStringLiteral("0") << true << true;
    QTest::newRow("1 does not") << QStringLiteral("1") << false << false;
    QTest::newRow("empty does not") << QString() << false << false;
    QTest::newRow("00 does not") << QStringLiteral("00") << true << false;
}

void TestLaunch::launchBoxShownOnlyForSkipSplashZero()
{
    QFETCH(QString, skipSplash);
    QFETCH(bool, endAfterwards);
    QFETCH(bool, boxShown);
    LaunchContext t;
    t.setSkipSplash(skipSplash);
    // The window appears after 300 ms, which gives the watch and the 10 ms timer time to fire.
    // That timer could run some thirty times until then; asking for more than 5 leaves room for a
    // slow machine.
    t.game->windowAfter = 300ms;
    BoxWatch watch;
    int eventsDuringWait = 0;
    QTimer other;
    connect(&other, &QTimer::timeout, &other, [&] { ++eventsDuringWait; });
    other.start(10);

    GameLaunch launch(t.context, Quick());
    QVERIFY(launch.Run(endAfterwards));
    QVERIFY(t.messages.shown.isEmpty());
    QCOMPARE(watch.seen > 0, boxShown);
    QVERIFY(eventsDuringWait > 5); // the program's own timers kept running
    // More than one check means that the launch keeps looking for the window while it waits.
    QVERIFY(t.game->windowChecks > 1);
    QVERIFY(launch.done());
    QVERIFY(!VisibleRunBox());
    // A successful launch ends in one of two ways: the editor is hidden, or the process ends. The
    // rows cover both, and neither may happen together with the other.
    QCOMPARE(t.editorHidden, endAfterwards ? 0 : 1);
    QCOMPARE(t.processEnded, endAfterwards ? 1 : 0);
}

void TestLaunch::noWindowEndsWithTheLaunchBoxTimer()
{
    LaunchContext t;
    t.setSkipSplash(QStringLiteral("0"));
    LaunchTimings timings;
    // No window time is set for the scripted game, so the box's own timer is what ends the wait,
    // here after 400 ms. The launch still counts as successful.
    timings.boxMs = 400;
    BoxWatch watch;
    QVERIFY(LaunchGame(t.context, true, timings));
    QVERIFY(watch.seen > 0);
    QCOMPARE(t.processEnded, 1); // although the window was never seen
}

void TestLaunch::noWindowAndNoBoxEndsAtTheLimit()
{
    LaunchContext t;
    t.setSkipSplash(QStringLiteral("1"));
    LaunchTimings timings;
    // Without the box there is no box timer, so this second limit has to end the wait. Otherwise a
    // window that isn't recognised would keep the launch waiting.
    timings.firstWaitLimitMs = 300;
    BoxWatch watch;
    QVERIFY(LaunchGame(t.context, true, timings));
    QCOMPARE(watch.seen, 0);
    QCOMPARE(t.processEnded, 1);
}

// Both values of the setting are tried because they change the layout: the large label is left out
// for "0" and shown for "1". All other checks must hold in both cases.
void TestLaunch::runBoxLayout()
{
    for (const QString& skip : {QStringLiteral("0"), QStringLiteral("1")}) {
        LaunchContext t;
        t.setSkipSplash(skip);
        frmRunBox box(t.context);
        box.Load();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The box fills the middle third of the screen across its whole width: on a screen 1080
        // pixels high it starts at 360 and is 360 high.
        QCOMPARE(box.geometry(), QRect(0, screen.height() / 3, screen.width(), screen.height() / 3));
        QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(box.Timer1->interval(), 6000);
        QVERIFY(box.Timer1->isActive());
        // isHidden asks for the label's own state, which can be told even while the window around
        // it isn't on the screen.
        QCOMPARE(box.Label5->isHidden(), skip == QLatin1String("0"));
        QCOMPARE(box.Label3->text(), QStringLiteral("Thanks for using..."));
        QCOMPARE(box.Label5->text(), QStringLiteral("SUBSPACE"));
        QCOMPARE(box.Label1->font().pointSize(), 36);
        QCOMPARE(box.Label5->font().pointSize(), 72);
        QCOMPARE(box.Label1->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0xFF));
        QCOMPARE(box.Label3->palette().color(QPalette::WindowText), QColor(Qt::yellow));
        // Centred across, and the two corner labels at their edges.
        QVERIFY(qAbs(box.Label1->geometry().center().x() - box.width() / 2) <= 1);
        // One pixel of tolerance is needed because whole numbers are halved: in a box 1280 wide, a
        // label of the same width has its centre at 639, while half the width is 640.
        QVERIFY(qAbs(box.Label2->geometry().center().x() - box.width() / 2) <= 1);
        QVERIFY(box.Label1->y() < box.Label2->y());
        QVERIFY(box.Label2->geometry().bottom() < box.height());
        // The distances are given in twips, 1440 to the inch. At 96 pixels to the inch, 15 twips
        // make one pixel, so the label sits at 2 across and 1 down; the box is passed along for
        // the conversion.
        QCOMPARE(box.Label3->pos(), QPoint(TwipsToPixels(30, &box), TwipsToPixels(15, &box)));
        // QRect::right is the last column inside the rectangle, so 1 is added to get the edge: a
        // label 100 wide at x 1100 has right at 1199 and its edge at 1200. The same goes for
        // bottom below.
        QCOMPARE(box.Label4->geometry().right() + 1, box.width() - TwipsToPixels(30, &box));
        QCOMPARE(box.Label4->geometry().bottom() + 1, box.height() - TwipsToPixels(15, &box));
        QCOMPARE(box.Label1->y(), TwipsToPixels(50, &box));
        QCOMPARE(box.Label2->geometry().bottom() + 1, box.height() - TwipsToPixels(50, &box));
        // A black band with white stars.
        const QImage shot = box.grab().toImage();
        // The stars are checked by counting pixels and not by their places. A comparison adds 0 or
        // 1, and only exact white and exact black count, so blended pixels at the edges of letters
        // go into neither sum.
        int white = 0;
        int black = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                white += c == QColor(Qt::white);
                black += c == QColor(Qt::black);
            }
        // The count is printed on failure, which shows whether the stars are missing or just fewer
        // than expected.
        QVERIFY2(white > 300, qPrintable(QString::number(white)));
        QVERIFY(black > shot.width() * shot.height() / 2);
    }
}

// A name without a folder goes into the profiles folder, and a path that has one is left alone,
// with a backslash counting as a separator on every platform. A dot at the end is dropped, but no
// extension is added: "duel" stays "duel".
void TestLaunch::quickLaunchPath_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("path"); // "P/" is the profiles folder
    QTest::newRow("bare name with extension") << QStringLiteral("Duel.vpf") << QStringLiteral("P/Duel.vpf");
    QTest::newRow("bare name without extension") << QStringLiteral("duel") << QStringLiteral("P/duel");
    QTest::newRow("trailing dot") << QStringLiteral("duel.vpf.") << QStringLiteral("P/duel.vpf");
    QTest::newRow("full path unchanged") << QStringLiteral("/home/pilot/Duel.vpf")
                                         << QStringLiteral("/home/pilot/Duel.vpf");
    QTest::newRow("drive path unchanged")
        << QStringLiteral("C:\\Profiles\\duel.vpf") << QStringLiteral("C:\\Profiles\\duel.vpf");
    QTest::newRow("relative folder unchanged") << QStringLiteral("sub/duel.vpf") << QStringLiteral("sub/duel.vpf");
}

void TestLaunch::quickLaunchPath()
{
    QFETCH(QString, profile);
    QFETCH(QString, path);
    TestContext t;
    // This replaces each "P/" in the text, not just one at the start, so a new row must not have a
    // capital P before a slash anywhere else in its path.
    path.replace(QLatin1String("P/"), t.context.profilesFolder + u'/');
    QCOMPARE(QuickLaunchPath(t.context, profile), path);
}

void TestLaunch::quickLaunchOfAMissingProfileStartsNothing()
{
    LaunchContext t;
    // Should the launch go ahead by mistake, the window would be there at once and the test would
    // fail without a long wait.
    t.game->windowAfter = 0ms;
    HandleArgument(t.context, QStringLiteral("/lr:No-Such-Profile.vpf"));
    QVERIFY(t.game->startedIn.empty());
    // The path in the message keeps the letter case it was typed in.
    QCOMPARE(t.messages.texts(), QStringList{QStringLiteral("ERROR - Could not find profile named '")
                                             + t.context.profilesFolder + QStringLiteral("/No-Such-Profile.vpf'")});
    // A quick launch that did not work leaves the process running, so the message isn't the last
    // thing the user sees of the program.
    QCOMPARE(t.processEnded, 0);
    QVERIFY(!t.context.quiet);
}

void TestLaunch::quickLaunchTransfersAndLaunches()
{
    LaunchContext t;
    auto registry = std::make_shared<MemoryRegistry>();
    // The key has to exist beforehand: a transfer fills the game's keys but doesn't make them, and
    // without it there would be a warning instead of a value.
    registry->addKey("Software\\Virgin\\SubSpace\\Dialog");
    GameStateOf(t.context).registry = registry;
    t.game->windowAfter = 100ms;
    WriteDuelProfile(t.context.profilesFolder + QStringLiteral("/Duel.vpf"), NotSetText(), QStringLiteral("1"));
    // The spaces around the argument belong to the test: they have to be removed before the
    // profile's name is taken from it.
    HandleArgument(t.context, QStringLiteral("  /lr:Duel.vpf  "));
    QVERIFY2(t.messages.shown.isEmpty(), qPrintable(t.messages.texts().join(u'\n')));
    // The stored text includes its closing zero byte: seven letters and the zero make 8. The
    // length is given because a std::string built from the literal alone would stop at the zero.
    QCOMPARE(registry->get("Software\\Virgin\\SubSpace\\Dialog", "PlayerName")->data, std::string("Duelist\0", 8));
    QCOMPARE(ReadFileBytes(t.path(QStringLiteral("game/ignore.txt"))), QByteArray("Alpha\r\nBob\r\n"));
    QCOMPARE(t.game->startedIn.size(), size_t(1));
    QCOMPARE(t.processEnded, 1);
    QCOMPARE(t.editorHidden, 0); // a quick launch never loaded the editor
}

void TestLaunch::gameEndedBeforeItsWindow_data()
{
    QTest::addColumn<QString>("skipSplash");
    QTest::addColumn<bool>("endAfterwards");
    QTest::newRow("no box, from the editor") << QStringLiteral("1") << false;
    QTest::newRow("no box, quick launch") << QStringLiteral("1") << true;
    QTest::newRow("the box, quick launch") << QStringLiteral("0") << true;
}

void TestLaunch::gameEndedBeforeItsWindow()
{
    QFETCH(QString, skipSplash);
    QFETCH(bool, endAfterwards);
    LaunchContext t;
    t.setSkipSplash(skipSplash);
    // The game starts and then ends before a window was seen, which is a different failure from a
    // start that does not succeed.
    t.game->endsAfter = 100ms;
    BoxAtMessages messages(*t.context.messages);
    t.context.messages = &messages;
    // Limits well beyond the game's end: only that may end the wait.
    LaunchTimings timings;
    timings.boxMs = 5000;
    timings.firstWaitLimitMs = 5000;
    GameLaunch launch(t.context, timings);
    // The launch reports failure although the game was started.
    QVERIFY(!launch.Run(endAfterwards));
    QCOMPARE(t.messages.texts(), QStringList{QStringLiteral("ERROR - SubSpace ended before its window appeared.")});
    QCOMPARE(t.messages.shown[0].icon, MsgIcon::Critical);
    // A single entry that is false: one message came, and the box was already off the screen, also
    // in the row that had shown it.
    QCOMPARE(messages.boxShown, QList<bool>{false});
    QVERIFY(!VisibleRunBox());
    // A quick launch still ends the process, with exit code 1 as the sign of failure. From the
    // editor there is a window to go back to, so that is restored instead.
    QCOMPARE(t.processEnded, endAfterwards ? 1 : 0);
    if (endAfterwards)
        QCOMPARE(t.exitCode, 1);
    // The editor, hidden for the launch, comes back.
    QCOMPARE(t.editorRestored, endAfterwards ? 0 : 1);
    // A failed launch must give up its waiting state as well, or every later one would be refused.
    QVERIFY(!LaunchWaiting(t.context));
}

void TestLaunch::messagesDuringALaunchAreNotUnderTheBox()
{
    LaunchContext t;
    t.setSkipSplash(QStringLiteral("0"));
    BoxAtMessages messages(*t.context.messages);
    t.context.messages = &messages;
    // The game cannot start: its message comes with the box gone.
    t.game->startSucceeds = false;
    QVERIFY(!LaunchGame(t.context, true));
    QCOMPARE(messages.boxShown, QList<bool>{false});

    // A message of something else while the box is up: the box leaves the screen for
    // it and comes back once it has been answered.
    t.game->startSucceeds = true;
    // The window comes at 600 ms and the other message at 150 ms, so the message falls well inside
    // the wait, with the box up.
    t.game->windowAfter = 600ms;
    bool boxBackAfterwards = false;
    QTimer other;
    other.setSingleShot(true);
    connect(&other, &QTimer::timeout, &other, [&] {
        // A failed check in here returns from the lambda alone, not from the test.
        // boxBackAfterwards then stays false and the check after the launch fails too.
        QVERIFY(VisibleRunBox());
        ShowMessage(*t.context.messages, QStringLiteral("WARNING - Something else."));
        // ShowMessage returns once the message has been answered, so this looks at the moment
        // right after it.
        boxBackAfterwards = VisibleRunBox() != nullptr;
    });
    other.start(150);
    QVERIFY(LaunchGame(t.context, true, Quick()));
    // The first entry is from the failed start above, the second from the timer's message; the
    // wrapper collects over both launches.
    QCOMPARE(messages.boxShown, (QList<bool>{false, false}));
    QVERIFY(boxBackAfterwards);
    QVERIFY(t.context.messages == &messages); // the program's own again
}

void TestLaunch::noLaunchWhileOneWaits()
{
    LaunchContext t;
    t.setSkipSplash(QStringLiteral("1"));
    t.game->windowAfter = 400ms;
    bool refusedMeanwhile = false;
    // Starts as true, the wrong answer, just as refusedMeanwhile starts as false: if the timer did
    // not fire during the wait, the checks would fail instead of passing untested.
    bool nestedLaunched = true;
    QTimer nested;
    nested.setSingleShot(true);
    connect(&nested, &QTimer::timeout, &nested, [&] {
        QVERIFY(LaunchWaiting(t.context));
        refusedMeanwhile = RefuseLaunchWhileBusy(t.context);
        nestedLaunched = TransferAndLaunch(t.context, LaunchRequest()) == LaunchOutcome::Launched;
    });
    // Fires at 100 ms, while the first launch waits for a window that comes at 400 ms. The second
    // request runs inside the first one's event loop, on the same thread, so a blocking lock could
    // not keep them apart.
    nested.start(100);
    QVERIFY(LaunchGame(t.context, false, Quick()));
    QVERIFY(refusedMeanwhile);
    QVERIFY(!nestedLaunched);
    QCOMPARE(t.game->startedIn.size(), size_t(1)); // the game was started once
    // Two refusals, one from RefuseLaunchWhileBusy and one from TransferAndLaunch: both ask, so a
    // caller that skips the first is stopped by the second.
    QCOMPARE(t.refused.size(), 2);
    QCOMPARE(t.refused.first(), LaunchWaitingText());
    QVERIFY(t.messages.shown.isEmpty());                                // no message box for it
    QVERIFY(!QFile::exists(t.path(QStringLiteral("game/ignore.txt")))); // nor a transfer
    // Once the launch has run its course, the next one may start.
    QVERIFY(!LaunchWaiting(t.context));
    QVERIFY(!RefuseLaunchWhileBusy(t.context));
}

void TestLaunch::quickLaunchFindsTheOneFileInAnotherCase_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found"); // empty: the path as typed
    QTest::newRow("one match") << QStringList{QStringLiteral("duel.vpf")} << QStringLiteral("Duel.vpf")
                               << QStringLiteral("duel.vpf");
    QTest::newRow("exact name wins") << QStringList{QStringLiteral("duel.vpf"), QStringLiteral("Duel.vpf")}
                                     << QStringLiteral("Duel.vpf") << QStringLiteral("Duel.vpf");
    // Neither file has the exact name and both fit when case is ignored. Picking one would be a
    // guess, so the typed path is kept, and loading it can then fail with a message naming it.
    QTest::newRow("two matches: as typed") << QStringList{QStringLiteral("duel.vpf"), QStringLiteral("DUEL.vpf")}
                                           << QStringLiteral("Duel.vpf") << QString();
    QTest::newRow("no match") << QStringList{QStringLiteral("other.vpf")} << QStringLiteral("Duel.vpf") << QString();
}

void TestLaunch::quickLaunchFindsTheOneFileInAnotherCase()
{
    QFETCH(QStringList, files);
    QFETCH(QString, typed);
    QFETCH(QString, found);
#ifdef Q_OS_WIN
    QSKIP("the system finds a file whatever the letter case of its name");
#endif
    TestContext t;
    // On a system that tells letter case apart, names such as duel.vpf and Duel.vpf are two files
    // side by side, which the rows with two names need.
    for (const QString& file : files)
        WriteDuelProfile(t.context.profilesFolder + u'/' + file, NotSetText(), QStringLiteral("1"));
    const QString expected = t.context.profilesFolder + u'/' + (found.isEmpty() ? typed : found);
    QCOMPARE(QuickLaunchPath(t.context, typed), expected);
    // A path with its folder too.
    QCOMPARE(QuickLaunchPath(t.context, t.context.profilesFolder + u'/' + typed), expected);
}

void TestLaunch::quickLaunchThatDidNotStartTheGameFails()
{
    LaunchContext t;
    t.game->startSucceeds = false;
    WriteDuelProfile(t.context.profilesFolder + QStringLiteral("/duel.vpf"), NotSetText(), QStringLiteral("1"));
    QVERIFY(!GameStateOf(t.context).quickLaunchFailed);
    // The switch is in capitals here and in small letters in the other tests; both forms are
    // accepted.
    HandleArgument(t.context, QStringLiteral("/LR:duel.vpf"));
    // The flag lets start-up code learn that the launch failed, since HandleArgument's result
    // isn't used for it here.
    QVERIFY(GameStateOf(t.context).quickLaunchFailed);
    QCOMPARE(t.processEnded, 0); // start-up goes on with the editor
}

void TestLaunch::requestRunsItsStepsAsFarAsTheyGo_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<bool>("hideEditorFirst");
    QTest::addColumn<bool>("launch");
    QTest::addColumn<bool>("startSucceeds");
    QTest::addColumn<LaunchOutcome>("outcome");
    QTest::addColumn<bool>("transferred");
    QTest::addColumn<int>("editorHidden");
    QTest::addColumn<int>("messages");
    const QString duel = QStringLiteral("duel.vpf");
    // The request asks to hide the editor first, yet the count is 0: the profile is loaded before
    // that step, so a missing file leaves the editor on the screen.
    QTest::newRow("missing profile: nothing else")
        << QStringLiteral("missing.vpf") << true << true << true << LaunchOutcome::NotLoaded << false << 0 << 1;
    QTest::newRow("the transfer alone") << duel << false << false << true << LaunchOutcome::Transferred << true << 0
                                        << 0;
    // A start that fails doesn't undo the transfer. The one hiding is the step before it; the
    // second would have come after a successful start.
    QTest::newRow("game not started") << duel << true << true << false << LaunchOutcome::NotStarted << true << 1 << 1;
    // The editor leaves the screen before the transfer, and again once the game has started.
    QTest::newRow("favourite launched") << duel << true << true << true << LaunchOutcome::Launched << true << 2 << 0;
    QTest::newRow("Run button launched") << QString() << false << true << true << LaunchOutcome::Launched << true << 1
                                         << 0;
}

void TestLaunch::requestRunsItsStepsAsFarAsTheyGo()
{
    QFETCH(QString, profile);
    QFETCH(bool, hideEditorFirst);
    QFETCH(bool, launch);
    QFETCH(bool, startSucceeds);
    QFETCH(LaunchOutcome, outcome);
    QFETCH(bool, transferred);
    QFETCH(int, editorHidden);
    QFETCH(int, messages);
    LaunchContext t;
    auto registry = std::make_shared<MemoryRegistry>();
    registry->addKey("Software\\Virgin\\SubSpace\\Dialog");
    GameStateOf(t.context).registry = registry;
    t.game->startSucceeds = startSucceeds;
    t.game->windowAfter = 100ms;
    WriteDuelProfile(t.path(QStringLiteral("profiles/duel.vpf")), NotSetText(), QStringLiteral("1"));
    if (profile.isEmpty()) // the Run button: the window was read into the current profile
        LoadProfile(t.context, t.path(QStringLiteral("profiles/duel.vpf")));
    LaunchRequest request;
    // An empty path means the current profile, which was loaded above; with a path, the request
    // loads the file itself.
    request.profilePath = profile.isEmpty() ? QString() : t.path(QStringLiteral("profiles/") + profile);
    request.hideEditorFirst = hideEditorFirst;
    request.launch = launch;

    QCOMPARE(TransferAndLaunch(t.context, request), outcome);
    QCOMPARE(registry->get("Software\\Virgin\\SubSpace\\Dialog", "PlayerName").has_value(), transferred);
    QCOMPARE(QFile::exists(t.path(QStringLiteral("game/ignore.txt"))), transferred);
    // Attempts are counted, so the row in which the start fails expects 1 as well. Without a
    // finished transfer the game isn't even tried.
    QCOMPARE(t.game->startedIn.size(), size_t(launch && transferred ? 1 : 0));
    QCOMPARE(t.editorHidden, editorHidden);
    QCOMPARE(t.messages.shown.size(), messages);
    QCOMPARE(t.processEnded, 0);
    QVERIFY(!LaunchWaiting(t.context));
}

void TestLaunch::requestWhileATransferWorksIsRefused()
{
    LaunchContext t;
    auto registry = std::make_shared<MemoryRegistry>();
    registry->addKey("Software\\Virgin\\SubSpace\\Dialog");
    GameStateOf(t.context).registry = registry;
    WriteDuelProfile(t.path(QStringLiteral("profiles/duel.vpf")), NotSetText(), QStringLiteral("1"));
    QVERIFY(LoadProfile(t.context, t.path(QStringLiteral("profiles/duel.vpf"))));
    int working = 0;
    int done = 0;
    QStringList told;
    const LaunchHost& host = LaunchHostOf(t.context);
    connect(&host, &LaunchHost::working, this, [&](const QString& text) {
        ++working;
        told << text;
    });
    connect(&host, &LaunchHost::workDone, this, [&] { ++done; });
    // Starts with an outcome that would be wrong, so a hook that did not run can't pass for a
    // refusal.
    LaunchOutcome nested = LaunchOutcome::Launched;
    // Runs in the middle of the first transfer, while its registry values are being written. This
    // is how a second request can arrive during the work without a second thread.
    registry->duringCommit = [&] {
        QCOMPARE(working, 1); // said at once, before the work
        QCOMPARE(done, 0);
        nested = TransferAndLaunch(t.context, LaunchRequest());
        // Another profile reaches the editor meanwhile: the transfer keeps its own.
        t.context.profile.ignoreList = {QString(), QStringLiteral("Changed")};
        // A transfer that read the current profile again after the registry step would pick up
        // this path, whose file isn't there, and the changed ignore list.
        t.context.profile.waveFiles[0] = t.path(QStringLiteral("waves/other.wav"));
    };
    LaunchRequest request;
    request.launch = false;
    QCOMPARE(TransferAndLaunch(t.context, request), LaunchOutcome::Transferred);
    QCOMPARE(nested, LaunchOutcome::Refused);
    // The reason differs from the one given while a launch waits for its window, so the user is
    // told what is going on.
    QCOMPARE(t.refused, QStringList{TransferRunningText()});
    QCOMPARE(ReadFileBytes(t.path(QStringLiteral("game/ignore.txt"))), QByteArray("Alpha\r\nBob\r\n"));
    QVERIFY(t.messages.shown.isEmpty()); // the other wave file was never looked at
    QCOMPARE(t.game->startedIn.size(), size_t(0));
    // Still 1: the refused request did not announce any work, so the two signals stay in pairs.
    QCOMPARE(working, 1);
    QCOMPARE(done, 1);
    QVERIFY(!told.first().isEmpty());
    // Once the transfer is done, the next request goes ahead.
    QCOMPARE(TransferAndLaunch(t.context, request), LaunchOutcome::Transferred);
    QCOMPARE(t.refused.size(), 1);
}

void TestLaunch::transferWaitsForAnotherIntoTheSamePlaces()
{
    LaunchContext t;
    auto registry = std::make_shared<MemoryRegistry>();
    registry->addKey("Software\\Virgin\\SubSpace\\Dialog");
    GameStateOf(t.context).registry = registry;
    WriteDuelProfile(t.path(QStringLiteral("profiles/duel.vpf")), NotSetText(), QStringLiteral("1"));
    LaunchRequest request;
    request.profilePath = t.path(QStringLiteral("profiles/duel.vpf"));
    request.launch = false;
    // The transfer waits this long for the other one to finish and then gives up; a short time
    // keeps the test quick.
    request.transferWaitMs = 200;
    {
        // Another program of the user's transfers into the same game folder (by
        // another spelling of its path).
        TransferLock other;
        // The trailing "/." names the same folder in other words, so the lock has to go by the
        // folder and not by the text of its path. A wait of 0 takes the lock now or not at all.
        // Without it there is nothing to wait for, and the test is skipped.
        if (other.take({(t.context.gameFolder + QStringLiteral("/.")).toStdString()}, 0) != TransferLock::Outcome::Held)
            QSKIP("no lock can be had here");
        // The lock is given up when the block ends, right after this, so the same request can
        // succeed further down.
        QCOMPARE(TransferAndLaunch(t.context, request), LaunchOutcome::NotTransferred);
    }
    QCOMPARE(t.messages.texts(), QStringList{TransferBusyText()});
    QCOMPARE(t.messages.shown.first().icon, MsgIcon::Critical);
    // Giving up comes before the first write: neither the registry nor the game folder has been
    // touched, so no half-done transfer is left.
    QVERIFY(!registry->get("Software\\Virgin\\SubSpace\\Dialog", "PlayerName").has_value());
    QVERIFY(!QFile::exists(t.path(QStringLiteral("game/ignore.txt"))));
    QCOMPARE(TransferAndLaunch(t.context, request), LaunchOutcome::Transferred);
    QVERIFY(registry->get("Software\\Virgin\\SubSpace\\Dialog", "PlayerName").has_value());
}

// The launch box is a widget, so this test needs the full QApplication and a platform plugin to
// draw with.
QTEST_MAIN(TestLaunch)
#include "tst_launch.moc"
