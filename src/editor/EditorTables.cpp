// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/EditorTables.h"

#include <QCoreApplication>

namespace vantrel {

// Holds the editor's fixed tables: which caption belongs to which setting, and what its lists
// offer. Captions stay in English here, marked for the translation tools under the context
// "EditorTables"; SettingBoxCaption and ShipTypeEntries translate them at the moment of the call,
// so the translations must be installed before that. Tags, resolutions and macro variables are
// never translated. Positions carry meaning: kSoftwareEmulationBox (17) and kDistinguishShiftBox
// (26) find "Emulator" and "Distinguish" by index, so a row inserted above them shifts both.
const std::array<SettingBox, kSettingsBoxCount> kSettingsBoxes{{
    {QT_TRANSLATE_NOOP("EditorTables", "Show Clock"), "Clock"},
    {QT_TRANSLATE_NOOP("EditorTables", "Show Backgrounds"), "ShowBackground"},
    {QT_TRANSLATE_NOOP("EditorTables", "Show Stars"), "ShowStars"},
    {QT_TRANSLATE_NOOP("EditorTables", "Gamma Correction"), "GammaCorrect"},
    {QT_TRANSLATE_NOOP("EditorTables", "Shaded Boxes"), "ShadedBoxes"},
    {QT_TRANSLATE_NOOP("EditorTables", "Opaque Messages"), "OpaqueMessages"},
    {QT_TRANSLATE_NOOP("EditorTables", "Wave Messages"), "PlayerReceiveWaveMessages"},
    {QT_TRANSLATE_NOOP("EditorTables", "Block Obscenity"), "BlockObscene"},
    {QT_TRANSLATE_NOOP("EditorTables", "Message Ticker Help"), "TickerOn"},
    {QT_TRANSLATE_NOOP("EditorTables", "Message Alarm"), "Alarm"},
    {QT_TRANSLATE_NOOP("EditorTables", "De-dupe Messages"), "StripMessages"},
    {QT_TRANSLATE_NOOP("EditorTables", "Ignore Public Macros"), "IgnoreMacros"},
    {QT_TRANSLATE_NOOP("EditorTables", "3d Sound Effects"), "3dSound"},
    {QT_TRANSLATE_NOOP("EditorTables", "Message Entry Box"), "MessageEntryBox"},
    {QT_TRANSLATE_NOOP("EditorTables", "Detailed Explosions"), "ShowShipExplosions"},
    {QT_TRANSLATE_NOOP("EditorTables", "Rolling Ship"), "ShipRolls"},
    {QT_TRANSLATE_NOOP("EditorTables", "Joystick"), "Joystick"},
    {QT_TRANSLATE_NOOP("EditorTables", "Software Emulation"), "Emulator"},
    {QT_TRANSLATE_NOOP("EditorTables", "Translucent Effects"), "Translucent"},
    {QT_TRANSLATE_NOOP("EditorTables", "Show Ping Times"), "ShowLatency"},
    {QT_TRANSLATE_NOOP("EditorTables", "Skip Main Menu"), "SkipMainMenu"},
    {QT_TRANSLATE_NOOP("EditorTables", "Visible Thrust"), "VisibleThrust"},
    {QT_TRANSLATE_NOOP("EditorTables", "Multi-fire Start On"), "MultiFireOn"},
    {QT_TRANSLATE_NOOP("EditorTables", "Bomb Trails"), "BombTrails"},
    {QT_TRANSLATE_NOOP("EditorTables", "Bullet Trails"), "BulletTrails"},
    {QT_TRANSLATE_NOOP("EditorTables", "Shrapnel Trails"), "ShrapnelTrails"},
    {QT_TRANSLATE_NOOP("EditorTables", "Distinguish L/RSHIFT"), "Distinguish"},
}};

// The first 52 rows (0 to 51) are the framed boxes, and the last three, from "SkipSplash" on,
// stand below the frame, so a new framed box must go before those three and raise both counts. Row
// order is not code order: "K2" is row 12, between "C2" and "C1". The code position must therefore
// be read from the Tag, not worked out from the index. Positions run from A1 to A4 and from 1 to 5
// for each letter B to K, 54 in all, and no two rows share one. A row too many does not compile,
// but one too few leaves null pointers at the end.
const std::array<SettingBox, kAdvancedBoxCount> kAdvancedBoxes{{
    {QT_TRANSLATE_NOOP("EditorTables", "Fonts"), "A3:SystemFont"},
    {QT_TRANSLATE_NOOP("EditorTables", "Tiles"), "A2:SystemTiles"},
    {QT_TRANSLATE_NOOP("EditorTables", "Bullets"), "A1:SystemBullets"},
    {QT_TRANSLATE_NOOP("EditorTables", "Bombs"), "B3:SystemBombs"},
    {QT_TRANSLATE_NOOP("EditorTables", "Trails"), "B4:SystemTrails"},
    {QT_TRANSLATE_NOOP("EditorTables", "Shrapnel"), "B5:SystemShrapnel"},
    {QT_TRANSLATE_NOOP("EditorTables", "Weapon Icons"), "B2:SystemIcons"},
    {QT_TRANSLATE_NOOP("EditorTables", "Ship Exhaust"), "B1:SystemExhaust"},
    {QT_TRANSLATE_NOOP("EditorTables", "Ships"), "C5:SystemShips"},
    {QT_TRANSLATE_NOOP("EditorTables", "Bullet Explosions"), "C4:SystemExplode0"},
    {QT_TRANSLATE_NOOP("EditorTables", "Ship Explosions"), "C3:SystemExplode1"},
    {QT_TRANSLATE_NOOP("EditorTables", "Bomb Explosions"), "C2:SystemExplode2"},
    {QT_TRANSLATE_NOOP("EditorTables", "EMP Explosion"), "K2:SystemBurst"},
    {QT_TRANSLATE_NOOP("EditorTables", "Radar Trimming"), "C1:SystemRadarEdge"},
    {QT_TRANSLATE_NOOP("EditorTables", "Mines"), "D5:SystemMines"},
    {QT_TRANSLATE_NOOP("EditorTables", "PowerBall Goals"), "D4:SystemGoal"},
    {QT_TRANSLATE_NOOP("EditorTables", "Rocket Exhaust"), "D3:SystemRocket"},
    {QT_TRANSLATE_NOOP("EditorTables", "EMP Sparks"), "D2:SystemSparks"},
    {QT_TRANSLATE_NOOP("EditorTables", "Turrets"), "D1:SystemTurret"},
    {QT_TRANSLATE_NOOP("EditorTables", "Repel"), "E5:SystemRepel"},
    {QT_TRANSLATE_NOOP("EditorTables", "Warp"), "E4:SystemWarp"},
    {QT_TRANSLATE_NOOP("EditorTables", "Bomb Flash"), "E3:SystemBombFlash"},
    {QT_TRANSLATE_NOOP("EditorTables", "Energy Bar"), "E2:SystemHealthBar"},
    {QT_TRANSLATE_NOOP("EditorTables", "Prizes"), "E1:SystemPrizes"},
    {QT_TRANSLATE_NOOP("EditorTables", "Flags"), "F5:SystemFlags"},
    {QT_TRANSLATE_NOOP("EditorTables", "PowerBall"), "F4:SystemSoccerBall"},
    {QT_TRANSLATE_NOOP("EditorTables", "Walls"), "F3:SystemWalls"},
    {QT_TRANSLATE_NOOP("EditorTables", "Damage"), "F2:SystemDamage"},
    {QT_TRANSLATE_NOOP("EditorTables", "Shield Expire"), "F1:SystemShields"},
    {QT_TRANSLATE_NOOP("EditorTables", "Super Expire"), "G4:SystemSuper"},
    {QT_TRANSLATE_NOOP("EditorTables", "Drop Flag Expire"), "G3:SystemDropFlag"},
    {QT_TRANSLATE_NOOP("EditorTables", "Crown Expire"), "G1:SystemKingExpire"},
    {QT_TRANSLATE_NOOP("EditorTables", "Crown"), "G2:SystemKing"},
    {QT_TRANSLATE_NOOP("EditorTables", "#1 Insignia"), "G5:SystemSSShield"},
    {QT_TRANSLATE_NOOP("EditorTables", "Portal"), "H5:SystemWarpPoint"},
    {QT_TRANSLATE_NOOP("EditorTables", "Level Objects"), "I5:SystemBigTiles"},
    {QT_TRANSLATE_NOOP("EditorTables", "Backgrounds"), "I4:SystemBackgrounds"},
    {QT_TRANSLATE_NOOP("EditorTables", "Ship Junk"), "I3:SystemJunk"},
    {QT_TRANSLATE_NOOP("EditorTables", "Ship Rolls"), "I2:SystemRolls"},
    {QT_TRANSLATE_NOOP("EditorTables", "Advertisements"), "I1:SystemAdvertisements"},
    {QT_TRANSLATE_NOOP("EditorTables", "Popup Messages"), "J5:SystemPopups"},
    {QT_TRANSLATE_NOOP("EditorTables", "Status Guage"), "J4:SystemStatus"},
    {QT_TRANSLATE_NOOP("EditorTables", "Weapons (text)"), "J3:SystemWeapons"},
    {QT_TRANSLATE_NOOP("EditorTables", "Radar"), "J2:SystemRadar"},
    {QT_TRANSLATE_NOOP("EditorTables", "Messages"), "J1:SystemMessages"},
    {QT_TRANSLATE_NOOP("EditorTables", "Full Map"), "K5:SystemMap"},
    {QT_TRANSLATE_NOOP("EditorTables", "Banners"), "K4:SystemBanners"},
    {QT_TRANSLATE_NOOP("EditorTables", "Stat Box"), "K3:SystemStatBox"},
    {QT_TRANSLATE_NOOP("EditorTables", "Energy Font"), "H4:SystemEnergyFont"},
    {QT_TRANSLATE_NOOP("EditorTables", "LED Font"), "H3:SystemLEDFont"},
    {QT_TRANSLATE_NOOP("EditorTables", "Status Backdrop"), "H2:SystemStatusDisplay"},
    {QT_TRANSLATE_NOOP("EditorTables", "Ticked Name"), "H1:SystemSpectate"},
    {QT_TRANSLATE_NOOP("EditorTables", "Skip Splash Screen"), "xx:SkipSplash"},
    {QT_TRANSLATE_NOOP("EditorTables", "Avoid Page Flipping"), "K1:AvoidPageFlipping"},
    {QT_TRANSLATE_NOOP("EditorTables", "Triple/System Buffer"), "A4:TripleBuffer"},
}};

// The English caption is itself the lookup key. A caption reworded in a table no longer matches
// the existing translations and shows in English until they are updated, and the context here must
// stay the one the tables are marked with.
QString SettingBoxCaption(const SettingBox& box) { return QCoreApplication::translate("EditorTables", box.caption); }

// Two characters of code position and the colon are cut by count, not by searching for ":":
// "A3:SystemFont" gives "SystemFont" and "xx:SkipSplash" gives "SkipSplash". The "xx" keeps that
// prefix at the same length. Tags of kSettingsBoxes have no prefix and must not come here, for
// "Clock" would give "ck". A text of three characters or fewer gives an empty one.
QString AdvancedTagValueName(const QString& tag) { return tag.mid(3); }

// Positions run from 0 for Warbird to 8 for Spectator Mode. Reordering the array or inserting a
// ship before the end would make stored positions mean another ship.
QStringList ShipTypeEntries()
{
    // The ships' names are the game's own; the list's position is what a profile keeps.
    static constexpr const char* ships[] = {
        QT_TRANSLATE_NOOP("EditorTables", "Warbird"),       QT_TRANSLATE_NOOP("EditorTables", "Javelin"),
        QT_TRANSLATE_NOOP("EditorTables", "Spider"),        QT_TRANSLATE_NOOP("EditorTables", "Leviathan"),
        QT_TRANSLATE_NOOP("EditorTables", "Terrier"),       QT_TRANSLATE_NOOP("EditorTables", "Weasel"),
        QT_TRANSLATE_NOOP("EditorTables", "Lancaster"),     QT_TRANSLATE_NOOP("EditorTables", "Shark"),
        QT_TRANSLATE_NOOP("EditorTables", "Spectator Mode")};
    QStringList entries;
    // The array holds only the marked English names; translating them here, on each call, rather
    // than in the static array lets the list follow the translations installed by then.
    for (const char* ship : ships)
        entries << QCoreApplication::translate("EditorTables", ship);
    return entries;
}

QStringList ResolutionEntries()
{
    // These texts are data as well as display: SplitResolutionEntry cuts an entry at its first
    // "x", and FindResolutionEntry searches for a stored text inside the entries. No entry is part
    // of another, so a complete one finds only itself, while a fragment such as "600" fits both
    // "800 x 600" and "1600 x 1200" and takes the earlier. The first entry is also the answer when
    // nothing matches, so what stands first is the fallback.
    return {QStringLiteral("640 x 480"),  QStringLiteral("800 x 600"),   QStringLiteral("1024 x 768"),
            QStringLiteral("1152 x 864"), QStringLiteral("1280 x 1024"), QStringLiteral("1600 x 1200"),
            QStringLiteral("1800 x 1440")};
}

QStringList MacroVariables()
{
    // The names are literal macro text, so they stay the same in every language. "%red" is also
    // the beginning of "%redbounty", "%redflags" and "%redname"; code that looks for a variable by
    // its beginning has to try the longer names first.
    return {QStringLiteral("%area"),      QStringLiteral("%coord"),    QStringLiteral("%selfname"),
            QStringLiteral("%tickname"),  QStringLiteral("%squad"),    QStringLiteral("%freq"),
            QStringLiteral("%bounty"),    QStringLiteral("%flags"),    QStringLiteral("%energy"),
            QStringLiteral("%shield"),    QStringLiteral("%super"),    QStringLiteral("%red"),
            QStringLiteral("%redbounty"), QStringLiteral("%redflags"), QStringLiteral("%redname"),
            QStringLiteral("%killer"),    QStringLiteral("%killed")};
}

} // namespace vantrel
