// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestContext.h"

#include <QByteArray>
#include <QString>

namespace vantrel::testing {

// The user.reg of a fresh Wine prefix.
inline QByteArray FreshUserReg() { return ReadFileBytes(QStringLiteral(VANTREL_TEST_DATA_DIR "/wine-user.reg")); }

// The same once the game has run: its five keys, the Dialog key with two values.
inline QByteArray UserRegWithGameKeys()
{
    QByteArray bytes = FreshUserReg();
    for (const char* key : {"Dialog", "Messages", "Options", "Advanced", "HiddenOptions"}) {
        bytes += "\n[Software\\\\Virgin\\\\SubSpace\\\\" + QByteArray(key) + "] 1797592431\n#time=1dd8ee08d7df01a\n";
        if (QByteArray(key) == "Dialog")
            bytes += "\"PlayerName\"=\"Old\"\n\"PlayerShipType\"=dword:00000001\n";
    }
    return bytes;
}

} // namespace vantrel::testing

#include "common/AppContext.h"
#include "profile/ProfileFiles.h"

namespace vantrel::testing {

// Writes a profile "duel" as Save As would: Duelist in ship 3 on port 5000, the
// ignore list Alpha and Bob, the given first wave file and SkipSplash.
inline void WriteDuelProfile(const QString& path, const QString& wave, const QString& skipSplash)
{
    AppContext context;
    context.profile.catalogue.InitCatalogue();
    SettingsCatalogue& c = context.profile.catalogue;
    c.value(Section::Dialog, c.findRow(Section::Dialog, QStringLiteral("PlayerName"))) = QStringLiteral("Duelist");
    c.value(Section::Dialog, c.findRow(Section::Dialog, QStringLiteral("PlayerShipType"))) = QStringLiteral("3");
    c.value(Section::Dialog, c.findRow(Section::Dialog, QStringLiteral("ServerPort"))) = QStringLiteral("5000");
    c.value(Section::Advanced, 1) = skipSplash;
    context.profile.waveFiles = {wave, NotSetText()};
    context.profile.ignoreList = {QString(), QStringLiteral("Alpha"), QStringLiteral("Bob")};
    SaveProfile(context, path);
}

} // namespace vantrel::testing

#include "MemoryRegistry.h"
#include "game/GameSettings.h"
#include "game/GameState.h"

#include <memory>

namespace vantrel::testing {

// A context whose registry holds the game's five keys, empty.
struct GameContext : TestContext
{
    GameContext()
    {
        registry = std::make_shared<platform::MemoryRegistry>();
        for (const Section s : SettingsCatalogue::Sections())
            registry->addKey(GameKeyPath(s).toStdString());
        GameStateOf(context).registry = registry;
    }
    QString& value(Section s, const char* name)
    {
        return context.profile.catalogue.value(s, context.profile.catalogue.findRow(s, QString::fromLatin1(name)));
    }
    std::shared_ptr<platform::MemoryRegistry> registry;
};

} // namespace vantrel::testing
