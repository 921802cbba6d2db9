// SPDX-License-Identifier: GPL-3.0-or-later
// The chat-log pipeline against a plain reference kept here: the straightforward
// reading (a text search per question, a folded string per name, a byte string per
// shown line) that the fast pipeline must match byte for byte, on tricky lines and
// on generated logs, in the reader, the saved log and the tool's log commands.
#include "ChatLogMaker.h"
#include "TestContext.h"
#include "ToolRunner.h"
#include "VersionTexts.h"
#include "logutil/LogFilter.h"
#include "logutil/LogReader.h"
#include "logutil/LogTypes.h"
#include "logutil/SavedLog.h"
#include "platform/Cp1252.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <string>

using namespace vantrel;
using namespace vantrel::testing;

namespace {

// ---- The reference ----------------------------------------------------------------

QString RefDecode(QByteArrayView bytes)
{
    // One byte gives one QChar, so places in the bytes and in the text agree. The cast matters
    // where char is signed: 0xF6 would otherwise arrive as -10 instead of 246.
    QString out;
    for (const char c : bytes)
        out += QChar(platform::Cp1252ToUtf16(static_cast<unsigned char>(c)));
    return out;
}

QByteArray RefTrim(QByteArray text)
{
    // Only blanks go, not tabs. A line of two blanks, a tab and a blank is therefore cut down to
    // the tab and does not count as blank.
    while (text.startsWith(' '))
        text.remove(0, 1);
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

// One stored line as the reference sees it. The text has already lost its line break and any
// line-number tag, and player 0 means that the line belongs to no player.
struct RefLine
{
    QByteArray text;
    quint16 type = 0;
    quint16 player = 0;
};

// Builds the reference log line by line. The order of calls to take decides the player numbers,
// since a name gets its number on first sight.
struct RefLog
{
    QList<RefLine> lines;
    QList<QByteArray> names; // player n at n - 1
    // Keyed by the decoded and case-folded name, so different spellings of a name lead to one
    // number.
    std::map<QString, quint16> numbers;

    quint16 numberOf(const QByteArray& name)
    {
        // Decoding comes before folding, because the bytes 0xF6 and 0xD6 only become the same
        // letter once they are read as 1252 text.
        const QString key = RefDecode(name).toCaseFolded();
        const auto found = numbers.find(key);
        if (found != numbers.end())
            return found->second;
        // The limit is tested after the lookup, so known names keep their numbers when the table
        // is full. A new name then gets 0 and is not recorded, so it gets 0 again next time.
        if (names.size() >= kMaxPlayerNumber)
            return 0;
        // The name is appended first, so the new size is its number: the first name gets 1, and 0
        // stays free for no player. The list keeps the spelling seen first.
        names << name;
        numbers[key] = static_cast<quint16>(names.size());
        return static_cast<quint16>(names.size());
    }

    void take(QByteArray line)
    {
        // Just one CR belongs to the line break. A line ending in CR CR LF keeps its first CR as
        // text.
        if (line.endsWith('\r'))
            line.chop(1);
        // Blank and header lines are dropped before the tag is looked at, so a tag followed by
        // nothing but blanks is still stored.
        if (RefTrim(line).isEmpty() || line.startsWith("[~"))
            return;
        // For "{007} P Name> hi" the closing pair is found at 4 and the text starts at 6, giving
        // "P Name> hi". Without the pair just the brace goes: "{12 P Name> hi" becomes "12 P Name>
        // hi".
        if (line.startsWith('{')) {
            const qsizetype close = line.indexOf("} ");
            line = close >= 0 ? line.mid(close + 2) : line.mid(1);
        }
        // The first two bytes are the prefix that decides the type. A line of two bytes or fewer
        // has an empty remainder, and so no sender.
        const QByteArray prefix = line.left(2);
        const QByteArray remainder = line.size() > 2 ? line.mid(2) : QByteArray();
        // One more than the place of the first "> ", so that 0 can mean there is none. In "Name>
        // hello" it is found at 4 and separator is 5.
        const qsizetype separator = remainder.indexOf("> ") + 1;
        quint16 type = LogOther;
        if (prefix == "  ")
            type = LogPublic;
        else if (prefix == "P ")
            type = LogPrivate;
        else if (prefix == "T ")
            type = LogTeam;
        else if (prefix == "E ")
            type = LogFreq;
        if (prefix == "C ") {
            // A channel before the name is looked for first, with blanks skipped: "C  3:Name> x"
            // gives "3:Name> x" and channel 3. Otherwise it may stand in the text: in "Name>
            // 2;text" separator is 5, so the 2 is at 6 and the semicolon at 7. The size test keeps
            // "Ben> 2", which ends before a semicolon, from being read past its end.
            const QByteArray r = RefTrim(remainder);
            char channel = 0;
            if (r.size() >= 2 && r[1] == ':')
                channel = r[0];
            else if (separator + 2 < remainder.size() && remainder[separator + 2] == ';')
                channel = remainder[separator + 1];
            // Any other character, or none at all, falls back to channel 1.
            type = channel == '2'   ? LogChannel2
                   : channel == '3' ? LogChannel3
                   : channel == '4' ? LogChannel4
                                    : LogChannel1;
        }
        // Looked for anywhere in the remainder and after the prefix, so a kill outranks the type
        // the prefix gave. A sender in parentheses can still turn it into a squad line further
        // down.
        if (remainder.contains(") killed by: "))
            type = LogKill;
        quint16 player = 0;
        // Without a sender the type from the prefix is given up: "C 3:hello" was a channel 3 line
        // until here and ends as a system line. Kills keep their type.
        if (separator == 0) {
            if (type != LogKill)
                type = LogSystem;
        } else {
            // separator - 1 is the place of the ">", so the name is what stands before it, without
            // its outer blanks.
            QByteArray name = RefTrim(remainder.left(separator - 1));
            // The first and last characters are cut off without a look at the last. In "(Sq> x)>
            // y" the first separator ends the name at "(Sq", which leaves "S". A lone "(" leaves
            // an empty name, but the line is still a squad line.
            if (name.startsWith('(')) {
                name = name.size() >= 2 ? name.mid(1, name.size() - 2) : QByteArray();
                type = LogSquad;
            }
            // Takes off one character and a colon, whatever the character is: "3:Ann" becomes
            // "Ann". "12:Ann" stays whole, as its second character is no colon.
            if (name.size() >= 2 && name[1] == ':')
                name = name.mid(2);
            // An empty name, as in "P 1:> x", or one beginning with a colon, as in "P :Name>
            // colon", takes no number and leaves the line without a player.
            if (!name.isEmpty() && name[0] != ':')
                player = numberOf(name);
        }
        lines << RefLine{line, type, player};
    }

    static RefLog Read(const QByteArray& file)
    {
        RefLog log;
        qsizetype start = 0;
        // Lines are split at LF alone. A last line without one is still taken, while a file that
        // ends in LF gives no extra empty line, because start then equals the size.
        while (start < file.size()) {
            const qsizetype end = file.indexOf('\n', start);
            if (end < 0) {
                log.take(file.mid(start));
                break;
            }
            log.take(file.mid(start, end - start));
            start = end + 1;
        }
        return log;
    }
};

QByteArray RefClassify(const RefLog& log)
{
    // Type name, player number and text, separated by tabs, in UTF-8, with a line feed after each
    // line.
    QByteArray out;
    for (const RefLine& line : log.lines)
        out += (LogTypeName(line.type) + u'\t' + QString::number(line.player) + u'\t' + RefDecode(line.text)).toUtf8()
               + '\n';
    return out;
}

QByteArray RefPlayers(const RefLog& log)
{
    // Names come out in the order of their numbers, which is the order in which they were first
    // seen.
    QByteArray out;
    for (qsizetype i = 0; i < log.names.size(); ++i)
        out += (QString::number(i + 1) + u'\t' + RefDecode(log.names.at(i))).toUtf8() + '\n';
    return out;
}

// The saved log of the lines whose type is in the mask and whose player is not
// excluded by name, with line-number tags as wide as the count of stored lines.
QByteArray RefFilter(const RefLog& log, quint16 mask, const QStringList& excluded, bool lineNumbers)
{
    // Entry 0 stands for lines of no player and stays false, so excluding names cannot remove
    // them. Player n is then found at index n without any shift.
    QList<bool> out{false};
    for (const QByteArray& name : log.names) {
        bool isOut = false;
        for (const QString& e : excluded)
            isOut = isOut || e.toCaseFolded() == RefDecode(name).toCaseFolded();
        out << isOut;
    }
    // The width comes from the number of stored lines, not of those kept: 12 lines give a width of
    // 2 and tags such as "{01} ".
    const int width = lineNumbers ? static_cast<int>(QByteArray::number(log.lines.size()).size()) : 0;
    // The header is written even when no line passes the filter.
    QByteArray saved = FilterHeader() + "\r\n";
    for (qsizetype n = 0; n < log.lines.size(); ++n) {
        const RefLine& line = log.lines.at(n);
        // A line passes only if its type has no bit outside the mask, and its player is not
        // excluded.
        if ((line.type & ~mask) != 0 || out.at(line.player))
            continue;
        // The number is the line's place in the whole log, so filtered-out lines leave gaps in the
        // numbering.
        if (width > 0)
            saved += '{' + QByteArray::number(n + 1).rightJustified(width, '0') + "} ";
        // The stored bytes go out undecoded, and each line ends in CR LF whatever break it had in
        // the source file.
        saved += line.text + "\r\n";
    }
    return saved;
}

// A saved log as the tool prints it: each line as text, ended by a line feed.
QByteArray RefPrinted(const QByteArray& saved)
{
    QByteArray out;
    // Relies on each saved line being ended by a line feed, as RefFilter does; the CR before it is
    // dropped for printing.
    for (qsizetype start = 0; start < saved.size();) {
        const qsizetype end = saved.indexOf('\n', start);
        QByteArray line = saved.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        out += RefDecode(line).toUtf8() + '\n';
        start = end + 1;
    }
    return out;
}

quint16 MaskOf(const QStringList& types)
{
    // No types named means the mask of a filter with all its check boxes ticked.
    if (types.isEmpty()) {
        std::array<bool, kFilterCheckBoxCount> all{};
        all.fill(true);
        return BuildTypeMask(all);
    }
    // Joins the bits of the named types. A name that is not a type adds nothing.
    quint16 mask = 0;
    for (const QString& type : types)
        mask |= LogTypeFromName(type).value_or(0);
    return mask;
}

// ---- The pipeline against it -------------------------------------------------------

void CompareStored(const StoredLog& log, const RefLog& ref)
{
    // The sizes are compared first, because a failed QCOMPARE leaves the function and so keeps the
    // loop from asking for lines that are not there. It leaves this function only: the caller goes
    // on, with the test already marked as failed.
    QCOMPARE(log.size(), ref.lines.size());
    for (qsizetype i = 0; i < log.size(); ++i) {
        QCOMPARE(log.rawText(i).toByteArray(), ref.lines.at(i).text);
        QCOMPARE(log.type(i), ref.lines.at(i).type);
        QCOMPARE(log.player(i), ref.lines.at(i).player);
    }
    QCOMPARE(log.players().count(), ref.names.size());
    // Player numbers start at 1 and the reference list at 0, hence the shift by one.
    for (qsizetype i = 0; i < ref.names.size(); ++i)
        QCOMPARE(log.players().rawName(static_cast<quint16>(i + 1)).toByteArray(), ref.names.at(i));
}

// What the pipeline gives for one file: the stored log read whole and fed in
// pieces, the saved log, and (with `tool`) the three tool commands.
void CompareEverything(const QByteArray& file, const QString& excludedName, bool tool)
{
    TestContext t;
    const QString path = t.path(QStringLiteral("chat.log"));
    QVERIFY(WriteFileBytes(path, file));
    const RefLog ref = RefLog::Read(file);

    // Held by a shared pointer because ShownLines below is built from one.
    auto log = std::make_shared<StoredLog>();
    QVERIFY(ReadLogFile(path, *log, t.messages, nullptr, nullptr));
    CompareStored(*log, ref);

    // Blocks of every few bytes, as lines reach a log that follows a growing file.
    StoredLog followed;
    // Holds the bytes not used so far. AppendLogLines tells how many bytes it took from the front,
    // and the rest waits for the next piece. Steps of seven bytes let cuts fall inside names,
    // separators and CR LF pairs.
    QByteArray pending;
    for (qsizetype at = 0; at < file.size(); at += 7) {
        pending += file.mid(at, 7);
        pending.remove(0, AppendLogLines(followed, followed.players(), pending));
    }
    // What is still pending now is a last line without a break, which has to be stored in a call
    // of its own.
    AppendLastLogLine(followed, followed.players(), pending);
    CompareStored(followed, ref);
    // A copy of the log has to answer just as the log itself does.
    CompareStored(StoredLog(followed), ref);

    const quint16 all = MaskOf({});
    const QStringList excluded = excludedName.isEmpty() ? QStringList() : QStringList{excludedName};
    std::vector<quint16> include;
    std::vector<quint16> exclude;
    for (qsizetype i = 0; i < ref.names.size(); ++i) {
        // Sorts the player numbers into those shown and those left out. With no excluded name all
        // of them go to include.
        const bool out =
            !excludedName.isEmpty() && RefDecode(ref.names.at(i)).toCaseFolded() == excludedName.toCaseFolded();
        (out ? exclude : include).push_back(static_cast<quint16>(i + 1));
    }
    // The tag width is taken from the stored lines, as in RefFilter, so both sides pad their
    // numbers alike.
    const ShownLines shown{log, ApplyFilter(*log, all, include, exclude, nullptr), LineTagWidth(log->size())};
    const QString saved = t.path(QStringLiteral("saved.log"));
    QVERIFY(SaveLogFile(saved, shown));
    QCOMPARE(ReadFileBytes(saved), RefFilter(ref, all, excluded, true));
#ifdef Q_OS_WIN
    // A Windows command line ends at 32767 characters: no longer name reaches the tool.
    if (excludedName.size() > 32000)
        tool = false;
#endif
    if (!tool)
        return;

    ToolRun run = RunTool({QStringLiteral("log"), QStringLiteral("classify"), path});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, RefClassify(ref));
    run = RunTool({QStringLiteral("log"), QStringLiteral("players"), path});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, RefPlayers(ref));

    // The empty set leaves the option out, so the tool's default is tested. The other set names
    // Other, a type that the mask of all check boxes does not let through.
    const QList<QStringList> typeSets{{}, {QStringLiteral("Public"), QStringLiteral("Kill"), QStringLiteral("Other")}};
    for (const QStringList& types : typeSets) {
        for (const bool lineNumbers : {false, true}) {
            QStringList args{QStringLiteral("log"), QStringLiteral("filter"), path};
            if (!types.isEmpty())
                args << QStringLiteral("--types") << types.join(u',');
            if (!excludedName.isEmpty())
                args << QStringLiteral("--exclude") << excludedName;
            if (lineNumbers)
                args << QStringLiteral("--line-numbers");
            run = RunTool(args);
            // An exit with warnings is accepted as well, since the output still has to match in
            // full.
            QVERIFY2(run.exitCode == 0 || run.exitCode == kExitWarnings, run.err.constData());
            QCOMPARE(run.out, RefPrinted(RefFilter(ref, MaskOf(types), excluded, lineNumbers)));
            // The same command again, now into a file. That file holds the former round's log, so
            // the comparison also shows that it is replaced as a whole. Here the raw bytes count,
            // with CR LF, while printed output is UTF-8 with LF.
            args << QStringLiteral("--output") << saved;
            run = RunTool(args);
            QVERIFY2(run.exitCode == 0 || run.exitCode == kExitWarnings, run.err.constData());
            QCOMPARE(ReadFileBytes(saved), RefFilter(ref, MaskOf(types), excluded, lineNumbers));
        }
    }
}

const QList<QByteArray>& TrickyLines()
{
    // The lines carry no break of their own, so that each test can add the ending it needs.
    static const QList<QByteArray> lines{
        "",
        "\r",
        "    ",
        "  \t ",
        "x",
        "P ",
        FilterHeader(),
        "[ not a header",
        "  Welcome to the zone",
        "  Ann> hello",
        "  ANN> again",
        "  > nobody",
        "  A> B> c",
        "  Some Body > hi",
        "  (Sq> x)> y",
        "T (Sq)> squad",
        "T (> text",
        "T ()> text",
        "X Cid> never shown",
        "  V(24) killed by: Ann",
        "  Ann> V(2) killed by: Bob",
        "T (Sq)> V(3) killed by: Bob",
        "  killed by: nobody",
        "  V(1) killed by:",
        "  ) killed by: ",
        "C 3:Ann> third",
        "C  4:Ann> fourth",
        "C Ben> 2;second",
        "C Ben> 2",
        "C 12:Ann> text",
        "C 3:hello",
        "P :Name> colon",
        "P 1:> x",
        "{007} P Name> hi",
        "{12 P Name> hi",
        "{} x",
        "{1}",
        "  J\xF6rg> 5 \x80",
        "  J\xD6RG> again",
        "  \x8A\x9F> caps",
        "  \x9A\xFF> small",
        "  \xDF> sharp s",
        "  \xB5> micro",
        "E Ben>\tno blank after",
        "E Ben >> double",
        "  Ann>> x",
    };
    return lines;
}

} // namespace

class TestLogPipeline : public QObject
{
    Q_OBJECT
private slots:
    void trickyLines_data();
    void trickyLines();
    void trickyLinesThroughTheTool_data();
    void trickyLinesThroughTheTool();
    void generatedLogs_data();
    void generatedLogs();
};

void TestLogPipeline::trickyLines_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("excluded");
    // Each line between two ordinary ones, ended by CR LF, by LF alone, and last
    // without a line break.
    for (const QByteArray& line : TrickyLines()) {
        // Percent-encoding keeps control characters and 1252 bytes out of the row names: a lone CR
        // becomes "%0D". An empty line would give no name at all, so it gets a word.
        const QByteArray name = line.isEmpty() ? QByteArray("empty") : line.toPercentEncoding();
        QTest::newRow(("crlf " + name).constData())
            << QByteArray("  Ann> first\r\n" + line + "\r\nP Ben> after\r\n") << QStringLiteral("ann");
        QTest::newRow(("lf " + name).constData()) << QByteArray("  Ann> first\n" + line + "\n") << QString();
        QTest::newRow(("last " + name).constData()) << QByteArray("P Ben> before\r\n" + line) << QStringLiteral("BEN");
    }
}

void TestLogPipeline::trickyLines()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, excluded);
    CompareEverything(file, excluded, false);
}

void TestLogPipeline::trickyLinesThroughTheTool_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("excluded");
    for (const char* ending : {"\r\n", "\n"}) {
        QByteArray file;
        // With all the lines in one file the player numbers build up across them, and different
        // spellings of a name meet.
        for (const QByteArray& line : TrickyLines())
            file += line + ending;
        QTest::newRow(ending[0] == '\r' ? "every line, CR LF" : "every line, LF") << file << QStringLiteral("ann");
        // The micro sign folds to the Greek letter mu, which is not in 1252. The name is found
        // only if both sides are folded.
        QTest::newRow(ending[0] == '\r' ? "every line, CR LF, last without" : "every line, LF, last without")
            << QByteArray(file + "  Ann> no break") << QStringLiteral("\u00B5");
    }
    // With nobody left out the types alone decide, and kept lines go out in runs.
    for (const char* ending : {"\r\n", "\n"}) {
        QByteArray file;
        for (const QByteArray& line : TrickyLines())
            file += line + ending;
        QTest::newRow(ending[0] == '\r' ? "every line, CR LF, nobody left out" : "every line, LF, nobody left out")
            << QByteArray(file + "  Ann> no break") << QString();
    }
    QByteArray blocks;
    for (int i = 0; blocks.size() < 700 * 1024; ++i) {
        const QByteArray& tricky = TrickyLines().at(i % TrickyLines().size());
        blocks += (i % 3 == 0 ? tricky : "T Ann> run " + QByteArray::number(i)) + (i % 7 == 0 ? "\n" : "\r\n");
    }
    QTest::newRow("runs across blocks, nobody left out") << blocks << QString();
    QTest::newRow("overlong lines, nobody left out")
        << QByteArray("  Ann> x\r\n  " + QByteArray(600 * 1024, 'a') + "> long\r\nX " + QByteArray(300 * 1024, 'b')
                      + "> other\r\n  Ann> y")
        << QString();
    // Longer than the reader's blocks.
    QTest::newRow("overlong lines") << QByteArray("  Ann> x\r\n  " + QByteArray(600 * 1024, 'a') + "> long\r\n  "
                                                  + QByteArray(300 * 1024, 'b') + ") killed by: c\r\n  Ann> y")
                                    << QStringLiteral("Ann");
    // Two spellings of one name, 61440 characters long, so folding has to hold over the whole
    // length. On Windows the tool's part is left out for this row.
    QTest::newRow("overlong name") << QByteArray("  " + QByteArray(60 * 1024, 'N') + "> " + QByteArray(300 * 1024, 'a')
                                                 + "\r\n  " + QByteArray(60 * 1024, 'n') + "> b\r\n")
                                   << QString::fromLatin1(QByteArray(60 * 1024, 'n'));
    // The first line runs up to the LF, with Ann as its sender and Ben inside its text. Ben is
    // thus no player, and leaving out "ben" removes nothing.
    QTest::newRow("CR alone is no line break")
        << QByteArray("  Ann> a\r  Ben> b\r\r\n  Cid> c\r\n") << QStringLiteral("ben");
    // One excluded spelling has to remove both senders, whose names differ in the case of a letter
    // above 0x7F. Just Ann's line is left.
    QTest::newRow("excluded name in 1252 letters")
        << QByteArray("  J\xF6rg> a\r\n  J\xD6RG> b\r\n  Ann> c\r\n") << QStringLiteral("J\u00D6rg");
    // Reading still succeeds: no lines, no players, and a saved log that is the header alone.
    QTest::newRow("empty file") << QByteArray() << QString();
}

void TestLogPipeline::trickyLinesThroughTheTool()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, excluded);
    CompareEverything(file, excluded, true);
}

void TestLogPipeline::generatedLogs_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("lines");
    QTest::newRow("small") << 7u << 200;
    QTest::newRow("several blocks") << 1996u << 60000;
    QTest::newRow("many names") << 2024u << 20000;
}

void TestLogPipeline::generatedLogs()
{
    QFETCH(quint32, seed);
    QFETCH(int, lines);
    testing::ChatLogShape shape;
    shape.lines = lines;
    shape.seed = seed;
    // The number of names grows with the log: 10 for 200 lines, 1000 for 20000 and 3000 for 60000.
    shape.names = static_cast<unsigned>(lines / 20);
    shape.varied = true;
    for (const QByteArray& line : TrickyLines())
        shape.asTheyStand.push_back(line.toStdString());
    const std::string file = testing::MakeChatLog(shape);
    // Checks the generated text itself first, so that a log of the wrong length is not taken for a
    // fault of the pipeline.
    QCOMPARE(std::count(file.begin(), file.end(), '\n'), std::ptrdiff_t(lines));
    CompareEverything(QByteArray::fromStdString(file), QStringLiteral("pilot3"), true);
}

QTEST_GUILESS_MAIN(TestLogPipeline)
#include "tst_logpipeline.moc"
