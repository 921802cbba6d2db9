// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/GameFiles.h"

#include "common/Text1252.h"
#include "platform/NativePaths.h"
#include "profile/PathHelpers.h"

#include <QDir>
#include <QFileInfo>

namespace vantrel {

// Looks up the game's files by name and cuts their bytes into lines of text. Where letter case
// counts, an exact match is taken without listing the folder; otherwise the listing decides, and
// the name as given is the fallback.
QString GameFilePath(const QString& gameFolder, const QString& name)
{
    const QString exact = JoinPath(gameFolder, name);
    // Where the system finds a file in any letter case, only the folder's listing
    // tells the game's own spelling.
    if (!platform::FileNamesIgnoreCase() && FileExists(exact))
        return exact;
    const QDir folder(QDir::fromNativeSeparators(gameFolder));
    // Sorted by name, so of several spellings that differ only in case the same one is found each
    // time.
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries)
        if (entry.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return JoinPath(gameFolder, entry.fileName());
    return exact;
}

QStringList SplitTextLines(const QByteArray& bytes)
{
    QStringList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        // For "a\r\nb" the first pass gives "a" and goes on at 3, the second finds no line feed
        // and takes "b" up to the end.
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        qsizetype stop = end;
        if (stop > start && bytes.at(stop - 1) == '\r')
            --stop;
        lines << FromCp1252(bytes.mid(start, stop - start));
        start = next;
    }
    return lines;
}

} // namespace vantrel
