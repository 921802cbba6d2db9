// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolRunner.h"
#include "VersionTexts.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using vantrel::testing::RunTool;
using vantrel::testing::ToolRun;

// Runs the tool's "code" command through RunTool() and checks exit code, output lines and error
// text for its decode, encode and profile verbs. Encode and profile are held to the same code for
// the same three flags, which ties the two ways of making a code together. A request that succeeds
// ends with 0, a profile that is not there with 1, and a command line that is refused with 2; both
// failures leave the output empty and explain themselves in the error text. The tests share no
// state.
class TestCodeTool : public QObject
{
    Q_OBJECT
private slots:
    void decodeListsEveryPosition()
    {
        const ToolRun run =
            RunTool({QStringLiteral("code"), QStringLiteral("decode"), QStringLiteral("4000-000g-0ZW0")});
        QCOMPARE(run.exitCode, 0);
        // Eleven letters, A to K, with five positions each make 55 lines in order, so H1 is found
        // at index 7 * 5 = 35.
        QCOMPARE(run.outLines().size(), 55);
        QCOMPARE(run.outLines().first(), QStringLiteral("A1 SystemBullets 0"));
        QCOMPARE(run.outLines().at(2), QStringLiteral("A3 SystemFont 1"));
        QCOMPARE(run.outLines().at(4), QStringLiteral("A5 Emulator 0"));
        QCOMPARE(run.outLines().at(35), QStringLiteral("H1 SystemSpectate 1"));
        QCOMPARE(run.outLines().last(), QStringLiteral("K5 SystemMap 1"));
        // The blank in the pattern keeps labels such as A1, whose digit follows a letter, out of
        // the count.
        QCOMPARE(run.outLines().filter(QStringLiteral(" 1")).size(), 13);
        QVERIFY(run.errText().isEmpty());
    }

    void encodeSetsExactlyTheNamedFlags()
    {
        const ToolRun run = RunTool({QStringLiteral("code"), QStringLiteral("encode"), QStringLiteral("SystemFont"),
                                     QStringLiteral("Emulator"), QStringLiteral("SystemMap")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.outLines(), QStringList{QStringLiteral("L000-0000-00H0")});
        // Naming no flag is a valid request and gives the all-zero code, unlike decode without a
        // code, which is refused.
        const ToolRun none = RunTool({QStringLiteral("code"), QStringLiteral("encode")});
        QCOMPARE(none.exitCode, 0);
        QCOMPARE(none.outLines(), QStringList{QStringLiteral("0000-0000-0000")});
    }

    void profileCode()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Duel.vpf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Written as Windows writes it, in other letter case, with keys no catalogue knows.
        file.write("[VANTREL]\r\nVersion=" + vantrel::testing::VersionBytes()
                   + "\r\n[dialog]\r\nPlayerName=Pilot\r\n[Options]\r\nemulator=1\r\n"
                     "ShowStars=1\r\n[ADVANCED]\r\nSkipSplash=1\r\nGammaPercent=125\r\nSystemFont=1\r\nSystemMap=2\r\n"
                     "SystemBullets=0\r\nSomethingNew=1\r\n");
        // Closing flushes QFile's buffer, so the whole profile is on disk before the tool opens
        // it.
        file.close();
        const ToolRun run = RunTool({QStringLiteral("code"), QStringLiteral("profile"), path});
        QCOMPARE(run.exitCode, 0);
        // SystemMap=2 counts as set just as a 1 does, and SystemBullets=0 as not set, so the
        // result equals what encode gives for SystemFont, Emulator and SystemMap.
        QCOMPARE(run.outLines(), QStringList{QStringLiteral("L000-0000-00H0")});
        QVERIFY2(run.errText().isEmpty(), qPrintable(run.errText()));
    }

    void profileThatIsNotThere()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing.vpf"));
        const ToolRun run = RunTool({QStringLiteral("code"), QStringLiteral("profile"), path});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.outLines().isEmpty());
        QCOMPARE(run.errText(),
                 QStringLiteral("ERROR - Could not find profile named '") + path + QStringLiteral("'\n"));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("prompt character")
            << QStringList{QStringLiteral("code"), QStringLiteral("decode"), QStringLiteral("4000-000G-0ZW_")};
        QTest::newRow("letter D") << QStringList{QStringLiteral("code"), QStringLiteral("decode"),
                                                 QStringLiteral("D000-0000-0000")};
        // SkipSplash may stand in a profile but is no flag of the code; one such name refuses the
        // whole command, although SystemFont before it is good.
        QTest::newRow("unknown name") << QStringList{QStringLiteral("code"), QStringLiteral("encode"),
                                                     QStringLiteral("SystemFont"), QStringLiteral("SkipSplash")};
        QTest::newRow("name in other case")
            << QStringList{QStringLiteral("code"), QStringLiteral("encode"), QStringLiteral("systemfont")};
        QTest::newRow("no code") << QStringList{QStringLiteral("code"), QStringLiteral("decode")};
        QTest::newRow("unknown verb") << QStringList{QStringLiteral("code"), QStringLiteral("guess")};
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        const ToolRun run = RunTool(args);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.outLines().isEmpty());
        QVERIFY(!run.errText().trimmed().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCodeTool)
#include "tst_codetool.moc"
