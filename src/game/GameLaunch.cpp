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

LaunchHost& HostOf(AppContext& context)
{
    static LaunchHost headless;
    const std::shared_ptr<LaunchHost>& host = GameStateOf(context).launchHost;
    return host ? *host : headless;
}

} // namespace

std::unique_ptr<LaunchBox> LaunchHost::makeLaunchBox(GameLaunch& launch, int intervalMs)
{
    return std::make_unique<TimerOnlyBox>(launch, intervalMs);
}

void LaunchHost::endProcess() { std::exit(0); }

GameLaunch::GameLaunch(AppContext& context, const LaunchTimings& timings)
    : m_context(context)
    , m_timings(timings)
{
}

std::unique_ptr<LaunchBox> GameLaunch::MakeBox(int intervalMs)
{
    std::unique_ptr<LaunchBox> box = HostOf(m_context).makeLaunchBox(*this, intervalMs);
    box->load();
    return box;
}

bool GameLaunch::Run(bool endAfterwards)
{
    m_done = false;
    if (IsNoValue(m_context.gameFolder)) {
        ShowMessage(*m_context.messages,
                    QStringLiteral("You must set the location of the SUBSPACE.EXE file in the Options."),
                    MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }

    std::unique_ptr<LaunchBox> box;
    if (m_context.profile.catalogue.value(kSkipSplashRow) == QLatin1String("0")) {
        box = MakeBox(m_timings.boxMs);
        box->show();
    }

    platform::GameProcess* game = GameStateOf(m_context).game.get();
    const bool started = game && game->start(m_context.gameFolder.toLocal8Bit().toStdString());
    if (!started) {
        ShowMessage(*m_context.messages,
                    QStringLiteral("ERROR - Could not start Subspace, but Macros were transfered."));
        box.reset();
        return false;
    }

    // During a quick launch the editor window was never loaded.
    if (!endAfterwards)
        HostOf(m_context).hideEditorWindow();

    QTimer pulse;
    pulse.start(50);
    const QDeadlineTimer limit(m_timings.firstWaitLimitMs);
    for (;;) {
        ProcessEvents();
        if (game->windowExists() || m_done)
            break;
        if (limit.hasExpired()) {
            m_done = true; // as if the launch box's timer had run out
            break;
        }
    }

    if (!m_done) {
        // The window came first: one more second, with the box or its timer alone.
        if (!box)
            box = MakeBox(m_timings.boxMs);
        box->restartTimer(m_timings.afterWindowMs);
    }
    while (!m_done)
        ProcessEvents();
    box.reset();

    if (endAfterwards)
        HostOf(m_context).endProcess();
    return true;
}

bool LaunchGame(AppContext& context, bool endAfterwards, const LaunchTimings& timings)
{
    return GameLaunch(context, timings).Run(endAfterwards);
}

} // namespace vantrel
