// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile/PathHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;

// Covers four free functions without state, so the tests can run in any order. SplitPath and
// FileExists work on paths, NumericValue and RoundHalfEven on numbers taken from text.
class TestPathHelpers : public QObject
{
    Q_OBJECT
private slots:
    void splitPath_data();
    void splitPath();
    void numericValue_data();
    void numericValue();
    void roundHalfEven();
    void fileExistsMeansAFile();
};

void TestPathHelpers::splitPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("parts");
    // The base name ends at the first dot and not the last, so My.Best.vpf gives My and Best.vpf.
    // The folder comes without its closing separator.
    QTest::newRow("windows path, two dots") << QStringLiteral("C:\\Games\\Profiles\\My.Best.vpf")
                                            << QStringList{QStringLiteral("C:"), QStringLiteral("\\Games\\Profiles"),
                                                           QStringLiteral("My"), QStringLiteral("Best.vpf")};
    QTest::newRow("bare word") << QStringLiteral("work")
                               << QStringList{QString(), QString(), QStringLiteral("work"), QString()};
    // Outer blanks are trimmed before the split. A drive may be followed directly by the name,
    // which leaves the folder empty.
    QTest::newRow("drive, no folder, blanks")
        << QStringLiteral("  D:x.vpf ")
        << QStringList{QStringLiteral("D:"), QString(), QStringLiteral("x"), QStringLiteral("vpf")};
    QTest::newRow("unix path") << QStringLiteral("/home/bob/duel.vpf")
                               << QStringList{QString(), QStringLiteral("/home/bob"), QStringLiteral("duel"),
                                              QStringLiteral("vpf")};
    // Both kinds of slash separate, and those inside the folder part are kept as they were
    // written.
    QTest::newRow("mixed separators") << QStringLiteral("C:/a\\b/c.vpf")
                                      << QStringList{QStringLiteral("C:"), QStringLiteral("/a\\b"), QStringLiteral("c"),
                                                     QStringLiteral("vpf")};
    QTest::newRow("colon later is no drive")
        << QStringLiteral("/tmp/a:b.vpf")
        << QStringList{QString(), QStringLiteral("/tmp"), QStringLiteral("a:b"), QStringLiteral("vpf")};
    // Dots are looked for after the last separator; the one in the folder name makes no extension.
    QTest::newRow("dot in a folder") << QStringLiteral("/x.y/z")
                                     << QStringList{QString(), QStringLiteral("/x.y"), QStringLiteral("z"), QString()};
}

void TestPathHelpers::splitPath()
{
    QFETCH(QString, path);
    QFETCH(QStringList, parts);
    const PathParts p = SplitPath(path);
    QCOMPARE((QStringList{p.drive, p.folder, p.baseName, p.extension}), parts);
}

void TestPathHelpers::numericValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("version") << QStringLiteral("1.61") << 1.61;
    QTest::newRow("zero with decimals") << QStringLiteral("0.00") << 0.0;
    QTest::newRow("empty") << QString() << 0.0;
    // Leading blanks are skipped, then the longest start that forms a number counts and the rest
    // is ignored. Text without such a start gives 0.
    QTest::newRow("leading blanks") << QStringLiteral("   42abc") << 42.0;
    QTest::newRow("negative") << QStringLiteral("-1") << -1.0;
    QTest::newRow("not a number") << QStringLiteral("abc") << 0.0;
    QTest::newRow("comma is no separator") << QStringLiteral("1,5") << 1.0;
    QTest::newRow("lone dot") << QStringLiteral(".") << 0.0;
    QTest::newRow("leading dot") << QStringLiteral(".5") << 0.5;
    QTest::newRow("exponent") << QStringLiteral("1e3") << 1000.0;
    // An exponent needs digits. Without them the e ends the number, so the result is 2 and not 0.
    QTest::newRow("e without digits") << QStringLiteral("2e") << 2.0;
    // Larger than a signed 32-bit integer can hold, so the value may not pass through one.
    QTest::newRow("large") << QStringLiteral("4294967295") << 4294967295.0;
}

void TestPathHelpers::numericValue()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // QCOMPARE allows doubles a small relative difference, which leaves no room around zero: the
    // rows expecting 0 need it exactly.
    QCOMPARE(NumericValue(text), value);
}

void TestPathHelpers::roundHalfEven()
{
    // A tie goes to the even neighbour, so 0.5 and 2.5 go down while 1.5 goes up, and -2.5 gives
    // -2. The last check, 2.6, is no tie and takes the nearest number.
    QCOMPARE(RoundHalfEven(0.5), 0LL);
    QCOMPARE(RoundHalfEven(1.5), 2LL);
    QCOMPARE(RoundHalfEven(2.5), 2LL);
    QCOMPARE(RoundHalfEven(-2.5), -2LL);
    QCOMPARE(RoundHalfEven(2.6), 3LL);
}

void TestPathHelpers::fileExistsMeansAFile()
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("a.vpf")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(FileExists(dir.filePath(QStringLiteral("a.vpf"))));
    // A folder exists but is no file, so the answer must be false, as it is for a missing name and
    // an empty path.
    QVERIFY(!FileExists(dir.path()));
    QVERIFY(!FileExists(dir.filePath(QStringLiteral("b.vpf"))));
    QVERIFY(!FileExists(QString()));
}

QTEST_GUILESS_MAIN(TestPathHelpers)
#include "tst_pathhelpers.moc"
