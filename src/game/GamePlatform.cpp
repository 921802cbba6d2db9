// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/GamePlatform.h"

#include "common/AppContext.h"
#include "common/Catalogue.h"
#include "game/GameState.h"
#include "platform/GameProcess.h"
#include "platform/RegistryStore.h"
#include "platform/WinePrefix.h"

#include <QDir>

namespace vantrel {

std::string GameWinePrefix(const AppContext& context)
{
    const QString chosen = QDir::fromNativeSeparators(GameStateOf(context).winePrefix);
    const QString folder = IsNoValue(context.gameFolder) ? QString() : context.gameFolder;
    return platform::GameWinePrefix(chosen.toUtf8().toStdString(), folder.toUtf8().toStdString());
}

void SetUpGamePlatform(AppContext& context)
{
    // The prefix follows the game folder, which the options dialog may change.
    const auto prefix = [&context] { return GameWinePrefix(context); };
    GameStateOf(context).registry = platform::CreateRegistryStore(prefix);
    GameStateOf(context).game = platform::CreateGameProcess(prefix);
}

} // namespace vantrel
