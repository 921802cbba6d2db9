// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestContext.h"
#include "VersionTexts.h"
#include "logutil/LogFollower.h"
#include "logutil/LogReader.h"
#include "logutil/LogTypes.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#ifndef Q_OS_WIN
#include "FileFaults.h"
#endif

using namespace vantrel;
using namespace vantrel::testing;

namespace {

// Drives a LogFollower against real log files: a starting file is read into a StoredLog, the place
// where that read ended is handed to the follower, the file is then changed and poll() is called.
// The test and the follower hold the same StoredLog, so lines the follower takes show up in the
// test's copy at once. The outcomes checked tell whether lines were appended, nothing changed, the
// file must be read anew, or following is over. Nothing runs in the background here, so the file
// is looked at only when a test polls. The last test needs no file and checks which stored lines
// pass a filter.
bool Append(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // The local QFile is flushed and closed on return, so the bytes have left its buffer before
    // the next poll.
    return file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(bytes) == bytes.size();
}

QStringList Texts(const StoredLog& log)
{
    QStringList texts;
    for (qsizetype i = 0; i < log.size(); ++i)
        texts << log.text(i);
    return texts;
}

// A log read as the window reads it, and a follower started where the read ended.
struct Followed
{
    // The order matters: the read fills both the log and `end`, and the follower then takes `end`
    // by move, so `end` must not be used afterwards. The follower is started even when writing or
    // reading failed, which is why tests check `ok` before they poll.
    explicit Followed(const QByteArray& start)
    {
        path = t.path(QStringLiteral("game/chat.log"));
        ok = WriteFileBytes(path, start) && ReadLogFile(path, *log, t.messages, nullptr, nullptr, &end);
        follower.start(path, log, std::move(end));
    }
    // Declared first and so destroyed last, after the follower and the log.
    TestContext t;
    QString path;
    std::shared_ptr<StoredLog> log = std::make_shared<StoredLog>();
    LogReadEnd end;
    LogFollower follower;
    bool ok = false;
};

} // namespace

// Qt Test runs the private slots in turn, and a slot ending in _data supplies the rows for the
// slot of the same name. Tests that follow a file build their own Followed, so no row sees
// another's file or log.
class TestLogFollower : public QObject
{
    Q_OBJECT
private slots:
    void appendedLinesAreClassifiedAndNumbered();
    void onlyCompleteLinesAreTaken_data();
    void onlyCompleteLinesAreTaken();
    void aLargeAppendIsReadInBoundedBlocks();
    void aShorterOrReplacedFileIsReadAnew_data();
    void aShorterOrReplacedFileIsReadAnew();
    void aMissingFileIsWaitedFor();
    void anUnfinishedLastLineIsCompletedNotReadAnew_data();
    void anUnfinishedLastLineIsCompletedNotReadAnew();
    void somethingThatIsNoFileInItsPlaceEndsFollowing_data();
    void somethingThatIsNoFileInItsPlaceEndsFollowing();
    void aChildProcessWritingTheLog();
    void newLinesPassTheAppliedFilter();
};

void TestLogFollower::appendedLinesAreClassifiedAndNumbered()
{
    Followed f("  Ann> hi\r\nP Ben> psst\r\n");
    QVERIFY(f.ok);
    // The starting read already took both lines, so a poll before any write must not store them
    // twice.
    QCOMPARE(f.follower.poll(), LogFollower::Outcome::Unchanged);
    QVERIFY(Append(f.path, "  ann> again\r\nT (Cid)> squad\r\n  Welcome\r\n"));
    QCOMPARE(f.follower.poll(), LogFollower::Outcome::Appended);
    QCOMPARE(f.log->size(), 5);
    // The text keeps the case it was written in, while the sender is matched to Ann without regard
    // to case.
    QCOMPARE(f.log->text(2), QStringLiteral("  ann> again"));
    QCOMPARE(f.log->player(2), quint16(1)); // Ann, as the read numbered her
    QCOMPARE(f.log->type(3), quint16(LogSquad));
    QCOMPARE(f.log->player(3), quint16(3)); // a new player
    QCOMPARE(f.log->type(4), quint16(LogSystem));
    QCOMPARE(f.follower.players().count(), 3);
    QCOMPARE(f.follower.players().name(3), QStringLiteral("Cid"));
    QCOMPARE(f.follower.poll(), LogFollower::Outcome::Unchanged);
}

void TestLogFollower::onlyCompleteLinesAreTaken_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QStringList>("texts"); // after every piece, the lines taken so far joined by "|"
    QTest::newRow("a line in two writes")
        << QList<QByteArray>{"  Ann> hal", "f\r\n"} << QStringList{QString(), QStringLiteral("  Ann> half")};
    // A CR at the end of a piece is not yet a break. Ann's line is stored only when the LF
    // arrives, and without its CR.
    QTest::newRow("split between CR and LF") << QList<QByteArray>{"  Ann> one\r", "\n  Ben> two\r\n"}
                                             << QStringList{QString(), QStringLiteral("  Ann> one|  Ben> two")};
    // Blank lines, even of spaces, and the filter header are not stored, and the tag {07} is cut
    // from Ben's line.
    QTest::newRow("line feeds only and blank lines")
        << QList<QByteArray>{"  Ann> a\n\n   \n", FilterHeader() + "\n{07} P Ben> b\n"}
        << QStringList{QStringLiteral("  Ann> a"), QStringLiteral("  Ann> a|P Ben> b")};
}

void TestLogFollower::onlyCompleteLinesAreTaken()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QStringList, texts);
    Followed f("");
    QVERIFY(f.ok);
    for (int i = 0; i < pieces.size(); ++i) {
        QVERIFY(Append(f.path, pieces.at(i)));
        // The outcome is not checked, as a piece may end no line at all; the stored texts decide.
        f.follower.poll();
        QCOMPARE(Texts(*f.log).join(u'|'), texts.at(i));
    }
}

void TestLogFollower::aLargeAppendIsReadInBoundedBlocks()
{
    Followed f("  Ann> first\r\n");
    QVERIFY(f.ok);
    const QByteArray line = "  Ben> " + QByteArray(1000, 'b') + "\r\n";
    // A line is 7 + 1000 + 2 = 1009 bytes. Rounding down loses less than one line, so the seven
    // extra lines put the total more than 6054 bytes past three full blocks.
    const qint64 lines = 3 * LogFollower::kMaxReadBytes / line.size() + 7;
    QByteArray bytes;
    for (qint64 i = 0; i < lines; ++i)
        bytes += line;
    QVERIFY(Append(f.path, bytes));
    int polls = 0;
    qint64 offset = f.follower.offset();
    while (f.follower.poll() == LogFollower::Outcome::Appended) {
        // The offset may move by one block at most in a poll, however much is waiting.
        QVERIFY(f.follower.offset() - offset <= LogFollower::kMaxReadBytes);
        offset = f.follower.offset();
        ++polls;
    }
    // Three blocks cannot hold all the bytes, so a fourth poll takes the rest; the poll that ends
    // the loop is not counted.
    QCOMPARE(polls, 4);
    QCOMPARE(f.log->size(), 1 + lines);
    QCOMPARE(f.log->text(f.log->size() - 1), QString::fromLatin1(line.chopped(2)));
}

void TestLogFollower::aShorterOrReplacedFileIsReadAnew_data()
{
    QTest::addColumn<QByteArray>("replacement");
    QTest::newRow("truncated") << QByteArray("");
    QTest::newRow("shorter") << QByteArray("  Ann> x\r\n");
    // Both texts are 28 bytes long, so the size alone cannot reveal the change.
    QTest::newRow("as long, other text") << QByteArray("  Eve> hello\r\n  Ben> there\r\n");
    QTest::newRow("longer, other beginning") << QByteArray("  Eve> hello\r\n  Ben> there\r\n  Eve> more\r\n");
    // Of the first 28 bytes only one differs, the "w" of "where" at offset 21. Comparing just the
    // first line would take this for an append.
    QTest::newRow("longer, same beginning") << QByteArray("  Ann> hello\r\n  Ben> where\r\n  Eve> more\r\n");
}

void TestLogFollower::aShorterOrReplacedFileIsReadAnew()
{
    QFETCH(QByteArray, replacement);
    Followed f("  Ann> hello\r\n  Ben> there\r\n");
    QVERIFY(f.ok);
    QVERIFY(WriteFileBytes(f.path, replacement));
    QCOMPARE(f.follower.poll(), LogFollower::Outcome::ReadAnew);
    QCOMPARE(f.log->size(), 2); // the stored log is left to the new read
}

void TestLogFollower::aMissingFileIsWaitedFor()
{
    Followed f("  Ann> hello\r\n");
    QVERIFY(f.ok);
    QVERIFY(QFile::remove(f.path));
    // A file that is gone counts as unchanged, neither as truncated nor as the end of following,
    // and no message is shown.
    QCOMPARE(f.follower.poll(), LogFollower::Outcome::Unchanged);
    QVERIFY(f.t.messages.shown.isEmpty());
}

// A log the game was writing when it was read ends in a line without its break; the
// read stores that line as it stood. Its rest completes it, as any partial line is
// completed, without reading the log again.
void TestLogFollower::anUnfinishedLastLineIsCompletedNotReadAnew_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QStringList>("texts");  // after every piece, the stored lines joined by "|"
    QTest::addColumn<qsizetype>("firstNew"); // after the last piece
    QTest::newRow("a line") << QByteArray("  Ann> hello\r\n  Ben> unfin")
                            << QList<QByteArray>{"ished\r\n  Ann> more\r\n"}
                            << QStringList{QStringLiteral("  Ann> hello|  Ben> unfinished|  Ann> more")}
                            << qsizetype(1);
    // Pieces without a break leave the stored "  Ben> un" as it is; only the final CR LF swaps in
    // the whole line.
    QTest::newRow("its rest in pieces") << QByteArray("  Ann> hello\r\n  Ben> un")
                                        << QList<QByteArray>{"fin", "ished", "\r\n"}
                                        << QStringList{QStringLiteral("  Ann> hello|  Ben> un"),
                                                       QStringLiteral("  Ann> hello|  Ben> un"),
                                                       QStringLiteral("  Ann> hello|  Ben> unfinished")}
                                        << qsizetype(1);
    QTest::newRow("only its line feed") << QByteArray("  Ann> hello\r") << QList<QByteArray>{"\n  Ben> b\r\n"}
                                        << QStringList{QStringLiteral("  Ann> hello|  Ben> b")} << qsizetype(0);
    QTest::newRow("a blank start, not stored")
        << QByteArray("  Ann> hello\r\n  ") << QList<QByteArray>{"Cid> late\r\n"}
        << QStringList{QStringLiteral("  Ann> hello|  Cid> late")} << qsizetype(1);
    QTest::newRow("the start of a header, stored until it is one")
        << QByteArray("  Ann> hello\r\n[") << QList<QByteArray>{FilterHeader().mid(1) + "\r\n"}
        << QStringList{QStringLiteral("  Ann> hello")} << qsizetype(1);
    QTest::newRow("the only line") << QByteArray("  Ann> hel") << QList<QByteArray>{"lo\r\n"}
                                   << QStringList{QStringLiteral("  Ann> hello")} << qsizetype(0);
}

void TestLogFollower::anUnfinishedLastLineIsCompletedNotReadAnew()
{
    QFETCH(QByteArray, start);
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QStringList, texts);
    QFETCH(qsizetype, firstNew);
    Followed f(start);
    QVERIFY(f.ok);
    for (int i = 0; i < pieces.size(); ++i) {
        QVERIFY(Append(f.path, pieces.at(i)));
        const LogFollower::Outcome outcome = f.follower.poll();
        QVERIFY(outcome != LogFollower::Outcome::ReadAnew);
        QCOMPARE(Texts(*f.log).join(u'|'), texts.at(i));
    }
    // Checked before the next append, since a further poll may move it.
    QCOMPARE(f.follower.firstNewLine(), firstNew);
    QCOMPARE(f.follower.offset(), qint64(ReadFileBytes(f.path).size()));
    // The completed line's sender is numbered as the read numbered him; the log goes on.
    QVERIFY(Append(f.path, "  ben> next\r\n"));
    QCOMPARE(f.follower.poll(), LogFollower::Outcome::Appended);
    QCOMPARE(f.log->text(f.log->size() - 1), QStringLiteral("  ben> next"));
    // The search is case-sensitive, so it finds the earlier "  Ben>" lines but not the "  ben>
    // next" they are compared with. Rows without such a line check nothing here.
    for (qsizetype i = 0; i < f.log->size(); ++i)
        if (f.log->text(i).startsWith(QLatin1String("  Ben>")))
            QCOMPARE(f.log->player(i), f.log->player(f.log->size() - 1));
    // What was stored is what a read of the whole file stores.
    StoredLog whole;
    QVERIFY(ReadLogFile(f.path, whole, f.t.messages, nullptr, nullptr));
    QCOMPARE(Texts(*f.log), Texts(whole));
}

// A pipe, a folder or a device put in the log's place (`mkfifo f && mv f chat.log`)
// is never opened: a pipe would block until someone writes to it. Following ends.
void TestLogFollower::somethingThatIsNoFileInItsPlaceEndsFollowing_data()
{
#ifndef Q_OS_WIN
    AddNotAFileRows();
#endif
}

void TestLogFollower::somethingThatIsNoFileInItsPlaceEndsFollowing()
{
#ifdef Q_OS_WIN
    QSKIP("no pipe or device lives among the files of a folder on Windows");
#else
    QFETCH(NotAFile, kind);
    Followed f("  Ann> hello\r\n");
    QVERIFY(f.ok);
    QVERIFY(PutInPlaceOf(f.path, kind));
    // Should the poll open the pipe, it is let through at once: a failure, not a hang.
    const PipeUnblocker unblocker(f.path);
    QCOMPARE(f.follower.poll(), LogFollower::Outcome::Ended);
    // A second poll shows that the end is lasting and not reported just once.
    QCOMPARE(f.follower.poll(), LogFollower::Outcome::Ended);
    QVERIFY(!unblocker.letAReaderThrough());
    QCOMPARE(f.log->size(), 1);
    QVERIFY(f.t.messages.shown.isEmpty());
#endif
}

// Another process writes the log, as the game does, line by line.
void TestLogFollower::aChildProcessWritingTheLog()
{
#ifdef Q_OS_WIN
    QSKIP("the writer is a POSIX shell; the in-process appends cover the follower on Windows");
#endif
    Followed f("  Ann> start\r\n");
    QVERIFY(f.ok);
    QProcess writer;
    // After the script, "sh" becomes $0 and the path $1, so the path needs no quoting inside the
    // script text. The doubled backslashes leave \r\n for printf to expand, and >> opens the file
    // anew for each line.
    writer.start(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"),
                  QStringLiteral("for i in 1 2 3 4 5; do printf '  Ben> line %s\\r\\n' $i >> \"$1\"; "
                                 "sleep 0.05; done"),
                  QStringLiteral("sh"), f.path});
    QVERIFY(writer.waitForStarted());
    // The comma expression polls before each size check, and its own parentheses keep the macro
    // from splitting it in two. Six lines are the first one and the writer's five.
    QTRY_VERIFY_WITH_TIMEOUT((f.follower.poll(), f.log->size() == 6), 5000);
    QVERIFY(writer.waitForFinished());
    QCOMPARE(f.log->text(5), QStringLiteral("  Ben> line 5"));
    QCOMPARE(f.log->player(5), quint16(2));
}

void TestLogFollower::newLinesPassTheAppliedFilter()
{
    StoredLog log;
    log.append("  Ann> a", LogPublic, 1);
    log.append("  Ben> b", LogPublic, 2);
    log.append("P Ann> c", LogPrivate, 1);
    log.append("  Welcome", LogSystem, 0);
    log.append("  Cid> d", LogPublic, 3);
    // Indexed by player number, so the highest number needs one slot more than its value; 0 is the
    // number given to the system line.
    std::vector<bool> excluded(kMaxPlayerNumber + 1, false);
    excluded[2] = true;
    const quint16 mask = LogPublic | LogSystem;
    QCOMPARE(ShownNewLines(log, 1, mask, excluded), (std::vector<quint32>{3, 4}));
    QCOMPARE(ShownNewLines(log, 0, mask, {}), (std::vector<quint32>{0, 1, 3, 4}));
}

// Runs with a QCoreApplication and no GUI. The .moc include below is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(TestLogFollower)
#include "tst_logfollower.moc"
