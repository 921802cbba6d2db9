// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/EditorTables.h"

namespace vantrel {

// The index in this table is the box's number, so the order must stay: kSoftwareEmulationBox (17)
// and kDistinguishShiftBox (26) pick their entries by it. The tags here are bare value names
// without a code position, and they often differ from the caption, as "Wave Messages" does from
// "PlayerReceiveWaveMessages". A new entry needs kSettingsBoxCount raised with it: too many
// entries do not compile, while too few leave null pointers at the end.
const std::array<SettingBox, kSettingsBoxCount> kSettingsBoxes{{
    {"Show Clock", "Clock"},
    {"Show Backgrounds", "ShowBackground"},
    {"Show Stars", "ShowStars"},
    {"Gamma Correction", "GammaCorrect"},
    {"Shaded Boxes", "ShadedBoxes"},
    {"Opaque Messages", "OpaqueMessages"},
    {"Wave Messages", "PlayerReceiveWaveMessages"},
    {"Block Obscenity", "BlockObscene"},
    {"Message Ticker Help", "TickerOn"},
    {"Message Alarm", "Alarm"},
    {"De-dupe Messages", "StripMessages"},
    {"Ignore Public Macros", "IgnoreMacros"},
    {"3d Sound Effects", "3dSound"},
    {"Message Entry Box", "MessageEntryBox"},
    {"Detailed Explosions", "ShowShipExplosions"},
    {"Rolling Ship", "ShipRolls"},
    {"Joystick", "Joystick"},
    {"Software Emulation", "Emulator"},
    {"Translucent Effects", "Translucent"},
    {"Show Ping Times", "ShowLatency"},
    {"Skip Main Menu", "SkipMainMenu"},
    {"Visible Thrust", "VisibleThrust"},
    {"Multi-fire Start On", "MultiFireOn"},
    {"Bomb Trails", "BombTrails"},
    {"Bullet Trails", "BulletTrails"},
    {"Shrapnel Trails", "ShrapnelTrails"},
    {"Distinguish L/RSHIFT", "Distinguish"},
}};

// The first kFramedAdvancedBoxCount (52) entries belong in the frame, so the last three, from
// "Skip Splash Screen" on, must stay at the end. The code positions do not follow the table's
// order (A3, A2, A1, B3), so a box's place in the code comes from its tag and not from its index.
// Apart from "xx", no position occurs twice; a new entry needs one that is still free.
const std::array<SettingBox, kAdvancedBoxCount> kAdvancedBoxes{{
    {"Fonts", "A3:SystemFont"},
    {"Tiles", "A2:SystemTiles"},
    {"Bullets", "A1:SystemBullets"},
    {"Bombs", "B3:SystemBombs"},
    {"Trails", "B4:SystemTrails"},
    {"Shrapnel", "B5:SystemShrapnel"},
    {"Weapon Icons", "B2:SystemIcons"},
    {"Ship Exhaust", "B1:SystemExhaust"},
    {"Ships", "C5:SystemShips"},
    {"Bullet Explosions", "C4:SystemExplode0"},
    {"Ship Explosions", "C3:SystemExplode1"},
    {"Bomb Explosions", "C2:SystemExplode2"},
    {"EMP Explosion", "K2:SystemBurst"},
    {"Radar Trimming", "C1:SystemRadarEdge"},
    {"Mines", "D5:SystemMines"},
    {"PowerBall Goals", "D4:SystemGoal"},
    {"Rocket Exhaust", "D3:SystemRocket"},
    {"EMP Sparks", "D2:SystemSparks"},
    {"Turrets", "D1:SystemTurret"},
    {"Repel", "E5:SystemRepel"},
    {"Warp", "E4:SystemWarp"},
    {"Bomb Flash", "E3:SystemBombFlash"},
    {"Energy Bar", "E2:SystemHealthBar"},
    {"Prizes", "E1:SystemPrizes"},
    {"Flags", "F5:SystemFlags"},
    {"PowerBall", "F4:SystemSoccerBall"},
    {"Walls", "F3:SystemWalls"},
    {"Damage", "F2:SystemDamage"},
    {"Shield Expire", "F1:SystemShields"},
    {"Super Expire", "G4:SystemSuper"},
    {"Drop Flag Expire", "G3:SystemDropFlag"},
    {"Crown Expire", "G1:SystemKingExpire"},
    {"Crown", "G2:SystemKing"},
    {"#1 Insignia", "G5:SystemSSShield"},
    {"Portal", "H5:SystemWarpPoint"},
    {"Level Objects", "I5:SystemBigTiles"},
    {"Backgrounds", "I4:SystemBackgrounds"},
    {"Ship Junk", "I3:SystemJunk"},
    {"Ship Rolls", "I2:SystemRolls"},
    {"Advertisements", "I1:SystemAdvertisements"},
    {"Popup Messages", "J5:SystemPopups"},
    {"Status Guage", "J4:SystemStatus"},
    {"Weapons (text)", "J3:SystemWeapons"},
    {"Radar", "J2:SystemRadar"},
    {"Messages", "J1:SystemMessages"},
    {"Full Map", "K5:SystemMap"},
    {"Banners", "K4:SystemBanners"},
    {"Stat Box", "K3:SystemStatBox"},
    {"Energy Font", "H4:SystemEnergyFont"},
    {"LED Font", "H3:SystemLEDFont"},
    {"Status Backdrop", "H2:SystemStatusDisplay"},
    {"Ticked Name", "H1:SystemSpectate"},
    {"Skip Splash Screen", "xx:SkipSplash"},
    {"Avoid Page Flipping", "K1:AvoidPageFlipping"},
    {"Triple/System Buffer", "A4:TripleBuffer"},
}};

// Relies on a prefix of exactly three characters: "A3:SystemFont" gives "SystemFont" and
// "xx:SkipSplash" gives "SkipSplash". The tags of kSettingsBoxes have no such prefix and would
// lose the start of their name ("Clock" would give "ck").
QString AdvancedTagValueName(const QString& tag) { return tag.mid(3); }

QStringList ShipTypeEntries()
{
    // Positions count from 0 along each row of the source, so "Warbird" is 0, "Leviathan" 3 and
    // "Spectator Mode", the one entry that is no ship, 8.
    return {QStringLiteral("Warbird"),   QStringLiteral("Javelin"), QStringLiteral("Spider"),
            QStringLiteral("Leviathan"), QStringLiteral("Terrier"), QStringLiteral("Weasel"),
            QStringLiteral("Lancaster"), QStringLiteral("Shark"),   QStringLiteral("Spectator Mode")};
}

QStringList ResolutionEntries()
{
    // The "width x height" form is what SplitResolutionEntry cuts at the "x". The order matters to
    // FindResolutionEntry, which takes the first entry containing its text: "1024" finds "1024 x
    // 768" at position 2 before "1280 x 1024" at 4. Its answer for no match, 0, is "640 x 480" in
    // this list.
    return {QStringLiteral("640 x 480"),  QStringLiteral("800 x 600"),   QStringLiteral("1024 x 768"),
            QStringLiteral("1152 x 864"), QStringLiteral("1280 x 1024"), QStringLiteral("1600 x 1200"),
            QStringLiteral("1800 x 1440")};
}

QStringList MacroVariables()
{
    // "%red" is also the beginning of "%redbounty", "%redflags" and "%redname", so a plain text
    // search for it finds those as well.
    return {QStringLiteral("%area"),      QStringLiteral("%coord"),    QStringLiteral("%selfname"),
            QStringLiteral("%tickname"),  QStringLiteral("%squad"),    QStringLiteral("%freq"),
            QStringLiteral("%bounty"),    QStringLiteral("%flags"),    QStringLiteral("%energy"),
            QStringLiteral("%shield"),    QStringLiteral("%super"),    QStringLiteral("%red"),
            QStringLiteral("%redbounty"), QStringLiteral("%redflags"), QStringLiteral("%redname"),
            QStringLiteral("%killer"),    QStringLiteral("%killed")};
}

} // namespace vantrel
