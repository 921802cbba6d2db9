// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>
#include <cstddef>

namespace vantrel {

class PersistedSettings;

// The five most recent files of a File menu, entry 0 the newest: the editor's
// profiles and the log window's logs follow the same rule.
inline constexpr int kRecentFileCount = 5;
using RecentFileList = std::array<QString, kRecentFileCount>;

// Puts the path at the top of the list. A path already listed (compared with
// `pathCase`, by default without regard to letter case; of several occurrences the
// last one) moves up from its place; an entry that is already at the top stays as
// stored, letter case included. A new path pushes the oldest entry out. Entries are
// never emptied.
// The path is taken by value: it may be one of the list's own entries, which the
// update overwrites.
void AddRecentFile(RecentFileList& list, QString path, Qt::CaseSensitivity pathCase = Qt::CaseInsensitive);

// An entry is shown in the menu once it holds more than blanks.
bool IsShownRecentEntry(const QString& entry);

// The menu caption of entry i: "&", i + 1, a blank and the full path (whose own "&"
// are doubled, so they show as written).
QString RecentFileCaption(std::size_t index, const QString& entry);

// The list in the "MRUList" section of the persisted settings, under the keys
// keyPrefix + "0" .. keyPrefix + "4" ("MRU" for the editor, "LogMRU" for the log).
RecentFileList ReadRecentFiles(const PersistedSettings& settings, const QString& keyPrefix);
void WriteRecentFiles(PersistedSettings& settings, const QString& keyPrefix, const RecentFileList& list);

} // namespace vantrel
