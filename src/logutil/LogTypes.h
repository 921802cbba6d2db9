// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

namespace vantrel {

// The message type of a chat log line: exactly one of these bits per line.
enum LogType : quint16 {
    LogPublic = 0x0001,
    LogSystem = 0x0002,
    LogKill = 0x0004,
    LogPrivate = 0x0008,
    LogTeam = 0x0010,
    LogFreq = 0x0020,
    LogSquad = 0x0040,
    LogChannel1 = 0x0080,
    LogChannel2 = 0x0100,
    LogChannel3 = 0x0200,
    LogChannel4 = 0x0400,
    LogOther = 0x8000,
};

// The highest player number: numbers live in 15 bits of a line's record.
constexpr int kMaxPlayerNumber = 32767;

// The eleven check boxes of the log window, in their order from the top of the
// frame, with the type each selects. No box selects Other.
struct FilterCheckBox
{
    quint16 type;
    const char* caption;
};
constexpr int kFilterCheckBoxCount = 11;
const std::array<FilterCheckBox, kFilterCheckBoxCount>& FilterCheckBoxes();
// A box's caption in the windows' language.
QString FilterCheckBoxCaption(const FilterCheckBox& box);

// "Public", "System", ... "Other" (as vantrel-tool reads and writes them, in every
// language); empty for a value that is not a single type bit.
QString LogTypeName(quint16 type);
// The type of a name as LogTypeName writes it, compared without regard to case.
std::optional<quint16> LogTypeFromName(const QString& name);

} // namespace vantrel
