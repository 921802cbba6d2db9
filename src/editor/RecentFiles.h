#pragma once

#include <QString>

#include <array>

namespace vantrel {

class PersistedSettings;

// The five most recent profile files of the File menu, entry 0 the newest.
inline constexpr int kRecentFileCount = 5;
using RecentFileList = std::array<QString, kRecentFileCount>;

// Puts the path at the top of the list. A path already listed (letter case does not
// count; of several occurrences the last one) moves up from its place; an entry that
// is already at the top stays as stored, letter case included. A new path pushes the
// oldest entry out. Entries are never emptied.
void AddRecentFile(RecentFileList& list, const QString& path);

// An entry is shown in the menu once it holds more than blanks.
bool IsShownRecentEntry(const QString& entry);

// The menu caption of entry i: "&", i + 1, a blank and the full path.
QString RecentFileCaption(int index, const QString& entry);

// "MRUList"/"MRU0" .. "MRU4" of the persisted settings.
RecentFileList ReadRecentFiles(const PersistedSettings& settings);
void WriteRecentFiles(PersistedSettings& settings, const RecentFileList& list);

} // namespace vantrel
