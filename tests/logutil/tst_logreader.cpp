// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogTestSinks.h"
#include "TestContext.h"
#include "VersionTexts.h"
#include "logutil/LogFilter.h"
#include "logutil/LogReader.h"
#include "logutil/LogTypes.h"
#include "logutil/SavedLog.h"
#include "logutil/StoredLog.h"

#include <QFile>
#include <QLocalServer>
#include <QTest>

using namespace vantrel;
using namespace vantrel::testing;

// Checks log reading from single lines up to whole files: how a line is classed, which number its
// sender gets, what the progress and player sinks are told, and what a missing or unreadable file
// leads to. Most tests write a small file into a TestContext folder, run ReadLogFile into a
// StoredLog, then look at the log, the recorded messages and the sinks. The classification rows
// serve two tests, one for the full type and one for the decision by mask. Other tests feed
// LogParser directly or use StoredLog alone. The tests share no state, so their order does not
// matter.
class TestLogReader : public QObject
{
    Q_OBJECT
private slots:
    void classifyLine_data();
    void classifyLine();
    void classifyLineInMask_data();
    void classifyLineInMask();
    void playersInOrderOfFirstAppearanceWithoutRegardToCase();
    void blankAndHeaderLinesOnly();
    void lineEndingsAndLastLineWithoutBreak();
    void progressOfOneSender();
    void windows1252Text();
    void missingFile();
    void fileThatCannotBeOpened();
    void readErrorAfterOpening();
    void moreSendersThanNumbers();
    void parserAcceptsAnySplit();
    void savedLogWithLineNumbersReadsBack();
    void storedLinesKeepTheirTexts_data();
    void storedLinesKeepTheirTexts();
};

void TestLogReader::classifyLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("sender");
    // For lines that are stored just as they stand, so the line is also the expected text. Rows
    // whose line loses a tag or is not stored are written out below.
    const auto row = [](const char* name, const QByteArray& line, const QString& type, const QByteArray& sender) {
        QTest::newRow(name) << line << true << line << type << sender;
    };
    // The worked examples.
    row("public", "  Name> hello", QStringLiteral("Public"), "Name");
    // The prefix is one letter and a blank, and the sender runs up to the first "> ".
    row("private", "P Name> hi there", QStringLiteral("Private"), "Name");
    row("team", "T Name> go", QStringLiteral("Team"), "Name");
    row("freq", "E Name> stop", QStringLiteral("Freq"), "Name");
    row("channel before the name", "C 3:Name> text", QStringLiteral("Channel3"), "Name");
    // The channel is the character right after the separator if a semicolon follows it. The text
    // itself keeps its "2;".
    row("channel in the text", "C Name> 2;text", QStringLiteral("Channel2"), "Name");
    row("channel missing", "C Name> text", QStringLiteral("Channel1"), "Name");
    // The second character is a 2 and not a colon, so nothing is read as a channel: the type falls
    // back to channel 1 and "12:" stays part of the name.
    row("two characters before the colon", "C 12:Name> text", QStringLiteral("Channel1"), "12:Name");
    row("squad", "T (Name)> text", QStringLiteral("Squad"), "Name");
    // A kill without "> " has no sender. Neither the victim nor the killer is reported as one.
    row("kill", "  Victor(24) killed by: Name", QStringLiteral("Kill"), "");
    row("system", "  Welcome to the zone", QStringLiteral("System"), "");
    row("unknown prefix with a sender", "X Name> text", QStringLiteral("Other"), "Name");
    // Edge cases.
    row("one character", "x", QStringLiteral("System"), "");
    row("spaces and a tab are not blank", "  \t ", QStringLiteral("System"), "");
    // Parentheses around nothing still make a squad line, but leave no name to report.
    row("parenthesis then separator", "T (> text", QStringLiteral("Squad"), "");
    row("empty public sender", "  > hello", QStringLiteral("Public"), "");
    row("channel 2 before the name", "C 2:Name> text", QStringLiteral("Channel2"), "Name");
    row("channel 4 in the text", "C Name> 4;x", QStringLiteral("Channel4"), "Name");
    row("other channel character", "C 9:Name> text", QStringLiteral("Channel1"), "Name");
    row("channel after blanks", "C  3:Name> x", QStringLiteral("Channel3"), "Name");
    // The type of a line without "> " does not come from its prefix, so the channel in front
    // changes nothing.
    row("chat line without sender", "C 3:hello", QStringLiteral("System"), "");
    // The text holds the kill phrase too, yet the sender in parentheses decides.
    row("squad wins over kill", "T (Sq)> Victor(24) killed by: Name", QStringLiteral("Squad"), "Sq");
    row("kill with a sender keeps the sender", "  Name> Victor(2) killed by: Bob", QStringLiteral("Kill"), "Name");
    row("sender beginning with a colon", "P :Name> x", QStringLiteral("Private"), "");
    row("channel and nothing else", "P 1:> x", QStringLiteral("Private"), "");
    row("sender blanks trimmed", "   Some Body > hi", QStringLiteral("Public"), "Some Body");
    // The sender ends at the first "> ", so the "B> c" after it is text.
    row("only the first separator counts", "  A> B> c", QStringLiteral("Public"), "A");
    row("two characters", "P ", QStringLiteral("System"), "");
    // The text handed back starts after the tag, and the type is read from there, so a saved log
    // can be read like the game's own.
    QTest::newRow("line-number tag") << QByteArray("{007} P Name> hi") << true << QByteArray("P Name> hi")
                                     << QStringLiteral("Private") << QByteArray("Name");
    // With the brace gone the prefix is "12", which is no known one, so the type is Other. The
    // sender is what follows, up to the separator: "P Name".
    QTest::newRow("tag without its blank drops the brace")
        << QByteArray("{12 P Name> hi") << true << QByteArray("12 P Name> hi") << QStringLiteral("Other")
        << QByteArray("P Name");
    QTest::newRow("blank") << QByteArray("    ") << false << QByteArray() << QString() << QByteArray();
    QTest::newRow("empty") << QByteArray() << false << QByteArray() << QString() << QByteArray();
    QTest::newRow("filter header") << FilterHeader() << false << QByteArray() << QString() << QByteArray();
}

void TestLogReader::classifyLine()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, stored);
    QFETCH(QByteArray, text);
    QFETCH(QString, type);
    QFETCH(QByteArray, sender);
    const ClassifiedLine result = ClassifyLogLine(line);
    QCOMPARE(result.stored, stored);
    // For a line that is not stored the other fields mean nothing here, so they are not compared.
    if (!stored)
        return;
    QCOMPARE(result.text.toByteArray(), text);
    QCOMPARE(LogTypeName(result.type), type);
    QCOMPARE(result.sender.toByteArray(), sender);
}

void TestLogReader::classifyLineInMask_data() { classifyLine_data(); }

// Deciding a line by a mask, mostly from its prefix, agrees with its full type for
// every mask that can decide it either way.
void TestLogReader::classifyLineInMask()
{
    QFETCH(QByteArray, line);
    const ClassifiedLine full = ClassifyLogLine(line);
    // Makes 35 masks: no bit, all bits, each of the 16 bits alone, all but each of the 16, and the
    // one that the ticked check boxes give.
    std::vector<quint16> masks{0, 0xFFFF};
    for (int bit = 0; bit < 16; ++bit) {
        masks.push_back(static_cast<quint16>(1u << bit));
        masks.push_back(static_cast<quint16>(~(1u << bit)));
    }
    std::array<bool, kFilterCheckBoxCount> boxes{};
    boxes.fill(true);
    masks.push_back(BuildTypeMask(boxes));
    for (const quint16 mask : masks) {
        const MaskedLine masked = ClassifyLogLineIn(line, mask);
        // Whether a line is stored must not depend on the mask.
        QCOMPARE(masked.stored, full.stored);
        if (!full.stored)
            continue;
        QCOMPARE(masked.text.toByteArray(), full.text.toByteArray());
        // The rule the short way has to agree with: a line is in the mask if its type has no bit
        // outside it.
        QCOMPARE(masked.inMask, (full.type & ~mask) == 0);
    }
}

void TestLogReader::playersInOrderOfFirstAppearanceWithoutRegardToCase()
{
    TestContext t;
    const QString path = t.path(QStringLiteral("chat.log"));
    // Three senders in five lines: Bob comes back in capitals, "Welcome" has no sender, and
    // Carol's prefix is not a known one.
    QVERIFY(WriteFileBytes(path, "  Bob> a\r\n  Welcome\r\nT alice> b\r\n  BOB> c\r\nX Carol> d\r\n"));
    StoredLog log;
    RecordingProgressSink progress;
    RecordingPlayerSink players;
    QVERIFY(ReadLogFile(path, log, t.messages, &progress, &players));
    QCOMPARE(log.size(), 5);
    QCOMPARE(log.player(0), 1);
    // Lines without a sender get 0, which is nobody's number.
    QCOMPARE(log.player(1), 0);
    QCOMPARE(log.player(2), 2);
    QCOMPARE(log.player(3), 1);
    QCOMPARE(log.player(4), 3); // a line that is never shown still names a player
    // The line keeps its own spelling, though its player is listed under the first one.
    QCOMPARE(log.text(3), QStringLiteral("  BOB> c"));
    const QList<QPair<QString, int>> expected{
        {QStringLiteral("Bob"), 1}, {QStringLiteral("alice"), 2}, {QStringLiteral("Carol"), 3}};
    QCOMPARE(players.players, expected);
    // The list is cleared once and reported complete once, however many players there are.
    QCOMPARE(players.clears, 1);
    QCOMPARE(players.done, 1);
    QVERIFY(!progress.visible);
    // One caption for each of the two stages, in this order: reading first, then filling the
    // player list.
    QCOMPARE(progress.captions, (QStringList{QStringLiteral("Reading && Parsing Log File..."),
                                             QStringLiteral("Populating Player List...")}));
    QCOMPARE(progress.eventRuns, 1);
    QCOMPARE(progress.ranges.last(), 2); // three names: 0 .. 2
    QCOMPARE(progress.values.last(), 2);
    QVERIFY(t.messages.shown.isEmpty());
}

void TestLogReader::blankAndHeaderLinesOnly()
{
    TestContext t;
    const QString path = t.path(QStringLiteral("empty.log"));
    QVERIFY(WriteFileBytes(path, "\r\n   \r\n" + FilterHeader() + "\r\n\r\n"));
    StoredLog log;
    // A line left over from an earlier log. Reading has to empty the log first, so it must be gone
    // even though the file brings no lines of its own.
    log.append("stale", LogPublic, 0);
    RecordingPlayerSink players;
    QVERIFY(ReadLogFile(path, log, t.messages, nullptr, &players));
    QCOMPARE(log.size(), 0);
    QVERIFY(players.players.isEmpty());
    // The end is reported even with no players, so a list that waits for it is not left hanging.
    QCOMPARE(players.done, 1);
}

void TestLogReader::lineEndingsAndLastLineWithoutBreak()
{
    TestContext t;
    const QString path = t.path(QStringLiteral("mixed.log"));
    // CR LF, LF alone and no break at all in one file, which is 50 bytes long.
    const QByteArray bytes = "  A> one\r\n  B> two\n  Server notice\r\n  C> last line";
    QVERIFY(WriteFileBytes(path, bytes));
    StoredLog log;
    RecordingProgressSink progress;
    QVERIFY(ReadLogFile(path, log, t.messages, &progress, nullptr));
    QCOMPARE(log.size(), 4);
    QCOMPARE(log.text(1), QStringLiteral("  B> two"));
    QCOMPARE(log.text(2), QStringLiteral("  Server notice"));
    QCOMPARE(log.text(3), QStringLiteral("  C> last line"));
    // The range is the file's size in bytes. The four texts have 45 bytes, so two more for each
    // line's break would come to 53, past the 50 there are.
    QCOMPARE(progress.ranges.first(), bytes.size());
    QVERIFY(!progress.outOfRange);
    // Counting two bytes a line overshoots a file of LF breaks: the bar stops at its end.
    QVERIFY(progress.values.contains(bytes.size()));
}

void TestLogReader::progressOfOneSender()
{
    TestContext t;
    const QString path = t.path(QStringLiteral("one.log"));
    QVERIFY(WriteFileBytes(path, "  Solo> hi\r\n  solo> again\r\n"));
    StoredLog log;
    RecordingProgressSink progress;
    RecordingPlayerSink players;
    QVERIFY(ReadLogFile(path, log, t.messages, &progress, &players));
    QCOMPARE(players.players.size(), 1);
    QCOMPARE(progress.ranges.last(), 1); // 0 .. 1 for a single name
    // The value is the place of the last name counted from 0, so a single name ends at 0.
    QCOMPARE(progress.values.last(), 0);
}

void TestLogReader::windows1252Text()
{
    TestContext t;
    const QString path = t.path(QStringLiteral("cp1252.log"));
    // 0x80 is the euro sign in 1252, and 0xF6 and 0xD6 are the small and the capital form of one
    // letter.
    QVERIFY(WriteFileBytes(path, "  J\xF6rg> 5 \x80\r\n  J\xD6RG> again\r\n"));
    StoredLog log;
    RecordingPlayerSink players;
    QVERIFY(ReadLogFile(path, log, t.messages, nullptr, &players));
    QCOMPARE(log.text(0), QStringLiteral("  J\u00F6rg> 5 \u20AC"));
    // The second line gets number 1 as well, so the two spellings are one player although their
    // bytes differ.
    QCOMPARE(log.player(1), 1);
    QCOMPARE(players.players.size(), 1);
    // The name reaches the sink decoded, in the spelling of its first appearance.
    QCOMPARE(players.players.first().first, QStringLiteral("J\u00F6rg"));
}

void TestLogReader::missingFile()
{
    TestContext t;
    const QString path = t.path(QStringLiteral("nowhere.log"));
    StoredLog log;
    // Shows that the log is emptied even when there is nothing to read.
    log.append("stale", LogPublic, 0);
    RecordingProgressSink progress;
    RecordingPlayerSink players;
    QVERIFY(!ReadLogFile(path, log, t.messages, &progress, &players));
    QCOMPARE(log.size(), 0);
    // The user is told once, with the full path in the message.
    QCOMPARE(t.messages.shown.size(), 1);
    const RecordedMessage& m = t.messages.shown.first();
    QCOMPARE(m.text, QStringLiteral("ERROR - Could not find log file named '") + path + u'\'');
    QCOMPARE(m.icon, MsgIcon::Critical);
    QCOMPARE(m.buttons, MsgButtons::Ok);
    QCOMPARE(m.title, QStringLiteral("Vantrel"));
    QCOMPARE(players.clears, 0); // the window's lists stay as they were
    QVERIFY(progress.captions.isEmpty());
}

void TestLogReader::fileThatCannotBeOpened()
{
    // A socket in the file system exists as a file but refuses to be opened.
#ifdef Q_OS_WIN
    QSKIP("a local socket is a named pipe on Windows, not a file in a folder");
#endif
    TestContext t;
    QLocalServer server;
    // Has to be set before listen, as it decides who may use the socket file that listen creates.
    server.setSocketOptions(QLocalServer::UserAccessOption);
    const QString path = t.path(QStringLiteral("socket.log"));
    // The server has to live until the end of the test, since closing it removes the socket file
    // that the reader is to trip over.
    QVERIFY(server.listen(path));
    StoredLog log;
    RecordingPlayerSink players;
    QVERIFY(!ReadLogFile(path, log, t.messages, nullptr, &players));
    QCOMPARE(t.messages.shown.size(), 1);
    const RecordedMessage& m = t.messages.shown.first();
    // Only the start of the message is fixed. The rest may differ between systems, so the next
    // check just asks that there is some.
    QVERIFY2(m.text.startsWith(QStringLiteral("Error #  6 was generated by VANTREL\r")), qPrintable(m.text));
    QVERIFY(m.text.size() > QStringLiteral("Error #  6 was generated by VANTREL\r").size());
    QCOMPARE(m.title, QStringLiteral("Error"));
    QCOMPARE(m.buttons, MsgButtons::Ok);
    // The file was never opened, so the window's player list is not touched, as with a missing
    // file.
    QCOMPARE(players.clears, 0);
    QCOMPARE(log.size(), 0);
}

void TestLogReader::readErrorAfterOpening()
{
    // The process's own memory opens as a file but cannot be read from its start.
    const QString path = QStringLiteral("/proc/self/mem");
#ifdef Q_OS_WIN
    QSKIP("no /proc on Windows (Wine shows the Linux one as a drive)");
#endif
    // Other systems may have no such file, and the test would then meet the error for a missing
    // file instead.
    if (!QFile::exists(path))
        QSKIP("no /proc here");
    // Nothing is written to disk here, so a message service alone will do instead of a whole
    // TestContext.
    ScriptedMessageService messages;
    StoredLog log;
    RecordingProgressSink progress;
    RecordingPlayerSink players;
    QVERIFY(!ReadLogFile(path, log, messages, &progress, &players));
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown.first().text.startsWith(QStringLiteral("Error #  5 was generated by VANTREL\r")),
             qPrintable(messages.shown.first().text));
    QCOMPARE(messages.shown.first().title, QStringLiteral("Error"));
    // The window is left whole: lists filled from what was read, the frame hidden.
    QCOMPARE(players.clears, 1);
    // Unlike a file that does not open, this one fails after reading has begun, so the list has
    // been cleared and its filling has to be brought to an end.
    QCOMPARE(players.done, 1);
    QVERIFY(!progress.visible);
}

void TestLogReader::moreSendersThanNumbers()
{
    TestContext t;
    const QString path = t.path(QStringLiteral("crowd.log"));
    QByteArray bytes;
    // Three more senders than there are numbers, all different. The first one then comes back in
    // small letters after the numbers have run out.
    for (int i = 0; i < kMaxPlayerNumber + 3; ++i)
        bytes += "  P" + QByteArray::number(i) + "> hi\r\n";
    bytes += "  p0> back again\r\n";
    QVERIFY(WriteFileBytes(path, bytes));
    StoredLog log;
    RecordingPlayerSink players;
    QVERIFY(ReadLogFile(path, log, t.messages, nullptr, &players));
    QCOMPARE(players.players.size(), kMaxPlayerNumber);
    // Line i holds the sender with number i + 1, so this is the last line to get a number, and the
    // highest one.
    QCOMPARE(log.player(kMaxPlayerNumber - 1), kMaxPlayerNumber);
    QCOMPARE(log.player(kMaxPlayerNumber), 0); // no number left: shown as a line of no player
    QCOMPARE(log.player(kMaxPlayerNumber + 2), 0);
    // Known names are looked up before the limit counts, so P0 is found again as player 1.
    QCOMPARE(log.player(log.size() - 1), 1); // known names keep their numbers
}

void TestLogReader::parserAcceptsAnySplit()
{
    // Three lines are to be stored: the empty one and the header drop out, the tag is cut off, and
    // the last line ends in a CR without LF.
    const QByteArray bytes = "  A> one\r\n\r\nP B> two\r\n[~ header ~]\n{3} T C> three\r";
    StoredLog whole;
    PlayerTable wholePlayers;
    LogParser wholeParser(whole, wholePlayers);
    wholeParser.feed(bytes);
    // The last line has no LF, so it is not stored until finish says that nothing more will come.
    wholeParser.finish();
    QCOMPARE(whole.size(), 3);
    // Cuts at each place, both ends included, so either piece may be empty. Some cuts part a CR
    // from its LF, the two characters that open a header, or a tag from its line.
    for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
        StoredLog pieces;
        PlayerTable players;
        LogParser parser(pieces, players);
        parser.feed(QByteArrayView(bytes).first(cut));
        parser.feed(QByteArrayView(bytes).sliced(cut));
        parser.finish();
        QCOMPARE(pieces.size(), whole.size());
        for (qsizetype i = 0; i < whole.size(); ++i) {
            QCOMPARE(pieces.text(i), whole.text(i));
            QCOMPARE(pieces.word(i), whole.word(i));
        }
        // The count of bytes taken must not depend on how they were split up.
        QCOMPARE(parser.consumed(), wholeParser.consumed());
    }
    // Both the tag in front and the lone CR at the end are gone.
    QCOMPARE(whole.text(2), QStringLiteral("T C> three"));
}

void TestLogReader::savedLogWithLineNumbersReadsBack()
{
    TestContext t;
    const QString original = t.path(QStringLiteral("game.log"));
    QByteArray bytes;
    // Twelve lines for various types, with five senders in order of appearance: Alpha, Beta,
    // Gamma, Sq and Delta. The brace in the tenth line is not at the line's start, so it is text
    // and has to survive.
    const QList<QByteArray> lines{"  Alpha> hi",    "P Beta> psst",        "T Gamma> go",   "E Alpha> stop",
                                  "C 2:Beta> chan", "C Gamma> 3;chan",     "T (Sq)> squad", "  V(1) killed by: A",
                                  "  Welcome",      "  Alpha> {not a tag", "  Beta> done",  "X Delta> hidden"};
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    QVERIFY(WriteFileBytes(original, bytes));
    auto log = std::make_shared<StoredLog>();
    QVERIFY(ReadLogFile(original, *log, t.messages, nullptr, nullptr));
    QCOMPARE(log->size(), 12);

    std::array<bool, kFilterCheckBoxCount> all{};
    all.fill(true);
    // All five player numbers are included, so only the type mask can leave a line out.
    ShownLines shown{log, ApplyFilter(*log, BuildTypeMask(all), {1, 2, 3, 4, 5}, {}, nullptr),
                     LineTagWidth(log->size())};
    QCOMPARE(shown.size(), 11); // Other is never shown
    // Twelve stored lines make the tags two digits wide. Of the three blanks after the tag one
    // belongs to it and two are the line's own prefix.
    QCOMPARE(shown.text(0), QStringLiteral("{01}   Alpha> hi"));
    const QString saved = t.path(QStringLiteral("saved.log"));
    QVERIFY(SaveLogFile(saved, shown));
    const QByteArray file = ReadFileBytes(saved);
    QVERIFY(file.startsWith(FilterHeader() + "\r\n{01}   Alpha> hi\r\n{02} P Beta> psst\r\n"));
    // The last line kept is number 11, as the twelfth is of a type that is not shown.
    QVERIFY(file.endsWith("{11}   Beta> done\r\n"));

    StoredLog again;
    QVERIFY(ReadLogFile(saved, again, t.messages, nullptr, nullptr));
    // The header of the saved file is not stored as a line, so the counts agree.
    QCOMPARE(again.size(), shown.size());
    for (qsizetype row = 0; row < shown.size(); ++row) {
        // Maps a row of the filtered view to its line in the first log, which is needed as soon as
        // a line before it has been left out.
        const quint32 line = shown.lines[static_cast<size_t>(row)];
        QCOMPARE(again.text(row), log->text(line));
        QCOMPARE(LogTypeName(again.type(row)), LogTypeName(log->type(line)));
        // Only whether there is a player is compared, because the second log hands out its numbers
        // afresh.
        QCOMPARE(again.player(row) == 0, log->player(line) == 0);
    }
}

// The stored lines give back their texts, types and players whatever their lengths
// and wherever they fall among the others, also in a copy of the log.
void TestLogReader::storedLinesKeepTheirTexts_data()
{
    QTest::addColumn<QList<int>>("lengths");

    QTest::newRow("none") << QList<int>{};
    // 100 lines of 27 bytes.
    QTest::newRow("short lines over several blocks") << QList<int>(100, 27);
    QTest::newRow("empty lines") << QList<int>{0, 0, 5, 0, 0};
    // This and the next two rows put a line's length on either side of 65535, the most that 16
    // bits can hold, with short lines after it that must still be found.
    QTest::newRow("just below 64 KiB") << QList<int>{65534, 1, 2};
    QTest::newRow("64 KiB less one") << QList<int>{65535, 1, 2};
    QTest::newRow("64 KiB") << QList<int>{65536, 0, 3};
    QList<int> longInTheMiddle(70, 10);
    longInTheMiddle[40] = 200 * 1024;
    QTest::newRow("a long line in a block, short ones after") << longInTheMiddle;
    // 40 lines of 2000 bytes make 80000 bytes, though none of them is long by itself.
    QList<int> adding(40, 2000); // a block's lines together pass 64 KiB
    QTest::newRow("short lines that add up") << adding;
    QList<int> longOnes(8, 100000);
    longOnes.append(QList<int>(40, 3));
    QTest::newRow("several long lines") << longOnes;
}

void TestLogReader::storedLinesKeepTheirTexts()
{
    QFETCH(QList<int>, lengths);
    StoredLog log;
    QList<QByteArray> texts;
    for (qsizetype i = 0; i < lengths.size(); ++i) {
        QByteArray text(lengths[i], char('a' + i % 26));
        if (!text.isEmpty())
            text[0] = char('A' + i % 26);
        texts += text;
        // Types alternate, and the players run from 0 to 6, so a line that gives back its
        // neighbour's values is noticed.
        log.append(text, i % 2 ? LogPublic : LogSystem, static_cast<quint16>(i % 7));
    }
    // Copied before anything is removed, so the copy has to hold all the lines too.
    const StoredLog copy(log);
    for (const StoredLog* each : std::initializer_list<const StoredLog*>{&log, &copy}) {
        QCOMPARE(each->size(), lengths.size());
        for (qsizetype i = 0; i < lengths.size(); ++i) {
            QCOMPARE(each->rawText(i).toByteArray(), texts[i]);
            QCOMPARE(each->type(i), i % 2 ? LogPublic : LogSystem);
            QCOMPARE(each->player(i), static_cast<quint16>(i % 7));
        }
    }
    // The last lines taken back one by one, as a line the game had not finished is,
    // each time with another stored in its place for a moment: the lines before
    // keep their texts, long ones and those at a block's start included.
    StoredLog shrinking(log);
    // n is the number of lines still held, so n - 1 is the last line and n - 2 the one before it.
    for (qsizetype n = lengths.size(); n > 0; --n) {
        shrinking.removeLast();
        QCOMPARE(shrinking.size(), n - 1);
        // With a single line left there is none before it to check.
        if (n >= 2)
            QCOMPARE(shrinking.rawText(n - 2).toByteArray(), texts[n - 2]);
        // Five bytes longer than the line it replaces, so a text of 65534 bytes grows past 64 KiB
        // to 65539. Type and player change as well, which shows that nothing of the old line is
        // kept.
        shrinking.append(texts[n - 1] + "ished", LogKill, 9);
        QCOMPARE(shrinking.rawText(n - 1).toByteArray(), texts[n - 1] + "ished");
        QCOMPARE(shrinking.type(n - 1), quint16(LogKill));
        QCOMPARE(shrinking.player(n - 1), quint16(9));
        // Takes the replacement away again, so each round ends with one line fewer.
        shrinking.removeLast();
    }
    QVERIFY(shrinking.isEmpty());
    // A log emptied line by line has to take new lines as a fresh one does.
    shrinking.append("first", LogPublic, 1);
    QCOMPARE(shrinking.rawText(0).toByteArray(), QByteArray("first"));
}

QTEST_GUILESS_MAIN(TestLogReader)
#include "tst_logreader.moc"
