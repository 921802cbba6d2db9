// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogTestSinks.h"
#include "logutil/LogEdit.h"
#include "logutil/LogFilter.h"
#include "logutil/LogTypes.h"
#include "logutil/SavedLog.h"

#include <QBuffer>
#include <QTest>

using namespace vantrel;
using namespace vantrel::testing;

namespace {
// Runs the log filter over small hand-made logs and checks which stored lines remain, how they are
// tagged, searched, saved and removed, and how progress is reported. Check boxes become a type
// mask, and ApplyFilter combines that mask with the include and exclude lists of player numbers
// into a list of zero-based line indexes. ShownLines joins such a list with the shared log and a
// tag width, and the text, search and save tests work on that. The recent file list and the line
// count caption are checked on their own.
std::array<bool, kFilterCheckBoxCount> AllChecked()
{
    std::array<bool, kFilterCheckBoxCount> all{};
    all.fill(true);
    return all;
}

// Players 1 (Ann), 2 (Ben), 3 (Cid); lines of every kind.
StoredLog SampleLog()
{
    // The index noted after each line is what the expected lists below refer to, so a line
    // inserted here shifts them all. Player 0 marks a line that belongs to nobody, such as the
    // kill line, even though its text names Ann.
    StoredLog log;
    log.append("  Ann> hi", LogPublic, 1);           // 0
    log.append("P Ben> psst", LogPrivate, 2);        // 1
    log.append("  Welcome", LogSystem, 0);           // 2
    log.append("T Cid> go", LogTeam, 3);             // 3
    log.append("  V(1) killed by: Ann", LogKill, 0); // 4
    log.append("T (Ann)> sq", LogSquad, 1);          // 5
    log.append("X Ben> other", LogOther, 2);         // 6
    log.append("  > nobody", LogPublic, 0);          // 7
    log.append("C 2:Ben> c2", LogChannel2, 2);       // 8
    return log;
}

std::vector<quint32> Lines(std::initializer_list<quint32> lines) { return lines; }
} // namespace

class TestLogFilter : public QObject
{
    Q_OBJECT
private slots:
    void typeMaskFromBoxes();
    void everythingIncluded();
    void allBoxesCleared();
    void emptyStoredLog();
    void everyPlayerExcluded();
    void excludedPlayerLosesEveryType();
    void listThatDecides_data();
    void listThatDecides();
    void tagWidths_data();
    void tagWidths();
    void tagsKeepGaps();
    void progressStaysInRange();
    void findShownLine_data();
    void findShownLine();
    void pickedRowsMatchListedRows_data();
    void pickedRowsMatchListedRows();
    void logLinesText();
    void recentFiles();
};

void TestLogFilter::typeMaskFromBoxes()
{
    // All boxes together set the eleven lowest bits.
    QCOMPARE(BuildTypeMask(AllChecked()), quint16(0x07FF));
    std::array<bool, kFilterCheckBoxCount> some{};
    some[0] = true;  // public
    some[8] = true;  // squad
    some[10] = true; // system
    QCOMPARE(BuildTypeMask(some), quint16(LogPublic | LogSquad | LogSystem));
    // Pins the order of the boxes, since tests here address them by plain index.
    QCOMPARE(FilterCheckBoxes()[9].type, quint16(LogKill));
    QCOMPARE(QLatin1String(FilterCheckBoxes()[4].caption), QLatin1String("Chat Channel 1 messages"));
}

void TestLogFilter::everythingIncluded()
{
    const StoredLog log = SampleLog();
    QCOMPARE(ApplyFilter(log, BuildTypeMask(AllChecked()), {1, 2, 3}, {}, nullptr), Lines({0, 1, 2, 3, 4, 5, 7, 8}));
}

void TestLogFilter::allBoxesCleared()
{
    const StoredLog log = SampleLog();
    // The type test applies to lines without a player too, so the system line goes as well.
    QVERIFY(ApplyFilter(log, BuildTypeMask({}), {1, 2, 3}, {}, nullptr).empty());
}

void TestLogFilter::emptyStoredLog()
{
    RecordingProgressSink progress;
    QVERIFY(ApplyFilter(StoredLog(), BuildTypeMask(AllChecked()), {}, {}, &progress).empty());
    // An empty log reports a maximum of 1 and not size - 1, which would be -1.
    QCOMPARE(progress.ranges, QList<qint64>{1});
    QVERIFY(!progress.visible);
}

void TestLogFilter::everyPlayerExcluded()
{
    const StoredLog log = SampleLog();
    // What remains are the lines with player 0, which no player list can hide. The exclude list is
    // given unsorted on purpose of the check: its order must not matter.
    QCOMPARE(ApplyFilter(log, BuildTypeMask(AllChecked()), {}, {3, 1, 2}, nullptr), Lines({2, 4, 7}));
}

void TestLogFilter::excludedPlayerLosesEveryType()
{
    const StoredLog log = SampleLog();
    QCOMPARE(ApplyFilter(log, BuildTypeMask(AllChecked()), {1, 3}, {2}, nullptr), Lines({0, 2, 3, 4, 5, 7}));
    QCOMPARE(ApplyFilter(log, BuildTypeMask(AllChecked()), {2, 3}, {1}, nullptr), Lines({1, 2, 3, 4, 7, 8}));
}

void TestLogFilter::listThatDecides_data()
{
    // Players 1 to 4 with one line each; player 4 is in neither list, which shows
    // which list was asked: the include list hides him, the exclude list lets him by.
    QTest::addColumn<std::vector<quint16>>("include");
    QTest::addColumn<std::vector<quint16>>("exclude");
    QTest::addColumn<std::vector<quint32>>("shown");
    QTest::newRow("I = E: include decides")
        << std::vector<quint16>{1} << std::vector<quint16>{2} << std::vector<quint32>{0, 4};
    // Two included against one excluded: now just player 2's line is hidden, and player 4 shows.
    QTest::newRow("I = E + 1: exclude decides")
        << std::vector<quint16>{1, 3} << std::vector<quint16>{2} << std::vector<quint32>{0, 2, 3, 4};
    QTest::newRow("I = E - 1: include decides")
        << std::vector<quint16>{1} << std::vector<quint16>{2, 3} << std::vector<quint32>{0, 4};
    // The lists are equally long here too, but an empty exclude list lets everyone by instead of
    // an empty include list hiding everyone.
    QTest::newRow("E = 0: everyone shows")
        << std::vector<quint16>{} << std::vector<quint16>{} << std::vector<quint32>{0, 1, 2, 3, 4};
}

void TestLogFilter::listThatDecides()
{
    QFETCH(std::vector<quint16>, include);
    QFETCH(std::vector<quint16>, exclude);
    QFETCH(std::vector<quint32>, shown);
    StoredLog log;
    log.append("  A> 1", LogPublic, 1);
    log.append("  B> 2", LogPublic, 2);
    log.append("  C> 3", LogPublic, 3);
    log.append("  D> 4", LogPublic, 4);
    log.append("  notice", LogSystem, 0);
    QCOMPARE(ApplyFilter(log, BuildTypeMask(AllChecked()), include, exclude, nullptr), shown);
}

void TestLogFilter::tagWidths_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("tag");
    QTest::newRow("9 lines, first") << 9 << 0 << QByteArray("{1} ");
    QTest::newRow("9 lines, last") << 9 << 8 << QByteArray("{9} ");
    QTest::newRow("10 lines, first") << 10 << 0 << QByteArray("{01} ");
    QTest::newRow("10 lines, last") << 10 << 9 << QByteArray("{10} ");
    QTest::newRow("250 lines, first") << 250 << 0 << QByteArray("{001} ");
    QTest::newRow("250 lines, last") << 250 << 249 << QByteArray("{250} ");
    QTest::newRow("1000000 lines") << 1000000 << 41 << QByteArray("{0000042} ");
}

void TestLogFilter::tagWidths()
{
    QFETCH(int, stored);
    QFETCH(int, line);
    QFETCH(QByteArray, tag);
    QCOMPARE(LineTag(line, LineTagWidth(stored)), tag);
}

void TestLogFilter::tagsKeepGaps()
{
    auto log = std::make_shared<StoredLog>();
    // Indexes 2 to 4, the lines numbered 3 to 5, are team lines and will be hidden.
    for (int i = 0; i < 10; ++i)
        log->append("  line " + QByteArray::number(i + 1), (i >= 2 && i <= 4) ? LogTeam : LogSystem, 0);
    std::array<bool, kFilterCheckBoxCount> boxes = AllChecked();
    boxes[2] = false; // team
    // The width comes from all ten stored lines and not from the seven shown, so numbers up to 10
    // line up.
    ShownLines shown{log, ApplyFilter(*log, BuildTypeMask(boxes), {}, {}, nullptr), LineTagWidth(log->size())};
    QCOMPARE(shown.size(), 7);
    QCOMPARE(shown.text(0), QStringLiteral("{01}   line 1"));
    QCOMPARE(shown.text(1), QStringLiteral("{02}   line 2"));
    // Row 2 holds stored index 5, so its tag jumps from 02 to 06: tags give the place in the log,
    // not the row.
    QCOMPARE(shown.text(2), QStringLiteral("{06}   line 6"));
    QCOMPARE(shown.text(6), QStringLiteral("{10}   line 10"));
    // A width of 0 turns the tags off without filtering again.
    shown.tagWidth = 0;
    QCOMPARE(shown.text(2), QStringLiteral("  line 6"));
}

void TestLogFilter::progressStaysInRange()
{
    const StoredLog log = SampleLog();
    RecordingProgressSink progress;
    ApplyFilter(log, BuildTypeMask(AllChecked()), {1, 2, 3}, {}, &progress);
    QCOMPARE(progress.captions, QStringList{QStringLiteral("Applying Filter...")});
    // The maximum is the last zero-based index, 8 for nine lines, and the last value reported
    // below must reach it.
    QCOMPARE(progress.ranges, QList<qint64>{log.size() - 1});
    QVERIFY(!progress.outOfRange);
    QCOMPARE(progress.values.last(), log.size() - 1);
    QVERIFY(!progress.visible);
}

void TestLogFilter::findShownLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tags");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("found");
    QTest::newRow("other letter case") << QStringLiteral("PSST") << false << 0 << 1;
    // Row 0 also contains Ann, but the search begins at row 1 and meets the kill line in row 4.
    QTest::newRow("from the start row on") << QStringLiteral("ann") << false << 1 << 4;
    QTest::newRow("not there") << QStringLiteral("zebra") << false << 0 << -1;
    // An empty text matches at the start row itself, as long as that row exists. The next case
    // starts at 9, one past the last of the nine rows.
    QTest::newRow("empty text is everywhere") << QString() << false << 3 << 3;
    QTest::newRow("empty text past the end") << QString() << false << 9 << -1;
    // With tags on, the tag is part of the searched text; ten stored lines give it two digits.
    QTest::newRow("in the tag") << QStringLiteral("{04} t") << true << 0 << 3;
    QTest::newRow("tag off") << QStringLiteral("{04}") << false << 0 << -1;
    // The search folds case for Windows-1252 letters: Ö finds the stored byte F6. The line has
    // index 9 but sits in row 8, since one line before it is taken out.
    QTest::newRow("accented letters in other case") << QStringLiteral("JÖRG") << false << 0 << 8;
    QTest::newRow("euro sign") << QStringLiteral("€") << false << 0 << 8;
    // Case is folded but accents are not removed.
    QTest::newRow("ascii does not match an accented letter") << QStringLiteral("jorg") << false << 0 << -1;
}

void TestLogFilter::findShownLine()
{
    QFETCH(QString, text);
    QFETCH(bool, tags);
    QFETCH(int, start);
    QFETCH(int, found);
    auto log = std::make_shared<StoredLog>(SampleLog());
    log->append("  j\xF6rg> 5 \x80", LogPublic, 4);
    ShownLines shown{log, {}, tags ? LineTagWidth(log->size()) : 0};
    // The rows are listed by hand, so the search is tested without relying on the filter.
    for (quint32 n = 0; n < quint32(log->size()); ++n)
        shown.lines.push_back(n);
    QCOMPARE(shown.size(), 10);
    shown.lines.erase(shown.lines.begin() + 6); // the Other line is not shown
    QCOMPARE(FindShownLine(shown, text, start), qsizetype(found));
}

void TestLogFilter::pickedRowsMatchListedRows_data()
{
    QTest::addColumn<bool>("tags");
    QTest::newRow("no tags") << false;
    QTest::newRow("tags") << true;
}

// The filter's rows as the window keeps them (picked lines) and as a list of
// numbers give the same rows, texts, searches, saved file and deletions, over a
// log long enough for whole stretches of hidden and shown lines.
void TestLogFilter::pickedRowsMatchListedRows()
{
    QFETCH(bool, tags);
    auto log = std::make_shared<StoredLog>();
    for (int n = 0; n < 3000; ++n) {
        // Team lines fill 700 to 1399 and 2100 to 2799, plus every seventh line elsewhere. With
        // team hidden, that leaves 1600 lines in the open stretches, less 229 multiples of seven,
        // so 1371 rows.
        const bool team = (n / 700) % 2 == 1 || n % 7 == 0;
        log->append(QByteArray(team ? "T Ann> line " : "  Ben> line ") + QByteArray::number(n),
                    team ? LogTeam : LogPublic, team ? 1 : 2);
    }
    std::array<bool, kFilterCheckBoxCount> checked = AllChecked();
    // Looks the box up by type, so this test does not depend on the order of the boxes.
    for (size_t i = 0; i < checked.size(); ++i)
        if (FilterCheckBoxes()[i].type == LogTeam)
            checked[i] = false;
    const quint16 mask = BuildTypeMask(checked);
    const int width = tags ? LineTagWidth(log->size()) : 0;
    const ShownLines listed{log, ApplyFilter(*log, mask, {1, 2}, {}, nullptr), width};
    ShownLines picked = FilterShownLines(log, mask, {1, 2}, {}, nullptr, width);
    // The steps below use fixed rows up to 1000, which must exist.
    QVERIFY(listed.size() > 1000);
    QCOMPARE(picked.size(), listed.size());
    for (qsizetype row = 0; row < listed.size(); ++row)
        QCOMPARE(picked.line(row), listed.lines[static_cast<size_t>(row)]);
    for (const qsizetype start : {qsizetype(0), qsizetype(1), qsizetype(63), qsizetype(700), listed.size() - 1}) {
        std::vector<quint32> from;
        picked.forEachFrom(start, [&](qsizetype row, quint32 line) {
            from.push_back(line);
            // Returning true ends the walk after the current row has been taken, so at most 101
            // rows are collected; the expected range ends at start + 101 or at the last row.
            return row == start + 100;
        });
        QCOMPARE(from, std::vector<quint32>(listed.lines.begin() + start,
                                            listed.lines.begin() + std::min(listed.size(), start + 101)));
    }
    for (const char* text : {"line 2999", "line 1400", "{1401}", "nothing"})
        QCOMPARE(FindShownLine(picked, QString::fromLatin1(text), 3),
                 FindShownLine(listed, QString::fromLatin1(text), 3));

    QBuffer fromListed;
    QBuffer fromPicked;
    QVERIFY(fromListed.open(QIODevice::WriteOnly) && fromPicked.open(QIODevice::WriteOnly));
    QVERIFY(WriteSavedLog(fromListed, listed));
    QVERIFY(WriteSavedLog(fromPicked, picked));
    QCOMPARE(fromPicked.data(), fromListed.data());

    std::vector<bool> marked(static_cast<size_t>(listed.size()), false);
    // Neighbouring rows 5 and 6 and two far ones. The marks are indexed by row and not by stored
    // line.
    for (const size_t row : {size_t(5), size_t(6), size_t(600), size_t(1000)})
        marked[row] = true;
    ShownLines left = listed;
    left.removeMarked(marked);
    picked.removeMarked(marked);
    QCOMPARE(picked.size(), listed.size() - 4);
    // These indexes lie past the last stored line, 2999, so from here on just the line numbers may
    // be compared, not the texts.
    picked.append({3000, 3001});
    left.append({3000, 3001});
    QCOMPARE(picked.size(), left.size());
    for (qsizetype row = 0; row < left.size(); ++row)
        QCOMPARE(picked.line(row), left.line(row));
}

void TestLogFilter::logLinesText()
{
    QCOMPARE(LogLinesText(0), QStringLiteral("Log Lines =  0"));
    QCOMPARE(LogLinesText(42), QStringLiteral("Log Lines =  42"));
}

void TestLogFilter::recentFiles()
{
    RecentFileList mru;
    for (int i = 1; i <= 5; ++i)
        AddRecentFile(mru, QStringLiteral("/logs/%1.log").arg(i));
    QCOMPARE(mru, (RecentFileList{QStringLiteral("/logs/5.log"), QStringLiteral("/logs/4.log"),
                                  QStringLiteral("/logs/3.log"), QStringLiteral("/logs/2.log"),
                                  QStringLiteral("/logs/1.log")}));
    // Adding the entry already in front leaves the order as it was and makes no duplicate.
    AddRecentFile(mru, QStringLiteral("/logs/5.log"));
    QCOMPARE(mru[0], QStringLiteral("/logs/5.log"));
    QCOMPARE(mru[1], QStringLiteral("/logs/4.log"));
    AddRecentFile(mru, QStringLiteral("/LOGS/3.log")); // the same file in other letter case moves up
    // The moved entry takes over the new spelling, and its old one is gone.
    QCOMPARE(mru, (RecentFileList{QStringLiteral("/LOGS/3.log"), QStringLiteral("/logs/5.log"),
                                  QStringLiteral("/logs/4.log"), QStringLiteral("/logs/2.log"),
                                  QStringLiteral("/logs/1.log")}));
    AddRecentFile(mru, QStringLiteral("/logs/6.log")); // a sixth drops the oldest
    QCOMPARE(mru, (RecentFileList{QStringLiteral("/logs/6.log"), QStringLiteral("/LOGS/3.log"),
                                  QStringLiteral("/logs/5.log"), QStringLiteral("/logs/4.log"),
                                  QStringLiteral("/logs/2.log")}));
}

QTEST_GUILESS_MAIN(TestLogFilter)
#include "tst_logfilter.moc"
