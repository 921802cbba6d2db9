#pragma once

#include <QString>

namespace vantrel {

struct AppContext;

// Loads the profile file into the current profile. False after an error message;
// the current profile changes only on success.
bool LoadProfile(AppContext& context, const QString& path);

// Writes the current profile to the file and its macros to the game folder.
void SaveProfile(AppContext& context, const QString& path);

// One key of a profile file, or "<invalid>" when it is missing.
QString ReadProfileKey(const QString& path, const QString& section, const QString& key);

} // namespace vantrel
