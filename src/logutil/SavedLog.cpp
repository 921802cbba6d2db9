// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/SavedLog.h"

#include "common/Text1252.h"
#include "common/VersionedTitle.h"
#include "platform/SafeFiles.h"
#include "profile/PathHelpers.h"

#include <QDir>
#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace vantrel {

// Builds a saved log in a single memory block and passes it to a sink whenever about a megabyte
// has gathered. The writer puts the header in when it is made, add and addSaved append lines
// behind it, and finish sends the rest. The first failed write is remembered: later lines are
// dropped and finish reports it. The save functions below differ only in the sink they give the
// writer and in where the lines come from.
QString SavedLogHeader() { return QStringLiteral("[~ Filtered by ") + VersionedTitle() + QStringLiteral(" ~]"); }

namespace {
// Large enough that a million lines make a few dozen writes, small enough to stay in the cache.
constexpr qsizetype kBlockBytes = 1 << 20;
// A tag: "{", at most 20 digits or the width in zeros, "} ".
constexpr qsizetype kTagRoom = 24;
} // namespace

SavedLogWriter::SavedLogWriter(Sink sink, int tagWidth)
    : m_sink(std::move(sink))
    , m_tagWidth(std::max(0, tagWidth))
{
    // The extra room beyond a block lets a tagged line start just below the flush limit without
    // forcing an early write for its tag.
    makeRoom(kBlockBytes + kTagRoom + m_tagWidth);
    const QByteArray header = ToCp1252(SavedLogHeader()) + "\r\n";
    std::memcpy(m_block, header.constData(), static_cast<size_t>(header.size()));
    m_used = header.size();
}

SavedLogWriter::~SavedLogWriter() { std::free(m_block); }

// Grows the block and keeps its bytes. The block may move, so a pointer into it must be taken
// after this call.
void SavedLogWriter::makeRoom(qsizetype bytes)
{
    if (bytes <= m_capacity)
        return;
    void* grown = std::realloc(m_block, static_cast<size_t>(bytes));
    if (!grown)
        throw std::bad_alloc();
    m_block = static_cast<char*>(grown);
    m_capacity = bytes;
}

// Empties the block even after a failure, so that the writer can go on being called without the
// block growing.
void SavedLogWriter::flush()
{
    if (!m_failed && m_used > 0 && !m_sink(QByteArrayView(m_block, m_used)))
        m_failed = true;
    m_used = 0;
}

void SavedLogWriter::add(qsizetype line, QByteArrayView text)
{
    if (m_failed)
        return;
    // Two bytes for CR LF, and the tag's room only when tags are written.
    const qsizetype needed = text.size() + 2 + (m_tagWidth > 0 ? kTagRoom + m_tagWidth : 0);
    if (m_used + needed > m_capacity) {
        flush();
        makeRoom(needed); // a line longer than a block
    }
    char* to = m_block + m_used;
    if (m_tagWidth > 0) {
        char digits[24];
        int count = 0;
        // The digits come out lowest first, 42 as '2' then '4', and are copied backwards below. A
        // 64-bit number has at most 20 digits, so 24 places are enough.
        for (quint64 n = quint64(line) + 1; n > 0; n /= 10)
            digits[count++] = char('0' + n % 10);
        *to++ = '{';
        // The width is a minimum: a number with more digits is written in full.
        for (int pad = count; pad < m_tagWidth; ++pad)
            *to++ = '0';
        while (count > 0)
            *to++ = digits[--count];
        *to++ = '}';
        *to++ = ' ';
    }
    if (!text.isEmpty()) {
        std::memcpy(to, text.data(), static_cast<size_t>(text.size()));
        to += text.size();
    }
    *to++ = '\r';
    *to++ = '\n';
    m_used = to - m_block;
    if (m_used >= kBlockBytes)
        flush();
}

void SavedLogWriter::addSaved(QByteArrayView lines)
{
    if (m_failed || lines.isEmpty())
        return;
    if (m_used + lines.size() > m_capacity) {
        flush();
        makeRoom(lines.size());
    }
    std::memcpy(m_block + m_used, lines.data(), static_cast<size_t>(lines.size()));
    m_used += lines.size();
    if (m_used >= kBlockBytes)
        flush();
}

// Must be called after the last line, because the destructor frees the block without writing it.
bool SavedLogWriter::finish()
{
    flush();
    return !m_failed;
}

namespace {
void AddShownLines(SavedLogWriter& writer, const ShownLines& shown)
{
    shown.forEachFrom(0, [&](qsizetype, quint32 line) {
        writer.add(line, shown.log->rawText(line));
        return false;
    });
}
} // namespace

bool WriteSavedLog(QIODevice& out, const ShownLines& shown)
{
    // A write that takes fewer bytes than the block holds counts as failed.
    SavedLogWriter writer(
        [&out](QByteArrayView block) { return out.write(block.data(), block.size()) == block.size(); }, shown.tagWidth);
    AddShownLines(writer, shown);
    return writer.finish();
}

bool SaveLogFileFrom(const QString& path, int tagWidth, const std::function<bool(SavedLogWriter&)>& produce,
                     platform::FileFault* fault)
{
    platform::AtomicFileWriter file(SystemFilePath(path));
    bool saved = file.open();
    if (saved) {
        SavedLogWriter writer(
            [&file](QByteArrayView block) {
                return file.write(std::string_view(block.data(), static_cast<size_t>(block.size())));
            },
            tagWidth);
        const bool produced = produce(writer);
        // finish stands first so that the last block reaches the file before commit, even when
        // produce failed. commit is reached only when both went well.
        saved = writer.finish() && produced && file.commit();
        if (!produced)
            file.cancel();
    }
    // Read after commit, so that a fault met while committing is reported too.
    if (fault)
        *fault = file.fault();
    return saved;
}

bool SaveLogFile(const QString& path, const ShownLines& shown, platform::FileFault* fault)
{
    return SaveLogFileFrom(
        path, shown.tagWidth,
        [&shown](SavedLogWriter& writer) {
            AddShownLines(writer, shown);
            return true;
        },
        fault);
}

} // namespace vantrel
