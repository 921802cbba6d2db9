// SPDX-License-Identifier: GPL-3.0-or-later
// vantrel-tool log ...: chat logs read, classified and filtered as the log window does.
#include "logutil/LogFilter.h"
#include "logutil/LogReader.h"
#include "logutil/LogTypes.h"
#include "logutil/PlayerTable.h"
#include "logutil/SavedLog.h"
#include "platform/SafeFiles.h"
#include "platform/StandardStreams.h"
#include "tool/ExitCodes.h"
#include "tool/StderrMessageService.h"
#include "tool/ToolCommand.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <vector>

namespace vantrel::tool {

namespace {

// Reads a chat log block by block and prints it classified, lists its players, or filters its
// lines to a file or standard output. RunLog picks Classify, Players or Filter by the first word;
// each opens the log and gives StreamLog a lambda that sees one line at a time. LineStream carries
// the unfinished end of a block over to the next read, so that no line is cut. The lambdas gather
// their results in locals captured by reference, among them a PlayerTable that numbers the
// senders. Failures are told on standard error and come back as an exit status.
int Usage(const QString& problem = QString()) { return UsageError(QStringLiteral("log"), problem); }

// A chat log read a block at a time into memory of its own: a command holds one
// block and the player names, whatever the size of the log.
class BlockBuffer : public LogBlockSink
{
public:
    char* room(QByteArrayView kept, qsizetype bytes) override
    {
        const size_t needed = static_cast<size_t>(kept.size() + bytes);
        if (needed > m_buffer.size()) {
            // Only a line longer than a block gets here: the buffer grows to hold it.
            std::vector<char> bigger(std::max(needed, m_buffer.size() * 2));
            if (!kept.isEmpty())
                std::memcpy(bigger.data(), kept.data(), static_cast<size_t>(kept.size()));
            m_buffer.swap(bigger);
        } else if (!kept.isEmpty()) {
            std::memmove(m_buffer.data(), kept.data(), static_cast<size_t>(kept.size()));
        }
        return m_buffer.data();
    }

private:
    std::vector<char> m_buffer;
};

// Each line of the log handed to `take`.
template <typename Take>
class LineStream final : public BlockBuffer
{
public:
    explicit LineStream(Take& take)
        : m_take(take)
    {
    }
    void takeLines(QByteArrayView lines) override { ForEachCompleteLine(lines, m_take); }
    void takeLastLine(QByteArrayView line) override
    {
        if (line.endsWith('\r'))
            line.chop(1);
        m_take(line);
    }

private:
    Take& m_take;
};

// The lines a filter keeps when it leaves no player out, so that the types alone
// decide. Kept lines that stand in the log as the saved log has them (without a tag,
// ended by CR LF, and no tags written) go to the writer as runs of whole lines.
class TypeFilterStream final : public BlockBuffer
{
public:
    TypeFilterStream(SavedLogWriter& writer, quint16 mask, int tagWidth)
        : m_writer(writer)
        , m_mask(mask)
        , m_tagged(tagWidth > 0)
    {
    }
    void takeLines(QByteArrayView lines) override
    {
        ForEachCompleteLine(lines, [this](QByteArrayView line, QByteArrayView withBreak) { take(line, withBreak); });
        endRun(); // the block's memory takes the next block
    }
    void takeLastLine(QByteArrayView line) override
    {
        if (line.endsWith('\r'))
            line.chop(1);
        take(line, line);
        endRun();
    }

private:
    void take(QByteArrayView line, QByteArrayView withBreak)
    {
        const MaskedLine masked = ClassifyLogLineIn(line, m_mask);
        if (!masked.stored)
            return;
        const qsizetype number = m_storedLines++;
        if (!masked.inMask)
            return;
        const bool asSaved = !m_tagged && masked.text.size() == line.size() && withBreak.size() == line.size() + 2;
        if (asSaved && withBreak.data() == m_runEnd) {
            m_runEnd = withBreak.data() + withBreak.size();
            return;
        }
        endRun();
        if (asSaved) {
            m_runStart = withBreak.data();
            m_runEnd = m_runStart + withBreak.size();
        } else {
            m_writer.add(number, masked.text);
        }
    }
    void endRun()
    {
        if (m_runEnd != m_runStart)
            m_writer.addSaved(QByteArrayView(m_runStart, m_runEnd));
        m_runStart = m_runEnd = nullptr;
    }

    SavedLogWriter& m_writer;
    quint16 m_mask;
    bool m_tagged;
    qsizetype m_storedLines = 0;
    const char* m_runStart = nullptr;
    const char* m_runEnd = nullptr;
};

bool OpenLog(const QString& path, QFile& file)
{
    StderrMessageService messages;
    return OpenLogFile(path, file, messages);
}

// Every line of the open log to `take`; false (with the reader's message) when a read failed.
template <typename Take>
bool StreamLog(QFile& file, Take take)
{
    StderrMessageService messages;
    LineStream<Take> stream(take);
    return ReadLogBlocks(file, stream, messages);
}

// Standard output in large blocks, written straight into: a line's pieces are
// put in place without a check of the room for each.
class OutputBlocks
{
public:
    OutputBlocks()
        : m_block(kBytes + kSlack)
    {
    }
    ~OutputBlocks() { flush(); }
    // Where at most `bytes` more bytes go; done() says where they end.
    char* room(qsizetype bytes)
    {
        const size_t needed = static_cast<size_t>(bytes);
        if (m_used + needed > m_block.size()) {
            flush();
            if (needed > m_block.size())
                m_block.resize(needed); // a line longer than a block
        }
        return m_block.data() + m_used;
    }
    void done(const char* end)
    {
        m_used = static_cast<size_t>(end - m_block.data());
        if (m_used >= static_cast<size_t>(kBytes))
            flush();
    }
    void flush()
    {
        platform::WriteText(stdout, std::string_view(m_block.data(), m_used));
        m_used = 0;
    }
    static constexpr qsizetype kBytes = 1 << 20;
    static constexpr qsizetype kSlack = 1 << 12;

private:
    std::vector<char> m_block;
    size_t m_used = 0;
};

char* Put(char* to, QByteArrayView bytes)
{
    if (!bytes.isEmpty())
        std::memcpy(to, bytes.data(), static_cast<size_t>(bytes.size()));
    return to + bytes.size();
}

// The names of the message types as `log classify` prints them, by bit number.
const std::array<QByteArray, 16>& TypeNames()
{
    static const std::array<QByteArray, 16> names = [] {
        std::array<QByteArray, 16> result;
        for (int bit = 0; bit < 16; ++bit)
            result[static_cast<size_t>(bit)] = LogTypeName(static_cast<quint16>(1u << bit)).toLatin1();
        return result;
    }();
    return names;
}

QByteArrayView TypeNameOf(quint16 type)
{
    if (type == 0 || (type & (type - 1)) != 0)
        return {};
    return TypeNames()[static_cast<size_t>(std::countr_zero(type))];
}

// Windows-1252 bytes in the tool's output encoding (UTF-8), by table.
struct Utf8Char
{
    char length = 0;
    char bytes[3] = {};
};
const std::array<Utf8Char, 256>& Utf8Table()
{
    static const std::array<Utf8Char, 256> table = [] {
        std::array<Utf8Char, 256> result{};
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const QByteArray utf8 = DecodeCp1252(QByteArrayView(&byte, 1)).toUtf8();
            Utf8Char& entry = result[static_cast<size_t>(b)];
            entry.length = static_cast<char>(utf8.size());
            std::memcpy(entry.bytes, utf8.constData(), static_cast<size_t>(utf8.size()));
        }
        return result;
    }();
    return table;
}

bool IsAscii(QByteArrayView text)
{
    unsigned char any = 0;
    for (const char c : text)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

// The most bytes a Windows-1252 character takes as standard output carries text
// (UTF-8).
constexpr qsizetype kMostOutputBytesPerByte = 3;

// The line's text as standard output carries text (what PrintOut writes), from `to`
// on (room for kMostOutputBytesPerByte a byte); returns its end.
char* PutOutputText(char* to, QByteArrayView text)
{
    if (IsAscii(text))
        return Put(to, text);
    const std::array<Utf8Char, 256>& table = Utf8Table();
    for (const char c : text) {
        const Utf8Char& entry = table[static_cast<unsigned char>(c)];
        std::memcpy(to, entry.bytes, sizeof entry.bytes);
        to += entry.length;
    }
    return to;
}

char* PutNumber(char* to, unsigned number)
{
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0);
    while (count > 0)
        *to++ = digits[--count];
    return to;
}

// A saved log's lines (each ended by CR LF, in the log's Windows-1252) as standard
// output carries text, as the other log commands print theirs.
void PutOutputLines(OutputBlocks& out, QByteArrayView savedLines)
{
    ForEachCompleteLine(savedLines, [&out](QByteArrayView line) {
        char* to = out.room(kMostOutputBytesPerByte * line.size() + 1);
        to = PutOutputText(to, line);
        *to++ = '\n';
        out.done(to);
    });
}

int Classify(const QString& path)
{
    QFile file;
    if (!OpenLog(path, file))
        return kExitError;
    PlayerTable names;
    OutputBlocks out;
    // The longest type name, two tabs, a player number and the line break.
    constexpr qsizetype kFramingBytes = 32;
    const bool read = StreamLog(file, [&](QByteArrayView line) {
        const ClassifiedLine classified = ClassifyLogLine(line);
        if (!classified.stored)
            return;
        const quint16 player = classified.sender.isEmpty() ? 0 : names.numberOf(classified.sender);
        char* to = out.room(kFramingBytes + kMostOutputBytesPerByte * classified.text.size());
        to = Put(to, TypeNameOf(classified.type));
        *to++ = '\t';
        to = PutNumber(to, player);
        *to++ = '\t';
        to = PutOutputText(to, classified.text);
        *to++ = '\n';
        out.done(to);
    });
    return read ? kExitDone : kExitError;
}

int Players(const QString& path)
{
    QFile file;
    if (!OpenLog(path, file))
        return kExitError;
    PlayerTable names;
    const bool read = StreamLog(file, [&](QByteArrayView line) {
        const QByteArrayView sender = LogLineSender(line).sender;
        if (!sender.isEmpty())
            names.numberOf(sender);
    });
    if (!read)
        return kExitError;
    // Printed only after the whole log was read, so a failed read lists no names.
    for (qsizetype i = 1; i <= names.count(); ++i)
        PrintOut(QString::number(i) + u'\t' + names.name(static_cast<quint16>(i)));
    return kExitDone;
}

QStringList SplitList(const QString& text)
{
    // Blank items are dropped and the others trimmed: "a, ,b," gives "a" and "b".
    QStringList items;
    for (const QString& item : text.split(u','))
        if (!item.trimmed().isEmpty())
            items << item.trimmed();
    return items;
}

int Filter(const QString& path, const QStringList& options)
{
    quint16 mask = 0;
    bool typesGiven = false;
    QStringList excluded;
    bool lineNumbers = false;
    QString output;
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QString& option = options.at(i);
        const bool hasValue = i + 1 < options.size();
        if (option == QLatin1String("--types") && hasValue) {
            typesGiven = true;
            for (const QString& name : SplitList(options.at(++i))) {
                const std::optional<quint16> type = LogTypeFromName(name);
                if (!type)
                    return Usage(QStringLiteral("unknown message type '") + name + u'\'');
                mask |= *type;
            }
        } else if (option == QLatin1String("--exclude") && hasValue) {
            excluded << SplitList(options.at(++i));
        } else if (option == QLatin1String("--line-numbers")) {
            lineNumbers = true;
        } else if (option == QLatin1String("--output") && hasValue) {
            output = options.at(++i);
        } else {
            return Usage(QStringLiteral("unexpected '") + option + u'\'');
        }
    }
    if (!typesGiven) {
        std::array<bool, kFilterCheckBoxCount> all{};
        all.fill(true);
        mask = BuildTypeMask(all);
    }

    QFile file;
    if (!OpenLog(path, file))
        return kExitError;
    int tagWidth = 0;
    if (lineNumbers) {
        // The tags are as wide as the number of stored lines: a first pass counts them.
        qsizetype stored = 0;
        if (!StreamLog(file, [&stored](QByteArrayView line) { stored += IsStoredLogLine(line) ? 1 : 0; }))
            return kExitError;
        tagWidth = LineTagWidth(stored);
        if (!file.seek(0)) {
            PrintErr(QStringLiteral("vantrel-tool: cannot read '") + path + QStringLiteral("' again: ")
                     + file.errorString());
            return kExitError;
        }
    }

    // A player is excluded when a name given matches his without regard to case; each
    // player is decided once, as his first line comes.
    QStringList foldedExcluded;
    for (const QString& name : excluded)
        foldedExcluded << name.toCaseFolded();
    QStringList unmatched = excluded;
    PlayerTable names;
    std::vector<bool> isExcluded{false}; // by player number
    const auto decidePlayer = [&](const QString& name) {
        const QString folded = name.toCaseFolded();
        bool out = false;
        for (qsizetype i = 0; i < excluded.size(); ++i) {
            if (foldedExcluded.at(i) == folded) {
                out = true;
                unmatched.removeAll(excluded.at(i));
            }
        }
        isExcluded.push_back(out);
    };
    // The lines that pass, as the log window's filter passes them with every player
    // in one of its two lists.
    qsizetype storedLines = 0;
    const auto filterInto = [&](SavedLogWriter& writer) {
        if (excluded.isEmpty()) {
            // No name is looked up when no player is left out.
            StderrMessageService messages;
            TypeFilterStream stream(writer, mask, tagWidth);
            return ReadLogBlocks(file, stream, messages);
        }
        return StreamLog(file, [&](QByteArrayView line) {
            // Every line's sender counts, kept or not: a name given must be found anywhere.
            const MaskedLine masked = ClassifyLogLineIn(line, mask);
            if (!masked.stored)
                return;
            const qsizetype number = storedLines++;
            const QByteArrayView sender = LogLineSender(line).sender;
            quint16 player = 0;
            if (!sender.isEmpty()) {
                const qsizetype known = names.count();
                player = names.numberOf(sender);
                if (names.count() > known)
                    decidePlayer(names.name(player));
            }
            if (!masked.inMask || isExcluded[player])
                return;
            writer.add(number, masked.text);
        });
    };

    bool read = true;
    if (!output.isEmpty()) {
        platform::FileFault fault{};
        const bool saved = SaveLogFileFrom(
            output, tagWidth,
            [&](SavedLogWriter& writer) {
                read = filterInto(writer);
                return read;
            },
            &fault);
        if (!read)
            return kExitError; // the reader said why; the file was left as it was
        if (!saved) {
            PrintErr(QStringLiteral("vantrel-tool: cannot write '") + output + QStringLiteral("': ")
                     + QString::fromStdString(platform::FileFaultText(fault)));
            return kExitError;
        }
    } else {
        // Printed as text: the saved log's bytes stay for --output.
        OutputBlocks out;
        SavedLogWriter writer(
            [&out](QByteArrayView block) {
                PutOutputLines(out, block);
                return true;
            },
            tagWidth);
        read = filterInto(writer);
        const bool finished = writer.finish();
        out.flush();
        if (!finished || std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
            PrintErr(QStringLiteral("vantrel-tool: cannot write to standard output"));
            return kExitError;
        }
        if (!read)
            return kExitError;
    }
    for (const QString& name : unmatched)
        PrintErr(QStringLiteral("vantrel-tool: no player named '") + name + QStringLiteral("' in the log"));
    return unmatched.isEmpty() ? kExitDone : kExitWarnings;
}

int RunLog(const QStringList& args)
{
    if (args.size() < 2)
        return Usage();
    const QString& verb = args.at(0);
    const QString& file = args.at(1);
    // A surplus argument fails this test and ends at Usage(); only filter takes more than the
    // file.
    if (verb == QLatin1String("classify") && args.size() == 2)
        return Classify(file);
    if (verb == QLatin1String("players") && args.size() == 2)
        return Players(file);
    if (verb == QLatin1String("filter"))
        return Filter(file, args.mid(2));
    return Usage();
}

// Its constructor registers the command during static initialisation, before main() looks for it.
const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("log"),
    {{QStringLiteral("log classify FILE"), QStringLiteral("type, player number and text of every line of a chat log")},
     {QStringLiteral("log players FILE"), QStringLiteral("the player numbers and names of a chat log")},
     {QStringLiteral("log filter FILE [--types TYPE,...] [--exclude NAME,...] [--line-numbers] [--output OUT]"),
      QStringLiteral("the lines the Log Utility's filter keeps, printed or saved to OUT")}},
    RunLog}};

} // namespace

} // namespace vantrel::tool
