// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/LaunchRequest.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace vantrel {

struct AppContext;

// How many backups are kept; a new one beyond them removes the oldest.
inline constexpr int kKeptBackups = 30;

// The game's settings as they were before a transfer replaced them: a profile file
// in the backups folder named by its time and by what replaced them
// ("2027-01-04 10-31-07 before duel.vpf"; a second one of the same second has its
// number after the time: "2027-01-04 10-31-07-2 before duel.vpf"), with copies of the
// game's record0.wav and record1.wav beside it
// ("2027-01-04 10-31-07 before duel.record0.wav"), which its wave file keys name.
struct GameBackup
{
    QString path; // the profile file
    QDateTime time;
    QString replacedBy; // the name of the profile that replaced them
    QString pilotName;  // its PlayerName
};

// The folder of the backups: the one chosen for the run, else "Vantrel/backups" in
// the user's data folder ($XDG_DATA_HOME, ~/.local/share), "Vantrel\Backups" in the
// local application data on Windows.
QString GameBackupsFolder(const AppContext& context);

// Every backup of the folder, the newest first.
std::vector<GameBackup> ListGameBackups(const AppContext& context);

// Saves the game's current settings as a backup before a transfer writes anything,
// unless they are the same as in the newest backup, and removes the backups beyond
// the newest kKeptBackups. replacedBy names what is about to replace them (a profile
// file's path or the editor's file name). False, after an error message saying why,
// when the game's settings could not be read or the backup could not be written: the
// transfer must not go on.
bool BackUpGameSettings(AppContext& context, const QString& replacedBy);

// Loads a backup into the current profile to be restored. A password the backup
// could not keep (it could not be stored protected, or cannot be opened here) is
// taken from the game as it is, so a restore never empties it. False after an error
// message.
bool LoadGameBackup(AppContext& context, const QString& path);

// Transfers the backup into the game, itself backed up first so that a restore can
// be undone.
LaunchOutcome RestoreGameBackup(AppContext& context, const GameBackup& backup);

} // namespace vantrel
