// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/AppContext.h"
#include "game/ZoneList.h"

#include <QString>

#include <memory>

namespace vantrel {

namespace platform {
class RegistryStore;
class GameProcess;
class ProcessWaiter;
} // namespace platform
class GameLaunch;
class LaunchHost;

// What the game area keeps while the program runs.
struct GameState
{
    std::shared_ptr<platform::RegistryStore> registry;
    std::shared_ptr<platform::GameProcess> game;
    // The Wine prefix chosen for this run (vantrel-tool --wine-prefix); empty: the
    // usual one (WINEPREFIX, the folder above drive_c of the game folder, ~/.wine).
    QString winePrefix;
    // Where the game's settings are backed up before every transfer; empty: the
    // user's own backups folder (see GameBackupsFolder).
    QString backupsFolder;
    // The zones of the game folder's favorite.lst, as the editor's zone list shows them.
    ZoneTable zones{Zone{}};
    // Shows the launch box and ends a quick launch; its signals tell the windows.
    // Set once where the program is put together, before any window that follows
    // the launches is built (see LaunchHostOf).
    std::shared_ptr<LaunchHost> launchHost;
    // A launch is running its course: no second one starts meanwhile.
    bool launchWaiting = false;
    // That launch, so that the program's end can stop its wait.
    GameLaunch* waitingLaunch = nullptr;
    // A request is loading or transferring a profile (the windows go on while Wine
    // works): no second request starts meanwhile.
    bool transferRunning = false;
    // How the program passes the time while another program works for it.
    std::shared_ptr<platform::ProcessWaiter> waiter;
    // A quick launch of the command line did not get the game started: the run ends
    // with a non-zero exit status.
    bool quickLaunchFailed = false;
};

inline GameState& GameStateOf(AppContext& context) { return context.areaState<GameState>(); }
inline const GameState& GameStateOf(const AppContext& context) { return context.areaState<GameState>(); }

} // namespace vantrel
