// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vantrel {

struct CurrentProfile;

// Reads a macro file (the game's ".ssm": line 1 to 8 the macros of Shift-F1 to
// Shift-F8, line 9 to 16 those of R-Shift-F1 to R-Shift-F8) into the current
// profile's macro entries. Lines after the 16th are ignored; a shorter file changes
// only the entries it has lines for. False, with nothing changed, when the file
// cannot be read.
bool ReadMacroFile(CurrentProfile& profile, const QString& path);

} // namespace vantrel
