// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Catalogue.h"

#include <QSet>
#include <QTest>

using namespace vantrel;

// A row named in code is found while compiling, at the place the tables give it.
static_assert(kPlayerNameRow.section == Section::Dialog && kPlayerNameRow.number == 1);
// Only the number is asserted here, the section is not. Row 7 is the last one of Dialog, so a row
// inserted before it stops the build before a test can run.
static_assert(kPlayerShipTypeRow.number == 7);
// The macros take rows 1 to 16 of Messages, eight for ShiftF1 to ShiftF8 and eight for RShiftF1 to
// RShiftF8, which leaves 17 for ChatName.
static_assert(kChatNameRow.section == Section::Messages && kChatNameRow.number == 17);
static_assert(kSkipSplashRow.section == Section::Advanced && kSkipSplashRow.number == 1);
// NamedRow resolves a name at compile time. The result must agree with findRow at run time, which
// findRowIsExactAndOneBased expects to give 36 for the same name.
static_assert(NamedRow(Section::Options, "3dSound").number == 36);
static_assert(kFlickSystemMemoryRow.number == 3);

// The tests share no state: a test that needs a catalogue makes its own, and InitCatalogue() must
// run before row names and types can be read from it. The number of rows, single positions, lookup
// by name and the split between row descriptions and values are checked separately, so a shifted
// table shows up in several places.
class TestCatalogue : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs the slots by name: the one ending in _data runs first and fills a table, then
    // its partner runs once for each row of that table. Renaming one without the other breaks the
    // pair.
    void rowCountsAndTypes_data();
    void rowCountsAndTypes();
    void namesAtTheirRows_data();
    void namesAtTheirRows();
    void findRowIsExactAndOneBased();
    void namedRowsAreTheRowsOfTheirNames();
    void valueNamesAreDistinctInEverySection();
    void advancedFlagsAreTheFiftyFiveCodedRowsAndGamma();
    void initLeavesValuesAlone();
    void rowOutsideSectionIsRefused();
};

void TestCatalogue::rowCountsAndTypes_data()
{
    // The enum travels as an int and is cast back in the test. What a row streams in must have the
    // type of its column, in the order the columns were added.
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("types"); // one character per row
    // The string has to be as long as the row count, because the test builds its counterpart from
    // rows 1 to 7: six of type 1, then the ship type as 4.
    QTest::newRow("Dialog") << int(Section::Dialog) << 7 << QStringLiteral("1111114");
    QTest::newRow("Messages") << int(Section::Messages) << 17 << QString(17, u'1');
    QTest::newRow("Options") << int(Section::Options) << 39 << QString(39, u'4');
    QTest::newRow("Advanced") << int(Section::Advanced) << 56 << QString(56, u'4');
    QTest::newRow("HiddenOptions") << int(Section::HiddenOptions) << 3 << QStringLiteral("444");
}

void TestCatalogue::rowCountsAndTypes()
{
    QFETCH(int, section);
    QFETCH(int, rows);
    QFETCH(QString, types);
    SettingsCatalogue c;
    c.InitCatalogue();
    const auto s = static_cast<Section>(section);
    // The count is compared before the loop because QCOMPARE leaves the function on a mismatch.
    // Otherwise a section with too few rows would make row() throw inside the loop.
    QCOMPARE(SettingsCatalogue::RowCount(s), rows);
    QString seen;
    for (int r = 1; r <= rows; ++r) {
        // The row number serves as the failure text, since the name of the data row tells the
        // section but not the place in it.
        QVERIFY2(!c.row(s, r).valueName.isEmpty(), qPrintable(QString::number(r)));
        // Joining the types in row order lets a single comparison show the whole pattern, so a
        // type in the wrong place is visible with its neighbours.
        seen += c.row(s, r).type;
    }
    QCOMPARE(seen, types);
}

void TestCatalogue::namedRowsAreTheRowsOfTheirNames()
{
    SettingsCatalogue c;
    c.InitCatalogue();
    // These keys are compile-time constants, while the names beside them are looked up in a filled
    // catalogue. Add a pair here when a new key constant is made.
    const std::pair<CatalogueKey, const char*> named[] = {{kPlayerNameRow, "PlayerName"},
                                                          {kPlayerPasswordRow, "PlayerPassword"},
                                                          {kServerNameRow, "ServerName"},
                                                          {kServerPortRow, "ServerPort"},
                                                          {kServerArenaRow, "ServerArena"},
                                                          {kProxyIpRow, "ProxyIP"},
                                                          {kPlayerShipTypeRow, "PlayerShipType"},
                                                          {kChatNameRow, "ChatName"},
                                                          {kResolutionXRow, "ResolutionX"},
                                                          {kResolutionYRow, "ResolutionY"},
                                                          {kMessageHistorySizeRow, "MessageHistorySize"},
                                                          {kTargetBountyRow, "TargetBounty"},
                                                          {kMusicVolumeRow, "MusicVolume"},
                                                          {kMessageNameLenRow, "MessageNameLen"},
                                                          {kWeaponsStateRow, "WeaponsState"},
                                                          {kStatusStateRow, "StatusState"},
                                                          {kEnergyBarStateRow, "EnergyBarState"},
                                                          {kRadarStateRow, "RadarState"},
                                                          {kFontStateRow, "FontState"},
                                                          {kSoundStateRow, "SoundState"},
                                                          {kSkipSplashRow, "SkipSplash"},
                                                          {kGammaPercentRow, "GammaPercent"},
                                                          {kForce60Row, "Force60"},
                                                          {kShowFrameRateRow, "ShowFrameRate"},
                                                          {kFlickSystemMemoryRow, "FlickSystemMemory"}};
    for (const auto& [key, name] : named) {
        // The check runs both ways. A key with a wrong section or number reaches a row with
        // another name or none at all, and the name looked up in that section must lead back to
        // the same number.
        QCOMPARE(c.row(key).valueName, QString::fromLatin1(name));
        QCOMPARE(c.findRow(key.section, QString::fromLatin1(name)), key.number);
    }
}

void TestCatalogue::namesAtTheirRows_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    // Rows at the end of each section are listed on purpose: a row added or dropped anywhere
    // before them moves the last one, so Dialog 7, Messages 17, Options 39, Advanced 56 or
    // HiddenOptions 3 would no longer match.
    QTest::newRow("PlayerName") << int(Section::Dialog) << 1 << QStringLiteral("PlayerName");
    QTest::newRow("ServerArena") << int(Section::Dialog) << 5 << QStringLiteral("ServerArena");
    QTest::newRow("PlayerShipType") << int(Section::Dialog) << 7 << QStringLiteral("PlayerShipType");
    QTest::newRow("ShiftF1") << int(Section::Messages) << 1 << QStringLiteral("ShiftF1");
    QTest::newRow("ShiftF8") << int(Section::Messages) << 8 << QStringLiteral("ShiftF8");
    // The right-hand macros follow the first eight directly, so RShiftF1 is row 8 + 1 = 9 and
    // RShiftF8 is row 8 + 8 = 16.
    QTest::newRow("RShiftF1") << int(Section::Messages) << 9 << QStringLiteral("RShiftF1");
    QTest::newRow("RShiftF8") << int(Section::Messages) << 16 << QStringLiteral("RShiftF8");
    QTest::newRow("ChatName") << int(Section::Messages) << 17 << QStringLiteral("ChatName");
    QTest::newRow("Emulator") << int(Section::Options) << 7 << QStringLiteral("Emulator");
    QTest::newRow("3dSound") << int(Section::Options) << 36 << QStringLiteral("3dSound");
    QTest::newRow("Distinguish") << int(Section::Options) << 39 << QStringLiteral("Distinguish");
    QTest::newRow("SkipSplash") << int(Section::Advanced) << 1 << QStringLiteral("SkipSplash");
    QTest::newRow("GammaPercent") << int(Section::Advanced) << 2 << QStringLiteral("GammaPercent");
    QTest::newRow("SystemSSShield") << int(Section::Advanced) << 34 << QStringLiteral("SystemSSShield");
    QTest::newRow("SystemLEDFont") << int(Section::Advanced) << 41 << QStringLiteral("SystemLEDFont");
    QTest::newRow("SystemStatBox") << int(Section::Advanced) << 56 << QStringLiteral("SystemStatBox");
    QTest::newRow("Force60") << int(Section::HiddenOptions) << 1 << QStringLiteral("Force60");
    QTest::newRow("FlickSystemMemory") << int(Section::HiddenOptions) << 3 << QStringLiteral("FlickSystemMemory");
}

void TestCatalogue::namesAtTheirRows()
{
    QFETCH(int, section);
    QFETCH(int, row);
    QFETCH(QString, name);
    SettingsCatalogue c;
    c.InitCatalogue();
    QCOMPARE(c.row(static_cast<Section>(section), row).valueName, name);
}

void TestCatalogue::findRowIsExactAndOneBased()
{
    SettingsCatalogue c;
    c.InitCatalogue();
    // Rows count from 1, which leaves 0 free to mean that no row has the name. A caller must test
    // for 0 before using the result, because row() throws for it.
    QCOMPARE(c.findRow(Section::Advanced, QStringLiteral("SkipSplash")), 1);
    QCOMPARE(c.findRow(Section::Options, QStringLiteral("3dSound")), 36);
    QCOMPARE(c.findRow(Section::Advanced, QStringLiteral("SystemSsShield")), 0); // letter case counts
    QCOMPARE(c.findRow(Section::Options, QStringLiteral("SkipSplash")), 0);      // other section
    QCOMPARE(c.findRow(Section::Messages, QStringLiteral("ShiftF9")), 0);        // no F9 to F12 macros
}

void TestCatalogue::valueNamesAreDistinctInEverySection()
{
    SettingsCatalogue c;
    c.InitCatalogue();
    for (const Section s : SettingsCatalogue::Sections()) {
        // A fresh set per section, since a name has to be unique only among the rows that are
        // searched together. A repeated name would be dropped by the set and leave it smaller than
        // the row count.
        QSet<QString> names;
        for (int r = 1; r <= SettingsCatalogue::RowCount(s); ++r)
            names.insert(c.row(s, r).valueName);
        QCOMPARE(names.size(), SettingsCatalogue::RowCount(s));
    }
}

void TestCatalogue::advancedFlagsAreTheFiftyFiveCodedRowsAndGamma()
{
    SettingsCatalogue c;
    c.InitCatalogue();
    QSet<QString> flags;
    // With 56 rows and GammaPercent left out, 55 names must remain. A renamed GammaPercent would
    // give 56, and two flags of the same name would give fewer than 55.
    for (int r = 1; r <= 56; ++r)
        if (c.row(Section::Advanced, r).valueName != QLatin1String("GammaPercent"))
            flags.insert(c.row(Section::Advanced, r).valueName);
    QCOMPARE(flags.size(), 55);
    QVERIFY(flags.contains(QStringLiteral("SkipSplash")));
    QVERIFY(flags.contains(QStringLiteral("SystemBurst")));
}

void TestCatalogue::initLeavesValuesAlone()
{
    SettingsCatalogue c;
    c.InitCatalogue();
    for (const Section s : SettingsCatalogue::Sections())
        for (int r = 1; r <= SettingsCatalogue::RowCount(s); ++r)
            QVERIFY(c.value(s, r).isEmpty());
    // value() hands out a reference, so the assignment changes the catalogue itself.
    c.value(Section::Dialog, 1) = QStringLiteral("Bob");
    // A second InitCatalogue() on a catalogue in use must keep what the user has entered; it sets
    // up the row descriptions and not the values.
    c.InitCatalogue();
    QCOMPARE(c.value(Section::Dialog, 1), QStringLiteral("Bob"));
    // The opposite case: clearValues() empties the values but must leave the names and types, so
    // no new InitCatalogue() is needed after it.
    c.clearValues();
    QVERIFY(c.value(Section::Dialog, 1).isEmpty());
    QCOMPARE(c.row(Section::Dialog, 1).valueName, QStringLiteral("PlayerName"));
}

void TestCatalogue::rowOutsideSectionIsRefused()
{
    SettingsCatalogue c;
    // InitCatalogue() is not called here, so the range check may not depend on it. The two rows
    // lie just outside the valid range: 0 comes before the first, and 4 is one past the 3 of
    // HiddenOptions.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, c.row(Section::Dialog, 0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, c.row(Section::HiddenOptions, 4));
}

// Builds a main() with a QCoreApplication, so no display is needed. The moc file has to be
// included below because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
