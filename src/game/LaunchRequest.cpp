// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/LaunchRequest.h"

#include "common/AppContext.h"
#include "game/GameLaunch.h"
#include "game/GameSettings.h"
#include "profile/ProfileFiles.h"

namespace vantrel {

LaunchOutcome TransferAndLaunch(AppContext& context, const LaunchRequest& request)
{
    // One launch at a time, whoever asks: the one waiting keeps the game's settings
    // as they went to it. Nor while a dialog waits for an answer, which the launch
    // would leave stranded behind the hidden editor.
    if (RefuseLaunchWhileBusy(context))
        return LaunchOutcome::Refused;
    if (!request.profilePath.isEmpty() && !LoadProfile(context, request.profilePath))
        return LaunchOutcome::NotLoaded;
    // Without a game folder the launch can only say so, and its message is the only
    // one: nothing goes to the game first (under Wine its prefix would be a guess).
    if (request.launch && IsNoValue(context.gameFolder))
        return LaunchGame(context, request.endAfterwards) ? LaunchOutcome::Launched : LaunchOutcome::NotStarted;
    if (request.hideEditorFirst)
        LaunchHostOf(context).hideEditorWindow();
    WriteGameSettings(context);
    if (!request.launch)
        return LaunchOutcome::Transferred;
    return LaunchGame(context, request.endAfterwards) ? LaunchOutcome::Launched : LaunchOutcome::NotStarted;
}

} // namespace vantrel
