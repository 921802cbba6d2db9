// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/LaunchRequest.h"

#include <QString>

namespace vantrel {

struct AppContext;

// The profile file a quick launch "/LR:" + profile loads: a bare name lies in the
// profiles folder.
QString QuickLaunchPath(const AppContext& context, const QString& profile);

// Loads the profile, transfers it into the game and starts the game; the process
// ends once the game's window has been seen. Returns when the profile could not be
// loaded or the game not started (after the message); a game that did not start
// marks the run as failed (GameState::quickLaunchFailed).
LaunchOutcome QuickLaunch(AppContext& context, const QString& profile);

// A quick launch a second copy handed to this running copy: the profile is looked
// for as one typed on this copy's command line, and launched as a favourite is (the
// editor's fields stay as they are, the program keeps running). Nothing happens while
// another launch waits.
void QuickLaunchInRunningCopy(AppContext& context, const QString& profile);

} // namespace vantrel
