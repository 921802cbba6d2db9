// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logutil/LogFollower.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

namespace vantrel {

class LogEdit;
class frmLogEdit;

// "Follow Log" of the log window: while it is on, the lines the game appends to the
// open log show as it writes them, through the filter last applied, and the players
// they bring join the include list. Everything the window does to follow a log is
// here: the menu item with its check mark, the timer, the status bar's third panel
// ("Following", or why following ended), what a look at the file finds, and the
// read anew of a log that was replaced.
//
// The check mark shows the real state: the item can be switched on only while a log
// is read, and whatever ends following (the log replaced by something that is no
// file, a failed read, the editor's Log Utility command) clears the mark and says
// why in the status bar.
class LogFollowing : public QObject
{
    Q_OBJECT
public:
    // Connects the window's "Follow Log" item.
    LogFollowing(frmLogEdit& window, LogEdit& module);

    // A read of `path` into the stored log ended as `end` says: followed from there,
    // now or once the user asks for it.
    void Start(const QString& path, LogReadEnd end);
    // Before another read: nothing is followed until it has ended.
    void Stop();
    // The read after Stop failed: there is no log to follow.
    void ReadFailed();
    // The editor's Log Utility command emptied the stored log.
    void LogEmptied();
    // The window unloads.
    void WindowUnloading();

    void FollowLog(bool on);
    // One look at the followed log (the timer's).
    void FollowTick();

private:
    static QString FollowingText();
    // Following ends for the reason given; the log stays followable when `logKept`.
    void End(const QString& why, bool logKept);
    void ShowAppendedLines(qsizetype firstNew, qsizetype playersBefore);
    // The log was truncated or replaced: read again, keeping the user's exclusions
    // by name and the view at the end when it was there.
    void ReadAnew();
    bool ListAtEnd() const;
    void KeepToTheEnd();

    frmLogEdit& m_window;
    LogEdit& m_module;
    QString m_logPath; // of the last log read
    // The names (case-folded) the user had excluded when the log was read anew: a
    // player of such a name whom the game writes into the new log later (a log
    // rotated to an empty file first) stays excluded too.
    QSet<QString> m_keptExclusions;
    LogFollower m_follower;
    QTimer m_followTimer;
};

} // namespace vantrel
