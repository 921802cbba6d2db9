// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/GameLaunch.h"

#include "common/AppContext.h"
#include "common/MessageService.h"
#include "game/GameState.h"
#include "platform/GameProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <cstdlib>

namespace vantrel {

namespace {

// Where there are no windows (vantrel-tool) the launch box is its timer alone.
class TimerOnlyBox : public LaunchBox
{
public:
    // A QTimer repeats until stopped, so the handler stops it after its first timeout. The
    // connection hangs on the timer itself and ends with the box.
    TimerOnlyBox(GameLaunch& launch, int intervalMs)
    {
        m_timer.setInterval(intervalMs);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [&launch, this] {
            launch.Finish();
            m_timer.stop();
        });
    }
    void load() override { m_timer.start(); }
    void show() override {}
    // The new interval counts from this call; whatever had run of the old one is dropped.
    void restartTimer(int intervalMs) override
    {
        m_timer.stop();
        m_timer.setInterval(intervalMs);
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// One pass of a wait: the program's pending events, sleeping until there are some
// (the pulse wakes it to look for the game's window again).
void ProcessEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents); }

// While a launch runs, the program's messages go through this: the launch box stays
// on top of every other window, so it leaves the screen while a message is up and
// comes back once the message has been answered.
class MessagesAboveTheBox : public MessageService
{
public:
    // Puts itself in the place of the context's message service until it is destroyed; without a
    // service it changes nothing. It holds a reference to the owning pointer, not to a box,
    // because the launch makes and drops its box while this object lives.
    MessagesAboveTheBox(AppContext& context, const std::unique_ptr<LaunchBox>& box)
        : m_context(context)
        , m_box(box)
        , m_inner(context.messages)
    {
        if (m_inner)
            m_context.messages = this;
    }
    ~MessagesAboveTheBox() override
    {
        if (m_inner)
            m_context.messages = m_inner;
    }
    MessagesAboveTheBox(const MessagesAboveTheBox&) = delete;
    MessagesAboveTheBox& operator=(const MessagesAboveTheBox&) = delete;

    MsgResult show(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title) override
    {
        LaunchBox* box = m_box.get();
        const bool wasShown = box && box->shown();
        if (wasShown)
            box->hide();
        // The launch may be given up while the message is up, which destroys the box. Only a box
        // that the launch still owns is shown again.
        const MsgResult answer = m_inner->show(text, icon, buttons, title);
        if (wasShown && m_box.get() == box)
            box->show();
        return answer;
    }

private:
    AppContext& m_context;
    const std::unique_ptr<LaunchBox>& m_box;
    MessageService* m_inner;
};

// Marks the launch as running for as long as it does, and tells the host when it
// has run its course.
class RunningLaunch
{
public:
    // Registering the launch lets LaunchRefusalNow turn other launches away and gives
    // EndLaunchWait the object to call.
    RunningLaunch(AppContext& context, GameLaunch& launch)
        : m_context(context)
    {
        GameStateOf(m_context).launchWaiting = true;
        GameStateOf(m_context).waitingLaunch = &launch;
    }
    ~RunningLaunch()
    {
        // Both marks are cleared before the host is told, so a host that asks then finds no launch
        // waiting.
        GameStateOf(m_context).launchWaiting = false;
        GameStateOf(m_context).waitingLaunch = nullptr;
        LaunchHostOf(m_context).launchFinished();
    }
    RunningLaunch(const RunningLaunch&) = delete;
    RunningLaunch& operator=(const RunningLaunch&) = delete;

private:
    AppContext& m_context;
};

} // namespace

QString LaunchWaitingText()
{
    return QCoreApplication::translate("GameLaunch",
                                       "SubSpace is still starting: wait for its window, then try again.");
}

QString LaunchRefusalText(LaunchRefusal refusal)
{
    switch (refusal) {
    case LaunchRefusal::LaunchWaiting: return LaunchWaitingText();
    case LaunchRefusal::DialogOpen:
        return QCoreApplication::translate("GameLaunch",
                                           "A window of Vantrel waits for an answer: close it, then try again.");
    case LaunchRefusal::TransferRunning: return TransferRunningText();
    case LaunchRefusal::None: break;
    }
    return {};
}

// The second line is added only for a Wine without 32-bit support; every other cause gives the
// plain sentence.
QString GameEndedEarlyText(platform::GameEndCause cause)
{
    QString text = QCoreApplication::translate("GameLaunch", "ERROR - SubSpace ended before its window appeared.");
    if (cause == platform::GameEndCause::No32BitWine)
        text += u'\n'
                + QCoreApplication::translate("GameLaunch",
                                              "This Wine cannot run 32-bit Windows programs such as SubSpace: "
                                              "install the 32-bit Wine (Debian's wine32 package).");
    return text;
}

// A host is made on first use if none was set, so callers always get one. That plain LaunchHost
// gives a box that is only a timer and ends the process with std::exit.
LaunchHost& LaunchHostOf(AppContext& context)
{
    std::shared_ptr<LaunchHost>& host = GameStateOf(context).launchHost;
    if (!host)
        host = std::make_shared<LaunchHost>();
    return *host;
}

bool LaunchWaiting(const AppContext& context) { return GameStateOf(context).launchWaiting; }

QString TransferRunningText()
{
    return QCoreApplication::translate("GameLaunch",
                                       "A profile is still being transferred: wait for it, then try again.");
}

// Does nothing when no launch waits. Otherwise the launch is only marked as done: its Run returns
// once control is back in its own loop.
void EndLaunchWait(AppContext& context)
{
    if (GameLaunch* launch = GameStateOf(context).waitingLaunch)
        launch->GiveUp();
}

// The first reason that applies is the one reported: a running transfer, then a waiting launch,
// then an open dialog.
LaunchRefusal LaunchRefusalNow(AppContext& context)
{
    if (GameStateOf(context).transferRunning)
        return LaunchRefusal::TransferRunning;
    if (LaunchWaiting(context))
        return LaunchRefusal::LaunchWaiting;
    if (LaunchHostOf(context).dialogOpen())
        return LaunchRefusal::DialogOpen;
    return LaunchRefusal::None;
}

// True means refused, and the host has already been given the reason; the caller only has to stop.
bool RefuseLaunchWhileBusy(AppContext& context)
{
    const LaunchRefusal refusal = LaunchRefusalNow(context);
    if (refusal == LaunchRefusal::None)
        return false;
    LaunchHostOf(context).launchRefused(LaunchRefusalText(refusal));
    return true;
}

std::unique_ptr<LaunchBox> LaunchHost::makeLaunchBox(GameLaunch& launch, int intervalMs)
{
    return std::make_unique<TimerOnlyBox>(launch, intervalMs);
}

void LaunchHost::endProcess(int exitCode) { std::exit(exitCode); }

GameLaunch::GameLaunch(AppContext& context, const LaunchTimings& timings)
    : m_context(context)
    , m_timings(timings)
{
}

// m_done ends the wait loops of Run, while m_givenUp keeps Run from ending the process afterwards.
void GameLaunch::GiveUp()
{
    m_givenUp = true;
    m_done = true;
    m_box.reset();
}

// The box is loaded but not shown. For the timer-only box, loading is what starts its time.
std::unique_ptr<LaunchBox> GameLaunch::MakeBox(int intervalMs)
{
    std::unique_ptr<LaunchBox> box = LaunchHostOf(m_context).makeLaunchBox(*this, intervalMs);
    box->load();
    return box;
}

// Starts the game, then waits in two stages: until its window appears, and a little longer after
// that. Events are handled meanwhile, so the box's timer or GiveUp can set m_done during either
// stage. False means that the folder is not set, the game did not start or it ended before its
// window came.
bool GameLaunch::Run(bool endAfterwards)
{
    m_done = false;
    m_givenUp = false;
    if (IsNoValue(m_context.gameFolder)) {
        ShowMessage(*m_context.messages,
                    QCoreApplication::translate("GameLaunch",
                                                "You must set the location of the SUBSPACE.EXE file in the Options."),
                    MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }

    // The order of these two matters: they are destroyed in reverse, so the original message
    // service is back before the host hears that the launch has finished.
    const RunningLaunch running(m_context, *this);
    const MessagesAboveTheBox messages(m_context, m_box);
    // With any value but "0" there is no box during the first wait, and only the window, the
    // game's end or the time limit ends it, unless the launch is given up.
    if (m_context.profile.catalogue.value(kSkipSplashRow) == QLatin1String("0")) {
        m_box = MakeBox(m_timings.boxMs);
        m_box->show();
    }

    platform::GameProcess* game = GameStateOf(m_context).game.get();
    const bool started = game && game->start(m_context.gameFolder.toUtf8().toStdString());
    if (!started) {
        m_box.reset();
        ShowMessage(
            *m_context.messages,
            QCoreApplication::translate("GameLaunch", "ERROR - Could not start Subspace, but Macros were transfered."));
        return false;
    }

    // During a quick launch the editor window was never loaded.
    if (!endAfterwards)
        LaunchHostOf(m_context).hideEditorWindow();

    // ProcessEvents sleeps until an event comes, and the game's window sends none to this program.
    // The pulse wakes it every 50 ms, so the checks below are made even when nothing else happens.
    QTimer pulse;
    pulse.start(50);
    const QDeadlineTimer limit(m_timings.firstWaitLimitMs);
    bool endedEarly = false;
    for (;;) {
        ProcessEvents();
        // Looked at before hasEnded, so a window that is there counts even if the game is reported
        // as ended in the same pass.
        if (game->windowExists() || m_done)
            break;
        // A game that has gone opens no window: nothing is left to wait for.
        if (game->hasEnded()) {
            endedEarly = true;
            break;
        }
        if (limit.hasExpired()) {
            m_done = true; // as if the launch box's timer had run out
            break;
        }
    }

    // The box goes first, so that the message has nothing to hide and bring back. The editor
    // window is restored only where it was hidden above, that is when the process is not to end.
    if (endedEarly) {
        m_box.reset();
        ShowMessage(*m_context.messages, GameEndedEarlyText(game->endCause()));
        if (endAfterwards)
            LaunchHostOf(m_context).endProcess(1);
        else
            LaunchHostOf(m_context).restoreEditorWindow();
        return false;
    }

    // Skipped when the box's timer, the time limit or GiveUp ended the first wait: then there is
    // no extra time.
    if (!m_done) {
        // The window came first: one more second, with the box or its timer alone.
        if (!m_box)
            m_box = MakeBox(m_timings.boxMs);
        // Replaces the box's first interval, so the remaining wait is afterWindowMs from now,
        // however much of boxMs had passed.
        m_box->restartTimer(m_timings.afterWindowMs);
    }
    while (!m_done)
        ProcessEvents();
    m_box.reset();

    // A launch that was given up leaves the process running, even if it was to end afterwards.
    if (endAfterwards && !m_givenUp)
        LaunchHostOf(m_context).endProcess(0);
    return true;
}

// The temporary GameLaunch lives until Run returns, so the pointer that RunningLaunch registers
// stays valid for the whole wait.
bool LaunchGame(AppContext& context, bool endAfterwards, const LaunchTimings& timings)
{
    return GameLaunch(context, timings).Run(endAfterwards);
}

} // namespace vantrel
