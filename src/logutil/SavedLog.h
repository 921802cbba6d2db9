// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logutil/LogFilter.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;

namespace vantrel::platform {
enum class FileFault;
}

namespace vantrel {

// "[~ Filtered by Vantrel v1.61 ~]": the first line of a saved log, which the
// reader skips when the log is opened again.
QString SavedLogHeader();

// Puts a saved log together as its lines come, in blocks of about a megabyte that
// go to the sink: the header first, then each line after its line-number tag (when
// the tag width is not 0), each ended by CR LF, in the Windows 8-bit character set.
// The texts are copied straight from where they lie; no line becomes a string.
class SavedLogWriter
{
public:
    // The sink writes one block and says whether it could.
    using Sink = std::function<bool(QByteArrayView block)>;
    SavedLogWriter(Sink sink, int tagWidth);
    SavedLogWriter(const SavedLogWriter&) = delete;
    SavedLogWriter& operator=(const SavedLogWriter&) = delete;
    ~SavedLogWriter();

    // The stored line numbered `line` from 0 (its tag counts from 1).
    void add(qsizetype line, QByteArrayView text);
    // Lines that stand as this writer would put them, each ended by CR LF (and
    // without a tag: only for a writer whose tag width is 0), copied whole.
    void addSaved(QByteArrayView lines);
    // Writes what is left; false when any write failed.
    bool finish();

private:
    void flush();
    void makeRoom(qsizetype bytes);

    Sink m_sink;
    int m_tagWidth;
    char* m_block = nullptr;
    qsizetype m_used = 0;
    qsizetype m_capacity = 0;
    bool m_failed = false;
};

// The header and then every shown line as shown, each ended by CR LF, in the
// Windows 8-bit character set. False when a write fails.
bool WriteSavedLog(QIODevice& out, const ShownLines& shown);

// Creates or replaces the file through the program's one file writer; a failed
// write leaves an existing file whole and says why in *fault.
bool SaveLogFile(const QString& path, const ShownLines& shown, platform::FileFault* fault = nullptr);

// The same for lines that are not held in memory: `produce` hands them to the
// writer as they come and returns false when it could not (the file is then left
// as it was, and *fault stays None).
bool SaveLogFileFrom(const QString& path, int tagWidth, const std::function<bool(SavedLogWriter&)>& produce,
                     platform::FileFault* fault = nullptr);

} // namespace vantrel
