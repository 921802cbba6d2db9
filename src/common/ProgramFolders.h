#pragma once

#include <QString>

namespace vantrel {

// Folder of the program's own data files: the executable's own folder when they
// sit beside it (Windows), the installed data folder next to the executable
// (../share/vantrel), else the source tree's data/ of a build.
QString ProgramDataFolder();

// Folder of the executable itself.
QString ProgramFolder();

// Default profiles folder: the program's folder when the user may write there,
// else a "Vantrel" folder in the user's documents.
QString DefaultProfilesFolder();

// A folder path without a final separator (a drive root such as "C:\" keeps it).
QString WithoutTrailingSeparator(const QString& folder);

} // namespace vantrel
