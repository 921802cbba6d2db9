// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vantrel {

struct AppContext;

// The profile file a quick launch "/LR:" + profile loads: a bare name lies in the
// profiles folder.
QString QuickLaunchPath(const AppContext& context, const QString& profile);

// Loads the profile, transfers it into the game and starts the game; the process
// ends once the game's window has been seen. Returns when the profile could not be
// loaded or the game not started (after the message).
void QuickLaunch(AppContext& context, const QString& profile);

} // namespace vantrel
