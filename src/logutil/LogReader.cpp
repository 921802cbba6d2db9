// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/LogReader.h"

#include "common/MessageService.h"
#include "logutil/LogTypes.h"
#include "platform/SafeFiles.h"
#include "profile/PathHelpers.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>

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

quint16 PrefixType(QByteArrayView prefix)
{
    if (prefix == QByteArrayView("  "))
        return LogPublic;
    if (prefix == QByteArrayView("P "))
        return LogPrivate;
    if (prefix == QByteArrayView("T "))
        return LogTeam;
    if (prefix == QByteArrayView("E "))
        return LogFreq;
    if (prefix == QByteArrayView("C "))
        return LogChannel1; // the channel is decided below
    return LogOther;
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

constexpr qsizetype kReadChunkBytes = 256 * 1024;

} // namespace

ClassifiedLine ClassifyLogLine(QByteArrayView line)
{
    ClassifiedLine result;
    if (TrimSpaces(line).isEmpty() || line.startsWith(QByteArrayView("[~")))
        return result; // blank, or the header of a log saved with a filter

    QByteArrayView text = line;
    if (text.startsWith('{')) {
        const qsizetype close = text.indexOf(QByteArrayView("} "));
        text = close >= 0 ? text.sliced(close + 2) : text.sliced(1);
    }
    result.stored = true;
    result.text = text;

    const QByteArrayView prefix = text.first(std::min<qsizetype>(2, text.size()));
    const QByteArrayView remainder = text.size() > 2 ? text.sliced(2) : QByteArrayView();
    const qsizetype separator = remainder.indexOf(QByteArrayView("> ")) + 1; // 1-based, 0 for none

    quint16 type = PrefixType(prefix);
    if (prefix == QByteArrayView("C "))
        type = ChannelType(ChannelCharacter(remainder, separator));
    if (remainder.contains(QByteArrayView(") killed by: ")))
        type = LogKill;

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

void PlayerTable::foldInto(QByteArrayView name)
{
    const bool ascii =
        std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        m_key.assign(name.data(), static_cast<size_t>(name.size()));
        for (char& c : m_key)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
    } else {
        // Same key as the ASCII branch for ASCII letters: folding leaves them lower case.
        m_key = DecodeCp1252(name).toCaseFolded().toStdString();
    }
}

quint16 PlayerTable::numberOf(QByteArrayView name)
{
    foldInto(name);
    const auto found = m_index.find(m_key);
    if (found != m_index.end())
        return found->second;
    if (count() >= kMaxPlayerNumber) {
        m_overflowed = true;
        return 0;
    }
    m_names.push_back(name.toByteArray());
    const auto number = static_cast<quint16>(m_names.size());
    m_index.emplace(m_key, number);
    return number;
}

QString PlayerTable::name(quint16 number) const
{
    if (number == 0 || number > m_names.size())
        return {};
    return DecodeCp1252(m_names[number - 1u]);
}

void PlayerTable::clear()
{
    m_names.clear();
    m_index.clear();
    m_overflowed = false;
}

void LogParser::takeLine(QByteArrayView line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    m_consumed += line.size() + 2;
    const ClassifiedLine classified = ClassifyLogLine(line);
    if (!classified.stored)
        return;
    const quint16 player = classified.sender.isEmpty() ? 0 : m_players.numberOf(classified.sender);
    m_log.append(classified.text, classified.type, player);
}

void LogParser::feed(QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        if (end < 0) {
            m_partial.append(bytes);
            return;
        }
        if (m_partial.isEmpty()) {
            takeLine(bytes.first(end));
        } else {
            m_partial.append(bytes.first(end));
            takeLine(m_partial);
            m_partial.clear();
        }
        bytes = bytes.sliced(end + 1);
    }
}

void LogParser::finish()
{
    if (!m_partial.isEmpty()) {
        const QByteArray last = std::exchange(m_partial, QByteArray());
        takeLine(last);
    }
}

QString LogFileErrorText(int number, const QString& description)
{
    // The number is written as the old runtime wrote numbers: a blank before it
    // when it is not negative.
    const QString written = number >= 0 ? QLatin1Char(' ') + QString::number(number) : QString::number(number);
    return QStringLiteral("Error # ") + written + QStringLiteral(" was generated by VANTREL") + QChar(13) + description;
}

namespace {
void ShowFileError(MessageService& messages, int number, const QString& description)
{
    ShowMessage(messages, LogFileErrorText(number, description), MsgIcon::None, MsgButtons::Ok,
                QStringLiteral("Error"));
}
} // namespace

bool ReadLogFile(const QString& path, StoredLog& log, MessageService& messages, LogProgressSink* progress,
                 LogPlayerListSink* players, LogReadEnd* end)
{
    log.clear();
    if (!FileExists(path)) {
        ShowMessage(messages, QStringLiteral("ERROR - Could not find log file named '") + path + QLatin1Char('\''));
        return false;
    }
    QFile file(QDir::fromNativeSeparators(path));
    errno = 0;
#ifndef Q_OS_WIN
    // Only a regular file: a pipe or a device named as a log would hang the read or never end.
    platform::FileFault fault{};
    const int fd = platform::OpenRegularFile(SystemFilePath(path), &fault);
    if (fd < 0 && fault != platform::FileFault::Unreadable) {
        // As the system answers a pipe or a socket that cannot be read as a file.
        ShowFileError(messages, ENXIO,
                      QStringLiteral("The file '") + path + QStringLiteral("' cannot be read: ")
                          + QString::fromStdString(platform::FileFaultText(fault)) + u'.');
        return false;
    }
    if (fd < 0 ? !file.open(QIODevice::ReadOnly) : !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
#else
    if (!file.open(QIODevice::ReadOnly)) {
#endif
        const int number = errno != 0 ? errno : static_cast<int>(file.error());
        ShowFileError(messages, number, file.errorString());
        return false;
    }

    const qint64 maximum = std::max<qint64>(1, file.size());
    if (progress) {
        progress->showProgress(QStringLiteral("Reading && Parsing Log File..."));
        progress->setProgressRange(maximum);
    }
    if (players)
        players->clearLists();

    PlayerTable names;
    LogParser parser(log, names);
    log.reserveText(std::max<qint64>(0, file.size()));
    QByteArray chunk(kReadChunkBytes, Qt::Uninitialized);
    bool readFailed = false;
    qint64 bytesRead = 0;
    for (;;) {
        errno = 0;
        const qint64 got = file.read(chunk.data(), chunk.size());
        if (got < 0) {
            // Keep what was read; say why the rest is missing.
            const int number = errno != 0 ? errno : static_cast<int>(file.error());
            ShowFileError(messages, number, file.errorString());
            readFailed = true;
            break;
        }
        if (got == 0)
            break;
        bytesRead += got;
        parser.feed(QByteArrayView(chunk.constData(), got));
        if (progress)
            progress->setProgressValue(std::min(parser.consumed(), maximum));
    }
    const bool midLine = parser.midLine();
    if (!readFailed)
        parser.finish();
    if (progress)
        progress->setProgressValue(std::min(parser.consumed(), maximum));
    file.close();

    if (progress) {
        progress->showProgress(QStringLiteral("Populating Player List..."));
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
        end->bytes = bytesRead;
        end->midLine = midLine;
        end->players = std::move(names);
    }
    return !readFailed;
}

} // namespace vantrel
