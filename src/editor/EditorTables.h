// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace vantrel {

// A check box of the editor that stands for one setting: its caption (English, as
// the translations know it) and its Tag.
struct SettingBox
{
    const char* caption;
    const char* tag;
};

// The box's caption in the windows' language.
QString SettingBoxCaption(const SettingBox& box);

inline constexpr std::size_t kSettingsBoxCount = 27;
inline constexpr std::size_t kAdvancedBoxCount = 55;
// The chkAdvanced members inside the "Force Into System Memory" frame; the others
// stand in a row below it.
inline constexpr std::size_t kFramedAdvancedBoxCount = 52;
// chkSettings members shown away from the Options tab: Software Emulation beside the
// advanced settings code it belongs to, "Distinguish L/RSHIFT" on the R-Shift macros.
inline constexpr std::size_t kSoftwareEmulationBox = 17;
inline constexpr std::size_t kDistinguishShiftBox = 26;

// chkSettings(0..26): the Tag is the value name of an Options entry.
extern const std::array<SettingBox, kSettingsBoxCount> kSettingsBoxes;
// chkAdvanced(0..54): the Tag is the code position, ":" and the value name of an
// Advanced entry ("A3:SystemFont"); "xx" marks the one flag outside the code.
extern const std::array<SettingBox, kAdvancedBoxCount> kAdvancedBoxes;

// The value name a chkAdvanced Tag stands for: the text after its first three characters.
QString AdvancedTagValueName(const QString& tag);

// The entries of the editor's fixed lists, in list order: the ships in the windows'
// language, the resolutions as a profile stores them.
QStringList ShipTypeEntries();
QStringList ResolutionEntries();
// The variables a chat macro may hold, in the order they are added to the variable list.
QStringList MacroVariables();

} // namespace vantrel
