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

// Default profiles folder: the program's folder when the user may write there,
// else a "Vantrel" folder in the user's documents.
QString DefaultProfilesFolder();

// A folder path without a final separator (a drive root such as "C:\" keeps it).
QString WithoutTrailingSeparator(const QString& folder);

} // namespace vantrel
