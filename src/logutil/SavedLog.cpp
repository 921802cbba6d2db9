// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/SavedLog.h"

#include "common/Text1252.h"
#include "common/VersionedTitle.h"
#include "platform/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QIODevice>

namespace vantrel {

QString SavedLogHeader() { return QStringLiteral("[~ Filtered by ") + VersionedTitle() + QStringLiteral(" ~]"); }

namespace {

// Written in blocks: a million lines one write each would be slow on a pipe.
template <typename Sink>
bool WriteBlocks(const ShownLines& shown, Sink&& sink)
{
    QByteArray block = ToCp1252(SavedLogHeader()) + "\r\n";
    constexpr qsizetype blockBytes = 1 << 20;
    for (qsizetype row = 0; row < shown.size(); ++row) {
        block.append(shown.rawText(row));
        block.append("\r\n");
        if (block.size() >= blockBytes) {
            if (!sink(block))
                return false;
            block.clear();
        }
    }
    return sink(block);
}

} // namespace

bool WriteSavedLog(QIODevice& out, const ShownLines& shown)
{
    return WriteBlocks(shown, [&out](const QByteArray& block) { return out.write(block) == block.size(); });
}

bool SaveLogFile(const QString& path, const ShownLines& shown, platform::FileFault* fault)
{
    platform::AtomicFileWriter file(QFile::encodeName(QDir::fromNativeSeparators(path)).toStdString());
    const bool saved =
        file.open()
        && WriteBlocks(shown,
                       [&file](const QByteArray& block) {
                           return file.write(std::string_view(block.constData(), static_cast<size_t>(block.size())));
                       })
        && file.commit();
    if (fault)
        *fault = file.fault();
    return saved;
}

} // namespace vantrel
