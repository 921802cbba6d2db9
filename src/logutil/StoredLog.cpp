// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/StoredLog.h"

#include "platform/Cp1252.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace vantrel {

// Keeps the lines of a log in one growing byte buffer, with parallel arrays for each line's end
// and its packed type and player. A line has no stored start: it begins where the line before it
// ends, so append and removeLast work only at the tail and change the arrays together. A reader
// can ask for room behind the texts, fill it and append lines from there. Whatever grows or
// squeezes the buffer may move it, which ends the life of pointers and views into it.
StoredLog::StoredLog(const StoredLog& other)
    : m_blockStarts(other.m_blockStarts)
    , m_ends(other.m_ends)
    , m_farEnds(other.m_farEnds)
    , m_words(other.m_words)
    , m_players(other.m_players)
{
    // Only the bytes in use are reserved, so the copy does not take over the other log's spare
    // room. For an empty log the buffer stays null.
    reserveBytes(other.m_size);
    if (other.m_size > 0)
        std::memcpy(m_text, other.m_text, static_cast<size_t>(other.m_size));
    m_size = other.m_size;
}

// The other log's pointer becomes null, so its destructor frees nothing and the buffer has one
// owner.
StoredLog::StoredLog(StoredLog&& other) noexcept
    : m_text(std::exchange(other.m_text, nullptr))
    , m_size(std::exchange(other.m_size, 0))
    , m_capacity(std::exchange(other.m_capacity, 0))
    , m_blockStarts(std::move(other.m_blockStarts))
    , m_ends(std::move(other.m_ends))
    , m_farEnds(std::move(other.m_farEnds))
    , m_words(std::move(other.m_words))
    , m_players(std::move(other.m_players))
{
}

StoredLog::~StoredLog() { std::free(m_text); }

void StoredLog::clear()
{
    std::free(m_text);
    // The pointer must be null again before the next growth, since realloc would otherwise be
    // given freed memory.
    m_text = nullptr;
    m_size = 0;
    m_capacity = 0;
    m_blockStarts = {};
    m_ends = {};
    m_farEnds = {};
    m_words = {};
    m_players.clear();
}

void StoredLog::reserveBytes(qsizetype bytes)
{
    if (bytes <= m_capacity)
        return;
    // When realloc fails the old buffer is still valid and still owned by m_text, so the stored
    // texts survive the exception.
    void* grown = std::realloc(m_text, static_cast<size_t>(bytes));
    if (!grown)
        throw std::bad_alloc();
    m_text = static_cast<char*>(grown);
    m_capacity = bytes;
}

void StoredLog::reserveText(qsizetype bytes) { reserveBytes(bytes); }

void StoredLog::reserveLines(qsizetype lines)
{
    // One more than the quotient covers a last block that is not full: 40 lines need 40 / 32 + 1 =
    // 2 starts.
    m_blockStarts.reserve(static_cast<size_t>(lines) / kBlockLines + 1);
    m_ends.reserve(static_cast<size_t>(lines));
    m_words.reserve(static_cast<size_t>(lines));
}

// GCC 12 at -O3 takes `from` for the pointer realloc gave up even where it points
// into the caller's memory or was found again in the new buffer.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
void StoredLog::append(QByteArrayView text, quint16 type, quint16 player)
{
    const qsizetype length = text.size();
    if (length > 0) {
        const char* from = text.data();
        if (m_size + length > m_capacity) {
            // Text from this log's own buffer must be found again after it moved.
            const bool own = from >= m_text && from < m_text + m_capacity;
            const std::ptrdiff_t offset = own ? from - m_text : 0;
            // More than doubling keeps the number of moves small over many appends; the 4096 gives
            // an empty log a useful first size.
            reserveBytes(std::max<qsizetype>(m_size + length, m_capacity * 2 + 4096));
            if (own)
                from = m_text + offset;
        }
        // Text already in its place needs no copy. Otherwise it may overlap its target, as when a
        // line in the room slides down over a dropped line ending, hence memmove.
        if (from != m_text + m_size)
            std::memmove(m_text + m_size, from, static_cast<size_t>(length));
    }
    const size_t line = m_words.size();
    // Taken before m_size grows, so the block starts where its first line does.
    if (line % kBlockLines == 0)
        m_blockStarts.push_back(m_size);
    m_size += length;
    // With a block starting at 1000, an end at 66534 is stored as 65534. An end at 66535 would be
    // 65535, the value of kFarEnd itself, and so goes to m_farEnds.
    const qint64 fromBlock = m_size - m_blockStarts.back();
    if (fromBlock < kFarEnd) {
        m_ends.push_back(static_cast<quint16>(fromBlock));
    } else {
        m_ends.push_back(kFarEnd);
        m_farEnds.push_back(FarEnd{static_cast<qsizetype>(line), m_size});
    }
    m_words.push_back(PackWord(type, player));
}
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif

void StoredLog::removeLast()
{
    if (m_words.empty())
        return;
    const size_t line = m_words.size() - 1;
    // The previous line's end is looked up while the arrays are still whole.
    m_size = line == 0 ? 0 : end(line - 1);
    if (m_ends.back() == kFarEnd)
        m_farEnds.pop_back();
    m_ends.pop_back();
    m_words.pop_back();
    if (line % kBlockLines == 0)
        m_blockStarts.pop_back();
}

// The stored size does not change here: bytes read into the room count only once append takes
// them. New bytes belong after the kept ones, at the returned start plus the kept size.
char* StoredLog::room(QByteArrayView kept, qsizetype bytes)
{
    if (!kept.isEmpty() && kept.data() != m_text + m_size)
        std::memmove(m_text + m_size, kept.data(), static_cast<size_t>(kept.size()));
    const qsizetype needed = m_size + kept.size() + bytes;
    if (needed > m_capacity)
        reserveBytes(std::max(needed, m_capacity + m_capacity / 2));
    return m_text + m_size;
}

void StoredLog::squeeze()
{
    // An empty log is left alone because realloc to zero bytes may free the buffer.
    if (m_capacity == m_size || m_size == 0)
        return;
    // A failed shrink is harmless: the larger buffer simply stays in use.
    if (void* smaller = std::realloc(m_text, static_cast<size_t>(m_size))) {
        m_text = static_cast<char*>(smaller);
        m_capacity = m_size;
    }
}

qint64 StoredLog::end(size_t line) const
{
    const quint16 fromBlock = m_ends[line];
    if (fromBlock != kFarEnd)
        return m_blockStarts[line / kBlockLines] + fromBlock;
    // append adds far ends in line order, so a binary search works, and each kFarEnd line has its
    // entry.
    const auto far = std::lower_bound(m_farEnds.begin(), m_farEnds.end(), static_cast<qsizetype>(line),
                                      [](const FarEnd& each, qsizetype wanted) { return each.line < wanted; });
    return far->end;
}

// The line must be below size(); nothing checks it here.
QByteArrayView StoredLog::rawText(qsizetype line) const
{
    const size_t i = static_cast<size_t>(line);
    const qint64 start = i == 0 ? 0 : end(i - 1);
    return QByteArrayView(m_text + start, static_cast<qsizetype>(end(i) - start));
}

QString StoredLog::text(qsizetype line) const { return DecodeCp1252(rawText(line)); }

QString DecodeCp1252(QByteArrayView bytes)
{
    // Each byte becomes exactly one UTF-16 unit, so the length is known beforehand and the loop
    // fills every place.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (const char c : bytes)
        *to++ = QChar(platform::Cp1252ToUtf16(static_cast<unsigned char>(c)));
    return out;
}

// Counts capacities, not the parts in use; the player table is left out.
qsizetype StoredLog::memoryUsed() const
{
    return m_capacity
           + static_cast<qsizetype>(m_blockStarts.capacity() * sizeof(qint64) + m_ends.capacity() * sizeof(quint16)
                                    + m_farEnds.capacity() * sizeof(FarEnd) + m_words.capacity() * sizeof(quint32));
}

} // namespace vantrel
