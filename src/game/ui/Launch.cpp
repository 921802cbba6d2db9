#include "game/ui/Launch.h"

#include "common/AppContext.h"
#include "common/MessageService.h"
#include "game/ui/frmRunBox.h"
#include "platform/GameProcess.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <cstdlib>
#include <memory>

namespace vantrel {

namespace {

// The launch box, or where there are no windows (vantrel-tool) its timer alone.
class LaunchBox
{
public:
    LaunchBox(AppContext& context, int intervalMs)
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            m_window = std::make_unique<frmRunBox>(context);
            m_window->Timer1->setInterval(intervalMs);
        } else {
            m_timer = std::make_unique<QTimer>();
            m_timer->setInterval(intervalMs);
            QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [&context, this] {
                context.launchDone = true;
                m_timer->stop();
            });
        }
    }
    void load()
    {
        if (m_window)
            m_window->Load();
        else
            m_timer->start();
    }
    void show()
    {
        if (m_window)
            m_window->show();
    }
    void restartTimer(int intervalMs)
    {
        if (m_window) {
            m_window->RestartTimer(intervalMs);
        } else {
            m_timer->stop();
            m_timer->setInterval(intervalMs);
            m_timer->start();
        }
    }

private:
    std::unique_ptr<frmRunBox> m_window;
    std::unique_ptr<QTimer> m_timer;
};

// One pass of a wait: the program's pending events, sleeping until there are some
// (the pulse wakes it to look for the game's window again).
void ProcessEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents); }

} // namespace

bool LaunchGame(AppContext& context, bool endAfterwards, const LaunchTimings& timings)
{
    context.launchDone = false;
    if (IsNoValue(context.gameFolder)) {
        ShowMessage(*context.messages,
                    QStringLiteral("You must set the location of the SUBSPACE.EXE file in the Options."),
                    MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }

    std::unique_ptr<LaunchBox> box;
    if (context.profile.catalogue.value(Section::Advanced, 1) == QLatin1String("0")) {
        box = std::make_unique<LaunchBox>(context, timings.boxMs);
        box->load();
        box->show();
    }

    const bool started =
        context.game && context.game->start(context.gameFolder.toLocal8Bit().toStdString());
    if (!started) {
        ShowMessage(*context.messages, QStringLiteral("ERROR - Could not start Subspace, but Macros were transfered."));
        box.reset();
        return false;
    }

    // During a quick launch the editor window was never loaded.
    if (!endAfterwards && context.hideEditorWindow)
        context.hideEditorWindow();

    QTimer pulse;
    pulse.start(50);
    const QDeadlineTimer limit(timings.firstWaitLimitMs);
    for (;;) {
        ProcessEvents();
        if (context.game->windowExists() || context.launchDone)
            break;
        if (limit.hasExpired()) {
            context.launchDone = true; // as if the launch box's timer had run out
            break;
        }
    }

    if (!context.launchDone) {
        // The window came first: one more second, with the box or its timer alone.
        if (!box) {
            box = std::make_unique<LaunchBox>(context, timings.boxMs);
            box->load();
        }
        box->restartTimer(timings.afterWindowMs);
    }
    while (!context.launchDone)
        ProcessEvents();
    box.reset();

    if (endAfterwards) {
        if (context.endProcess)
            context.endProcess();
        else
            std::exit(0);
    }
    return true;
}

} // namespace vantrel
