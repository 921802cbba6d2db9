#include "logutil/SavedLog.h"

#include "common/Text1252.h"
#include "common/VersionedTitle.h"

#include <QDir>
#include <QIODevice>
#include <QSaveFile>

namespace vantrel {

QString SavedLogHeader() { return QStringLiteral("[~ Filtered by ") + VersionedTitle() + QStringLiteral(" ~]"); }

bool WriteSavedLog(QIODevice& out, const ShownLines& shown)
{
    // Written in blocks: a million lines one write each would be slow on a pipe.
    QByteArray block = ToCp1252(SavedLogHeader()) + "\r\n";
    constexpr qsizetype blockBytes = 1 << 20;
    for (qsizetype row = 0; row < shown.size(); ++row) {
        block.append(shown.rawText(row));
        block.append("\r\n");
        if (block.size() >= blockBytes) {
            if (out.write(block) != block.size())
                return false;
            block.clear();
        }
    }
    return out.write(block) == block.size();
}

bool SaveLogFile(const QString& path, const ShownLines& shown)
{
    QSaveFile file(QDir::fromNativeSeparators(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!WriteSavedLog(file, shown)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace vantrel
