// SPDX-License-Identifier: GPL-3.0-or-later
#include "code/ConfigCode.h"

#include "common/Catalogue.h"
#include "profile/PathHelpers.h"

namespace vantrel {

namespace {

// Value names by code position, group A first, digit 1 first within a group.
constexpr std::array<const char*, kCodedFlagCount> kCodedNames = {
    "SystemBullets",        "SystemTiles",         "SystemFont",      "TripleBuffer",      "Emulator",        // A
    "SystemExhaust",        "SystemIcons",         "SystemBombs",     "SystemTrails",      "SystemShrapnel",  // B
    "SystemRadarEdge",      "SystemExplode2",      "SystemExplode1",  "SystemExplode0",    "SystemShips",     // C
    "SystemTurret",         "SystemSparks",        "SystemRocket",    "SystemGoal",        "SystemMines",     // D
    "SystemPrizes",         "SystemHealthBar",     "SystemBombFlash", "SystemWarp",        "SystemRepel",     // E
    "SystemShields",        "SystemDamage",        "SystemWalls",     "SystemSoccerBall",  "SystemFlags",     // F
    "SystemKingExpire",     "SystemKing",          "SystemDropFlag",  "SystemSuper",       "SystemSSShield",  // G
    "SystemSpectate",       "SystemStatusDisplay", "SystemLEDFont",   "SystemEnergyFont",  "SystemWarpPoint", // H
    "SystemAdvertisements", "SystemRolls",         "SystemJunk",      "SystemBackgrounds", "SystemBigTiles",  // I
    "SystemMessages",       "SystemRadar",         "SystemWeapons",   "SystemStatus",      "SystemPopups",    // J
    "AvoidPageFlipping",    "SystemBurst",         "SystemStatBox",   "SystemBanners",     "SystemMap",       // K
};

// A symbol's index is its group's value, so the order is part of the code format: moving a symbol
// changes what existing codes mean. The 32 symbols cover the five bits of a group exactly, 0 to
// 31; D, N, O and U are not among them.
constexpr char kAlphabet[] = "0123456789ABCEFGHIJKLMPQRSTVWXYZ";
constexpr int kDigitsPerGroup = 5;
// Eleven group symbols, two hyphens and the closing "0".
constexpr int kCodeTextLength = 14;

// Value of one code character, without regard to case; -1 outside the alphabet.
int SymbolValue(QChar character)
{
    const QChar upper = character.toUpper();
    for (int value = 0; value < 32; ++value)
        if (upper == QLatin1Char(kAlphabet[value]))
            return value;
    return -1;
}

} // namespace

QString ConfigCodeAlphabet() { return QString::fromLatin1(kAlphabet); }

QString CodePositionName(int index)
{
    if (index < 0 || index >= kCodedFlagCount)
        return {};
    // Index 7 gives 7 / 5 = 1, the letter B, and 7 % 5 + 1 = 3, so "B3".
    return QString(QChar(u'A' + index / kDigitsPerGroup)) + QString::number(index % kDigitsPerGroup + 1);
}

int CodePositionIndex(const QString& position)
{
    if (position.size() != 2)
        return -1;
    // The subtraction is done in int, so a character below "A" or "1" turns negative and fails the
    // range test. The "xx" of an uncoded tag gives group 55 and is refused too.
    const int group = position[0].unicode() - u'A';
    const int digit = position[1].unicode() - u'1';
    if (group < 0 || group >= kCodeGroupCount || digit < 0 || digit >= kDigitsPerGroup)
        return -1;
    return group * kDigitsPerGroup + digit;
}

QString CodedValueName(int index)
{
    if (index < 0 || index >= kCodedFlagCount)
        return {};
    return QString::fromLatin1(kCodedNames[static_cast<size_t>(index)]);
}

// CodeDisplay uses the result for "Emulator" as an array index without testing for -1, so that
// name must stay in the table.
int CodedFlagIndex(const QString& valueName)
{
    for (int index = 0; index < kCodedFlagCount; ++index)
        if (valueName == QLatin1String(kCodedNames[static_cast<size_t>(index)]))
            return index;
    return -1;
}

QString EncodeConfigCode(const ConfigFlags& flags)
{
    QString code;
    code.reserve(kCodeTextLength);
    for (int group = 0; group < kCodeGroupCount; ++group) {
        int value = 0;
        // Digit 1 is the lowest bit. With only digits 3, 4 and 5 set, the value is 4 + 8 + 16 =
        // 28, written as "W".
        for (int digit = 0; digit < kDigitsPerGroup; ++digit)
            if (flags[static_cast<size_t>(group * kDigitsPerGroup + digit)])
                value += 1 << digit;
        // Hyphens go before groups E and I, which splits the text into blocks of four symbols.
        if (group == 4 || group == 8)
            code += u'-';
        code += QLatin1Char(kAlphabet[value]);
    }
    code += u'0';
    return code;
}

std::optional<ConfigFlags> DecodeConfigCode(const QString& code)
{
    // Zeroed at the start, so a short code leaves its remaining groups off; an empty text decodes
    // to all flags off, not to a refusal.
    std::array<int, kCodeGroupCount> groups{};
    int place = 0;
    for (const QChar character : code.left(kCodeTextLength)) {
        if (character == u'-')
            continue;
        const int value = SymbolValue(character);
        if (value < 0)
            return std::nullopt;
        // Symbols past the eleventh are still checked against the alphabet above, but their values
        // are dropped here, which also keeps the write inside the array.
        if (place < kCodeGroupCount)
            groups[static_cast<size_t>(place)] = value;
        ++place;
    }
    ConfigFlags flags{};
    // Undoes the packing: index 7 reads bit 2 of group 1, and a "W" there (28) gives 28 >> 2 & 1 =
    // 1, so B3 is on.
    for (int index = 0; index < kCodedFlagCount; ++index)
        flags[static_cast<size_t>(index)] =
            (groups[static_cast<size_t>(index / kDigitsPerGroup)] >> (index % kDigitsPerGroup)) & 1;
    return flags;
}

ConfigFlags ProfileConfigFlags(const SettingsCatalogue& catalogue)
{
    ConfigFlags flags{};
    for (int index = 0; index < kCodedFlagCount; ++index) {
        const QString name = CodedValueName(index);
        Section section = Section::Advanced;
        int row = catalogue.findRow(section, name);
        // Row 0 means not found. Advanced is searched first and wins if both sections hold the
        // name; a name in neither leaves its flag off.
        if (row == 0) {
            section = Section::Options;
            row = catalogue.findRow(section, name);
        }
        if (row != 0)
            flags[static_cast<size_t>(index)] = NumericValue(catalogue.value(section, row)) != 0;
    }
    return flags;
}

} // namespace vantrel
