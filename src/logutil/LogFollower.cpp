// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/LogFollower.h"

#include "profile/PathHelpers.h"

#include <QDir>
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
    QFile file(QDir::fromNativeSeparators(m_path));
    if (file.open(QIODevice::ReadOnly)) {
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
    QFile file(QDir::fromNativeSeparators(m_path));
    // Missing or locked for a moment (the game rotating its log): try again later.
    if (!FileExists(m_path) || !file.open(QIODevice::ReadOnly))
        return Outcome::Unchanged;
    const qint64 size = file.size();
    if (size < m_end.bytes || ReadHead(file, m_end.bytes) != m_head || ReadTail(file, m_end.bytes) != m_tail)
        return Outcome::ReadAnew;
    if (size == m_end.bytes)
        return Outcome::Unchanged;
    // The read kept an unfinished last line as a line of its own; the rest of it
    // would become a second line.
    if (m_end.midLine)
        return Outcome::ReadAnew;
    if (!file.seek(m_end.bytes))
        return Outcome::Unchanged;
    const QByteArray block = file.read(std::min(size - m_end.bytes, kMaxReadBytes));
    if (block.isEmpty())
        return Outcome::Unchanged;
    if (m_head.size() < kHeadBytes) {
        // A log that began short: its beginning is what it has now, up to the limit.
        m_head = ReadHead(file, m_end.bytes + block.size());
    }
    const qsizetype before = m_log->size();
    m_parser->feed(block); // complete lines only: the parser keeps the rest pending
    m_end.bytes += block.size();
    m_tail = (m_tail + block.right(kHeadBytes)).right(kHeadBytes);
    return m_log->size() != before ? Outcome::Appended : Outcome::Unchanged;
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
