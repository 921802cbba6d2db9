// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/LaunchRequest.h"

#include "common/AppContext.h"
#include "game/GameBackups.h"
#include "game/GameLaunch.h"
#include "game/GameSettings.h"
#include "profile/ProfileFiles.h"

namespace vantrel {

LaunchOutcome TransferAndLaunch(AppContext& context, const LaunchRequest& request)
{
    // One launch at a time, whoever asks: the one waiting keeps the game's settings
    // as they went to it.
    if (RefuseLaunchWhileOneWaits(context))
        return LaunchOutcome::Refused;
    if (!request.profilePath.isEmpty()
        && !(request.restoresBackup ? LoadGameBackup(context, request.profilePath)
                                    : LoadProfile(context, request.profilePath)))
        return LaunchOutcome::NotLoaded;
    // What the game has now is kept before anything of it is replaced.
    if (!BackUpGameSettings(context, request.profileName.isEmpty() ? request.profilePath : request.profileName))
        return LaunchOutcome::NotBackedUp;
    if (request.hideEditorFirst)
        LaunchHostOf(context).hideEditorWindow();
    WriteGameSettings(context);
    if (!request.launch)
        return LaunchOutcome::Transferred;
    return LaunchGame(context, request.endAfterwards) ? LaunchOutcome::Launched : LaunchOutcome::NotStarted;
}

} // namespace vantrel
