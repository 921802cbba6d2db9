#include "editor/ui/ReadZoneList.h"

#include "common/AppContext.h"
#include "game/GameState.h"
#include "common/MessageService.h"
#include "common/VersionedTitle.h"
#include "editor/ui/frmMain.h"
#include "game/ZoneList.h"

#include <QComboBox>

namespace vantrel {

bool ReadZoneList(frmMain& window)
{
    AppContext& context = window.context();
    for (;;) {
        if (std::optional<ZoneTable> zones = ReadZoneTable(context.gameFolder)) {
            if (zones->empty())
                zones->push_back(Zone{});
            GameStateOf(context).zones = std::move(*zones);
            break;
        }
        const MsgResult answer =
            ShowMessage(*context.messages,
                        QStringLiteral("Cannot find FAVORITE.LST, make sure the location of the subspace.exe is set "
                                       "correctly."),
                        MsgIcon::Question, MsgButtons::OkCancel, ProductTitle());
        if (answer != MsgResult::Ok)
            return false;
        if (window.locateGameFolder)
            window.locateGameFolder();
    }
    // The list is not emptied first: the zones follow whatever it already holds.
    QComboBox* list = window.controls().cmbZone;
    for (size_t row = 1; row < GameStateOf(context).zones.size(); ++row)
        list->addItem(GameStateOf(context).zones[row].name);
    return true;
}

} // namespace vantrel
