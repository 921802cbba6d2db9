// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/RecentFiles.h"

#include "common/PersistedSettings.h"

#include <algorithm>

namespace vantrel {

namespace {

// Keeps a short list of recent paths, newest first, and moves it to and from the settings.
// AddRecentFile changes only the array in memory, so the change lasts beyond this run only after
// WriteRecentFiles. Reading and writing build their keys the same way, so both need the same
// prefix to meet the same list.
QString RecentKey(const QString& keyPrefix, std::size_t index) { return keyPrefix + QString::number(index); }

const QString kRecentSection = QStringLiteral("MRUList");

} // namespace

void AddRecentFile(RecentFileList& list, QString path, Qt::CaseSensitivity pathCase)
{
    // The list's size stands for "not found"; the loop runs on after a match, so the last one
    // counts.
    std::size_t found = list.size();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].compare(path, pathCase) == 0)
            found = i;
    }
    if (found == 0)
        return;
    // Everything above the old place (or the whole list but its last entry) moves down one.
    const std::size_t from = found < list.size() ? found : list.size() - 1;
    // Runs from the bottom up so each entry is copied before it is overwritten: for a path found
    // at 3, entries 2, 1 and 0 move to 3, 2 and 1, and entry 4 stays.
    for (std::size_t i = from; i > 0; --i)
        list[i] = list[i - 1];
    list[0] = std::move(path);
}

bool IsShownRecentEntry(const QString& entry)
{
    // Only the space counts as blank, and an empty entry gives false.
    return std::any_of(entry.begin(), entry.end(), [](QChar c) { return c != u' '; });
}

QString RecentFileCaption(std::size_t index, const QString& entry)
{
    // A path's own "&" is no access key.
    return u'&' + QString::number(index + 1) + u' ' + QString(entry).replace(u'&', QStringLiteral("&&"));
}

RecentFileList ReadRecentFiles(const PersistedSettings& settings, const QString& keyPrefix)
{
    RecentFileList list;
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i] = settings.read(kRecentSection, RecentKey(keyPrefix, i), QString());
    return list;
}

void WriteRecentFiles(PersistedSettings& settings, const QString& keyPrefix, const RecentFileList& list)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        settings.write(kRecentSection, RecentKey(keyPrefix, i), list[i]);
}

} // namespace vantrel
