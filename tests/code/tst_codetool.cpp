#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct ToolRun
{
    int exitCode = -1;
    QStringList out;
    QString err;
};

ToolRun RunTool(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(VANTREL_TOOL_BINARY), args);
    ToolRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitCode();
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.out = out.split(u'\n', Qt::SkipEmptyParts);
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

} // namespace

class TestCodeTool : public QObject
{
    Q_OBJECT
private slots:
    void decodeListsEveryPosition()
    {
        const ToolRun run = RunTool({QStringLiteral("code"), QStringLiteral("decode"), QStringLiteral("4000-000g-0ZW0")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out.size(), 55);
        QCOMPARE(run.out.first(), QStringLiteral("A1 SystemBullets 0"));
        QCOMPARE(run.out.at(2), QStringLiteral("A3 SystemFont 1"));
        QCOMPARE(run.out.at(4), QStringLiteral("A5 Emulator 0"));
        QCOMPARE(run.out.at(35), QStringLiteral("H1 SystemSpectate 1"));
        QCOMPARE(run.out.last(), QStringLiteral("K5 SystemMap 1"));
        QCOMPARE(run.out.filter(QStringLiteral(" 1")).size(), 13);
        QVERIFY(run.err.isEmpty());
    }

    void encodeSetsExactlyTheNamedFlags()
    {
        const ToolRun run = RunTool({QStringLiteral("code"), QStringLiteral("encode"), QStringLiteral("SystemFont"),
                                     QStringLiteral("Emulator"), QStringLiteral("SystemMap")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringList{QStringLiteral("L000-0000-00H0")});
        const ToolRun none = RunTool({QStringLiteral("code"), QStringLiteral("encode")});
        QCOMPARE(none.exitCode, 0);
        QCOMPARE(none.out, QStringList{QStringLiteral("0000-0000-0000")});
    }

    void profileCode()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Duel.vpf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Written as Windows writes it, in other letter case, with keys no catalogue knows.
        file.write("[VANTREL]\r\nVersion=1.61\r\n[dialog]\r\nPlayerName=Pilot\r\n[Options]\r\nemulator=1\r\n"
                   "ShowStars=1\r\n[ADVANCED]\r\nSkipSplash=1\r\nGammaPercent=125\r\nSystemFont=1\r\nSystemMap=2\r\n"
                   "SystemBullets=0\r\nSomethingNew=1\r\n");
        file.close();
        const ToolRun run = RunTool({QStringLiteral("code"), QStringLiteral("profile"), path});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringList{QStringLiteral("L000-0000-00H0")});
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    }

    void profileThatIsNotThere()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing.vpf"));
        const ToolRun run = RunTool({QStringLiteral("code"), QStringLiteral("profile"), path});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err, QStringLiteral("ERROR - Could not find profile named '") + path + QStringLiteral("'\n"));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("prompt character") << QStringList{QStringLiteral("code"), QStringLiteral("decode"), QStringLiteral("4000-000G-0ZW_")};
        QTest::newRow("letter D") << QStringList{QStringLiteral("code"), QStringLiteral("decode"), QStringLiteral("D000-0000-0000")};
        QTest::newRow("unknown name") << QStringList{QStringLiteral("code"), QStringLiteral("encode"), QStringLiteral("SystemFont"), QStringLiteral("SkipSplash")};
        QTest::newRow("name in other case") << QStringList{QStringLiteral("code"), QStringLiteral("encode"), QStringLiteral("systemfont")};
        QTest::newRow("no code") << QStringList{QStringLiteral("code"), QStringLiteral("decode")};
        QTest::newRow("unknown verb") << QStringList{QStringLiteral("code"), QStringLiteral("guess")};
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        const ToolRun run = RunTool(args);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY(!run.err.trimmed().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCodeTool)
#include "tst_codetool.moc"
