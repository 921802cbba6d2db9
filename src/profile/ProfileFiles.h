// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Catalogue.h"

#include <QString>

#include <optional>

namespace vantrel {

struct AppContext;

namespace platform {
enum class FileFault;
}

// The most characters a value of a profile file reads back with; a longer one is cut.
inline constexpr int kMaxProfileValueLength = 254;

// Loads the profile file into the current profile. False after an error message;
// the current profile changes only on success.
bool LoadProfile(AppContext& context, const QString& path);

// Reads a profile file as LoadProfile does, into a profile of its own, without a
// message: nothing when it cannot be loaded (*error then holds what LoadProfile would
// say). *passwordKnown is false when the file holds no password it can give: a
// protected one that cannot be opened here, or one left out (see WriteProfileFile).
std::optional<CurrentProfile> ReadProfileFile(AppContext& context, const QString& path, QString* error = nullptr,
                                              bool* passwordKnown = nullptr);

// Writes the current profile to the file and then its macros to the game folder.
// False, after an error message, when the profile file could not be written; its
// macro file is then not written either.
bool SaveProfile(AppContext& context, const QString& path);

// Writes a profile file of the program's own (a backup of the game's settings) as a
// save writes a profile into it, without a macro file and without a message. A
// password that cannot be stored protected is left out, and the file says so. The
// fault when the file could not be written (it then stays as it was).
platform::FileFault WriteProfileFile(AppContext& context, const CurrentProfile& profile, const QString& path);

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

// What stands for a password where it is not to be seen.
QString HiddenPasswordText();

} // namespace vantrel
