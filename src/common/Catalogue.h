// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace vantrel {

// The five sections of a profile, named after the game's registry subkeys.
enum class Section { Dialog = 0, Messages, Options, Advanced, HiddenOptions };
inline constexpr int kSectionCount = 5;

// The value names of each section's rows, in the order of keys in profile files and
// of values written into the registry.
inline constexpr std::array<std::string_view, 7> kDialogValueNames{
    "PlayerName", "PlayerPassword", "ServerName", "ServerPort", "ServerArena", "ProxyIP", "PlayerShipType"};

// The Shift-F1..F8 and right Shift-F1..F8 macros, then the chat name.
inline constexpr std::array<std::string_view, 17> kMessagesValueNames{
    "ShiftF1",  "ShiftF2",  "ShiftF3",  "ShiftF4",  "ShiftF5",  "ShiftF6",  "ShiftF7",  "ShiftF8", "RShiftF1",
    "RShiftF2", "RShiftF3", "RShiftF4", "RShiftF5", "RShiftF6", "RShiftF7", "RShiftF8", "ChatName"};

inline constexpr std::array<std::string_view, 39> kOptionsValueNames{"PlayerReceiveWaveMessages",
                                                                     "ShowStars",
                                                                     "OpaqueMessages",
                                                                     "GammaCorrect",
                                                                     "BlockObscene",
                                                                     "ShadedBoxes",
                                                                     "Emulator",
                                                                     "StripMessages",
                                                                     "ResolutionX",
                                                                     "ResolutionY",
                                                                     "Joystick",
                                                                     "TickerOn",
                                                                     "MessageHistorySize",
                                                                     "TargetBounty",
                                                                     "SoundState",
                                                                     "RadarState",
                                                                     "FontState",
                                                                     "EnergyBarState",
                                                                     "StatusState",
                                                                     "WeaponsState",
                                                                     "ShowBackground",
                                                                     "ShowShipExplosions",
                                                                     "Alarm",
                                                                     "Clock",
                                                                     "MultiFireOn",
                                                                     "IgnoreMacros",
                                                                     "ShipRolls",
                                                                     "MessageEntryBox",
                                                                     "SkipMainMenu",
                                                                     "ShowLatency",
                                                                     "VisibleThrust",
                                                                     "BombTrails",
                                                                     "BulletTrails",
                                                                     "ShrapnelTrails",
                                                                     "Translucent",
                                                                     "3dSound",
                                                                     "MusicVolume",
                                                                     "MessageNameLen",
                                                                     "Distinguish"};

inline constexpr std::array<std::string_view, 56> kAdvancedValueNames{
    "SkipSplash",      "GammaPercent",        "TripleBuffer",         "AvoidPageFlipping", "SystemFont",
    "SystemTiles",     "SystemBullets",       "SystemShrapnel",       "SystemTrails",      "SystemBombs",
    "SystemIcons",     "SystemExhaust",       "SystemShips",          "SystemExplode0",    "SystemExplode1",
    "SystemExplode2",  "SystemRadarEdge",     "SystemMines",          "SystemGoal",        "SystemRocket",
    "SystemSparks",    "SystemTurret",        "SystemBurst",          "SystemRepel",       "SystemWarp",
    "SystemBombFlash", "SystemHealthBar",     "SystemPrizes",         "SystemFlags",       "SystemSoccerBall",
    "SystemWalls",     "SystemDamage",        "SystemShields",        "SystemSSShield",    "SystemSuper",
    "SystemDropFlag",  "SystemKing",          "SystemKingExpire",     "SystemWarpPoint",   "SystemEnergyFont",
    "SystemLEDFont",   "SystemStatusDisplay", "SystemSpectate",       "SystemBigTiles",    "SystemBackgrounds",
    "SystemJunk",      "SystemRolls",         "SystemAdvertisements", "SystemPopups",      "SystemStatus",
    "SystemWeapons",   "SystemRadar",         "SystemMessages",       "SystemMap",         "SystemBanners",
    "SystemStatBox"};

inline constexpr std::array<std::string_view, 3> kHiddenOptionsValueNames{"Force60", "ShowFrameRate",
                                                                          "FlickSystemMemory"};

constexpr std::span<const std::string_view> ValueNames(Section section)
{
    switch (section) {
    case Section::Dialog: return kDialogValueNames;
    case Section::Messages: return kMessagesValueNames;
    case Section::Options: return kOptionsValueNames;
    case Section::Advanced: return kAdvancedValueNames;
    case Section::HiddenOptions: return kHiddenOptionsValueNames;
    }
    return {};
}

// A row the program names in code: its section and its number (from 1).
struct CatalogueKey
{
    Section section;
    int number;
};

// The row of the section with this value name, found while compiling: a name that
// no row has does not compile, so a misspelt row cannot fail while the program runs.
consteval CatalogueKey NamedRow(Section section, std::string_view valueName)
{
    const std::span<const std::string_view> names = ValueNames(section);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == valueName)
            return {section, static_cast<int>(i) + 1};
    throw "no row of this section has this value name";
}

// The rows the program reads or writes one by one.
inline constexpr CatalogueKey kPlayerNameRow = NamedRow(Section::Dialog, "PlayerName");
inline constexpr CatalogueKey kPlayerPasswordRow = NamedRow(Section::Dialog, "PlayerPassword");
inline constexpr CatalogueKey kServerNameRow = NamedRow(Section::Dialog, "ServerName");
inline constexpr CatalogueKey kServerPortRow = NamedRow(Section::Dialog, "ServerPort");
inline constexpr CatalogueKey kServerArenaRow = NamedRow(Section::Dialog, "ServerArena");
inline constexpr CatalogueKey kProxyIpRow = NamedRow(Section::Dialog, "ProxyIP");
inline constexpr CatalogueKey kPlayerShipTypeRow = NamedRow(Section::Dialog, "PlayerShipType");
inline constexpr CatalogueKey kChatNameRow = NamedRow(Section::Messages, "ChatName");
inline constexpr CatalogueKey kResolutionXRow = NamedRow(Section::Options, "ResolutionX");
inline constexpr CatalogueKey kResolutionYRow = NamedRow(Section::Options, "ResolutionY");
inline constexpr CatalogueKey kMessageHistorySizeRow = NamedRow(Section::Options, "MessageHistorySize");
inline constexpr CatalogueKey kTargetBountyRow = NamedRow(Section::Options, "TargetBounty");
inline constexpr CatalogueKey kMusicVolumeRow = NamedRow(Section::Options, "MusicVolume");
inline constexpr CatalogueKey kMessageNameLenRow = NamedRow(Section::Options, "MessageNameLen");
inline constexpr CatalogueKey kWeaponsStateRow = NamedRow(Section::Options, "WeaponsState");
inline constexpr CatalogueKey kStatusStateRow = NamedRow(Section::Options, "StatusState");
inline constexpr CatalogueKey kEnergyBarStateRow = NamedRow(Section::Options, "EnergyBarState");
inline constexpr CatalogueKey kRadarStateRow = NamedRow(Section::Options, "RadarState");
inline constexpr CatalogueKey kFontStateRow = NamedRow(Section::Options, "FontState");
inline constexpr CatalogueKey kSoundStateRow = NamedRow(Section::Options, "SoundState");
inline constexpr CatalogueKey kSkipSplashRow = NamedRow(Section::Advanced, "SkipSplash");
inline constexpr CatalogueKey kGammaPercentRow = NamedRow(Section::Advanced, "GammaPercent");
inline constexpr CatalogueKey kForce60Row = NamedRow(Section::HiddenOptions, "Force60");
inline constexpr CatalogueKey kShowFrameRateRow = NamedRow(Section::HiddenOptions, "ShowFrameRate");
inline constexpr CatalogueKey kFlickSystemMemoryRow = NamedRow(Section::HiddenOptions, "FlickSystemMemory");

// One setting: its current value as text, its value name and its registry type
// ("1" a string, "4" a 32-bit number).
struct CatalogueRow
{
    QString value;
    QString valueName;
    QString type;
};

// The fixed list of every game setting a profile holds, with their current values.
// Rows are numbered from 1 in each section; their order is the order of keys in
// profile files and of values written into the registry.
class SettingsCatalogue
{
public:
    SettingsCatalogue();

    // Sets the value name and type of every row; leaves the values as they are.
    void InitCatalogue();

    static int RowCount(Section section);
    static QString SectionName(Section section);
    static std::array<Section, kSectionCount> Sections();

    CatalogueRow& row(Section section, int rowNumber);
    const CatalogueRow& row(Section section, int rowNumber) const;
    CatalogueRow& row(CatalogueKey key) { return row(key.section, key.number); }
    const CatalogueRow& row(CatalogueKey key) const { return row(key.section, key.number); }

    // Row number (from 1) of the row with this value name, compared exactly; 0 when none.
    // For names that come from outside (a code, a tag); rows named in code are CatalogueKeys.
    int findRow(Section section, const QString& valueName) const;

    QString& value(Section section, int rowNumber) { return row(section, rowNumber).value; }
    const QString& value(Section section, int rowNumber) const { return row(section, rowNumber).value; }
    QString& value(CatalogueKey key) { return value(key.section, key.number); }
    const QString& value(CatalogueKey key) const { return value(key.section, key.number); }

    // Every value back to empty text; names and types stay.
    void clearValues();

private:
    std::array<std::vector<CatalogueRow>, kSectionCount> m_sections;
};

// The one current profile of the process: the catalogue's values, the two wave
// messages and the ignore list.
struct CurrentProfile
{
    SettingsCatalogue catalogue;
    // Shift-F11 and Shift-F12 wave messages; a path beginning with "<" means none.
    std::array<QString, 2> waveFiles{QStringLiteral("<not set>"), QStringLiteral("<not set>")};
    // Slot 0 is never used; the names are in slots 1..n. An empty list holds only slot 0.
    std::vector<QString> ignoreList{QString()};

    int ignoreCount() const { return static_cast<int>(ignoreList.size()) - 1; }
    void clearIgnoreList() { ignoreList.assign(1, QString()); }
};

// The text that means "no file" for a wave message, an unset folder and so on.
inline QString NotSetText() { return QStringLiteral("<not set>"); }

// A text that begins with "<" stands for no value anywhere in the program.
inline bool IsNoValue(const QString& text) { return text.startsWith(u'<'); }

// A value as a window shows it: NotSetText in the windows' language, any other value
// as it is. What the window reads back and stores stays the value itself.
QString ShownValue(const QString& value);

} // namespace vantrel
