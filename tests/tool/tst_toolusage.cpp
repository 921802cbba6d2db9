// SPDX-License-Identifier: GPL-3.0-or-later
// How vantrel-tool answers its callers: help on standard output with status 0,
// a wrong call's usage on standard error with status 2, the version line, and a
// manual page that names the same calls and exit statuses as the help.
#include "ManPages.h"
#include "ToolRunner.h"
#include "VersionTexts.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using vantrel::testing::ManPageSection;
using vantrel::testing::PlainRoff;
using vantrel::testing::RunTool;
using vantrel::testing::ToolRun;

// Runs the built tool as a child process and checks three things of each run: the exit status,
// standard output and standard error. Slots ending in _data fill a table, and Qt Test runs the
// slot of the same name once for each row. The helpers below turn the help's usage lines into a
// set of calls, and the manual page's sections into lists of tags, so that the two texts can be
// compared. The class keeps no state: a test starts the tool anew, and the tests can run alone or
// in another order.
class TestToolUsage : public QObject
{
    Q_OBJECT
private slots:
    void versionNamesPackageAndLicence();
    void commandHelp_data();
    void commandHelp();
    void wrongCall_data();
    void wrongCall();
    void manPageHasTheHelpsCommands();
    void manPageHasTheHelpsExitStatuses();
    void outputThatCannotBeWrittenIsAnError_data();
    void outputThatCannotBeWrittenIsAnError();
};

namespace {

// The list is written out here and not read from the help, so a command that disappears from the
// tool fails commandHelp. A new command has to be added by hand to be tested there.
QStringList CommandNames()
{
    return {QStringLiteral("code"),     QStringLiteral("profile"), QStringLiteral("log"),  QStringLiteral("game"),
            QStringLiteral("transfer"), QStringLiteral("launch"),  QStringLiteral("zones")};
}

// The calls the help lists: what follows "vantrel-tool " on its usage lines.
QSet<QString> HelpSynopses(const QStringList& helpLines)
{
    QSet<QString> synopses;
    // The prefix is two blanks, the twelve characters of the name and one blank, 15 in all, so "
    // vantrel-tool zones" leaves "zones". A change of the help's indent needs both the prefix and
    // the 15 changed.
    for (const QString& line : helpLines)
        if (line.startsWith(QLatin1String("  vantrel-tool ")))
            synopses.insert(line.mid(15).trimmed());
    return synopses;
}

QStringList ManSection(const QString& name) { return ManPageSection(QStringLiteral(VANTREL_TOOL_MANPAGE), name); }

// The tag lines of a section's ".TP" entries, in plain text.
QStringList ManTags(const QString& section)
{
    const QStringList lines = ManSection(section);
    QStringList tags;
    // Stops one line early because the tag is read from the line after ".TP"; a ".TP" that ends
    // the section gives no tag.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines.at(i) == QLatin1String(".TP")) {
            // A tag line may carry a font macro of its own. The cut goes through the first blank,
            // so ".B --help" becomes "--help"; a line without a macro is kept whole.
            QString tag = lines.at(i + 1);
            if (tag.startsWith(QLatin1String(".B ")) || tag.startsWith(QLatin1String(".BI ")))
                tag = tag.mid(tag.indexOf(u' ') + 1);
            // Quotes group words into one roff argument and are not part of the text. They go, and
            // runs of white space become one blank, so spacing in the page's source does not
            // matter to the comparisons.
            tags << PlainRoff(tag).remove(u'"').simplified();
        }
    }
    return tags;
}

} // namespace

void TestToolUsage::versionNamesPackageAndLicence()
{
    const ToolRun run = RunTool({QStringLiteral("--version")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    const QStringList lines = run.outLines();
    // QVERIFY leaves the slot when it fails, so first() below is not called on an empty list.
    QVERIFY(lines.size() >= 2);
    QCOMPARE(lines.first(), vantrel::VersionedTitle() + QStringLiteral(" (") + vantrel::PackageVersion() + u')');
    QVERIFY(run.outText().contains(QStringLiteral("GPL-3.0-or-later")));
}

void TestToolUsage::commandHelp_data()
{
    QTest::addColumn<QString>("command");
    for (const QString& command : CommandNames())
        QTest::newRow(qPrintable(command)) << command;
}

void TestToolUsage::commandHelp()
{
    QFETCH(QString, command);
    const ToolRun run = RunTool({command, QStringLiteral("--help")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    const QStringList lines = run.outLines();
    // value() gives an empty string past the end, so a tool that prints nothing fails the
    // comparison and does not trip an assertion in at().
    QCOMPARE(lines.value(0), QStringLiteral("Usage:"));
    // The name must be followed by a blank or end the line. Without that, help for a longer
    // command that begins with the same letters would pass.
    QVERIFY2(lines.value(1).startsWith(QStringLiteral("  vantrel-tool ") + command + u' ')
                 || lines.value(1) == QStringLiteral("  vantrel-tool ") + command,
             qPrintable(lines.value(1)));
    // Every call of the command in its own help is one the full help lists too.
    const QSet<QString> all = HelpSynopses(RunTool({QStringLiteral("--help")}).outLines());
    for (const QString& synopsis : HelpSynopses(lines))
        QVERIFY2(all.contains(synopsis), qPrintable(synopsis));
}

void TestToolUsage::wrongCall_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The command whose usage the error must show. An empty string stands for the general usage,
    // where no command was recognised.
    QTest::addColumn<QString>("usageOf");
    QTest::newRow("no command") << QStringList{} << QString();
    QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")} << QString();
    QTest::newRow("code without verb") << QStringList{QStringLiteral("code")} << QStringLiteral("code");
    QTest::newRow("code decode without code")
        << QStringList{QStringLiteral("code"), QStringLiteral("decode")} << QStringLiteral("code");
    QTest::newRow("profile unknown verb")
        << QStringList{QStringLiteral("profile"), QStringLiteral("print")} << QStringLiteral("profile");
    QTest::newRow("log filter unknown option") << QStringList{QStringLiteral("log"), QStringLiteral("filter"),
                                                              QStringLiteral("x.log"), QStringLiteral("--bogus")}
                                               << QStringLiteral("log");
    QTest::newRow("game unknown verb") << QStringList{QStringLiteral("game"), QStringLiteral("load")}
                                       << QStringLiteral("game");
    QTest::newRow("transfer without file") << QStringList{QStringLiteral("transfer")} << QStringLiteral("transfer");
    QTest::newRow("launch option without folder")
        << QStringList{QStringLiteral("launch"), QStringLiteral("a.vpf"), QStringLiteral("--game-folder")}
        << QStringLiteral("launch");
    QTest::newRow("zones with an argument")
        << QStringList{QStringLiteral("zones"), QStringLiteral("extra")} << QStringLiteral("zones");
}

void TestToolUsage::wrongCall()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, usageOf);
    // Lives until the slot returns, so the directory outlasts the run that is given its path.
    QTemporaryDir own;
    const ToolRun run = RunTool(arguments, own.path());
    QCOMPARE(run.exitCode, 2);
    // Usage on standard output could be taken by a script for the answer it asked for.
    QCOMPARE(run.out, QByteArray());
    const QStringList lines = run.errLines();
    const QString expected = QStringLiteral("usage: vantrel-tool ") + usageOf;
    // One matching line is enough, so a message may stand before the usage. With an empty usageOf
    // the prefix ends after "vantrel-tool " and the usage of any command matches too.
    bool found = false;
    for (const QString& line : lines)
        found = found || line.startsWith(expected);
    QVERIFY2(found, qPrintable(run.errText()));
}

void TestToolUsage::manPageHasTheHelpsCommands()
{
    const ToolRun help = RunTool({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    const QSet<QString> fromHelp = HelpSynopses(help.outLines());
    // Guards the comparison itself: if the help's layout changed and no call were found, two empty
    // sets would agree.
    QVERIFY(fromHelp.size() >= 10);
    QSet<QString> fromMan;
    for (const QString& tag : ManTags(QStringLiteral("COMMANDS"))) {
        QVERIFY2(tag.startsWith(QLatin1String("vantrel-tool ")), qPrintable(tag));
        // Tags have no indent, so 13 characters go here against the 15 in HelpSynopses.
        fromMan.insert(tag.mid(13));
    }
    // Two loops, one for each direction, so that a failure names the call and the text that lacks
    // it.
    for (const QString& s : fromHelp)
        QVERIFY2(fromMan.contains(s), qPrintable(QStringLiteral("not in the manual page: ") + s));
    for (const QString& s : fromMan)
        QVERIFY2(fromHelp.contains(s), qPrintable(QStringLiteral("not in --help: ") + s));

    // The game options as well.
    QSet<QString> optionsFromHelp;
    // Takes the first two words, the option and its value: "  --name VALUE  text" gives "--name
    // VALUE". One blank must part the two.
    for (const QString& line : help.outLines())
        if (line.startsWith(QLatin1String("  --")))
            optionsFromHelp.insert(line.trimmed().section(u' ', 0, 1));
    const QStringList manOptions = ManTags(QStringLiteral("GAME OPTIONS"));
    // Compared as sets: the page may list the options in another order than the help.
    QCOMPARE(QSet<QString>(manOptions.begin(), manOptions.end()), optionsFromHelp);
}

void TestToolUsage::manPageHasTheHelpsExitStatuses()
{
    const ToolRun help = RunTool({QStringLiteral("--help")});
    QStringList fromHelp;
    bool inside = false;
    for (const QString& line : help.outLines()) {
        if (line == QLatin1String("Exit status:")) {
            inside = true;
            continue;
        }
        // The list ends at the first line not indented by two blanks, an empty one included. The
        // first word of an indented line is taken as a status, so a description wrapped onto a
        // second line would add a wrong entry.
        if (inside && line.startsWith(QLatin1String("  ")))
            fromHelp << line.trimmed().section(u' ', 0, 0);
        else
            inside = false;
    }
    QCOMPARE(fromHelp,
             (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // Lists, not sets: the page must give the statuses in the same order as well.
    QCOMPARE(ManTags(QStringLiteral("EXIT STATUS")), fromHelp);
}

void TestToolUsage::outputThatCannotBeWrittenIsAnError_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")};
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")};
    QTest::newRow("a command's help") << QStringList{QStringLiteral("code"), QStringLiteral("--help")};
    QTest::newRow("a command's output") << QStringList{QStringLiteral("code"), QStringLiteral("decode"),
                                                       QStringLiteral("4000-000G-0ZW0")};
}

// Output into a full disk (here /dev/full) is not done: the tool says so and ends
// with an error, so that a script does not take a truncated answer for a whole one.
void TestToolUsage::outputThatCannotBeWrittenIsAnError()
{
    // Writes to this Linux device fail as on a full disk. Systems without it skip the test.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    QFETCH(QStringList, arguments);
    QProcess tool;
    // Only standard output goes to the device; standard error stays a pipe and can be read below.
    tool.setStandardOutputFile(QStringLiteral("/dev/full"));
    tool.start(QStringLiteral(VANTREL_TOOL_BINARY), arguments);
    // False after 20 seconds, and also when the tool could not be started.
    QVERIFY(tool.waitForFinished(20000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    // Status 1 and not 2: the call was right, its output failed.
    QCOMPARE(tool.exitCode(), 1);
    const QByteArray said = tool.readAllStandardError();
    QVERIFY2(said.startsWith("vantrel-tool: cannot write the output"), said.constData());
}

// Needs no display: the application object is a QCoreApplication.
QTEST_GUILESS_MAIN(TestToolUsage)
#include "tst_toolusage.moc"
