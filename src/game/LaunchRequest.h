// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TransferLock.h"

#include <QString>

namespace vantrel {

struct AppContext;

// How a request to transfer a profile and start the game ended.
enum class LaunchOutcome {
    Refused,        // another launch still waits for the game: nothing was loaded, transferred or started
    NotLoaded,      // the profile could not be loaded (its message was shown): nothing was transferred
    NotTransferred, // another transfer into the same places did not end in time: nothing was written
    NotBackedUp,    // the game's settings could not be backed up (the message said why): nothing was transferred
    Transferred,    // the profile went to the game, and no start was asked for
    NotStarted,     // transferred, but the game did not start or ended before its window appeared
    Launched,       // transferred and started: its window was seen or the launch box's time ran out
};

// What is asked for. A request without a profile file is the editor's Run button:
// the current profile as it stands, then the game, the program running on.
struct LaunchRequest
{
    // The profile file loaded into the current profile first; empty: none.
    QString profilePath{};
    // What the backup of the game's settings names as what replaced them; empty: the
    // profile file (the editor gives the name of the file it shows).
    QString profileName{};
    // The profile file is a backup of the game's settings being restored (see
    // LoadGameBackup).
    bool restoresBackup = false;
    // The editor leaves the screen once the profile is loaded, before the transfer
    // (a favourite of the tray menu).
    bool hideEditorFirst = false;
    // False: the transfer alone (vantrel-tool transfer).
    bool launch = true;
    // The process ends once the launch has run its course (a quick launch at start).
    bool endAfterwards = false;
    // How long the transfer waits for another one into the same game folder or prefix
    // (the program's own wait; tests shorten it).
    int transferWaitMs = platform::kTransferWaitMs;
};

// The one sequence of every way of asking for the game (the editor's Run button, a
// favourite, a quick launch at start or handed over by a second copy, vantrel-tool,
// a restore): refused while another launch waits, then the profile's load, the
// backup of the game's settings (BackUpGameSettings), the transfer
// (WriteGameSettings, one at a time into a game folder and a prefix) and the launch
// (LaunchGame). Every message has been shown when it returns; what is left to the
// caller is what the outcome means to it.
LaunchOutcome TransferAndLaunch(AppContext& context, const LaunchRequest& request);

// The message when another transfer held the game folder or the prefix too long.
QString TransferBusyText();

} // namespace vantrel
