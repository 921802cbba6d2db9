// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/ui/LogFollowing.h"

#include "logutil/LogEdit.h"
#include "logutil/LogFilter.h"
#include "logutil/ui/LogFileCommands.h"
#include "logutil/ui/LogFilterLists.h"
#include "logutil/ui/LogLinesModel.h"
#include "logutil/ui/frmLogEdit.h"

#include <QAction>
#include <QScrollBar>

namespace vantrel {

namespace {

// How often a followed log is looked at: appended lines show within a second.
constexpr int kFollowIntervalMs = 300;

} // namespace

LogFollowing::LogFollowing(frmLogEdit& window, LogEdit& module)
    : m_window(window)
    , m_module(module)
{
    setObjectName(QStringLiteral("LogFollowing"));
    connect(window.controls().mnuOptions_Follow, &QAction::toggled, this, [this](bool on) { FollowLog(on); });
    connect(&m_followTimer, &QTimer::timeout, this, [this] { FollowTick(); });
}

void LogFollowing::Start(const QString& path, LogReadEnd end)
{
    m_logPath = path;
    m_follower.start(path, m_module.log, std::move(end));
}

void LogFollowing::Stop() { m_follower.stop(); }

void LogFollowing::WindowUnloading() { m_followTimer.stop(); }

void LogFollowing::FollowLog(bool on)
{
    QAction* item = m_window.controls().mnuOptions_Follow;
    if (item->isChecked() != on)
        item->setChecked(on);
    if (!on) {
        m_followTimer.stop();
        return;
    }
    m_followTimer.start(kFollowIntervalMs);
    FollowTick(); // what the game wrote since the log was opened shows at once
}

void LogFollowing::FollowTick()
{
    // Not while a read or a filter runs (their progress lets timers through), and
    // not on a log the editor's Log Utility command has emptied since.
    if (m_window.busy() || !m_follower.following())
        return;
    if (m_follower.log() != m_module.log) {
        m_follower.stop();
        return;
    }
    const qsizetype firstNew = m_module.log->size();
    const qsizetype playersBefore = m_follower.players().count();
    switch (m_follower.poll()) {
    case LogFollower::Outcome::Unchanged: return;
    case LogFollower::Outcome::ReadAnew: {
        // Read anew, as the Open command would.
        m_window.files().OpenLogFile(QString(m_logPath));
        return;
    }
    case LogFollower::Outcome::Appended: break;
    }
    ShowAppendedLines(firstNew, playersBefore);
}

void LogFollowing::ShowAppendedLines(qsizetype firstNew, qsizetype playersBefore)
{
    LogFilterLists& filter = m_window.filter();
    filter.AddNewPlayers(m_follower.players(), playersBefore);
    const StoredLog& log = *m_module.log;
    LogListView& list = *m_window.lstLog();
    LogLinesModel& model = *m_window.logLines();
    // The list keeps to the end while the user reads the newest lines.
    QScrollBar* bar = list.verticalScrollBar();
    const bool atEnd = bar->value() == bar->maximum();
    model.appendLines(ShownNewLines(log, firstNew, filter.appliedMask(), filter.appliedExcluded()),
                      filter.lineTagWidth(log.size()));
    if (atEnd)
        list.scrollToBottom();
    m_window.setPanelText(2, LogLinesText(model.rowCount()));
}

} // namespace vantrel
