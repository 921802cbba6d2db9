// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/LaunchRequest.h"

#include "common/AppContext.h"
#include "common/MessageService.h"
#include "game/GameBackups.h"
#include "game/GameLaunch.h"
#include "game/GamePlatform.h"
#include "game/GameSettings.h"
#include "game/GameState.h"
#include "platform/TransferLock.h"
#include "profile/ProfileFiles.h"

#include <QCoreApplication>

namespace vantrel {

namespace {

// Marks the request as transferring for as long as it does. Its waits for Wine let
// the windows go on, so a second request could start meanwhile: it is refused.
class RunningTransfer
{
public:
    explicit RunningTransfer(AppContext& context)
        : m_context(context)
    {
        GameStateOf(m_context).transferRunning = true;
        LaunchHostOf(m_context).transferStarted(
            QCoreApplication::translate("LaunchRequest", "Transferring the profile to SubSpace..."));
    }
    ~RunningTransfer()
    {
        GameStateOf(m_context).transferRunning = false;
        LaunchHostOf(m_context).transferFinished();
    }
    RunningTransfer(const RunningTransfer&) = delete;
    RunningTransfer& operator=(const RunningTransfer&) = delete;

private:
    AppContext& m_context;
};

// One transfer at a time into the game folder and into the prefix, whichever program
// of the user's asks: the other one's values and files never mix with these.
bool TakeTransferLock(AppContext& context, platform::TransferLock& lock, int waitMs)
{
    std::vector<std::string> places{GameWinePrefix(context)};
    if (!IsNoValue(context.gameFolder))
        places.push_back(context.gameFolder.toUtf8().toStdString());
    if (lock.take(places, waitMs, GameStateOf(context).waiter.get()) != platform::TransferLock::Outcome::Busy)
        return true; // held, or no lock can be had here: the transfer goes on
    ShowMessage(*context.messages, TransferBusyText());
    return false;
}

} // namespace

QString TransferBusyText()
{
    return QCoreApplication::translate("LaunchRequest",
                                       "ERROR - Another transfer into this game folder or Wine prefix is still "
                                       "running, so the profile was not transferred. Try again once it has ended.");
}

LaunchOutcome TransferAndLaunch(AppContext& context, const LaunchRequest& request)
{
    // One launch at a time, whoever asks: the one waiting keeps the game's settings
    // as they went to it. Nor while a dialog waits for an answer, which the launch
    // would leave stranded behind the hidden editor.
    if (RefuseLaunchWhileBusy(context))
        return LaunchOutcome::Refused;
    {
        const RunningTransfer running(context);
        if (!request.profilePath.isEmpty()
            && !(request.restoresBackup ? LoadGameBackup(context, request.profilePath)
                                        : LoadProfile(context, request.profilePath)))
            return LaunchOutcome::NotLoaded;
        // Without a game folder the launch can only say so, and its message is the only
        // one: nothing goes to the game first (under Wine its prefix would be a guess).
        if (!(request.launch && IsNoValue(context.gameFolder))) {
            // What goes to the game is the profile as it is now: while Wine works (the
            // backup's reading too), the windows go on and may load another one.
            const CurrentProfile profile = context.profile;
            const QString gameFolder = context.gameFolder;
            platform::TransferLock lock;
            if (!TakeTransferLock(context, lock, request.transferWaitMs))
                return LaunchOutcome::NotTransferred;
            // What the game has now is kept before anything of it is replaced.
            const QString replacedBy = request.profileName.isEmpty() ? request.profilePath : request.profileName;
            const bool written = WriteGameSettings(context, profile, gameFolder, [&] {
                if (!BackUpGameSettings(context, replacedBy))
                    return false;
                if (request.hideEditorFirst)
                    LaunchHostOf(context).hideEditorWindow();
                return true;
            });
            if (!written)
                return LaunchOutcome::NotBackedUp;
        }
    }
    if (!request.launch)
        return LaunchOutcome::Transferred;
    return LaunchGame(context, request.endAfterwards) ? LaunchOutcome::Launched : LaunchOutcome::NotStarted;
}

} // namespace vantrel
