// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/LogFollower.h"

#include "platform/SafeFiles.h"

#include <QFile>

namespace vantrel {

namespace {

// Enough of the beginning to tell a new log from the one being followed.
constexpr qint64 kHeadBytes = 256;

QByteArray ReadHead(QFile& file, qint64 upTo)
{
    if (!file.seek(0))
        return {};
    return file.read(std::min(upTo, kHeadBytes));
}

// The last bytes before `end`: a new log that happens to begin as the old one did
// still differs there.
QByteArray ReadTail(QFile& file, qint64 end)
{
    const qint64 from = std::max<qint64>(0, end - kHeadBytes);
    if (!file.seek(from))
        return {};
    return file.read(end - from);
}

} // namespace

void LogFollower::start(const QString& path, std::shared_ptr<StoredLog> log, LogReadEnd end)
{
    m_path = path;
    m_log = std::move(log);
    m_end = std::move(end);
    m_parser = std::make_unique<LogParser>(*m_log, m_end.players);
    m_head.clear();
    m_tail.clear();
    m_firstNewLine = m_log->size();
    QFile file;
    if (OpenRegularLogFile(m_path, file) == platform::FileFault::None) {
        m_head = ReadHead(file, m_end.bytes);
        m_tail = ReadTail(file, m_end.bytes);
    }
}

void LogFollower::stop()
{
    m_parser.reset();
    m_log.reset();
    m_end = LogReadEnd{};
    m_head.clear();
    m_tail.clear();
    m_path.clear();
}

LogFollower::Outcome LogFollower::poll()
{
    if (!m_log)
        return Outcome::Unchanged;
    QFile file;
    switch (OpenRegularLogFile(m_path, file)) {
    case platform::FileFault::None: break;
    case platform::FileFault::NotRegular: return Outcome::Ended;
    default: return Outcome::Unchanged; // missing or locked for a moment (the game rotating its log)
    }
    const qint64 size = file.size();
    if (size < m_end.bytes || ReadHead(file, m_end.bytes) != m_head || ReadTail(file, m_end.bytes) != m_tail)
        return Outcome::ReadAnew;
    if (size == m_end.bytes)
        return Outcome::Unchanged;
    // The read kept an unfinished last line as it stood: it is read again with its
    // rest, once the game has ended it, and replaces what the read stored.
    const qint64 unfinished = m_end.unfinishedBytes;
    const qint64 from = m_end.bytes - unfinished;
    if (!file.seek(from))
        return Outcome::Unchanged;
    const QByteArray block = file.read(std::min(size - from, kMaxReadBytes + unfinished));
    if (block.size() <= unfinished || (unfinished > 0 && !block.contains('\n')))
        return Outcome::Unchanged;
    if (m_head.size() < kHeadBytes) {
        // A log that began short: its beginning is what it has now, up to the limit.
        m_head = ReadHead(file, from + block.size());
    }
    const qsizetype before = m_log->size();
    if (unfinished > 0 && m_end.unfinishedStored)
        m_log->removeLast();
    m_firstNewLine = m_log->size();
    m_parser->feed(block); // complete lines only: the parser keeps the rest pending
    // The tail ends where the block ends; the bytes before the block come from the old one.
    const QByteArray kept = m_tail.left(std::max<qsizetype>(0, m_tail.size() - unfinished));
    m_tail = (kept + block.right(kHeadBytes)).right(kHeadBytes);
    m_end.bytes = from + block.size();
    m_end.unfinishedBytes = 0;
    m_end.unfinishedStored = false;
    return m_log->size() != before || m_firstNewLine != before ? Outcome::Appended : Outcome::Unchanged;
}

std::vector<quint32> ShownNewLines(const StoredLog& log, qsizetype first, quint16 typeMask,
                                   const std::vector<bool>& excluded)
{
    std::vector<quint32> shown;
    for (qsizetype n = std::max<qsizetype>(0, first); n < log.size(); ++n) {
        if ((log.type(n) & ~typeMask) != 0)
            continue;
        const quint16 player = log.player(n);
        if (player != 0 && player < excluded.size() && excluded[player])
            continue;
        shown.push_back(static_cast<quint32>(n));
    }
    return shown;
}

} // namespace vantrel
