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
#include <QSignalBlocker>

namespace vantrel {

namespace {

// How often a followed log is looked at: appended lines show within a second.
constexpr int kFollowIntervalMs = 300;

} // namespace

QString LogFollowing::FollowingText() { return tr("Following"); }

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
    QAction* item = m_window.controls().mnuOptions_Follow;
    item->setEnabled(true);
    // Following goes on with this log, or a reason it ended for the last one is old news.
    m_window.setPanelText(3, item->isChecked() ? FollowingText() : QString());
}

void LogFollowing::Stop()
{
    m_follower.stop();
    m_keptExclusions.clear();
}

void LogFollowing::ReadFailed() { End(tr("Follow Log ended: the log could not be read"), false); }

void LogFollowing::LogEmptied() { End(tr("Follow Log ended: Log Utility emptied the log"), false); }

void LogFollowing::WindowUnloading() { m_followTimer.stop(); }

void LogFollowing::End(const QString& why, bool logKept)
{
    QAction* item = m_window.controls().mnuOptions_Follow;
    if (!logKept) {
        m_follower.stop();
        item->setEnabled(false);
    }
    if (!item->isChecked())
        return;
    {
        const QSignalBlocker quiet(item);
        item->setChecked(false);
    }
    m_followTimer.stop();
    m_window.setPanelText(3, why);
}

void LogFollowing::FollowLog(bool on)
{
    QAction* item = m_window.controls().mnuOptions_Follow;
    // Only a log that was read can be followed.
    if (on && (!m_follower.following() || m_follower.log() != m_module.log))
        on = false;
    if (item->isChecked() != on) {
        const QSignalBlocker quiet(item);
        item->setChecked(on);
    }
    m_window.setPanelText(3, on ? FollowingText() : QString());
    if (!on) {
        m_followTimer.stop();
        return;
    }
    m_followTimer.start(kFollowIntervalMs);
    FollowTick(); // what the game wrote since the log was opened shows at once
}

void LogFollowing::FollowTick()
{
    // Not while a read or a filter runs (their progress lets timers through).
    if (m_window.busy() || !m_followTimer.isActive())
        return;
    if (!m_follower.following() || m_follower.log() != m_module.log) {
        LogEmptied();
        return;
    }
    const qsizetype playersBefore = m_follower.players().count();
    switch (m_follower.poll()) {
    case LogFollower::Outcome::Unchanged: return;
    case LogFollower::Outcome::ReadAnew: ReadAnew(); return;
    case LogFollower::Outcome::Ended:
        // A pipe or a device would block the window; a folder holds no lines. The
        // log stays open, so following can be switched on again once it is a file.
        End(tr("Follow Log ended: the log is no longer a regular file"), true);
        return;
    case LogFollower::Outcome::Appended: break;
    }
    ShowAppendedLines(m_follower.firstNewLine(), playersBefore);
}

void LogFollowing::KeepToTheEnd()
{
    // Once more when the scroll bars have shown (an empty list lets them go, and
    // they come back only after the rows): each takes a row from the page.
    LogListView* list = m_window.lstLog();
    list->scrollToBottom();
    QTimer::singleShot(0, list, [list] { list->scrollToBottom(); });
}

bool LogFollowing::ListAtEnd() const
{
    const QScrollBar* bar = m_window.lstLog()->verticalScrollBar();
    return bar->value() == bar->maximum();
}

void LogFollowing::ShowAppendedLines(qsizetype firstNew, qsizetype playersBefore)
{
    LogFilterLists& filter = m_window.filter();
    filter.AddNewPlayers(m_follower.players(), playersBefore, m_keptExclusions);
    const StoredLog& log = *m_module.log;
    LogLinesModel& model = *m_window.logLines();
    // The list keeps to the end while the user reads the newest lines.
    const bool atEnd = ListAtEnd();
    // A line the read found unfinished is shown again as the game finished it.
    model.removeLinesFrom(static_cast<quint32>(firstNew));
    model.appendLines(ShownNewLines(log, firstNew, filter.appliedMask(), filter.appliedExcluded()),
                      filter.lineTagWidth(log.size()));
    if (atEnd)
        KeepToTheEnd();
    m_window.setPanelText(2, LogLinesText(model.rowCount()));
}

void LogFollowing::ReadAnew()
{
    LogFilterLists& filter = m_window.filter();
    // Those the user excludes now, and those kept from an earlier read anew whose
    // players have not come back since.
    const QSet<QString> excluded = filter.ExcludedNames() | (m_keptExclusions - filter.IncludedNames());
    const bool atEnd = ListAtEnd();
    // A copy: the read starts by stopping the follower.
    if (!m_window.files().ReadLog(QString(m_logPath)))
        return;
    m_keptExclusions = excluded;
    filter.ExcludePlayersNamed(excluded);
    filter.ApplyFilter();
    if (atEnd)
        KeepToTheEnd();
    m_window.setPanelText(1, tr("The log was replaced and has been read anew"));
}

} // namespace vantrel
