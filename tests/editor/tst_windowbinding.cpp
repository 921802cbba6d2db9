// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestContext.h"
#include "app/EditorWindow.h"
#include "editor/EditorTables.h"
#include "editor/ui/EditorWidgets.h"
#include "editor/ui/WindowBinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace vantrel;
using namespace vantrel::testing;

// Section, value name, value: changes to a profile.
struct Change
{
    Section section;
    QString name;
    QString value;
};
using Changes = QList<Change>;
// Registers the type with Qt's meta-type system, so that a list of these can be a column type in
// the data tables below. The macro needs the complete type and must stand outside any namespace.
Q_DECLARE_METATYPE(Change)

class TestWindowBinding : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the slot of the same name plus "_data" and runs it once for each
    // row added there, so the two names must change together.
    void fillThenReadGivesTheProfileBack_data();
    void fillThenReadGivesTheProfileBack();
    void ignoreListComesBackSorted_data();
    void ignoreListComesBackSorted();
    void ignoreListSortsAccentedNamesAlphabetically();
    void outOfRangeValuesShowNothingStrange_data();
    void outOfRangeValuesShowNothingStrange();
    void zoneLabelsFollowTheMatchedZone();
    void proxyFieldsFollowTheAddress();
    void fillingMarksTheProfileModified();
};

namespace {

// The name is plain ASCII text, but the value is decoded as UTF-8 because one row below passes the
// bytes c3 a4, which must arrive as a single letter.
Change C(Section section, const char* name, const char* value)
{
    return {section, QString::fromLatin1(name), QString::fromUtf8(value)};
}

const Section kDialog = Section::Dialog;
const Section kOptions = Section::Options;
const Section kAdvanced = Section::Advanced;
const Section kHidden = Section::HiddenOptions;

// Each zone takes two lines: name, address and port, then a description after a dash. The order
// matters to the tests: "Chaos" occurs in both the first and the third name, and the first one has
// to win.
const char kZoneList[] = "SSCX Chaos,66.36.247.83,7000\r\n-The oldest zone\r\n"
                         "Trench Wars,10.0.0.5,5000\r\n-Basing\r\n"
                         "Chaos Extreme,10.0.0.6,5001\r\n-More chaos\r\n";

// A profile every control can show as it is.
void FillSample(CurrentProfile& profile)
{
    SettingsCatalogue& c = profile.catalogue;
    // Rows count from 1. Every value first gets 1 or 0 by turns, so no row is left blank and
    // neighbouring rows differ, which lets a swap between them show up. The calls after the loop
    // then replace the values that need more than a flag.
    for (Section s : SettingsCatalogue::Sections())
        for (int r = 1; r <= SettingsCatalogue::RowCount(s); ++r)
            c.value(s, r) = QString::number(r % 2);
    auto set = [&c](Section s, const char* name, const QString& value) {
        c.value(s, c.findRow(s, QString::fromLatin1(name))) = value;
    };
    set(kDialog, "PlayerName", QStringLiteral("Pilot Ärger"));
    set(kDialog, "PlayerPassword", QStringLiteral("se cret*"));
    set(kDialog, "ServerName", QStringLiteral("66.36.247.83"));
    set(kDialog, "ServerPort", QStringLiteral("7000"));
    set(kDialog, "ServerArena", QStringLiteral("SSCX Chaos"));
    set(kDialog, "ProxyIP", QStringLiteral("10.0.0.1"));
    set(kDialog, "PlayerShipType", QStringLiteral("7"));
    // Rows 1 to 16 of this section hold the macros. Only "%1" is a place marker for arg(), so
    // "%selfname" stays as text. The blank at the end checks that reading the window does not trim
    // the value.
    for (int k = 1; k <= 16; ++k)
        c.value(Section::Messages, k) = QStringLiteral("macro %1 %selfname ").arg(k);
    set(Section::Messages, "ChatName", QStringLiteral("?chat=squad,ops"));
    set(kOptions, "ResolutionX", QStringLiteral("1024"));
    set(kOptions, "ResolutionY", QStringLiteral("768"));
    set(kOptions, "WeaponsState", QStringLiteral("2"));
    set(kOptions, "StatusState", QStringLiteral("1"));
    set(kOptions, "EnergyBarState", QStringLiteral("0"));
    set(kOptions, "RadarState", QStringLiteral("2"));
    set(kOptions, "FontState", QStringLiteral("1"));
    set(kOptions, "SoundState", QStringLiteral("2"));
    set(kOptions, "MessageHistorySize", QStringLiteral("12"));
    set(kOptions, "TargetBounty", QStringLiteral("250"));
    set(kOptions, "MusicVolume", QStringLiteral("7"));
    set(kOptions, "MessageNameLen", QStringLiteral("16"));
    set(kAdvanced, "GammaPercent", QStringLiteral("140"));
    set(kHidden, "Force60", QStringLiteral("2"));
    set(kHidden, "ShowFrameRate", QStringLiteral("1"));
    set(kHidden, "FlickSystemMemory", QStringLiteral("0"));
    // One entry with a path and one with the text for an unset file; both must come back exactly
    // as they are.
    profile.waveFiles = {QStringLiteral("C:\\Games\\SubSpace\\hello.wav"), QStringLiteral("<not set>")};
    // Slot 0 is not a name; the names start at slot 1. They are already in order without regard to
    // letter case, so the sorted list in the window gives them back unchanged.
    profile.ignoreList = {QString(), QStringLiteral("Alice"), QStringLiteral("bob")};
}

void Apply(CurrentProfile& profile, const Changes& changes)
{
    for (const Change& change : changes) {
        // A row above 0 means that the name was found. The check turns a misspelt name in a data
        // table into a failure that prints the name. It returns from this function only, so the
        // later changes are left out while the calling test runs on.
        const int row = profile.catalogue.findRow(change.section, change.name);
        QVERIFY2(row > 0, qPrintable(change.name));
        profile.catalogue.value(change.section, row) = change.value;
    }
}

// A loaded editor window with the sample zones, and the profile put in afterwards.
struct LoadedEditor
{
    LoadedEditor()
    {
        // The zone file has to exist before Load() runs, because the zone box is expected to hold
        // its three zones right afterwards.
        QVERIFY(WriteFileBytes(t.path(QStringLiteral("game/favorite.lst")), kZoneList));
        window = std::make_unique<EditorWindow>(t.context);
        QVERIFY(window->Load());
        QCOMPARE(window->controls().cmbZone->count(), 3);
    }
    // Declared before the window, which is built on its context. Members are destroyed in reverse
    // order, so the window goes first while the context still exists.
    TestContext t;
    std::unique_ptr<frmMain> window;
};

void CompareProfiles(const CurrentProfile& actual, const CurrentProfile& expected)
{
    // Compares row by row instead of whole catalogues, so that a failure names the section, the
    // value and both texts. The first difference ends the comparison, and the two lists are then
    // not looked at.
    for (Section s : SettingsCatalogue::Sections())
        for (int r = 1; r <= SettingsCatalogue::RowCount(s); ++r)
            QVERIFY2(actual.catalogue.value(s, r) == expected.catalogue.value(s, r),
                     qPrintable(SettingsCatalogue::SectionName(s) + u'/' + expected.catalogue.row(s, r).valueName
                                + QStringLiteral(": got \"") + actual.catalogue.value(s, r)
                                + QStringLiteral("\", expected \"") + expected.catalogue.value(s, r) + u'"'));
    QCOMPARE(actual.waveFiles, expected.waveFiles);
    QCOMPARE(actual.ignoreList, expected.ignoreList);
}

} // namespace

void TestWindowBinding::fillThenReadGivesTheProfileBack_data()
{
    // "stored" is laid over the sample before the window is filled. "readBack" lists only what
    // must differ from that after reading, so an empty list means that the stored values return
    // untouched.
    QTest::addColumn<Changes>("stored");
    QTest::addColumn<Changes>("readBack");
    QTest::newRow("a profile the window can show as it is") << Changes{} << Changes{};
    QTest::newRow("zone named exactly") << Changes{C(kDialog, "ServerArena", "Trench Wars"),
                                                   C(kDialog, "ServerName", "x"), C(kDialog, "ServerPort", "y")}
                                        << Changes{C(kDialog, "ServerArena", "Trench Wars"),
                                                   C(kDialog, "ServerName", "10.0.0.5"),
                                                   C(kDialog, "ServerPort", "5000")};
    QTest::newRow("zone matched by a part of its name")
        << Changes{C(kDialog, "ServerArena", "Extreme")}
        << Changes{C(kDialog, "ServerArena", "Chaos Extreme"), C(kDialog, "ServerName", "10.0.0.6"),
                   C(kDialog, "ServerPort", "5001")};
    // Only the zone name is listed as changed, because the sample already holds the address and
    // port of the first zone.
    QTest::newRow("part of several names: the first")
        << Changes{C(kDialog, "ServerArena", "Chaos")} << Changes{C(kDialog, "ServerArena", "SSCX Chaos")};
    // Without a match the stored name is not kept: name, address and port all come back empty.
    QTest::newRow("zone unmatched") << Changes{C(kDialog, "ServerArena", "Nowhere")}
                                    << Changes{C(kDialog, "ServerArena", ""), C(kDialog, "ServerName", ""),
                                               C(kDialog, "ServerPort", "")};
    QTest::newRow("zone in other letter case is unmatched")
        << Changes{C(kDialog, "ServerArena", "trench wars")}
        << Changes{C(kDialog, "ServerArena", ""), C(kDialog, "ServerName", ""), C(kDialog, "ServerPort", "")};
    // An empty name picks the first zone, unlike an unknown name, which picks none.
    QTest::newRow("empty zone: the first")
        << Changes{C(kDialog, "ServerArena", "")} << Changes{C(kDialog, "ServerArena", "SSCX Chaos")};
    // The width alone decides the resolution. The stored height 1 is ignored, and 800 brings back
    // 600.
    QTest::newRow("resolution 800") << Changes{C(kOptions, "ResolutionX", "800"), C(kOptions, "ResolutionY", "1")}
                                    << Changes{C(kOptions, "ResolutionX", "800"), C(kOptions, "ResolutionY", "600")};
    QTest::newRow("resolution 1800") << Changes{C(kOptions, "ResolutionX", "1800"), C(kOptions, "ResolutionY", "")}
                                     << Changes{C(kOptions, "ResolutionX", "1800"), C(kOptions, "ResolutionY", "1440")};
    // A width that is not offered falls back to 640 x 480, even though width and height fit each
    // other.
    QTest::newRow("resolution 2048") << Changes{C(kOptions, "ResolutionX", "2048"), C(kOptions, "ResolutionY", "1536")}
                                     << Changes{C(kOptions, "ResolutionX", "640"), C(kOptions, "ResolutionY", "480")};
    // A number other than 0 checks the box, and a checked box is read as 1, so 2 and -1 both come
    // back as 1.
    QTest::newRow("check boxes holding 2 and -1")
        << Changes{C(kOptions, "Clock", "2"), C(kOptions, "Emulator", "-1"), C(kOptions, "Distinguish", "2"),
                   C(kAdvanced, "SystemFont", "-1"), C(kAdvanced, "SkipSplash", "2")}
        << Changes{C(kOptions, "Clock", "1"), C(kOptions, "Emulator", "1"), C(kOptions, "Distinguish", "1"),
                   C(kAdvanced, "SystemFont", "1"), C(kAdvanced, "SkipSplash", "1")};
    // Text that is not a number, and an empty value, leave the box unchecked and so come back as
    // 0.
    QTest::newRow("check boxes holding text and nothing")
        << Changes{C(kOptions, "Clock", "on"), C(kAdvanced, "SystemMap", "")}
        << Changes{C(kOptions, "Clock", "0"), C(kAdvanced, "SystemMap", "0")};
    // Halves go to the even neighbour: 2.5 becomes 2, but 1.5 also becomes 2. A blank before the
    // digit does no harm.
    QTest::newRow("ship and states rounded")
        << Changes{C(kDialog, "PlayerShipType", "2.5"), C(kOptions, "RadarState", "1.5"),
                   C(kOptions, "FontState", " 0")}
        << Changes{C(kDialog, "PlayerShipType", "2"), C(kOptions, "RadarState", "2"), C(kOptions, "FontState", "0")};
    QTest::newRow("spectator and no ship") << Changes{C(kDialog, "PlayerShipType", "8")} << Changes{};
    QTest::newRow("no ship selected") << Changes{C(kDialog, "PlayerShipType", "-1")} << Changes{};
    // Values past the end select the first entry and come back as 0. For a state, -1 is out of
    // range too, while for the ship the row above keeps it as "nothing selected".
    QTest::newRow("ship above 8, state above 2: the first entry")
        << Changes{C(kDialog, "PlayerShipType", "9"), C(kOptions, "WeaponsState", "3"), C(kOptions, "SoundState", "-1")}
        << Changes{C(kDialog, "PlayerShipType", "0"), C(kOptions, "WeaponsState", "0"), C(kOptions, "SoundState", "0")};
    // These boxes have three states, so 2 survives here where an ordinary check box would turn it
    // into 1. The 7 fits no state and becomes 0.
    QTest::newRow("hidden flags keep 0, 1 and 2; others unchecked")
        << Changes{C(kHidden, "Force60", "0"), C(kHidden, "ShowFrameRate", "2"), C(kHidden, "FlickSystemMemory", "7")}
        << Changes{C(kHidden, "FlickSystemMemory", "0")};
    // Text fields are neither checked nor limited on the way through: a large number, a word and
    // an empty value all return as they were.
    QTest::newRow("numbers as typed") << Changes{C(kOptions, "TargetBounty", "99999"),
                                                 C(kOptions, "MusicVolume", "loud"), C(kAdvanced, "GammaPercent", "")}
                                      << Changes{};
    QTest::newRow("no proxy") << Changes{C(kDialog, "ProxyIP", "")} << Changes{};
    // Three dots are not the same as no proxy: they stand for a checked box with four empty
    // fields, which are joined again with dots.
    QTest::newRow("proxy of three dots") << Changes{C(kDialog, "ProxyIP", "...")} << Changes{};
    // Missing parts become empty fields, and reading joins all four: "1", "2", "" and "" give
    // "1.2..".
    QTest::newRow("proxy with one dot") << Changes{C(kDialog, "ProxyIP", "1.2")}
                                        << Changes{C(kDialog, "ProxyIP", "1.2..")};
    QTest::newRow("proxy with two dots") << Changes{C(kDialog, "ProxyIP", "1.2.3")}
                                         << Changes{C(kDialog, "ProxyIP", "1.2.3.")};
    // A part with anything but digits is dropped while its place is kept, so only the 8 in the
    // fourth field remains.
    QTest::newRow("proxy with non-digit parts")
        << Changes{C(kDialog, "ProxyIP", "proxy.example.org.8")} << Changes{C(kDialog, "ProxyIP", "...8")};
    // A field takes at most three digits. The part 1000 is dropped whole, not cut to 100.
    QTest::newRow("proxy with four-digit part")
        << Changes{C(kDialog, "ProxyIP", "1000.2.3.4")} << Changes{C(kDialog, "ProxyIP", ".2.3.4")};
    // Without a dot the text does not count as an address, so the result is empty instead of three
    // dots.
    QTest::newRow("proxy without dot") << Changes{C(kDialog, "ProxyIP", "localhost")}
                                       << Changes{C(kDialog, "ProxyIP", "")};
}

void TestWindowBinding::fillThenReadGivesTheProfileBack()
{
    QFETCH(Changes, stored);
    QFETCH(Changes, readBack);
    LoadedEditor e;
    CurrentProfile expected;
    // This profile stands apart from the editor's and needs its own catalogue set up before names
    // can be looked up in it.
    expected.catalogue.InitCatalogue();
    FillSample(e.t.context.profile);
    Apply(e.t.context.profile, stored);
    FillSample(expected);
    Apply(expected, stored);
    // Applied last so that it overrides "stored" for the values the window changes; all others
    // keep what was stored.
    Apply(expected, readBack);

    // The profile is emptied between filling and reading, so the expected values can only come
    // from the controls. A catalogue row that reading does not write back therefore fails the
    // comparison.
    e.window->FillWindow();
    // Whatever the window held before is overwritten by the read.
    e.t.context.profile.catalogue.clearValues();
    e.t.context.profile.waveFiles = {};
    e.t.context.profile.clearIgnoreList();
    e.window->ReadWindow();
    CompareProfiles(e.t.context.profile, expected);
}

void TestWindowBinding::ignoreListComesBackSorted_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("readBack");
    QTest::newRow("empty") << QStringList{} << QStringList{};
    QTest::newRow("unsorted, mixed case")
        << QStringList{QStringLiteral("zed"), QStringLiteral("Bob"), QStringLiteral("alice"), QStringLiteral("Carl")}
        << QStringList{QStringLiteral("alice"), QStringLiteral("Bob"), QStringLiteral("Carl"), QStringLiteral("zed")};
    // Duplicates are kept, and an empty name sorts first. Names that differ only in letter case
    // count as equal and stay in their stored order: bob, Bob, bob.
    QTest::newRow("duplicates and an empty name")
        << QStringList{QStringLiteral("bob"), QString(), QStringLiteral("Bob"), QStringLiteral("bob")}
        << QStringList{QString(), QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("bob")};
}

void TestWindowBinding::ignoreListComesBackSorted()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, readBack);
    LoadedEditor e;
    // A reference to the profile's own list, so it also shows what ReadWindow() writes there
    // later.
    auto& ignore = e.t.context.profile.ignoreList;
    ignore.assign(1, QStringLiteral("slot 0 stays unused"));
    for (const QString& name : stored)
        ignore.push_back(name);
    e.window->FillWindow();
    // The window shows one entry for each name and none for slot 0.
    QCOMPARE(e.window->controls().lstIgnoreList->count(), stored.size());
    // A longer list than the window's is cut to the window's.
    ignore.push_back(QStringLiteral("left over"));
    e.window->ReadWindow();
    QCOMPARE(e.t.context.profile.ignoreCount(), readBack.size());
    // Name i of the expected list sits in slot i + 1, since slot 0 is not part of the count.
    for (int i = 0; i < readBack.size(); ++i)
        QCOMPARE(ignore[static_cast<size_t>(i) + 1], readBack.at(i));

    // Names added later take their sorted place too.
    QListWidget* list = e.window->controls().lstIgnoreList;
    list->addItem(QStringLiteral("Aaron"));
    list->addItem(QStringLiteral("BOB"));
    // Starts at 1 to compare each entry with the one before it. Equality is allowed because "Bob"
    // and "BOB" may stand side by side in either order.
    for (int i = 1; i < list->count(); ++i)
        QVERIFY(QString::compare(list->item(i - 1)->text(), list->item(i)->text(), Qt::CaseInsensitive) <= 0);
    QVERIFY(list->findItems(QStringLiteral("Aaron"), Qt::MatchExactly).size() == 1);
}

void TestWindowBinding::ignoreListSortsAccentedNamesAlphabetically()
{
    LoadedEditor e;
    auto& ignore = e.t.context.profile.ignoreList;
    ignore.assign(1, QStringLiteral("slot 0 stays unused"));
    // By character code the accented capitals and the ligature would all come after "Zed", so this
    // set tells alphabetical sorting from a plain comparison of codes.
    for (const QString& name : {QStringLiteral("Zed"), QStringLiteral("\u0152uvre"), QStringLiteral("\u00C8ve"),
                                QStringLiteral("\u00C9t\u00E9"), QStringLiteral("alma")})
        ignore.push_back(name);
    e.window->FillWindow();
    // A name typed into the box takes its place among them the same way.
    auto* entry = e.window->findChild<QLineEdit*>(QStringLiteral("txtIgnoreAdd"));
    QVERIFY(entry);
    // Goes through the entry box and its button, as a user would. click() runs the connected slots
    // before it returns, so the list can be read at once.
    entry->setText(QStringLiteral("\u00E9mile"));
    e.window->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    QListWidget* list = e.window->controls().lstIgnoreList;
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    // Base letters decide before accents do: the three names in E follow their second letters m, t
    // and v, although their accents and letter case differ. The ligature sorts as "oe", between E
    // and Z.
    const QStringList expected{QStringLiteral("alma"),          QStringLiteral("\u00E9mile"),
                               QStringLiteral("\u00C9t\u00E9"), QStringLiteral("\u00C8ve"),
                               QStringLiteral("\u0152uvre"),    QStringLiteral("Zed")};
    QCOMPARE(shown, expected);
}

void TestWindowBinding::outOfRangeValuesShowNothingStrange_data()
{
    QTest::addColumn<Changes>("stored");
    // The first number exceeds 64 bits, the second is close to the largest double, and the third
    // is below the range of a 32-bit int. They check that the conversion neither overflows nor
    // wraps round to a valid choice.
    QTest::newRow("huge numbers") << Changes{C(kDialog, "PlayerShipType", "99999999999999999999"),
                                             C(kOptions, "WeaponsState", "1e308"),
                                             C(kHidden, "Force60", "-99999999999")};
    QTest::newRow("negative states") << Changes{C(kOptions, "StatusState", "-2"), C(kHidden, "ShowFrameRate", "-1")};
    // Five dots make six parts, more than there are fields. The first four are nothing, a tab, a
    // non-ASCII letter and a control character, so no field may show anything.
    QTest::newRow("proxy garbage") << Changes{C(kDialog, "ProxyIP", ".\t.\xc3\xa4.\x7f..")};
}

void TestWindowBinding::outOfRangeValuesShowNothingStrange()
{
    QFETCH(Changes, stored);
    LoadedEditor e;
    FillSample(e.t.context.profile);
    Apply(e.t.context.profile, stored);
    e.window->FillWindow();
    const frmMainControls& c = e.window->controls();
    // Only the controls named in the row are checked. A value name without a branch here passes
    // unnoticed, so a new name in the data table needs its own check.
    for (const Change& change : stored) {
        // The first entry of the ship box, the one that stands for 0.
        if (change.name == QStringLiteral("PlayerShipType"))
            QCOMPARE(c.cmbShipType->currentText(), QStringLiteral("Warbird"));
        if (change.name == QStringLiteral("WeaponsState"))
            QVERIFY(c.optWeapon[0]->isChecked());
        if (change.name == QStringLiteral("StatusState"))
            QVERIFY(c.optStatus[0]->isChecked());
        if (change.name == QStringLiteral("Force60"))
            QCOMPARE(c.chkForce60->checkState(), Qt::Unchecked);
        if (change.name == QStringLiteral("ShowFrameRate"))
            QCOMPARE(c.chkShowFrameRate->checkState(), Qt::Unchecked);
        if (change.name == QStringLiteral("ProxyIP")) {
            // The dots alone are enough to check the box, even when no part of the address is
            // usable.
            QVERIFY(c.chkUseProxy->isChecked());
            for (QLineEdit* field : c.mskProxyAddress)
                QCOMPARE(field->text(), QString());
        }
    }
}

void TestWindowBinding::zoneLabelsFollowTheMatchedZone()
{
    LoadedEditor e;
    FillSample(e.t.context.profile);
    const frmMainControls& c = e.window->controls();
    Apply(e.t.context.profile, {C(kDialog, "ServerArena", "Wars")});
    e.window->FillWindow();
    QCOMPARE(c.cmbZone->currentText(), QStringLiteral("Trench Wars"));
    QCOMPARE(c.lblServerIP->text(), QStringLiteral("10.0.0.5"));
    QCOMPARE(c.lblServerPort->text(), QStringLiteral("5000"));
    // The dash that opens a description line in the zone file is not shown.
    QCOMPARE(c.lblZoneDesc->text(), QStringLiteral("Basing"));
    // The same window is filled again after a match, to prove that the labels of the earlier zone
    // are cleared and not left standing.
    Apply(e.t.context.profile, {C(kDialog, "ServerArena", "Nowhere")});
    e.window->FillWindow();
    QCOMPARE(c.cmbZone->currentIndex(), -1);
    QCOMPARE(c.lblServerIP->text(), QString());
    QCOMPARE(c.lblServerPort->text(), QString());
    QCOMPARE(c.lblZoneDesc->text(), QString());
}

void TestWindowBinding::proxyFieldsFollowTheAddress()
{
    LoadedEditor e;
    FillSample(e.t.context.profile);
    const frmMainControls& c = e.window->controls();
    e.window->FillWindow();
    QVERIFY(c.chkUseProxy->isChecked());
    QCOMPARE(c.mskProxyAddress[0]->text(), QStringLiteral("10"));
    QCOMPARE(c.mskProxyAddress[3]->text(), QStringLiteral("1"));
    for (QLineEdit* field : c.mskProxyAddress)
        QVERIFY(field->isEnabled());
    // An empty address must undo the earlier fill: the box is unchecked, and the fields are both
    // emptied and disabled.
    Apply(e.t.context.profile, {C(kDialog, "ProxyIP", "")});
    e.window->FillWindow();
    QVERIFY(!c.chkUseProxy->isChecked());
    for (QLineEdit* field : c.mskProxyAddress) {
        QCOMPARE(field->text(), QString());
        QVERIFY(!field->isEnabled());
    }
    // A greyed box counts as checked.
    c.chkUseProxy->setCheckState(Qt::PartiallyChecked);
    // Only the second field has text, so joining "", "7", "" and "" gives ".7..". Row 6 of the
    // section, read below by number, is the proxy address.
    c.mskProxyAddress[1]->setText(QStringLiteral("7"));
    e.window->ReadWindow();
    QCOMPARE(e.t.context.profile.catalogue.value(kDialog, 6), QStringLiteral(".7.."));
}

void TestWindowBinding::fillingMarksTheProfileModified()
{
    LoadedEditor e;
    int filled = 0;
    // Connected after the editor has loaded, so that only the FillWindow() call below is counted.
    connect(e.window.get(), &frmMain::windowFilled, this, [&filled] { ++filled; });
    // Cleared after loading as well, so that a true value later can only come from the steps that
    // follow.
    e.t.context.modified = false;
    FillSample(e.t.context.profile);
    e.window->FillWindow();
    QVERIFY(e.t.context.modified);
    QCOMPARE(filled, 1);
    // The code display shows the code of the boxes just filled.
    QVERIFY(!e.window->controls().cmdConfigCode->text().isEmpty());
}

// Supplies main() with an application object, which widgets need. The moc output is included at
// the end because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestWindowBinding)
#include "tst_windowbinding.moc"
