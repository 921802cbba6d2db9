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
// folder when the user may write there, else a "Vantrel" folder in the user's
// documents; elsewhere always that "Vantrel" folder (an installed program's folder
// is /usr/bin or the like, no place for the user's files).
QString DefaultProfilesFolder();

// Creates the profiles folder when it is the default one and does not exist yet, so
// the file dialogs and the profiles saved there find it. False when it is missing
// and could not be made.
bool MakeDefaultProfilesFolder(const QString& profilesFolder);

// A folder path without a final separator (a drive root such as "C:\" keeps it).
QString WithoutTrailingSeparator(const QString& folder);

} // namespace vantrel
