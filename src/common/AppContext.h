#pragma once

#include "game/ZoneList.h"
#include "options/Favourites.h"
#include "profile/Catalogue.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

namespace vantrel {

class MessageService;
class PersistedSettings;
class DialogService;
class SoundService;
class UrlOpener;

namespace platform {
class RegistryStore;
class DataProtector;
class GameProcess;
}

// The one context of the process: the current profile, the folders and flags of
// the run, and the services that stand between the program and the desktop.
// It is passed to whoever needs it; nothing of it lives in a global.
struct AppContext
{
    // --- the run -------------------------------------------------------------
    CurrentProfile profile;
    // Folder of subspace.exe without a final separator; "<not set>" until chosen.
    QString gameFolder = NotSetText();
    // Default folder of profile files, without a final separator.
    QString profilesFolder;
    // Folder of the program's own data files (help, readme, revision, sounds).
    QString programFolder;
    QString helpFilePath;
    bool quiet = false;
    bool modified = false;

    // --- services --------------------------------------------------------------
    MessageService* messages = nullptr;
    PersistedSettings* settings = nullptr;
    DialogService* dialogs = nullptr;   // windows only; null in headless use
    SoundService* sound = nullptr;      // windows only
    UrlOpener* urls = nullptr;          // windows only

    // --- profile files ---------------------------------------------------------
    std::shared_ptr<platform::DataProtector> protector;

    // --- game integration ------------------------------------------------------
    std::shared_ptr<platform::RegistryStore> registry;
    std::shared_ptr<platform::GameProcess> game;
    ZoneTable zones{Zone{}};
    // The Wine prefix chosen for this run (vantrel-tool --wine-prefix); empty: the
    // usual one (WINEPREFIX, the folder above drive_c of the game folder, ~/.wine).
    QString winePrefix;
    // Set by the launch box's timer; both waits of a launch end on it.
    bool launchDone = false;
    // Ends the process once a quick launch has run its course (tests watch it instead).
    std::function<void()> endProcess;

    // --- editor window ---------------------------------------------------------
    // Hides the editor while the game starts (minimises it where no tray can bring it back).
    std::function<void()> hideEditorWindow;

    // --- options and favourites ------------------------------------------------
    // The five favourite profiles of the tray menu, read when the editor loads and
    // written back when it unloads; the options dialog edits them in between.
    FavouritesTable favourites = EmptyFavourites();

    // --- log utility ------------------------------------------------------------
    // The stored log, recent logs and last search of the log window; made on first use.
    std::shared_ptr<class LogEdit> logEdit;
};

} // namespace vantrel
