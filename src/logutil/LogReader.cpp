// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/LogReader.h"

#include "common/MessageService.h"
#include "logutil/LogTypes.h"
#include "platform/SafeFiles.h"
#include "profile/PathHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vantrel {

namespace {

// The game pads with blanks only: a tab is not blank space here.
QByteArrayView TrimSpaces(QByteArrayView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == ' ')
        ++start;
    while (end > start && text[end - 1] == ' ')
        --end;
    return text.sliced(start, end - start);
}

constexpr quint16 TwoBytes(char first, char second)
{
    return static_cast<quint16>(static_cast<unsigned char>(first) | (static_cast<unsigned char>(second) << 8));
}

// The type a line's first two bytes give; a chat channel line's channel is decided later.
constexpr quint16 PrefixType(char first, char second)
{
    switch (TwoBytes(first, second)) {
    case TwoBytes(' ', ' '): return LogPublic;
    case TwoBytes('P', ' '): return LogPrivate;
    case TwoBytes('T', ' '): return LogTeam;
    case TwoBytes('E', ' '): return LogFreq;
    case TwoBytes('C', ' '): return LogChannel1;
    default: return LogOther;
    }
}

quint16 PrefixType(QByteArrayView text)
{
    if (text.size() < 2)
        return LogOther;
    return PrefixType(text[0], text[1]);
}

quint16 ChannelType(char channel)
{
    switch (channel) {
    case '2': return LogChannel2;
    case '3': return LogChannel3;
    case '4': return LogChannel4;
    default: return LogChannel1;
    }
}

// A chat channel line names its channel as "3:" before the sender, or as "3;" at
// the start of the message text. `separator` is the 1-based position of the first
// "> " in the remainder, 0 when there is none.
char ChannelCharacter(QByteArrayView remainder, qsizetype separator)
{
    const QByteArrayView trimmed = TrimSpaces(remainder);
    if (trimmed.size() >= 2 && trimmed[1] == ':')
        return trimmed[0];
    // 1-based positions separator + 2 and + 3 are the first two characters of the text.
    const qsizetype second = separator + 2; // 0-based index of position separator + 3
    if (second < remainder.size() && remainder[second] == ';')
        return remainder[second - 1];
    return '\0';
}

constexpr char kKillMark[] = ") killed by: ";
constexpr qsizetype kKillMarkLength = sizeof(kKillMark) - 1;

constexpr quint64 kOnes = 0x0101010101010101ull;
constexpr quint64 kHighBits = 0x8080808080808080ull;

// The high bit of every byte of `word` that equals `c` (and perhaps of a byte after
// such a byte: callers look at every candidate again).
inline quint64 BytesEqual(quint64 word, unsigned char c)
{
    const quint64 x = word ^ (kOnes * c);
    return (x - kOnes) & ~x & kHighBits;
}

// The 0-based index of the first "> " (-1 for none) and, when asked, whether the
// kill mark occurs anywhere: both in one pass over the remainder, eight bytes at a
// time, stopping only at the bytes that can start either.
template <bool kFindKill>
qsizetype ScanRemainder(QByteArrayView remainder, bool& kill)
{
    const char* const r = remainder.data();
    const qsizetype n = remainder.size();
    qsizetype separator = -1;
    // True when the scan can stop.
    const auto candidate = [&](qsizetype i) {
        if (i + 1 >= n)
            return false;
        if (r[i] == '>') {
            if (separator < 0 && r[i + 1] == ' ') {
                separator = i;
                return !kFindKill || kill;
            }
        } else if (kFindKill && r[i] == ')') {
            if (!kill && n - i >= kKillMarkLength && std::memcmp(r + i, kKillMark, kKillMarkLength) == 0) {
                kill = true;
                return separator >= 0;
            }
        }
        return false;
    };
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i greater = _mm_set1_epi8('>');
    const __m128i closing = _mm_set1_epi8(')');
    for (; i + 16 <= n; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r + i));
        unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, greater)));
        if constexpr (kFindKill)
            found |= static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, closing)));
        for (; found != 0; found &= found - 1)
            if (candidate(i + std::countr_zero(found)))
                return separator;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= n; i += 8) {
            quint64 word;
            std::memcpy(&word, r + i, sizeof word);
            quint64 found = BytesEqual(word, '>');
            if constexpr (kFindKill)
                found |= BytesEqual(word, ')');
            for (; found != 0; found &= found - 1)
                if (candidate(i + std::countr_zero(found) / 8))
                    return separator;
        }
    }
    for (; i < n; ++i)
        if ((r[i] == '>' || (kFindKill && r[i] == ')')) && candidate(i))
            return separator;
    return separator;
}

inline bool IsStored(QByteArrayView line)
{
    const char* const data = line.data();
    const qsizetype n = line.size();
    if (n == 0)
        return false;
    if (data[0] != ' ')
        return !(n >= 2 && data[0] == '[' && data[1] == '~');
    qsizetype first = 1;
    while (first < n && data[first] == ' ')
        ++first;
    return first < n;
}

// The line less a leading line-number tag: up to the first "} ", or only the "{"
// when there is no "} ".
inline QByteArrayView WithoutTag(QByteArrayView line)
{
    if (line.isEmpty() || line[0] != '{')
        return line;
    const char* const data = line.data();
    const qsizetype n = line.size();
    for (qsizetype i = 1; i + 1 < n; ++i) {
        const void* found = std::memchr(data + i, '}', static_cast<size_t>(n - 1 - i));
        if (!found)
            break;
        i = static_cast<const char*>(found) - data;
        if (data[i + 1] == ' ')
            return line.sliced(i + 2);
    }
    return line.sliced(1);
}

// Every type a line can be given once its prefix gave `prefixType`: a kill mark, a
// line without a sender and a sender in parentheses decide over the prefix.
constexpr quint16 TypesAfterPrefix(quint16 prefixType)
{
    constexpr quint16 kChannels = LogChannel1 | LogChannel2 | LogChannel3 | LogChannel4;
    return static_cast<quint16>((prefixType == LogChannel1 ? kChannels : prefixType) | LogKill | LogSystem | LogSquad);
}

constexpr std::array<quint16, 257> TypesByFirstByte()
{
    std::array<quint16, 257> table{};
    for (size_t b = 0; b < 256; ++b)
        table[b] = TypesAfterPrefix(PrefixType(static_cast<char>(b), ' '));
    table[256] = TypesAfterPrefix(LogOther);
    return table;
}

// A stored line's text (without its tag) classified.
template <bool kWantType>
ClassifiedLine ClassifyStored(QByteArrayView text)
{
    ClassifiedLine result;
    result.stored = true;
    result.text = text;

    const QByteArrayView remainder = text.size() > 2 ? text.sliced(2) : QByteArrayView();
    bool kill = false;
    const qsizetype separator = ScanRemainder<kWantType>(remainder, kill) + 1; // 1-based, 0 for none

    quint16 type = 0;
    if constexpr (kWantType) {
        type = PrefixType(text);
        if (type == LogChannel1)
            type = ChannelType(ChannelCharacter(remainder, separator));
        if (kill)
            type = LogKill;
    }
    if (separator == 0) {
        if (type != LogKill)
            type = LogSystem;
        result.type = type;
        return result;
    }

    QByteArrayView name = TrimSpaces(remainder.first(separator - 1));
    if (name.startsWith('(')) {
        name = name.size() >= 2 ? name.sliced(1, name.size() - 2) : QByteArrayView();
        type = LogSquad;
    }
    if (name.size() >= 2 && name[1] == ':')
        name = name.sliced(2); // a channel character in front of the name
    if (!name.isEmpty() && name[0] != ':')
        result.sender = name;
    result.type = type;
    return result;
}

template <bool kWantType>
ClassifiedLine Classify(QByteArrayView line)
{
    if (!IsStored(line))
        return {}; // blank, or the header of a log saved with a filter
    return ClassifyStored<kWantType>(WithoutTag(line));
}

void AppendLogLine(StoredLog& log, PlayerTable& players, QByteArrayView line)
{
    const ClassifiedLine classified = ClassifyLogLine(line);
    if (!classified.stored)
        return;
    // Numbered first: the text may be moved over the line's own bytes.
    const quint16 player = classified.sender.isEmpty() ? 0 : players.numberOf(classified.sender);
    log.append(classified.text, classified.type, player);
}

constexpr qsizetype kReadChunkBytes = 256 * 1024;

// Read in large blocks straight into the caller's memory.
constexpr QIODevice::OpenMode kLogOpenMode = QIODevice::ReadOnly | QIODevice::Unbuffered;

} // namespace

bool IsStoredLogLine(QByteArrayView line) { return IsStored(line); }

ClassifiedLine ClassifyLogLine(QByteArrayView line) { return Classify<true>(line); }

ClassifiedLine LogLineSender(QByteArrayView line)
{
    ClassifiedLine result = Classify<false>(line);
    result.type = 0;
    return result;
}

namespace detail {

constexpr std::array<quint16, 257> kTypesByFirstByte = TypesByFirstByte();

MaskedLine ClassifyLogLineInFully(QByteArrayView line, quint16 typeMask)
{
    MaskedLine result;
    if (!IsStored(line))
        return result;
    result.stored = true;
    result.text = WithoutTag(line);
    const quint16 possible = TypesAfterPrefix(PrefixType(result.text));
    if ((possible & ~typeMask) == 0)
        result.inMask = true;
    else if ((possible & typeMask) != 0)
        result.inMask = (ClassifyStored<true>(result.text).type & ~typeMask) == 0;
    return result;
}

} // namespace detail

qsizetype AppendLogLines(StoredLog& log, PlayerTable& players, QByteArrayView block, qint64* counted)
{
    qint64 count = 0;
    const qsizetype taken = ForEachCompleteLine(block, [&](QByteArrayView line) {
        count += line.size() + 2;
        AppendLogLine(log, players, line);
    });
    if (counted)
        *counted += count;
    return taken;
}

void AppendLastLogLine(StoredLog& log, PlayerTable& players, QByteArrayView line, qint64* counted)
{
    if (line.endsWith('\r'))
        line.chop(1);
    if (counted)
        *counted += line.size() + 2;
    AppendLogLine(log, players, line);
}

void LogParser::feed(QByteArrayView bytes)
{
    if (!m_partial.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        if (end < 0) {
            m_partial.append(bytes);
            return;
        }
        m_partial.append(bytes.first(end + 1));
        AppendLogLines(m_log, m_players, m_partial, &m_consumed);
        m_partial.clear();
        bytes = bytes.sliced(end + 1);
    }
    const qsizetype taken = AppendLogLines(m_log, m_players, bytes, &m_consumed);
    m_partial.append(bytes.sliced(taken));
}

void LogParser::finish()
{
    if (!m_partial.isEmpty()) {
        const QByteArray last = std::exchange(m_partial, QByteArray());
        AppendLastLogLine(m_log, m_players, last, &m_consumed);
    }
}

QString LogFileErrorText(int number, const QString& description)
{
    // The number is written as the old runtime wrote numbers: a blank before it
    // when it is not negative.
    const QString written = number >= 0 ? QLatin1Char(' ') + QString::number(number) : QString::number(number);
    return QCoreApplication::translate("LogReader", "Error # %1 was generated by VANTREL").arg(written) + QChar(13)
           + description;
}

namespace {
void ShowFileError(MessageService& messages, int number, const QString& description)
{
    ShowMessage(messages, LogFileErrorText(number, description), MsgIcon::None, MsgButtons::Ok,
                QCoreApplication::translate("LogReader", "Error"));
}
} // namespace

platform::FileFault OpenRegularLogFile(const QString& path, QFile& file)
{
    file.setFileName(QDir::fromNativeSeparators(path));
    platform::FileFault fault{};
    const int fd = platform::OpenRegularFile(SystemFilePath(path), &fault);
    if (fd >= 0)
        return file.open(fd, kLogOpenMode, QFileDevice::AutoCloseHandle) ? platform::FileFault::None
                                                                         : platform::FileFault::Unreadable;
    if (fault != platform::FileFault::Unreadable)
        return fault;
    // A file the check cannot open, and every file on Windows, where it opens none (and
    // no pipe or device lives among a folder's files), is opened by Qt, whose error
    // then says why it could not.
    return file.open(kLogOpenMode) ? platform::FileFault::None : platform::FileFault::Unreadable;
}

bool OpenLogFile(const QString& path, QFile& file, MessageService& messages)
{
    if (!FileExists(path)) {
        ShowMessage(messages,
                    QCoreApplication::translate("LogReader", "ERROR - Could not find log file named '%1'").arg(path));
        return false;
    }
    errno = 0;
    const platform::FileFault fault = OpenRegularLogFile(path, file);
    if (fault == platform::FileFault::None)
        return true;
    if (fault != platform::FileFault::Unreadable) {
        // As the system answers a pipe or a socket that cannot be read as a file.
        ShowFileError(messages, ENXIO,
                      QCoreApplication::translate("LogReader", "The file '%1' cannot be read: %2.")
                          .arg(path, FileFaultReason(fault)));
        return false;
    }
    const int number = errno != 0 ? errno : static_cast<int>(file.error());
    ShowFileError(messages, number, file.errorString());
    return false;
}

bool ReadLogBlocks(QFile& file, LogBlockSink& sink, MessageService& messages)
{
    QByteArrayView kept;
    for (;;) {
        char* const start = sink.room(kept, kReadChunkBytes);
        kept = QByteArrayView(start, kept.size()); // the room starts with them now
        char* const fresh = start + kept.size();
        errno = 0;
        const qint64 got = file.read(fresh, kReadChunkBytes);
        if (got < 0) {
            // The sink keeps what it was given; say why the rest is missing.
            const int number = errno != 0 ? errno : static_cast<int>(file.error());
            ShowFileError(messages, number, file.errorString());
            return false;
        }
        if (got == 0)
            break;
        // Only the new bytes are searched for the last line break, so a line longer
        // than a block costs no second look at what came before.
        const char* const end = fresh + got;
        const char* lastBreak = end;
        while (lastBreak > fresh && lastBreak[-1] != '\n')
            --lastBreak;
        if (lastBreak == fresh) {
            kept = QByteArrayView(start, end - start);
            continue;
        }
        sink.takeLines(QByteArrayView(start, lastBreak - start));
        kept = QByteArrayView(lastBreak, end - lastBreak);
    }
    if (!kept.isEmpty())
        sink.takeLastLine(kept);
    return true;
}

namespace {

// Reads straight into the stored log's own buffer: the lines' texts are moved down
// over the line breaks and tags they lose, never copied from a second buffer.
class StoredLogSink : public LogBlockSink
{
public:
    StoredLogSink(StoredLog& log, qint64 fileSize, LogProgressSink* progress, qint64 maximum)
        : m_log(log)
        , m_fileSize(fileSize)
        , m_progress(progress)
        , m_maximum(maximum)
    {
    }
    char* room(QByteArrayView kept, qsizetype bytes) override { return m_log.room(kept, bytes); }
    void takeLines(QByteArrayView lines) override
    {
        m_taken += lines.size();
        AppendLogLines(m_log, m_log.players(), lines, &m_counted);
        if (!m_estimated) {
            // The first block tells how long the lines are: room for all of them at once.
            m_estimated = true;
            const double perByte = double(m_log.size()) / double(std::max<qsizetype>(1, lines.size()));
            const double expected = perByte * double(m_fileSize);
            m_log.reserveLines(static_cast<qsizetype>(expected + expected / 16) + 16);
        }
        showProgress();
    }
    void takeLastLine(QByteArrayView line) override
    {
        m_taken += line.size();
        m_unfinishedBytes = line.size();
        const qsizetype before = m_log.size();
        AppendLastLogLine(m_log, m_log.players(), line, &m_counted);
        m_unfinishedStored = m_log.size() != before;
        showProgress();
    }
    // The bytes of the file the lines came from, and its last line when that had no break yet.
    qint64 bytesTaken() const { return m_taken; }
    qint64 unfinishedBytes() const { return m_unfinishedBytes; }
    bool unfinishedStored() const { return m_unfinishedStored; }
    void showProgress() const
    {
        if (m_progress)
            m_progress->setProgressValue(std::min(m_counted, m_maximum));
    }

private:
    StoredLog& m_log;
    qint64 m_fileSize;
    LogProgressSink* m_progress;
    qint64 m_maximum;
    qint64 m_counted = 0;
    qint64 m_taken = 0;
    qint64 m_unfinishedBytes = 0;
    bool m_unfinishedStored = false;
    bool m_estimated = false;
};

} // namespace

bool ReadLogFile(const QString& path, StoredLog& log, MessageService& messages, LogProgressSink* progress,
                 LogPlayerListSink* players, LogReadEnd* end)
{
    log.clear();
    QFile file;
    if (!OpenLogFile(path, file, messages))
        return false;

    const qint64 size = std::max<qint64>(0, file.size());
    const qint64 maximum = std::max<qint64>(1, size);
    if (progress) {
        progress->showProgress(QCoreApplication::translate("LogReader", "Reading && Parsing Log File..."));
        progress->setProgressRange(maximum);
    }
    if (players)
        players->clearLists();

    log.reserveText(size + kReadChunkBytes);
    StoredLogSink sink(log, size, progress, maximum);
    const bool read = ReadLogBlocks(file, sink, messages);
    sink.showProgress();
    file.close();
    log.squeeze();

    const PlayerTable& names = log.players();
    if (progress) {
        progress->showProgress(QCoreApplication::translate("LogReader", "Populating Player List..."));
        progress->processPendingEvents();
        progress->setProgressRange(std::max<qint64>(1, names.count() - 1));
    }
    if (players) {
        for (qsizetype i = 1; i <= names.count(); ++i) {
            players->addIncludedPlayer(names.name(static_cast<quint16>(i)), static_cast<quint16>(i));
            if (progress)
                progress->setProgressValue(i - 1);
        }
    }
    if (progress)
        progress->hideProgress();
    if (players)
        players->playersDone();
    if (end) {
        end->bytes = sink.bytesTaken();
        end->unfinishedBytes = sink.unfinishedBytes();
        end->unfinishedStored = sink.unfinishedStored();
        end->players = names;
    }
    return read;
}

} // namespace vantrel
