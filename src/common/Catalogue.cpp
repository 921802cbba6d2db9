#include "common/Catalogue.h"

#include <stdexcept>

namespace vantrel {

namespace {

constexpr std::array<int, kSectionCount> kRowCounts{7, 17, 39, 56, 3};

const char* const kDialogNames[] = {"PlayerName", "PlayerPassword", "ServerName", "ServerPort",
                                    "ServerArena", "ProxyIP", "PlayerShipType"};

const char* const kOptionsNames[] = {
    "PlayerReceiveWaveMessages", "ShowStars", "OpaqueMessages", "GammaCorrect", "BlockObscene",
    "ShadedBoxes", "Emulator", "StripMessages", "ResolutionX", "ResolutionY", "Joystick", "TickerOn",
    "MessageHistorySize", "TargetBounty", "SoundState", "RadarState", "FontState", "EnergyBarState",
    "StatusState", "WeaponsState", "ShowBackground", "ShowShipExplosions", "Alarm", "Clock", "MultiFireOn",
    "IgnoreMacros", "ShipRolls", "MessageEntryBox", "SkipMainMenu", "ShowLatency", "VisibleThrust",
    "BombTrails", "BulletTrails", "ShrapnelTrails", "Translucent", "3dSound", "MusicVolume",
    "MessageNameLen", "Distinguish"};

const char* const kAdvancedNames[] = {
    "SkipSplash", "GammaPercent", "TripleBuffer", "AvoidPageFlipping", "SystemFont", "SystemTiles",
    "SystemBullets", "SystemShrapnel", "SystemTrails", "SystemBombs", "SystemIcons", "SystemExhaust",
    "SystemShips", "SystemExplode0", "SystemExplode1", "SystemExplode2", "SystemRadarEdge", "SystemMines",
    "SystemGoal", "SystemRocket", "SystemSparks", "SystemTurret", "SystemBurst", "SystemRepel", "SystemWarp",
    "SystemBombFlash", "SystemHealthBar", "SystemPrizes", "SystemFlags", "SystemSoccerBall", "SystemWalls",
    "SystemDamage", "SystemShields", "SystemSSShield", "SystemSuper", "SystemDropFlag", "SystemKing",
    "SystemKingExpire", "SystemWarpPoint", "SystemEnergyFont", "SystemLEDFont", "SystemStatusDisplay",
    "SystemSpectate", "SystemBigTiles", "SystemBackgrounds", "SystemJunk", "SystemRolls",
    "SystemAdvertisements", "SystemPopups", "SystemStatus", "SystemWeapons", "SystemRadar",
    "SystemMessages", "SystemMap", "SystemBanners", "SystemStatBox"};

const char* const kHiddenNames[] = {"Force60", "ShowFrameRate", "FlickSystemMemory"};

static_assert(std::size(kDialogNames) == 7);
static_assert(std::size(kOptionsNames) == 39);
static_assert(std::size(kAdvancedNames) == 56);
static_assert(std::size(kHiddenNames) == 3);

const QString kString = QStringLiteral("1");
const QString kNumber = QStringLiteral("4");

std::size_t SectionIndex(Section section) { return static_cast<std::size_t>(section); }

} // namespace

SettingsCatalogue::SettingsCatalogue()
{
    for (std::size_t s = 0; s < m_sections.size(); ++s)
        m_sections[s].resize(static_cast<std::size_t>(kRowCounts[s]));
}

void SettingsCatalogue::InitCatalogue()
{
    for (int k = 1; k <= 16; ++k) {
        CatalogueRow& r = row(Section::Messages, k);
        r.type = kString;
        r.valueName = k <= 8 ? QStringLiteral("ShiftF") + QString::number(k)
                             : QStringLiteral("RShiftF") + QString::number(k - 8);
    }
    row(Section::Messages, 17).valueName = QStringLiteral("ChatName");
    row(Section::Messages, 17).type = kString;

    for (int k = 1; k <= 7; ++k) {
        row(Section::Dialog, k).valueName = QString::fromLatin1(kDialogNames[k - 1]);
        row(Section::Dialog, k).type = k <= 6 ? kString : kNumber;
    }
    auto fill = [this](Section section, const char* const* names) {
        for (int k = 1; k <= RowCount(section); ++k) {
            row(section, k).valueName = QString::fromLatin1(names[k - 1]);
            row(section, k).type = kNumber;
        }
    };
    fill(Section::Options, kOptionsNames);
    fill(Section::Advanced, kAdvancedNames);
    fill(Section::HiddenOptions, kHiddenNames);
}

int SettingsCatalogue::RowCount(Section section) { return kRowCounts[SectionIndex(section)]; }

QString SettingsCatalogue::SectionName(Section section)
{
    switch (section) {
    case Section::Dialog: return QStringLiteral("Dialog");
    case Section::Messages: return QStringLiteral("Messages");
    case Section::Options: return QStringLiteral("Options");
    case Section::Advanced: return QStringLiteral("Advanced");
    case Section::HiddenOptions: return QStringLiteral("HiddenOptions");
    }
    return {};
}

std::array<Section, kSectionCount> SettingsCatalogue::Sections()
{
    return {Section::Dialog, Section::Messages, Section::Options, Section::Advanced, Section::HiddenOptions};
}

CatalogueRow& SettingsCatalogue::row(Section section, int rowNumber)
{
    auto& rows = m_sections[SectionIndex(section)];
    if (rowNumber < 1 || rowNumber > static_cast<int>(rows.size()))
        throw std::out_of_range("catalogue row out of range");
    return rows[static_cast<std::size_t>(rowNumber - 1)];
}

const CatalogueRow& SettingsCatalogue::row(Section section, int rowNumber) const
{
    return const_cast<SettingsCatalogue*>(this)->row(section, rowNumber);
}

int SettingsCatalogue::findRow(Section section, const QString& valueName) const
{
    const auto& rows = m_sections[SectionIndex(section)];
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].valueName == valueName)
            return static_cast<int>(i) + 1;
    return 0;
}

void SettingsCatalogue::clearValues()
{
    for (auto& rows : m_sections)
        for (auto& r : rows)
            r.value.clear();
}

} // namespace vantrel
