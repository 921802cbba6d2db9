// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestContext.h"
#include "game/GameFiles.h"
#include "game/ZoneList.h"

#include <QDir>
#include <QTest>

using namespace vantrel;
using namespace vantrel::testing;

// Hands small byte strings to the zone list and ignore file parsers and compares the results with
// lists written out by hand, then repeats the basic cases through real files in a test game
// folder. Both kinds of list keep slot 0 as an empty entry, so real entries start at 1 and the
// expected values spell that slot out. The metatype declaration lets QtTest carry a ZoneTable in a
// data column, and the toString specialization prints one when a comparison fails.
Q_DECLARE_METATYPE(vantrel::ZoneTable)

namespace {
Zone Z(const char* name, const char* address, const char* port, const char* description)
{
    return Zone{QString::fromUtf8(name), QString::fromUtf8(address), QString::fromUtf8(port),
                QString::fromUtf8(description)};
}
} // namespace

namespace QTest {
// QCOMPARE picks this specialization up when it formats a mismatch, so it has to be declared
// before the first comparison of two tables.
template <>
char* toString(const vantrel::ZoneTable& table)
{
    QStringList rows;
    for (const Zone& z : table)
        rows << QStringLiteral("[%1|%2|%3|%4]").arg(z.name, z.address, z.port, z.description);
    // QtTest frees the returned text with delete[], which matches the allocation made by qstrdup.
    return qstrdup(rows.join(u' ').toUtf8().constData());
}
} // namespace QTest

// The zone list and ignore file of the game folder, as the game writes them.
class TestZoneList : public QObject
{
    Q_OBJECT
private slots:
    void parseZoneList_data();
    void parseZoneList();
    void zoneListFoundWithoutRegardToCase();
    void missingZoneList();
    void parseIgnoreFile_data();
    void parseIgnoreFile();
    void readIgnoreFileReplacesTheList();
};

void TestZoneList::parseZoneList_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<ZoneTable>("table");
    const Zone invalid = InvalidZone();
    QTest::newRow("empty file") << QByteArray() << ZoneTable{Zone{}};
    QTest::newRow("one zone") << QByteArray("Duel Zone,10.0.0.5,5000\r\n-1v1 arena\r\n")
                              << ZoneTable{Zone{}, Z("Duel Zone", "10.0.0.5", "5000", "1v1 arena")};
    QTest::newRow("empty lines do not disturb the pairing")
        << QByteArray("\r\nA,1.1.1.1,1\r\n\r\n   \r\n-first\r\n\r\nB,2.2.2.2,2\r\n-second\r\n\r\n")
        << ZoneTable{Zone{}, Z("A", "1.1.1.1", "1", "first"), Z("B", "2.2.2.2", "2", "second")};
    // Trimming works on the whole line and not on the fields, so the address keeps its leading
    // blank.
    QTest::newRow("blanks after the commas stay")
        << QByteArray("A, 1.2.3.4, 5000\n-x\n") << ZoneTable{Zone{}, Z("A", " 1.2.3.4", " 5000", "x")};
    QTest::newRow("lines trimmed at both ends")
        << QByteArray("   A,b,c   \n   -desc  \n") << ZoneTable{Zone{}, Z("A", "b", "c", "desc")};
    // The line is split at its first two commas; what follows the second is the port, whatever it
    // holds.
    QTest::newRow("a further comma stays in the port")
        << QByteArray("A,b,5000,x\n-d\n") << ZoneTable{Zone{}, Z("A", "b", "5000,x", "d")};
    // A bad entry still fills a slot and uses up its description line. If "-desc" were left over,
    // B would be paired with the wrong line.
    QTest::newRow("no comma: invalid, description skipped with it")
        << QByteArray("Nothing here\n-desc\nB,2,3\n-ok\n") << ZoneTable{Zone{}, invalid, Z("B", "2", "3", "ok")};
    QTest::newRow("only one comma: invalid") << QByteArray("A,1.2.3.4\n-desc\n") << ZoneTable{Zone{}, invalid};
    QTest::newRow("last entry without description: invalid")
        << QByteArray("A,b,c\n-d\nB,e,f\n") << ZoneTable{Zone{}, Z("A", "b", "c", "d"), invalid};
    // The first character of a description line is dropped, so a lone "-" leaves an empty text and
    // the entry stays valid.
    QTest::newRow("description of one character is empty")
        << QByteArray("A,b,c\n-\n") << ZoneTable{Zone{}, Z("A", "b", "c", "")};
    QTest::newRow("LF and last line without end")
        << QByteArray("A,b,c\n-d") << ZoneTable{Zone{}, Z("A", "b", "c", "d")};
    // Byte E9 becomes é and byte 80 the euro sign; the expected side spells the same letters in
    // UTF-8.
    QTest::newRow("Windows-1252") << QByteArray("Caf\xe9,b,c\n-\x80 zone\n")
                                  << ZoneTable{Zone{}, Z("Caf\xc3\xa9", "b", "c", "\xe2\x82\xac zone")};
}

void TestZoneList::parseZoneList()
{
    QFETCH(QByteArray, file);
    QFETCH(ZoneTable, table);
    QCOMPARE(ParseZoneList(file), table);
}

void TestZoneList::zoneListFoundWithoutRegardToCase()
{
    TestContext t;
    // The mixed-case name makes the lookup search the folder on file systems that tell case apart.
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("game/Favorite.LST")), "A,b,c\r\n-d\r\n"));
    const std::optional<ZoneTable> table = ReadZoneTable(t.context.gameFolder);
    QVERIFY(table.has_value());
    QCOMPARE(*table, (ZoneTable{Zone{}, Z("A", "b", "c", "d")}));
    // The path comes back with the spelling found on disk, not the one asked for.
    QCOMPARE(GameFilePath(t.context.gameFolder, QStringLiteral("favorite.lst")),
             QDir::toNativeSeparators(t.context.gameFolder + QStringLiteral("/Favorite.LST")));
}

void TestZoneList::missingZoneList()
{
    TestContext t;
    // No file gives no value at all, which a caller can tell from an empty file's table with its
    // one empty slot.
    QVERIFY(!ReadZoneTable(t.context.gameFolder).has_value());
    QVERIFY(!ReadZoneTable(QStringLiteral("<not set>")).has_value());
    QVERIFY(!ReadZoneTable(t.path(QStringLiteral("no such folder"))).has_value());
}

void TestZoneList::parseIgnoreFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("names"); // slots 1..n
    QTest::newRow("empty") << QByteArray() << QStringList{};
    // A comment takes no slot but an empty line does, so Bob lands in slot 2.
    QTest::newRow("comment, empty line, Bob")
        << QByteArray("#comment\r\n\r\nBob\r\n") << QStringList{QString(), QStringLiteral("Bob")};
    QTest::newRow("blanks stripped before the comment test")
        << QByteArray("  #x\nAlice  \n") << QStringList{QStringLiteral("Alice")};
    QTest::newRow("Windows-1252") << QByteArray("J\xf6rg\n") << QStringList{QStringLiteral("J\u00f6rg")};
    QTest::newRow("inner blanks stay") << QByteArray(" Big Bob \n") << QStringList{QStringLiteral("Big Bob")};
}

void TestZoneList::parseIgnoreFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, names);
    const std::vector<QString> list = ParseIgnoreFile(file);
    // Checked first because front() and begin() + 1 below need at least one element.
    QVERIFY(!list.empty());
    QCOMPARE(list.front(), QString());
    QCOMPARE(QStringList(list.begin() + 1, list.end()), names);
}

void TestZoneList::readIgnoreFileReplacesTheList()
{
    TestContext t;
    // Slot 0 is not counted: this list holds two names, and a count of 0 below means that both are
    // gone.
    t.context.profile.ignoreList = {QString(), QStringLiteral("Old"), QStringLiteral("Older")};
    ReadIgnoreFile(t.context);
    QCOMPARE(t.context.profile.ignoreCount(), 0); // no file: empty, silently
    QVERIFY(t.messages.shown.isEmpty());

    QVERIFY(WriteFileBytes(t.path(QStringLiteral("game/IGNORE.TXT")), "Bob\r\n"));
    ReadIgnoreFile(t.context);
    QCOMPARE(t.context.profile.ignoreCount(), 1);
    QCOMPARE(t.context.profile.ignoreList.at(1), QStringLiteral("Bob"));
}

QTEST_GUILESS_MAIN(TestZoneList)
#include "tst_zonelist.moc"
