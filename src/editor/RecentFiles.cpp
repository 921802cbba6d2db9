/*
 * Keeps a short list of file paths, newest first, and moves it between memory and the persisted
 * settings. The list is a plain fixed-size array that the caller owns: it is read from the
 * settings, changed by AddRecentFile and written back whole. AddRecentFile itself saves nothing,
 * so a change lasts beyond the run only after WriteRecentFiles. Unused places are empty strings,
 * which IsShownRecentEntry keeps out of the menu.
 */
#include "editor/RecentFiles.h"

#include "common/PersistedSettings.h"
#include "editor/FieldRules.h"
#include "profile/PathHelpers.h"
#include "game/GameFiles.h"

namespace vantrel {

namespace {

QString RecentKey(int index) { return QStringLiteral("MRU") + QString::number(index); }

const QString kRecentSection = QStringLiteral("MRUList");

} // namespace

void AddRecentFile(RecentFileList& list, const QString& path)
{
    int found = -1;
    for (int i = 0; i < kRecentFileCount; ++i) {
        if (list[i].compare(path, Qt::CaseInsensitive) == 0)
            found = i;
    }
    if (found == 0)
        return;
    // Everything above the old place (or the whole list but its last entry) moves down one.
    const int from = found > 0 ? found : kRecentFileCount - 1;
    // Runs from the bottom up, so that each entry is copied before it is overwritten. With A B C D
    // E, adding C gives C A B D E, and adding F gives F A B C D.
    for (int i = from; i > 0; --i)
        list[i] = list[i - 1];
    list[0] = path;
}

bool IsShownRecentEntry(const QString& entry) { return !TrimBlanks(entry).isEmpty(); }

QString RecentFileCaption(int index, const QString& entry)
{
    return u'&' + QString::number(index + 1) + u' ' + entry;
}

RecentFileList ReadRecentFiles(const PersistedSettings& settings)
{
    RecentFileList list;
    for (int i = 0; i < kRecentFileCount; ++i)
        list[i] = settings.read(kRecentSection, RecentKey(i), QString());
    return list;
}

void WriteRecentFiles(PersistedSettings& settings, const RecentFileList& list)
{
    for (int i = 0; i < kRecentFileCount; ++i)
        settings.write(kRecentSection, RecentKey(i), list[i]);
}

} // namespace vantrel
