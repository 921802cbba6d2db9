// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vantrel {

struct AppContext;

// The most characters a value of a profile file reads back with; a longer one is cut.
inline constexpr int kMaxProfileValueLength = 254;

// Loads the profile file into the current profile. False after an error message;
// the current profile changes only on success.
bool LoadProfile(AppContext& context, const QString& path);

// Writes the current profile to the file and then its macros to the game folder.
// False, after an error message, when the profile file could not be written; its
// macro file is then not written either.
bool SaveProfile(AppContext& context, const QString& path);

// One key of a profile file, or "<invalid>" when it is missing.
QString ReadProfileKey(const QString& path, const QString& section, const QString& key);

// The macro file of a profile: the game folder, the profile's base name and ".ssm".
QString MacroFilePath(const AppContext& context, const QString& profilePath);

// Writes the 16 macros of the current profile, one a line, into the profile's macro
// file. With the game folder unset nothing is written and nothing said; a file that
// cannot be written gets a warning naming it. True when the file was written.
bool WriteMacroFile(AppContext& context, const QString& profilePath);

// How a protected password starts in a profile file; a value without it is a
// password in the clear, as older files hold it.
QString ProtectedPasswordMarker();

} // namespace vantrel
