// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestContext.h"
#include "ToolRunner.h"
#include "VersionTexts.h"

#include <QProcess>
#include <QTest>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>
#endif

using namespace vantrel::testing;

namespace {

// Runs the tool's log commands classify, players and filter on small logs and checks the exit
// code, the printed output and the error text. Each test makes its own TestContext and writes its
// log there first, so no test depends on what another left behind. The chat sample feeds most
// tests, while the accented one checks how characters are encoded. RunTool gathers the output for
// these checks, except in the terminal test, which starts the tool itself because its output must
// go to a pseudo-terminal.
const QByteArray kChatLog = "  Ann> hello\r\n"
                            "P Ben> psst\r\n"
                            "  Welcome\r\n"
                            "C 3:ann> third\r\n"
                            "X Cid> never shown\r\n"
                            "T (Ben)> squad\r\n"
                            "  V(1) killed by: Ann\r\n"
                            "E Ben> freq\r\n"
                            "  Ann> bye\r\n"
                            "  Ben> last\r\n";

// A saved log as the tool prints it: the same lines, each ended by a line feed.
QByteArray Printed(QByteArray saved) { return saved.replace("\r\n", "\n"); }

// Accented names in the log's own character set: 0xF6 is ö, 0xFC ü, 0xDF ß, 0xE9 é.
const QByteArray kAccentedLog = "  J\xF6rg> gr\xFC\xDF dich\r\n  Ann> caf\xE9\r\n";
// The same as the tool prints them into a file or a pipe: UTF-8 on every system, as
// classify and players print (a Windows console is given the text itself).
QByteArray AccentedText()
{
    return FilterHeader() + "\n" + QStringLiteral("  J\u00F6rg> gr\u00FC\u00DF dich\n  Ann> caf\u00E9\n").toUtf8();
}

} // namespace

// Qt Test runs the private slots in this order and uses a slot ending in _data only to supply rows
// to its namesake.
class TestLogTool : public QObject
{
    Q_OBJECT
private slots:
    void classify();
    void players();
    void filter_data();
    void filter();
    void filterToAFileReadsBack();
    void filterPrintsTextAndSavesBytes();
    void filterOnATerminal();
    void errors_data();
    void errors();
};

void TestLogTool::classify()
{
    TestContext t;
    const QString path = t.path(QStringLiteral("chat.log"));
    QVERIFY(WriteFileBytes(path, kChatLog));
    const ToolRun run = RunTool({QStringLiteral("log"), QStringLiteral("classify"), path});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("Public\t1\t  Ann> hello\n"
                                 "Private\t2\tP Ben> psst\n"
                                 "System\t0\t  Welcome\n"
                                 "Channel3\t1\tC 3:ann> third\n"
                                 "Other\t3\tX Cid> never shown\n"
                                 "Squad\t2\tT (Ben)> squad\n"
                                 "Kill\t0\t  V(1) killed by: Ann\n"
                                 "Freq\t2\tE Ben> freq\n"
                                 "Public\t1\t  Ann> bye\n"
                                 "Public\t2\t  Ben> last\n"));
}

void TestLogTool::players()
{
    TestContext t;
    const QString path = t.path(QStringLiteral("chat.log"));
    QVERIFY(WriteFileBytes(path, kChatLog));
    const ToolRun run = RunTool({QStringLiteral("log"), QStringLiteral("players"), path});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("1\tAnn\n2\tBen\n3\tCid\n"));
}

void TestLogTool::filter_data()
{
    QTest::addColumn<QStringList>("options");
    // Rows hold the kept lines with CR LF and without the header; filter() adds the header and
    // turns the line ends into line feeds.
    QTest::addColumn<QByteArray>("lines");
    // Without --types, nine of the ten lines stay: only the line classified as Other is dropped.
    QTest::newRow("default types") << QStringList{}
                                   << QByteArray("  Ann> hello\r\nP Ben> psst\r\n  Welcome\r\nC 3:ann> third\r\n"
                                                 "T (Ben)> squad\r\n  V(1) killed by: Ann\r\nE Ben> freq\r\n"
                                                 "  Ann> bye\r\n  Ben> last\r\n");
    QTest::newRow("exclude without regard to case")
        << QStringList{QStringLiteral("--exclude"), QStringLiteral("BEN")}
        << QByteArray("  Ann> hello\r\n  Welcome\r\nC 3:ann> third\r\n  V(1) killed by: Ann\r\n  Ann> bye\r\n");
    // Type names match in any letter case. The numbers are positions in the source log, not in the
    // result, so the second kept line is {03}. A space follows the tag, before the line's own two.
    QTest::newRow("types and line numbers")
        << QStringList{QStringLiteral("--types"), QStringLiteral("Public,system"), QStringLiteral("--line-numbers")}
        << QByteArray("{01}   Ann> hello\r\n{03}   Welcome\r\n{09}   Ann> bye\r\n{10}   Ben> last\r\n");
    // Lines with player number 0 survive any exclusion, so the kill line stays although it names
    // Ann.
    QTest::newRow("every player excluded") << QStringList{QStringLiteral("--exclude"), QStringLiteral("ann,ben,cid")}
                                           << QByteArray("  Welcome\r\n  V(1) killed by: Ann\r\n");
    QTest::newRow("other on request") << QStringList{QStringLiteral("--types"), QStringLiteral("Other")}
                                      << QByteArray("X Cid> never shown\r\n");
}

void TestLogTool::filter()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, lines);
    TestContext t;
    const QString path = t.path(QStringLiteral("chat.log"));
    QVERIFY(WriteFileBytes(path, kChatLog));
    const ToolRun run = RunTool(QStringList{QStringLiteral("log"), QStringLiteral("filter"), path} + options);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, Printed(FilterHeader() + "\r\n" + lines));
}

void TestLogTool::filterToAFileReadsBack()
{
    TestContext t;
    const QString path = t.path(QStringLiteral("chat.log"));
    QVERIFY(WriteFileBytes(path, kChatLog));
    const QString saved = t.path(QStringLiteral("saved.log"));
    ToolRun run = RunTool({QStringLiteral("log"), QStringLiteral("filter"), path, QStringLiteral("--line-numbers"),
                           QStringLiteral("--exclude"), QStringLiteral("cid"), QStringLiteral("--output"), saved});
    QCOMPARE(run.exitCode, 0);
    // With --output the lines go to the file alone, and nothing is printed.
    QVERIFY(run.out.isEmpty());
    QVERIFY(ReadFileBytes(saved).startsWith(FilterHeader() + "\r\n{01}   Ann> hello\r\n"));
    // Reading the result back must skip the header and strip the {01} tags: the first line
    // classified is Ann's, again as Public from player 1.
    run = RunTool({QStringLiteral("log"), QStringLiteral("classify"), saved});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith("Public\t1\t  Ann> hello\nPrivate\t2\tP Ben> psst\nSystem\t0\t  Welcome\n"));
}

// Printed, the kept lines are text as classify and players print theirs (UTF-8 on
// Linux, a line feed after each); saved, they are the log's own bytes with CR LF.
void TestLogTool::filterPrintsTextAndSavesBytes()
{
    TestContext t;
    const QString path = t.path(QStringLiteral("accents.log"));
    QVERIFY(WriteFileBytes(path, kAccentedLog));
    ToolRun run = RunTool({QStringLiteral("log"), QStringLiteral("filter"), path});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, AccentedText());
    run = RunTool({QStringLiteral("log"), QStringLiteral("classify"), path});
    QVERIFY(run.out.contains(QStringLiteral("J\u00F6rg> gr\u00FC\u00DF dich\n").toUtf8()));
    const QString saved = t.path(QStringLiteral("saved.log"));
    run = RunTool({QStringLiteral("log"), QStringLiteral("filter"), path, QStringLiteral("--output"), saved});
    QCOMPARE(run.exitCode, 0);
    // Saving does not re-encode: ö stays the single byte 0xF6, whereas the printed form has two
    // bytes for it.
    QCOMPARE(ReadFileBytes(saved), FilterHeader() + "\r\n" + kAccentedLog);
}

// On a terminal the accented names show as written, each line on a line of its own.
void TestLogTool::filterOnATerminal()
{
#ifdef Q_OS_WIN
    QSKIP("a pseudo-terminal is POSIX");
#else
    TestContext t;
    const QString path = t.path(QStringLiteral("accents.log"));
    QVERIFY(WriteFileBytes(path, kAccentedLog));
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    // Both calls must succeed before the other end of the pair can be opened by name.
    QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
    const QString terminal = QString::fromLocal8Bit(ptsname(master));
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides the other locale variables, so the expected UTF-8 does not depend on the
    // machine's settings.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.remove(QStringLiteral("DISPLAY"));
    tool.setProcessEnvironment(env);
    // Set before the start, so that the tool's standard output is a terminal device and not a
    // pipe.
    tool.setStandardOutputFile(terminal);
    tool.start(QStringLiteral(VANTREL_TOOL_BINARY), {QStringLiteral("log"), QStringLiteral("filter"), path});
    // Nothing reads the terminal until the tool has ended, so its output must fit the terminal's
    // buffer. A much longer log would block the tool until this wait runs out.
    QVERIFY(tool.waitForFinished(20000));
    QCOMPARE(tool.exitCode(), 0);
    // What the terminal was given, its line ends made by the terminal itself.
    QByteArray shown;
    pollfd ready{master, POLLIN, 0};
    char buffer[4096];
    // Ends when nothing arrives for 200 ms. With the other end closed, poll can keep reporting the
    // descriptor ready while read fails, so the break below is needed too.
    while (poll(&ready, 1, 200) > 0) {
        const ssize_t got = read(master, buffer, sizeof buffer);
        if (got <= 0)
            break;
        shown.append(buffer, got);
    }
    // Closed ahead of the comparisons, because a failing one returns from the method at once.
    close(master);
    // The terminal turns each line feed into CR LF, so the CRs are removed before comparing.
    QCOMPARE(QString::fromUtf8(shown).remove(u'\r').toUtf8(), AccentedText());
    // If the tool itself wrote CR LF, the terminal would make it CR CR LF. The comparison above
    // cannot notice that, as it drops every CR.
    QVERIFY2(!shown.contains("\r\r"), shown.constData());
#endif
}

void TestLogTool::errors_data()
{
    // The arguments that follow "log". @DIR@ stands for the test folder, which does not exist yet
    // when the rows are built.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("message");
    // Status 1 is for a log that cannot be found, 2 for a wrong command line. The message stops at
    // the quote because the path differs on each run.
    QTest::newRow("missing file") << QStringList{QStringLiteral("classify"), QStringLiteral("@DIR@/none.log")} << 1
                                  << QByteArray("ERROR - Could not find log file named '");
    QTest::newRow("unknown type") << QStringList{QStringLiteral("filter"), QStringLiteral("@DIR@/chat.log"),
                                                 QStringLiteral("--types"), QStringLiteral("Public,Shout")}
                                  << 2 << QByteArray("unknown message type 'Shout'");
    QTest::newRow("unknown verb") << QStringList{QStringLiteral("grep"), QStringLiteral("@DIR@/chat.log")} << 2
                                  << QByteArray("usage:");
    // An unknown player has a status of its own, kExitWarnings, and not the 2 of an unknown type.
    QTest::newRow("unknown player warns") << QStringList{QStringLiteral("filter"), QStringLiteral("@DIR@/chat.log"),
                                                         QStringLiteral("--exclude"), QStringLiteral("Zed")}
                                          << kExitWarnings << QByteArray("no player named 'Zed'");
}

void TestLogTool::errors()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QByteArray, message);
    TestContext t;
    // Written for every row, so that only the row naming none.log can fail for want of a file.
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("chat.log")), kChatLog));
    for (QString& arg : args)
        arg.replace(QStringLiteral("@DIR@"), t.dir.path());
    const ToolRun run = RunTool(QStringList{QStringLiteral("log")} + args);
    QCOMPARE(run.exitCode, status);
    // Only a part of the error output has to match; on failure all of it is shown.
    QVERIFY2(run.err.contains(message), run.err.constData());
}

// Runs without a GUI application object, so these tests need no display.
QTEST_GUILESS_MAIN(TestLogTool)
#include "tst_logtool.moc"
