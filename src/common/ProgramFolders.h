// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vantrel {

// Folder of the program's own data files, found from the executable: the installed
// data folder (../share/vantrel beside bin/), else the executable's own folder (a
// Windows installation, a build folder).
QString ProgramDataFolder();

// Folder of the executable itself.
QString ProgramFolder();

// Default profiles folder, until the user chooses one. On Windows the program's
// folder when a new file can be made there (a portable copy), else a "Vantrel"
// folder in the user's documents (an installed copy, in Program Files); elsewhere
// always that "Vantrel" folder (an installed program's folder is /usr/bin or the
// like, no place for the user's files).
QString DefaultProfilesFolder();

// The rule for a program that may keep profiles beside itself: its folder when a
// new file can be made there, else the "Vantrel" folder in the user's documents.
QString ProfilesFolderBeside(const QString& programFolder);

// True when a new file can be made in the folder, found by making one and removing
// it again.
bool FolderTakesNewFiles(const QString& folder);

// The marker file that makes a copy of the program portable: beside the program,
// its settings are kept in an INI file there instead of the user's store.
inline constexpr char kPortableMarker[] = "portable.txt";
inline constexpr char kPortableSettingsFile[] = "settings.ini";

// The program's folder when it holds the portable marker (Windows only), else empty.
QString PortableFolder();

// The program's cache folder (kept pictures and sizes), with "/" between its parts:
// the user's cache folder, or "cache" in the program's folder for a portable copy,
// which leaves nothing on the computer it runs on. Empty where the user has none.
QString CacheFolder();

// Creates the profiles folder when it is the default one and does not exist yet, so
// the file dialogs and the profiles saved there find it. False when it is missing
// and could not be made.
bool MakeDefaultProfilesFolder(const QString& profilesFolder);

// A folder path without a final separator (a drive root such as "C:\" keeps it).
QString WithoutTrailingSeparator(const QString& folder);

} // namespace vantrel
