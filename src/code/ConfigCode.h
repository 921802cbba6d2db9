// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace vantrel {

class SettingsCatalogue;

// The advanced settings code packs 55 graphics and memory flags into a text like
// "4000-000G-0ZW0": eleven groups A to K of five flags each, one code character a
// group, the digit of a flag's position (1 to 5) its bit (1, 2, 4, 8, 16). The
// twelfth character carries nothing and is always written as "0".

inline constexpr int kCodedFlagCount = 55;
inline constexpr int kCodeGroupCount = 11;

// The state of the 55 coded flags, indexed by code position: A1 is 0, A2 is 1, ...,
// B1 is 5, ..., K5 is 54.
using ConfigFlags = std::array<bool, kCodedFlagCount>;

// The 32 symbols of the code, a group's value being the index of its symbol.
QString ConfigCodeAlphabet();

// "A1" for index 0 up to "K5" for index 54.
QString CodePositionName(int index);
// Index of a position such as "A3" (upper case letter, digit 1-5); -1 for anything else.
int CodePositionIndex(const QString& position);
// The value name of the flag at a position index ("SystemBullets" for A1).
QString CodedValueName(int index);
// Position index of a value name, compared exactly; -1 when the name is not coded.
int CodedFlagIndex(const QString& valueName);

// The 14-character code of the flags.
QString EncodeConfigCode(const ConfigFlags& flags);

// The flags a code text stands for. The first 14 characters are read; every "-" is
// passed over wherever it stands, missing places count as "0", letters count
// without regard to case, and characters after the eleventh code character have no
// effect. A character that is neither "-" nor a symbol of the code (the prompt "_"
// of an unfilled place, a "D", a blank) refuses the whole code: no flag is given a
// state from a code that was not typed in full.
std::optional<ConfigFlags> DecodeConfigCode(const QString& code);

// The coded flags of a profile: the Advanced rows with a position and the Options
// row Emulator, each set when its value's numeric value is not 0.
ConfigFlags ProfileConfigFlags(const SettingsCatalogue& catalogue);

} // namespace vantrel
