#include "game/GamePlatform.h"

#include "common/AppContext.h"
#include "game/GameState.h"

#include <QDir>

#ifdef Q_OS_WIN
#include "platform/windows/Win32GameProcess.h"
#include "platform/windows/Win32Registry.h"
#else
#include "platform/linux/LinuxGameProcess.h"
#include "platform/linux/WinePrefix.h"
#include "platform/linux/WineRegistry.h"
#endif

namespace vantrel {

std::string GameWinePrefix(const AppContext& context)
{
#ifdef Q_OS_WIN
    (void)context;
    return {};
#else
    if (!GameStateOf(context).winePrefix.isEmpty())
        return QDir::fromNativeSeparators(GameStateOf(context).winePrefix).toLocal8Bit().toStdString();
    const QString folder = IsNoValue(context.gameFolder) ? QString() : context.gameFolder;
    return platform::ResolveWinePrefix(folder.toLocal8Bit().toStdString());
#endif
}

void SetUpGamePlatform(AppContext& context)
{
#ifdef Q_OS_WIN
    GameStateOf(context).registry = std::make_shared<platform::Win32Registry>();
    GameStateOf(context).game = std::make_shared<platform::Win32GameProcess>();
#else
    // The prefix follows the game folder, which the options dialog may change.
    const auto prefix = [&context] { return GameWinePrefix(context); };
    GameStateOf(context).registry = std::make_shared<platform::WineRegistry>(prefix);
    GameStateOf(context).game = std::make_shared<platform::LinuxGameProcess>(prefix);
#endif
}

} // namespace vantrel
