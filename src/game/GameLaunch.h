// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/GameProcess.h"

#include <QObject>
#include <QString>

#include <memory>

namespace vantrel {

struct AppContext;
class GameLaunch;

// How long the launch waits. The defaults are the program's; tests shorten them.
struct LaunchTimings
{
    int boxMs = 6000;             // the launch box's first timer
    int afterWindowMs = 1000;     // once the game's window was seen
    int firstWaitLimitMs = 60000; // a game that never opens its window ends the wait
};

// What a launch waits on: the launch box's timer. The box calls Finish on its
// launch when the timer runs out.
class LaunchBox
{
public:
    virtual ~LaunchBox() = default;
    // Starts the timer.
    virtual void load() = 0;
    virtual void show() = 0;
    // Takes the box off the screen; its timer runs on.
    virtual void hide() {}
    // True while the box is on the screen.
    virtual bool shown() const { return false; }
    // Stops the timer and starts it again with this interval.
    virtual void restartTimer(int intervalMs) = 0;
};

// The launch's collaborators outside the game area. The base is headless: the box
// is its timer alone and the process ends by exit. What the launch tells the
// windows it raises as signals, which the editor window and the tray icon follow;
// a host of its own may take those calls instead.
class LaunchHost : public QObject
{
    Q_OBJECT
public:
    virtual std::unique_ptr<LaunchBox> makeLaunchBox(GameLaunch& launch, int intervalMs);
    // Ends the process once a quick launch has run its course: 0 when the game's
    // window was seen or the launch box's time ran out, 1 when the game ended before
    // its window appeared.
    virtual void endProcess(int exitCode);

    // The game has started: the editor window gets out of its way.
    virtual void hideEditorWindow() { emit editorToHide(); }
    // Brings back the editor that hideEditorWindow hid: the game ended before its
    // window appeared, and nothing of it is left to wait for.
    virtual void restoreEditorWindow() { emit editorToRestore(); }
    // A launch was asked for while another one waits for the game or while a dialog
    // waits for an answer: it is not started, and the windows tell the user (the
    // status bar, the tray icon's tip and a notification, or a message where there
    // is no tray).
    virtual void launchRefused(const QString& text) { emit refused(text); }
    // True while a dialog of the windows waits for an answer: a launch would hide
    // the editor and leave the dialog stranded. The headless host has none.
    virtual bool dialogOpen() const { return false; }
    // The launch has run its course (whatever the outcome).
    virtual void launchFinished() { emit finished(); }
    // A request loads and transfers a profile, which through Wine takes a moment:
    // the windows say so at once (a busy cursor and the text) and keep going.
    virtual void transferStarted(const QString& text) { emit working(text); }
    virtual void transferFinished() { emit workDone(); }

signals:
    void editorToHide();
    void editorToRestore();
    void refused(const QString& text);
    void finished();
    void working(const QString& text);
    void workDone();
};

// One start of the game: starts it from the game folder and waits, processing the
// program's events, until its window exists (showing the launch box when SkipSplash
// is "0"). The launch ends when its box says so.
class GameLaunch
{
public:
    explicit GameLaunch(AppContext& context, const LaunchTimings& timings = LaunchTimings());

    // With endAfterwards the process ends once the launch has run its course; without
    // it the editor window is hidden. False when the game folder is not set, the game
    // could not be started or it ended before its window appeared (a message was
    // shown). While the launch box is on the screen, every message of the program
    // takes it off first, so the message is never hidden behind it.
    bool Run(bool endAfterwards);
    // The launch box's timer ran out: both waits end.
    void Finish() { m_done = true; }
    bool done() const { return m_done; }
    // The program is ending: the waits end at once and the box leaves the screen;
    // nothing more is told or brought back, and the process is not ended by it.
    void GiveUp();

private:
    std::unique_ptr<LaunchBox> MakeBox(int intervalMs);

    AppContext& m_context;
    LaunchTimings m_timings;
    std::unique_ptr<LaunchBox> m_box;
    bool m_done = false;
    bool m_givenUp = false;
};

// The launch step alone, with the context's host. Every request of the program goes
// through TransferAndLaunch (game/LaunchRequest.h), which refuses while a launch waits.
bool LaunchGame(AppContext& context, bool endAfterwards, const LaunchTimings& timings = LaunchTimings());

// The context's launch host: the one set where the program is put together, or a
// headless one made on first use where none was set.
LaunchHost& LaunchHostOf(AppContext& context);

// True while a launch runs its course (from its start until its waits have ended).
bool LaunchWaiting(const AppContext& context);

// The program is ending: a launch that waits for the game stops waiting now (see
// GameLaunch::GiveUp). Nothing when none waits.
void EndLaunchWait(AppContext& context);

// Why a launch asked for now would not go ahead.
enum class LaunchRefusal {
    None,            // it would
    LaunchWaiting,   // another launch still waits for the game
    DialogOpen,      // a dialog of the program waits for an answer
    TransferRunning, // another request still loads or transfers its profile
};
// Every reason there is, for those who read one back from a number.
inline constexpr LaunchRefusal kLaunchRefusals[] = {LaunchRefusal::LaunchWaiting, LaunchRefusal::DialogOpen,
                                                    LaunchRefusal::TransferRunning};
LaunchRefusal LaunchRefusalNow(AppContext& context);

// The one rule for every way of asking for a launch (see TransferAndLaunch): while
// another launch waits, a dialog waits for an answer, or another request transfers
// its profile, nothing is transferred or started, and the host tells the user. True
// when refused.
bool RefuseLaunchWhileBusy(AppContext& context);

// What the user is told when a launch is refused.
QString LaunchRefusalText(LaunchRefusal refusal);
QString LaunchWaitingText();
QString TransferRunningText();

// The message when the game's process ended before its window appeared, with a line
// on the cause where it is known.
QString GameEndedEarlyText(platform::GameEndCause cause = platform::GameEndCause::Unknown);

} // namespace vantrel
