// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logutil/PlayerTable.h"
#include "logutil/StoredLog.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

class QFile;

namespace vantrel::platform {
enum class FileFault;
}

namespace vantrel {

class MessageService;

// What the reader shows while it works: the progress frame of the log window.
class LogProgressSink
{
public:
    virtual ~LogProgressSink() = default;
    // Makes the frame visible with this caption in the colours of the log list and
    // repaints it (also used to change the caption while it is visible).
    virtual void showProgress(const QString& caption) = 0;
    virtual void setProgressRange(qint64 maximum) = 0; // from 0
    virtual void setProgressValue(qint64 value) = 0;
    // Lets the user interface handle what is pending, once.
    virtual void processPendingEvents() = 0;
    virtual void hideProgress() = 0;
};

// Where the reader puts the players: the include and exclude lists of the log window.
class LogPlayerListSink
{
public:
    virtual ~LogPlayerListSink() = default;
    // Empties the exclude list, the include list and the shown lines.
    virtual void clearLists() = 0;
    // Adds a name to the include list, carrying its player number.
    virtual void addIncludedPlayer(const QString& name, quint16 number) = 0;
    // Leaves both player lists without a current item and updates their labels.
    virtual void playersDone() = 0;
};

// One line of a chat log as the reader understands it.
struct ClassifiedLine
{
    bool stored = false; // false for blank lines and filter headers
    QByteArrayView text; // the line less its line-number tag
    quint16 type = 0;
    QByteArrayView sender; // the player name; empty when the line has no player
};
// Goes over the line once: the prefix is decided on its two bytes, and one scan of
// the remainder finds both the sender's separator and the mark of a kill line.
ClassifiedLine ClassifyLogLine(QByteArrayView line);
// Only whether the line is stored and its sender, as ClassifyLogLine gives them,
// without looking for a kill line.
ClassifiedLine LogLineSender(QByteArrayView line);
// Whether the line is stored, its text and whether ClassifyLogLine gives it a type
// in `typeMask`; what follows the prefix is looked at only when the prefix leaves
// that open.
struct MaskedLine
{
    bool stored = false;
    QByteArrayView text;
    bool inMask = false;
};
namespace detail {
// The types a line can be given, by its first byte when its second is a blank, and
// at 256 for any other line.
extern const std::array<quint16, 257> kTypesByFirstByte;
// ClassifyLogLineIn of a line its first bytes leave open.
MaskedLine ClassifyLogLineInFully(QByteArrayView line, quint16 typeMask);
} // namespace detail
// Inline for the lines that take no more than a look at their first three bytes:
// nearly every line has a third byte that is not a blank and starts with neither a
// tag's brace nor a header's bracket, so it is stored as it stands.
inline MaskedLine ClassifyLogLineIn(QByteArrayView line, quint16 typeMask)
{
    const char* const data = line.data();
    if (line.size() >= 3 && ((data[0] != '{') & (data[0] != '[') & (data[2] != ' '))) {
        const quint16 possible = detail::kTypesByFirstByte[data[1] == ' ' ? static_cast<unsigned char>(data[0]) : 256];
        if ((possible & ~typeMask) == 0)
            return {true, line, true};
        if ((possible & typeMask) == 0)
            return {true, line, false};
    }
    return detail::ClassifyLogLineInFully(line, typeMask);
}
// False for a blank line and a filter header, which the stored log leaves out.
bool IsStoredLogLine(QByteArrayView line);

// Calls take(line) for each complete line of `block` (ended by LF; a CR before the
// LF is not part of the line) and returns the bytes taken, through the last LF. A
// `take` that accepts two views gets the line with its break as the second.
// The line breaks are found 64 bytes at a time: chat lines are short, and a call to
// memchr per line costs more than the line. `take` may move a line's text down over
// its own bytes or those before it: the breaks after it are found from bytes it
// leaves alone.
template <typename Take>
qsizetype ForEachCompleteLine(QByteArrayView block, Take&& take)
{
    const char* const first = block.data();
    const char* const end = first + block.size();
    const char* line = first;
    const auto takeThrough = [&](const char* lf) {
        const char* stop = lf > line && lf[-1] == '\r' ? lf - 1 : lf;
        if constexpr (std::is_invocable_v<Take&, QByteArrayView, QByteArrayView>)
            take(QByteArrayView(line, stop - line), QByteArrayView(line, lf + 1 - line));
        else
            take(QByteArrayView(line, stop - line));
        line = lf + 1;
    };
    const char* from = first; // every break before `from` is taken
#ifdef __SSE2__
    const __m128i breaks = _mm_set1_epi8('\n');
    const auto breakBits = [&](const char* at) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return static_cast<quint64>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, breaks))));
    };
    for (; end - from >= 64; from += 64) {
        quint64 bits =
            breakBits(from) | breakBits(from + 16) << 16 | breakBits(from + 32) << 32 | breakBits(from + 48) << 48;
        for (; bits != 0; bits &= bits - 1)
            takeThrough(from + std::countr_zero(bits));
    }
#endif
    while (from < end) {
        const void* found = std::memchr(from, '\n', static_cast<size_t>(end - from));
        if (!found)
            break;
        takeThrough(static_cast<const char*>(found));
        from = line;
    }
    return line - first;
}

// The one way lines enter a stored log, for a file read whole and for the lines a
// growing file gains: appends the complete lines of `block` to `log`, each kept
// line classified and its sender numbered in `players` (normally log.players()).
// Returns the bytes taken, through the last line break; the rest is the start of a
// line still unfinished, for the caller to put before the next block. Adds each
// line's length plus two (as the progress bar counts a file) to *counted.
qsizetype AppendLogLines(StoredLog& log, PlayerTable& players, QByteArrayView block, qint64* counted = nullptr);
// The last line of a file that does not end with a line break.
void AppendLastLogLine(StoredLog& log, PlayerTable& players, QByteArrayView line, qint64* counted = nullptr);

// Splits a stream of bytes into lines (ended by LF, with or without CR before it)
// and stores each kept line, whatever the pieces the bytes come in.
class LogParser
{
public:
    LogParser(StoredLog& log, PlayerTable& players)
        : m_log(log)
        , m_players(players)
    {
    }
    void feed(QByteArrayView bytes);
    // The last line, when the file does not end with a line break.
    void finish();
    // Every line's length plus two, as the progress bar counts the file.
    qint64 consumed() const { return m_consumed; }
    // True while the bytes fed so far end inside a line.
    bool midLine() const { return !m_partial.isEmpty(); }

private:
    StoredLog& m_log;
    PlayerTable& m_players;
    QByteArray m_partial;
    qint64 m_consumed = 0;
};

// Where the blocks of a log file go while ReadLogBlocks reads it.
class LogBlockSink
{
public:
    virtual ~LogBlockSink() = default;
    // Room for `bytes` more bytes right after the `kept` bytes (the start of a line
    // still unfinished, from the last block), which it moves to the start of the
    // room; returns the start.
    virtual char* room(QByteArrayView kept, qsizetype bytes) = 0;
    // Complete lines, each ended by LF.
    virtual void takeLines(QByteArrayView lines) = 0;
    // The last line of a file that does not end with a line break.
    virtual void takeLastLine(QByteArrayView line) = 0;
};

// Opens a chat log for reading without ever blocking: only a regular file (a pipe
// or a device named as a log would hang the open or the read). The fault says why
// it could not (the file is then not open).
platform::FileFault OpenRegularLogFile(const QString& path, QFile& file);
// The same, with the reader's message when the file is missing, is a pipe, a folder
// or a device, or cannot be opened.
bool OpenLogFile(const QString& path, QFile& file, MessageService& messages);
// Reads the open file to its end through the sink, a block at a time: memory stays
// bounded by the block and the longest line. A failed read shows a message and
// returns false; the sink keeps what it was given.
bool ReadLogBlocks(QFile& file, LogBlockSink& sink, MessageService& messages);

// Where a read of a log file ended, for following the file as it grows: the bytes
// read, the last line when it had no line break yet (the game was writing it), and
// the players of the log.
struct LogReadEnd
{
    qint64 bytes = 0;
    // The bytes of the unfinished last line, the last of those read; 0 when the file
    // ended with a line break.
    qint64 unfinishedBytes = 0;
    // Whether the unfinished line became the last line of the stored log (a blank
    // start of a line did not).
    bool unfinishedStored = false;
    PlayerTable players;
};

// Reads a chat log (or a log saved by the log window) into `log`, which it empties
// first, and hands the players to the player-list sink. Shows a message and returns
// false when the file does not exist or cannot be opened (the lists then stay as
// they were) or cannot be read to its end (the log keeps the lines read so far).
// The sinks may be null where nothing is shown.
bool ReadLogFile(const QString& path, StoredLog& log, MessageService& messages, LogProgressSink* progress,
                 LogPlayerListSink* players, LogReadEnd* end = nullptr);

// "Error #  2 was generated by VANTREL", a carriage return and the description.
QString LogFileErrorText(int number, const QString& description);

} // namespace vantrel
