// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/GamePlatform.h"

#include "common/AppContext.h"
#include "common/Catalogue.h"
#include "common/Installation.h"
#include "game/EventsWhileWaiting.h"
#include "game/GameState.h"
#include "platform/GameProcess.h"
#include "platform/RegistryStore.h"
#include "platform/WinePrefix.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace vantrel {

std::string GameWinePrefix(const AppContext& context)
{
    const QString chosen = QDir::fromNativeSeparators(GameStateOf(context).winePrefix);
    const QString folder = IsNoValue(context.gameFolder) ? QString() : context.gameFolder;
    return platform::GameWinePrefix(chosen.toUtf8().toStdString(), folder.toUtf8().toStdString());
}

platform::RegistryOptions GameRegistryOptions(std::shared_ptr<platform::ProcessWaiter> waiter)
{
    platform::RegistryOptions options;
    // The Wine helper sits with the program's own modules, or beside the program in
    // a build folder.
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (!programFolder.isEmpty()) {
        for (const QString& folder :
             {QDir::cleanPath(programFolder + u'/' + QString::fromLatin1(kLibraryFolderFromProgram)), programFolder})
            options.helperFolders.push_back(QFile::encodeName(folder).toStdString());
    }
    options.waiter = std::move(waiter);
    return options;
}

void SetUpGamePlatform(AppContext& context)
{
    // The prefix follows the game folder, which the options dialog may change.
    const auto prefix = [&context] { return GameWinePrefix(context); };
    // While Wine works the program's windows go on.
    GameStateOf(context).waiter = std::make_shared<EventsWhileWaiting>();
    GameStateOf(context).registry =
        platform::CreateRegistryStore(prefix, GameRegistryOptions(GameStateOf(context).waiter));
    GameStateOf(context).game = platform::CreateGameProcess(prefix);
}

} // namespace vantrel
