// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Catalogue.h"

#include <QString>

#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace vantrel {

class MessageService;
class PersistedSettings;
class DialogService;
class SoundService;
class UrlOpener;

namespace platform {
class DataProtector;
}

// The one context of the process: the current profile, the file locations of the
// run, and the services that stand between the program and the desktop.
// It is passed to whoever needs it; nothing of it lives in a global.
struct AppContext
{
    // --- the current profile -----------------------------------------------------
    CurrentProfile profile;
    bool modified = false;

    // --- file locations ----------------------------------------------------------
    // Folder of subspace.exe without a final separator; "<not set>" until chosen.
    QString gameFolder = NotSetText();
    // Default folder of profile files, without a final separator.
    QString profilesFolder;
    // Folder of the program's own data files (help, readme, revision, sounds).
    QString programFolder;
    QString helpFilePath;

    // --- the run -------------------------------------------------------------------
    // Started with /Q: the editor waits hidden.
    bool quiet = false;

    // --- services ------------------------------------------------------------------
    MessageService* messages = nullptr;
    PersistedSettings* settings = nullptr;
    DialogService* dialogs = nullptr; // windows only; null in headless use
    SoundService* sound = nullptr;    // windows only
    UrlOpener* urls = nullptr;        // windows only
    std::shared_ptr<platform::DataProtector> protector;

    // The state of the run that belongs to one area (the game's registry, process and
    // zone table, the favourites, the stored log). Each area defines its own type and
    // reaches it through this, made on first use, so this layer knows none of them.
    template <class State>
    State& areaState()
    {
        std::shared_ptr<void>& slot = m_areaStates[std::type_index(typeid(State))];
        if (!slot)
            slot = std::make_shared<State>();
        return *static_cast<State*>(slot.get());
    }
    template <class State>
    const State& areaState() const
    {
        return const_cast<AppContext*>(this)->areaState<State>();
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> m_areaStates;
};

} // namespace vantrel
