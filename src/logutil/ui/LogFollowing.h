// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logutil/LogFollower.h"

#include <QObject>
#include <QString>
#include <QTimer>

namespace vantrel {

class LogEdit;
class frmLogEdit;

// "Follow Log" of the log window: while it is on, the lines the game appends to the
// open log show as it writes them, through the filter last applied, and the players
// they bring join the include list. Everything the window does to follow a log is
// here: the menu item's check mark, the timer, what a look at the file finds, and
// the read anew of a log that was replaced.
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
    // The window unloads.
    void WindowUnloading();

    void FollowLog(bool on);
    // One look at the followed log (the timer's).
    void FollowTick();

private:
    void ShowAppendedLines(qsizetype firstNew, qsizetype playersBefore);

    frmLogEdit& m_window;
    LogEdit& m_module;
    QString m_logPath; // of the last log read
    LogFollower m_follower;
    QTimer m_followTimer;
};

} // namespace vantrel
