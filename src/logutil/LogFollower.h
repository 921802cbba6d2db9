// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logutil/LogReader.h"
#include "logutil/StoredLog.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace vantrel {

// Follows a chat log the game goes on writing, as `tail -f` does: each poll reads
// what was appended since the last one, from where that one stopped, and appends
// its complete lines to the stored log, classified, their senders numbered as the
// read numbered them. A line the game has not finished waits for its line break;
// one the read found unfinished (and stored as it stood) is taken back and stored
// whole once the game ends it. A file that became shorter or whose beginning
// changed (the game started a new log under the same name) cannot be continued: it
// has to be read anew. Only a regular file is ever opened, without blocking: a
// pipe, a folder or a device put in the log's place ends following.
class LogFollower
{
public:
    enum class Outcome {
        Unchanged, // nothing new, or the file is missing or locked for the moment
        Appended,  // the stored log changed from firstNewLine() on
        ReadAnew,  // the file was truncated or replaced: read it again
        Ended,     // the path no longer names a regular file: following cannot go on
    };

    // The most bytes one poll reads, so a file that grew by gigabytes while the
    // window was busy is caught up with a block at a time.
    static constexpr qint64 kMaxReadBytes = 4 * 1024 * 1024;

    // Follows `path`, whose read into `log` ended as `end` says.
    void start(const QString& path, std::shared_ptr<StoredLog> log, LogReadEnd end);
    void stop();
    bool following() const { return m_log != nullptr; }
    const std::shared_ptr<StoredLog>& log() const { return m_log; }

    Outcome poll();

    // After an Appended poll, the first stored line that is new: the lines from
    // there to the end were added (the unfinished line of the read among them).
    qsizetype firstNewLine() const { return m_firstNewLine; }
    // The players of the log, those the appended lines brought included.
    const PlayerTable& players() const { return m_end.players; }
    qint64 offset() const { return m_end.bytes; }

private:
    QString m_path;
    std::shared_ptr<StoredLog> m_log;
    LogReadEnd m_end;
    QByteArray m_head; // the file's first bytes and those before the offset
    QByteArray m_tail;
    std::unique_ptr<LogParser> m_parser;
    qsizetype m_firstNewLine = 0;
};

// The lines from `first` on that pass the filter last applied: every bit of the
// type in the mask, and a sender that was not excluded then (a player new since is
// in the include list, so his lines show).
std::vector<quint32> ShownNewLines(const StoredLog& log, qsizetype first, quint16 typeMask,
                                   const std::vector<bool>& excluded);

} // namespace vantrel
