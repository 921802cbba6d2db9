// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/ReadZoneList.h"

#include "common/AppContext.h"
#include "common/MessageService.h"
#include "common/VersionedTitle.h"
#include "editor/ui/frmMain.h"
#include "game/GameState.h"
#include "game/ZoneList.h"

#include <QComboBox>
#include <QCoreApplication>

namespace vantrel {

// Puts a freshly read zone table into the shared game state, then has ShowZoneList build the combo
// box entries from it. Cancelling returns before this function touches either.
bool ReadZoneList(frmMain& window)
{
    AppContext& context = window.context();
    for (;;) {
        if (std::optional<ZoneTable> zones = ReadZoneTable(context.gameFolder)) {
            // Row 0 has to exist even when nothing was read, since real zones start at row 1.
            if (zones->empty())
                zones->push_back(Zone{});
            GameStateOf(context).zones = std::move(*zones);
            break;
        }
        const MsgResult answer =
            ShowMessage(*context.messages,
                        QCoreApplication::translate(
                            "ReadZoneList",
                            "Cannot find FAVORITE.LST, make sure the location of the subspace.exe is set correctly."),
                        MsgIcon::Question, MsgButtons::OkCancel, ProductTitle());
        if (answer != MsgResult::Ok)
            return false;
        // The next pass reads gameFolder again, so a handler must have changed it before this emit
        // returns, or the same folder is tried once more.
        emit window.gameFolderWanted();
    }
    ShowZoneList(window);
    return true;
}

void ShowZoneList(frmMain& window)
{
    // The list is not emptied first: the zones follow whatever it already holds.
    const ZoneTable& zones = GameStateOf(window.context()).zones;
    QComboBox* list = window.controls().cmbZone;
    // A table of three rows adds two entries, for rows 1 and 2; row 0 alone adds none.
    for (size_t row = 1; row < zones.size(); ++row)
        list->addItem(ShownZone(zones[row]).name);
}

} // namespace vantrel
