// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Catalogue.h"
#include "editor/BindingRules.h"
#include "editor/EditorTables.h"

#include <QSet>
#include <QTest>

using namespace vantrel;

using ProxyFields = QStringList;

// Checks the rules that turn profile texts into control positions and back, and the tag tables
// that tie check boxes to catalogue rows. A slot ending in _data supplies the rows for the slot of
// the same name, which runs once per row.
class TestBindingRules : public QObject
{
    Q_OBJECT
private slots:
    void findZoneRow_data();
    void findZoneRow();
    void findResolutionEntry_data();
    void findResolutionEntry();
    void lookupEntries_data();
    void lookupEntries();
    void positionFromText_data();
    void positionFromText();
    void proxyAddressParts_data();
    void proxyAddressParts();
    void joinProxyAddress();
    void splitResolutionEntry();
    void everyTagNamesItsRow();
    void codePositionsAreUsedOnce();
};

namespace {
// Puts an empty zone in row 0, so the first name lands in row 1. Expected positions leave that row
// out: "Trench Wars" is the second name, in table row 2, and its position is 1.
ZoneTable Zones(const QStringList& names)
{
    ZoneTable zones{Zone{}};
    for (const QString& name : names)
        zones.push_back(Zone{name, QStringLiteral("1.2.3.4"), QStringLiteral("5000"), QString()});
    return zones;
}
} // namespace

void TestBindingRules::findZoneRow_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    const QStringList names{QStringLiteral("SSCX Chaos"), QStringLiteral("Trench Wars"), QStringLiteral("Chaos")};
    QTest::newRow("exact") << names << QStringLiteral("Trench Wars") << 1;
    // The match is by containment and the first hit wins. "SSCX Chaos" at position 0 contains the
    // text, so the exact name at position 2 is not reached.
    QTest::newRow("part of a longer name, the first such") << names << QStringLiteral("Chaos") << 0;
    QTest::newRow("letter case counts") << names << QStringLiteral("chaos") << -1;
    QTest::newRow("no zone") << names << QStringLiteral("Nowhere") << -1;
    // Empty text is contained in any name, so the first real zone is taken. With no names the
    // result is -1, which shows that the empty row 0 does not count as a match.
    QTest::newRow("empty text, first zone") << names << QString() << 0;
    QTest::newRow("empty table") << QStringList{} << QString() << -1;
}

void TestBindingRules::findZoneRow()
{
    QFETCH(QStringList, names);
    QFETCH(QString, text);
    QFETCH(int, position);
    QCOMPARE(FindZoneRow(Zones(names), text), position);
}

void TestBindingRules::findResolutionEntry_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<int>("position");
    QTest::newRow("800") << QStringLiteral("800") << 1;
    QTest::newRow("1800") << QStringLiteral("1800") << 6;
    // Without a match the result is 0, the same as for the first entry, so callers cannot tell the
    // two apart.
    QTest::newRow("2048 is in no entry") << QStringLiteral("2048") << 0;
    QTest::newRow("1024") << QStringLiteral("1024") << 2;
    // The search covers the whole entry text, not just the part before the "x", so a number that
    // appears as a height finds an entry too.
    QTest::newRow("a height matches as well") << QStringLiteral("864") << 3;
    QTest::newRow("empty") << QString() << 0;
}

void TestBindingRules::findResolutionEntry()
{
    QFETCH(QString, width);
    QFETCH(int, position);
    QCOMPARE(FindResolutionEntry(ResolutionEntries(), width), position);
}

// On means any value other than zero, negatives included. The 0.4 row guards against cutting the
// value to a whole number first, which would turn it off. Text that is no number counts as 0.
void TestBindingRules::lookupEntries_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("onOff");
    QTest::newRow("1") << QStringLiteral("1") << 1;
    QTest::newRow("0") << QStringLiteral("0") << 0;
    QTest::newRow("2") << QStringLiteral("2") << 1;
    QTest::newRow("-1") << QStringLiteral("-1") << 1;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("not a number") << QStringLiteral("yes") << 0;
    QTest::newRow("0.4") << QStringLiteral("0.4") << 1;
}

// The last argument selects the answer: 1 gives the on or off state of the value, 2 gives the row
// number. Both tables get the same value, so one data row checks both lookups.
void TestBindingRules::lookupEntries()
{
    QFETCH(QString, value);
    QFETCH(int, onOff);
    SettingsCatalogue catalogue;
    catalogue.InitCatalogue();
    // The expected rows are looked up rather than written as numbers, so reordering the catalogue
    // does not break the test.
    const int clock = catalogue.findRow(Section::Options, QStringLiteral("Clock"));
    const int font = catalogue.findRow(Section::Advanced, QStringLiteral("SystemFont"));
    catalogue.value(Section::Options, clock) = value;
    catalogue.value(Section::Advanced, font) = value;
    QCOMPARE(LookupOptionsEntry(catalogue, QStringLiteral("Clock"), 1), onOff);
    QCOMPARE(LookupAdvancedEntry(catalogue, QStringLiteral("SystemFont"), 1), onOff);
    QCOMPARE(LookupOptionsEntry(catalogue, QStringLiteral("Clock"), 2), clock);
    QCOMPARE(LookupAdvancedEntry(catalogue, QStringLiteral("SystemFont"), 2), font);
    // Names are compared exactly, and each table only knows its own rows.
    QCOMPARE(LookupOptionsEntry(catalogue, QStringLiteral("clock"), 2), 0);
    // SystemFont holds the tested value in its own table, yet the options lookup gives 0 even for
    // "1". In this mode an unknown name looks the same as a setting that is off.
    QCOMPARE(LookupOptionsEntry(catalogue, QStringLiteral("SystemFont"), 1), 0);
    QCOMPARE(LookupAdvancedEntry(catalogue, QStringLiteral("Clock"), 2), 0);
}

void TestBindingRules::positionFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("position"); // -99: outside
    QTest::newRow("in range") << QStringLiteral("3") << -1 << 8 << 3;
    QTest::newRow("no selection") << QStringLiteral("-1") << -1 << 8 << -1;
    // Halves go to the even neighbour, so both 2.5 and 1.5 become 2. Plain rounding up would make
    // 2.5 a 3, outside the range 0 to 2.
    QTest::newRow("half to even down") << QStringLiteral("2.5") << 0 << 2 << 2;
    QTest::newRow("half to even up") << QStringLiteral("1.5") << 0 << 2 << 2;
    QTest::newRow("above") << QStringLiteral("9") << -1 << 8 << -99;
    QTest::newRow("state above 2") << QStringLiteral("3") << 0 << 2 << -99;
    // The range is checked after rounding: 8.6 becomes 9, which is above 8.
    QTest::newRow("rounds out of range") << QStringLiteral("8.6") << -1 << 8 << -99;
    QTest::newRow("huge") << QStringLiteral("1e300") << -1 << 8 << -99;
    // This is minus 2 to the power 32. Cut to 32 bits it would become 0 and pass as valid, so the
    // range has to be checked before the value is narrowed.
    QTest::newRow("huge negative") << QStringLiteral("-4294967296") << -1 << 8 << -99;
    QTest::newRow("text counts as 0") << QStringLiteral("Shark") << 0 << 8 << 0;
    QTest::newRow("leading blanks") << QStringLiteral("  7") << 0 << 8 << 7;
}

void TestBindingRules::positionFromText()
{
    QFETCH(QString, text);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, position);
    // No result is turned into -99 because -1 is itself a valid position, meaning no selection.
    QCOMPARE(PositionFromText(text, first, last).value_or(-99), position);
}

// A single dot is enough to make the text a proxy address. There are then four fields, and parts
// that are missing or not acceptable come out empty instead of rejecting the whole address.
void TestBindingRules::proxyAddressParts_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("proxy");
    QTest::addColumn<ProxyFields>("fields");
    QTest::newRow("none") << QString() << false << ProxyFields{};
    QTest::newRow("no dot") << QStringLiteral("192168001001") << false << ProxyFields{};
    QTest::newRow("four parts") << QStringLiteral("10.0.0.1") << true
                                << ProxyFields{QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"),
                                               QStringLiteral("1")};
    QTest::newRow("three dots alone") << QStringLiteral("...") << true
                                      << ProxyFields{QString(), QString(), QString(), QString()};
    QTest::newRow("one dot") << QStringLiteral("1.2") << true
                             << ProxyFields{QStringLiteral("1"), QStringLiteral("2"), QString(), QString()};
    QTest::newRow("two dots") << QStringLiteral("1.2.3") << true
                              << ProxyFields{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QString()};
    QTest::newRow("non-digit parts") << QStringLiteral("a.1x.3.-4") << true
                                     << ProxyFields{QString(), QString(), QStringLiteral("3"), QString()};
    // Four digits are too many for one part, so the first field is emptied while the other three
    // are kept.
    QTest::newRow("too many digits") << QStringLiteral(
        "1234.5.6.7") << true << ProxyFields{QString(), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")};
    // The text is split at the first three dots, which leaves "4.5" as the fourth part. Its dot is
    // not a digit, so that field ends up empty.
    QTest::newRow("rest after the third dot")
        << QStringLiteral("1.2.3.4.5") << true
        << ProxyFields{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QString()};
    QTest::newRow("blanks around parts") << QStringLiteral(" 1 . 2.3 .4 ") << true
                                         << ProxyFields{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                        QStringLiteral("4")};
}

void TestBindingRules::proxyAddressParts()
{
    QFETCH(QString, address);
    QFETCH(bool, proxy);
    QFETCH(ProxyFields, fields);
    const auto parts = ProxyAddressParts(address);
    QCOMPARE(parts.has_value(), proxy);
    // The fields are read only when there is a result, since an empty optional must not be
    // dereferenced. The extra parentheses keep the commas inside the braces from splitting the
    // macro's arguments.
    if (proxy)
        QCOMPARE((ProxyFields{(*parts)[0], (*parts)[1], (*parts)[2], (*parts)[3]}), fields);
}

void TestBindingRules::joinProxyAddress()
{
    QCOMPARE(JoinProxyAddress({QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")}),
             QStringLiteral("10.0.0.1"));
    // Three dots are written even when the four fields are empty. Splitting that text again gives
    // four empty fields.
    QCOMPARE(JoinProxyAddress({}), QStringLiteral("..."));
    // Blanks and underscores around the digits are dropped, and an empty field stays as nothing
    // between two dots.
    QCOMPARE(JoinProxyAddress({QStringLiteral(" 1 "), QStringLiteral("_2_"), QString(), QStringLiteral("4")}),
             QStringLiteral("1.2..4"));
}

void TestBindingRules::splitResolutionEntry()
{
    // Joining the two halves again must give the entry back, which holds for whatever sizes the
    // list contains. The fixed case after the loop pins which half comes first.
    for (const QString& entry : ResolutionEntries()) {
        const auto [x, y] = SplitResolutionEntry(entry);
        QCOMPARE(x + QStringLiteral(" x ") + y, entry);
    }
    QCOMPARE(SplitResolutionEntry(QStringLiteral("1024 x 768")).first, QStringLiteral("1024"));
    QCOMPARE(SplitResolutionEntry(QString()).second, QString());
}

// Row 0 means the name was not found, so a tag that matches no catalogue row fails with its own
// text as the message.
void TestBindingRules::everyTagNamesItsRow()
{
    SettingsCatalogue catalogue;
    catalogue.InitCatalogue();
    QSet<int> optionRows;
    for (const SettingBox& box : kSettingsBoxes) {
        const int row = LookupOptionsEntry(catalogue, QString::fromLatin1(box.tag), 2);
        QVERIFY2(row > 0, box.tag);
        optionRows.insert(row);
    }
    // A set drops duplicates, so reaching 27 also proves that no two boxes share a row.
    QCOMPARE(optionRows.size(), 27);
    QSet<int> advancedRows;
    for (const SettingBox& box : kAdvancedBoxes) {
        const QString tag = QString::fromLatin1(box.tag);
        // An advanced tag starts with a two-character position and a colon, and the value name is
        // taken from the tag before the lookup.
        QCOMPARE(tag.at(2), u':');
        const int row = LookupAdvancedEntry(catalogue, AdvancedTagValueName(tag), 2);
        QVERIFY2(row > 0, box.tag);
        advancedRows.insert(row);
    }
    // Every Advanced row but the gamma percentage has its box.
    QCOMPARE(advancedRows.size(), 55);
    QVERIFY(!advancedRows.contains(catalogue.findRow(Section::Advanced, QStringLiteral("GammaPercent"))));
}

// Positions run from A to K and from 1 to 5, which makes 11 times 5, or 55. Without A5 there are
// 54, and the one box marked "xx" brings the array back to 55 boxes.
void TestBindingRules::codePositionsAreUsedOnce()
{
    QSet<QString> positions;
    int withoutPosition = 0;
    for (const SettingBox& box : kAdvancedBoxes) {
        const QString position = QString::fromLatin1(box.tag).left(2);
        if (position == QStringLiteral("xx")) {
            ++withoutPosition;
            // A box without a position skips the letter and digit checks, which "xx" would fail.
            continue;
        }
        QVERIFY2(position.at(0) >= u'A' && position.at(0) <= u'K', box.tag);
        QVERIFY2(position.at(1) >= u'1' && position.at(1) <= u'5', box.tag);
        // Checked before inserting, so a repeated position is reported with its tag and not just
        // as a wrong total at the end.
        QVERIFY2(!positions.contains(position), box.tag);
        positions.insert(position);
    }
    QCOMPARE(withoutPosition, 1);
    // A5 belongs to Software Emulation, which is not in the array.
    QCOMPARE(positions.size(), 54);
    QVERIFY(!positions.contains(QStringLiteral("A5")));
}

// Runs without a GUI application, which is enough because the rules work on texts and tables and
// no widget is created.
QTEST_GUILESS_MAIN(TestBindingRules)
#include "tst_bindingrules.moc"
