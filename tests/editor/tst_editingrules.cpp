// SPDX-License-Identifier: GPL-3.0-or-later
// The editing rules that need no window: recent files, captions, New, macro import,
// the chat name, the spinner steps, the wave folders and the menu help texts.
#include "TestContext.h"
#include "VersionTexts.h"
#include "common/RecentFiles.h"
#include "common/VersionedTitle.h"
#include "editor/FieldRules.h"
#include "editor/FileCommandRules.h"
#include "editor/MacroFile.h"
#include "editor/MenuHelp.h"

#include <QDir>
#include <QTest>

using namespace vantrel;
using namespace vantrel::testing;

// Checks the editor's rules by calling them directly with plain values, so what is tested is text
// and numbers going in and coming out. Most slots are table-driven: Qt Test runs the slot ending
// in _data first, then calls the slot of the same name once for each row, which QFETCH reads by
// column name. Tests that need a profile or stored settings build a TestContext of their own, so
// no result depends on the order of the tests. Whole recent-file lists travel through table
// columns, and a column type must be known to Qt's meta-type system, hence this declaration.
Q_DECLARE_METATYPE(vantrel::RecentFileList)

namespace {

// Fills the list from the top; slots without an entry stay as the default list has them. The index
// is not checked, so pass no more entries than the list has slots.
RecentFileList List(std::initializer_list<const char*> entries)
{
    RecentFileList list;
    int i = 0;
    for (const char* entry : entries)
        list[static_cast<std::size_t>(i++)] = QString::fromLatin1(entry);
    return list;
}

// Rows count from 1. Rows 1 to 16 hold the macros; row 17 of the same section is read through this
// helper too, where a test checks that the chat line was left alone.
QString Macro(const CurrentProfile& profile, int n) { return profile.catalogue.value(Section::Messages, n); }

} // namespace

class TestEditingRules : public QObject
{
    Q_OBJECT
private slots:
    void addRecentFile_data();
    void addRecentFile();
    void recentCaptionAndVisibility();
    void recentFilesPersisted();
    void captionFilePart_data();
    void captionFilePart();
    void proposedSaveAsName();
    void newClearsOnlyItsFields();
    void readMacroFile_data();
    void readMacroFile();
    void readMacroFileRefusesWhatCannotBeRead();
    void chatName_data();
    void chatName();
    void spinnerStepsDoubleUpTo64();
    void spinnerStepsRestartOnPressOrRelease();
    void spinnerCounterIsShared();
    void waveBrowseStartFolder_data();
    void waveBrowseStartFolder();
    void menuHelp_data();
    void menuHelp();
};

void TestEditingRules::addRecentFile_data()
{
    QTest::addColumn<RecentFileList>("before");
    QTest::addColumn<QString>("path");
    QTest::addColumn<RecentFileList>("after");
    QTest::newRow("first file") << List({}) << QStringLiteral("/p/a.vpf") << List({"/p/a.vpf"});
    QTest::newRow("new file goes on top")
        << List({"/p/a.vpf", "/p/b.vpf"}) << QStringLiteral("/p/c.vpf") << List({"/p/c.vpf", "/p/a.vpf", "/p/b.vpf"});
    // A full list: each entry moves down one slot and /1, the last, has no slot left.
    QTest::newRow("sixth file pushes the oldest out")
        << List({"/5", "/4", "/3", "/2", "/1"}) << QStringLiteral("/6") << List({"/6", "/5", "/4", "/3", "/2"});
    // The path matches the top entry apart from letter case, so nothing is rewritten, not even the
    // spelling: /p/Duel.vpf stays although /P/DUEL.VPF was opened.
    QTest::newRow("top entry stays as stored, letter case included")
        << List({"/p/Duel.vpf", "/p/b.vpf"}) << QStringLiteral("/P/DUEL.VPF") << List({"/p/Duel.vpf", "/p/b.vpf"});
    // The match sits at index 2. The two entries above it move down one, the new spelling takes
    // the top, and /p/d.vpf below the match keeps its place.
    QTest::newRow("other letter case moves up in its new case")
        << List({"/p/a.vpf", "/p/b.vpf", "/p/Duel.vpf", "/p/d.vpf"}) << QStringLiteral("/P/duel.VPF")
        << List({"/P/duel.VPF", "/p/a.vpf", "/p/b.vpf", "/p/d.vpf"});
    QTest::newRow("last entry moves up, nothing dropped")
        << List({"/1", "/2", "/3", "/4", "/5"}) << QStringLiteral("/5") << List({"/5", "/1", "/2", "/3", "/4"});
    // Both /x at index 1 and /X at index 3 match. The one at index 3 gives up its slot: entries 0
    // to 2 move to 1 to 3 and the path goes on top, so the earlier /x is still there, now at index
    // 2, and /5 does not move.
    QTest::newRow("of two occurrences the last counts")
        << List({"/1", "/x", "/3", "/X", "/5"}) << QStringLiteral("/x") << List({"/x", "/1", "/x", "/3", "/5"});
}

void TestEditingRules::addRecentFile()
{
    QFETCH(RecentFileList, before);
    QFETCH(QString, path);
    QFETCH(RecentFileList, after);
    // The list is changed in place, so from here on "before" holds the result.
    AddRecentFile(before, path);
    for (std::size_t i = 0; i < before.size(); ++i)
        QCOMPARE(before[i], after[i]);
}

void TestEditingRules::recentCaptionAndVisibility()
{
    // The index counts from 0 but the digit shown counts from 1; the ampersand makes that digit
    // the menu item's shortcut key.
    QCOMPARE(RecentFileCaption(0, QStringLiteral("C:\\Profiles\\duel.vpf")),
             QStringLiteral("&1 C:\\Profiles\\duel.vpf"));
    QCOMPARE(RecentFileCaption(4, QStringLiteral("/x")), QStringLiteral("&5 /x"));
    // A single ampersand in menu text marks a shortcut and is not drawn, so one that belongs to
    // the path has to be doubled to be seen.
    QCOMPARE(RecentFileCaption(1, QStringLiteral("/p/War&Peace.vpf")), QStringLiteral("&2 /p/War&&Peace.vpf"));
    QVERIFY(!IsShownRecentEntry(QString()));
    // An entry of blanks alone counts as empty, while blanks around other text do not hide it.
    QVERIFY(!IsShownRecentEntry(QStringLiteral("   ")));
    QVERIFY(IsShownRecentEntry(QStringLiteral(" a ")));
}

void TestEditingRules::recentFilesPersisted()
{
    TestContext t;
    RecentFileList empty = ReadRecentFiles(*t.settings, QStringLiteral("MRU"));
    for (const QString& entry : empty)
        QVERIFY(entry.isEmpty());
    // The two empty entries stand in the middle on purpose: they must come back in slots 2 and 3,
    // without /e moving up to close the gap.
    const RecentFileList list = List({"/a.vpf", "C:\\b c.vpf", "", "", "/e"});
    WriteRecentFiles(*t.settings, QStringLiteral("MRU"), list);
    // Reads past ReadRecentFiles to pin the stored names themselves: the prefix MRU gives the
    // section MRUList and keys numbered from 0, so MRU1 is the second entry. Comparing only a
    // write with a read would miss a change of names made in both.
    QCOMPARE(t.settings->read(QStringLiteral("MRUList"), QStringLiteral("MRU1"), QString()),
             QStringLiteral("C:\\b c.vpf"));
    QCOMPARE(ReadRecentFiles(*t.settings, QStringLiteral("MRU")), list);
}

void TestEditingRules::captionFilePart_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("part");
    QTest::newRow("start-up") << QStringLiteral("<current SS settings>") << QStringLiteral("<current SS settings>");
    QTest::newRow("after New") << QStringLiteral("<untitled.vpf>") << QStringLiteral("<untitled.vpf>");
    // Backslash and slash both end the folder part, whatever system the test runs on.
    QTest::newRow("windows path") << QStringLiteral("C:\\Games\\duel.vpf") << QStringLiteral("duel.vpf");
    QTest::newRow("linux path") << QStringLiteral("/home/p/duel.vpf") << QStringLiteral("duel.vpf");
    // A name without an extension still gets the dot, so duel becomes "duel."; the save proposal
    // below shows the same form.
    QTest::newRow("no dot ends in a dot") << QStringLiteral("/home/p/duel") << QStringLiteral("duel.");
    QTest::newRow("two dots") << QStringLiteral("/home/p/my.best.vpf") << QStringLiteral("my.best.vpf");
}

void TestEditingRules::captionFilePart()
{
    QFETCH(QString, fileName);
    QFETCH(QString, part);
    QCOMPARE(CaptionFilePart(fileName), part);
    // The title is taken from VersionedTitle() instead of being spelled out, so a new version
    // number does not break this check.
    QCOMPARE(EditorCaption(fileName), VersionedTitle() + QStringLiteral(" - ") + part);
}

void TestEditingRules::proposedSaveAsName()
{
    // The names in angle brackets stand for settings that have no file yet. Both lead to the same
    // proposal, without the brackets, which could not be part of a Windows file name.
    QCOMPARE(ProposedSaveAsName(CurrentSettingsName()), QStringLiteral("untitled.vpf"));
    QCOMPARE(ProposedSaveAsName(UntitledName()), QStringLiteral("untitled.vpf"));
    QCOMPARE(ProposedSaveAsName(QStringLiteral("/p/duel.vpf")), QStringLiteral("duel.vpf"));
    QCOMPARE(ProposedSaveAsName(QStringLiteral("/p/duel")), QStringLiteral("duel."));
}

void TestEditingRules::newClearsOnlyItsFields()
{
    TestContext t;
    CurrentProfile& profile = t.context.profile;
    // A reference, not a copy, so the checks after the call see what it did to the profile.
    SettingsCatalogue& c = profile.catalogue;
    for (const Section section : SettingsCatalogue::Sections()) {
        // Each row gets a value naming its own number, v5 in row 5, so a row that was emptied or
        // overwritten shows up.
        for (int row = 1; row <= SettingsCatalogue::RowCount(section); ++row)
            c.value(section, row) = QStringLiteral("v") + QString::number(row);
    }
    profile.waveFiles = {QStringLiteral("/w/a.wav"), QStringLiteral("/w/b.wav")};
    profile.ignoreList = {QString(), QStringLiteral("bob")};

    ClearForNewProfile(profile);

    for (int n = 1; n <= 16; ++n)
        QCOMPARE(Macro(profile, n), QString());
    QCOMPARE(c.value(Section::Messages, c.findRow(Section::Messages, QStringLiteral("ChatName"))), QString());
    // The Dialog rows that New empties, by value name. The loop below compares both ways: a listed
    // row that kept its value fails, and so does an unlisted row that lost it.
    const QStringList cleared{QStringLiteral("PlayerName"), QStringLiteral("PlayerPassword"),
                              QStringLiteral("ProxyIP")};
    for (int row = 1; row <= SettingsCatalogue::RowCount(Section::Dialog); ++row) {
        const bool shouldClear = cleared.contains(c.row(Section::Dialog, row).valueName);
        QCOMPARE(c.value(Section::Dialog, row).isEmpty(), shouldClear);
    }
    QCOMPARE(c.value(Section::Options, 5), QStringLiteral("v5"));
    QCOMPARE(c.value(Section::Advanced, 56), QStringLiteral("v56"));
    QCOMPARE(c.value(Section::HiddenOptions, 3), QStringLiteral("v3"));
    // An unset wave file is marked by this text, not by an empty string.
    QCOMPARE(profile.waveFiles[0], QStringLiteral("<not set>"));
    QCOMPARE(profile.waveFiles[1], QStringLiteral("<not set>"));
    // Two strings were put in the list but the count is 1, as the empty one at index 0 is not
    // counted; bob must still be there.
    QCOMPARE(profile.ignoreCount(), 1);
}

void TestEditingRules::readMacroFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected"); // the 16 entries afterwards

    QStringList old;
    for (int n = 1; n <= 16; ++n)
        old << QStringLiteral("old") + QString::number(n);

    // Line n replaces entry n. The empty second line therefore clears old2 instead of being
    // skipped, blanks around a text are kept, and entries 4 to 16 keep their old text.
    QStringList three = old;
    three[0] = QStringLiteral("?go duel");
    three[1] = QString();
    three[2] = QStringLiteral("  spaced  ");
    QTest::newRow("3 lines, CR LF") << QByteArray("?go duel\r\n\r\n  spaced  \r\n") << three;
    // The last line counts without a line end. In the row above, the final CR LF must not produce
    // a fourth, empty line, which would wipe old4.
    QTest::newRow("3 lines, LF, no final end") << QByteArray("?go duel\n\n  spaced  ") << three;

    QByteArray twenty;
    QStringList first16;
    for (int n = 1; n <= 20; ++n) {
        twenty += "line " + QByteArray::number(n) + "\r\n";
        if (n <= 16)
            first16 << QStringLiteral("line ") + QString::number(n);
    }
    QTest::newRow("20 lines use the first 16") << twenty << first16;

    QStringList accented = old;
    accented[0] = QStringLiteral("caf\u00e9 \u20ac");
    // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so this row
    // tells the two apart; 0xE9 alone would not.
    QTest::newRow("Windows-1252 text") << QByteArray("caf\xe9 \x80\r\n") << accented;
    // No bytes means no lines, not one empty line, so even entry 1 keeps its text. The read still
    // reports success.
    QTest::newRow("empty file changes nothing") << QByteArray() << old;
}

void TestEditingRules::readMacroFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    TestContext t;
    for (int n = 1; n <= 16; ++n)
        t.context.profile.catalogue.value(Section::Messages, n) = QStringLiteral("old") + QString::number(n);
    t.context.profile.catalogue.value(Section::Messages, 17) = QStringLiteral("?chat=keep");
    const QString path = t.path(QStringLiteral("game/macros.ssm"));
    QVERIFY(WriteFileBytes(path, bytes));

    QVERIFY(ReadMacroFile(t.context.profile, path));

    for (int n = 1; n <= 16; ++n)
        QCOMPARE(Macro(t.context.profile, n), expected.at(n - 1));
    QCOMPARE(Macro(t.context.profile, 17), QStringLiteral("?chat=keep"));
}

void TestEditingRules::readMacroFileRefusesWhatCannotBeRead()
{
    TestContext t;
    t.context.profile.catalogue.value(Section::Messages, 1) = QStringLiteral("kept");
    QVERIFY(!ReadMacroFile(t.context.profile, t.path(QStringLiteral("game/none.ssm"))));
    // A folder path instead of a file. Like the missing file before it, it must be refused with
    // the profile untouched.
    QVERIFY(!ReadMacroFile(t.context.profile, t.path(QStringLiteral("game"))));
    QCOMPARE(Macro(t.context.profile, 1), QStringLiteral("kept"));
}

void TestEditingRules::chatName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");
    QTest::newRow("empty") << QString() << QStringLiteral("?chat=");
    QTest::newRow("only blanks") << QStringLiteral("   ") << QStringLiteral("?chat=");
    QTest::newRow("bare name with blanks") << QStringLiteral("  duel,war  ") << QStringLiteral("?chat=duel,war");
    // The prefix is recognised in any letter case and kept as typed; only the blanks outside are
    // trimmed.
    QTest::newRow("upper case prefix stays") << QStringLiteral(" ?CHAT=Duel ") << QStringLiteral("?CHAT=Duel");
    QTest::newRow("mixed case prefix stays") << QStringLiteral("?ChAt=x") << QStringLiteral("?ChAt=x");
    QTest::newRow("prefix alone") << QStringLiteral("?chat=") << QStringLiteral("?chat=");
    QTest::newRow("prefix after blanks") << QStringLiteral("   ?chat=a") << QStringLiteral("?chat=a");
    // Without the equals sign this is not the prefix, so the whole text is taken as a name and the
    // prefix goes in front of it.
    QTest::newRow("near miss gains prefix") << QStringLiteral("?chat duel") << QStringLiteral("?chat=?chat duel");
}

void TestEditingRules::chatName()
{
    QFETCH(QString, typed);
    QFETCH(QString, left);
    QCOMPARE(NormaliseChatName(typed), left);
}

void TestEditingRules::spinnerStepsDoubleUpTo64()
{
    SpinnerSteps steps;
    // A press sets the spinner's step and the counter to 1; the counting of changes starts from
    // there.
    steps.pressedOrReleased(1);
    // The step each change moves by, change after change while the button is held.
    QList<int> moves;
    int step = steps.step(1);
    for (int change = 0; change < 100; ++change) {
        // Note the step before reporting the change: valueChanged returns the step for the next
        // change, so the other order would shift the list by one.
        moves << step;
        step = steps.valueChanged(1);
    }
    QList<int> expected;
    // Ten changes at each of six sizes make 60; the 40 left up to 100 all move by 64, where the
    // doubling ends.
    for (int s : {1, 2, 4, 8, 16, 32})
        for (int i = 0; i < 10; ++i)
            expected << s;
    while (expected.size() < 100)
        expected << 64;
    QCOMPARE(moves, expected);
    QCOMPARE(steps.step(1), 64);
}

void TestEditingRules::spinnerStepsRestartOnPressOrRelease()
{
    SpinnerSteps steps;
    steps.pressedOrReleased(0);
    for (int i = 0; i < 25; ++i)
        steps.valueChanged(0);
    // Of the 25 changes the tenth raises the step to 2 and the twentieth to 4; the last five are
    // not enough for 8.
    QCOMPARE(steps.step(0), 4);
    steps.pressedOrReleased(0); // release
    QCOMPARE(steps.step(0), 1);
    QCOMPARE(steps.counter(), 1);
    // Nine changes still answer 1. The tenth answers 2, which is the step the eleventh change
    // moves by.
    for (int i = 0; i < 9; ++i)
        QCOMPARE(steps.valueChanged(0), 1);
    QCOMPARE(steps.valueChanged(0), 2); // the tenth change after the press
}

void TestEditingRules::spinnerCounterIsShared()
{
    SpinnerSteps steps;
    steps.pressedOrReleased(2);
    for (int i = 0; i < 15; ++i)
        steps.valueChanged(2);
    QCOMPARE(steps.step(2), 2);
    // A press on another spinner resets only that spinner's step, but the shared counter.
    steps.pressedOrReleased(3);
    QCOMPARE(steps.step(2), 2);
    QCOMPARE(steps.step(3), 1);
    QCOMPARE(steps.counter(), 1);
    for (int i = 0; i < 10; ++i)
        steps.valueChanged(2);
    // Spinner 2 kept its step of 2 through the press on the other one, and ten changes counted
    // from the reset double it to 4. Spinner 3 stays at 1, since a change raises only the step of
    // the spinner it is reported for.
    QCOMPARE(steps.step(2), 4);
    QCOMPARE(steps.step(3), 1);
}

void TestEditingRules::waveBrowseStartFolder_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("folder");
    const QString game = QStringLiteral("C:\\Games\\SubSpace");
    // With neither wave set, the game folder passed as the third argument is the answer.
    QTest::newRow("both unset: game folder") << QStringLiteral("<not set>") << QStringLiteral("<not set>") << game;
    // The folder comes back without its closing separator, and a Windows path is cut at its
    // backslash on Linux too.
    QTest::newRow("other set: its folder")
        << QStringLiteral("<not set>") << QStringLiteral("D:\\Waves\\hi.wav") << QStringLiteral("D:\\Waves");
    QTest::newRow("own set wins") << QStringLiteral("/home/p/snd/a.wav") << QStringLiteral("D:\\Waves\\hi.wav")
                                  << QStringLiteral("/home/p/snd");
    QTest::newRow("own set, other unset")
        << QStringLiteral("E:\\x\\y\\b.wav") << QStringLiteral("<none>") << QStringLiteral("E:\\x\\y");
}

void TestEditingRules::waveBrowseStartFolder()
{
    QFETCH(QString, own);
    QFETCH(QString, other);
    QFETCH(QString, folder);
    QCOMPARE(WaveBrowseStartFolder(own, other, QStringLiteral("C:\\Games\\SubSpace")), folder);
}

void TestEditingRules::menuHelp_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");
    QTest::newRow("New") << QStringLiteral("mnuFile_New")
                         << QStringLiteral("Clear macros and set defaults for a new profile");
    QTest::newRow("Open") << QStringLiteral("mnuFile_Open") << QStringLiteral("Opens an existing profile");
    QTest::newRow("Save") << QStringLiteral("mnuFile_Save") << QStringLiteral("Save the current profile");
    QTest::newRow("Save As") << QStringLiteral("mnuFile_SaveAs")
                             << QStringLiteral("Save the current profile with a new name");
    QTest::newRow("Import") << QStringLiteral("mnuFile_Import")
                            << QStringLiteral("Import a SubSpace macro or text file");
    QTest::newRow("Restore") << QStringLiteral("mnuFile_Restore")
                             << QStringLiteral("Put back the game's settings as they were before a transfer");
    QTest::newRow("Compare") << QStringLiteral("mnuFile_Compare")
                             << QStringLiteral("Show what a transfer of this profile would change in the game");
    QTest::newRow("Print") << QStringLiteral("mnuFile_Print")
                           << QStringLiteral("Print the current profile (NOT ACTIVE)");
    QTest::newRow("Close") << QStringLiteral("mnuFile_Close") << QStringLiteral("Close to System Tray");
    QTest::newRow("Exit") << QStringLiteral("mnuFile_Exit") << QStringLiteral("Exit Vantrel");
    QTest::newRow("Options") << QStringLiteral("mnuOptions_Set") << QStringLiteral("View/Change the VANTREL options");
    QTest::newRow("Contents") << QStringLiteral("mnuHelp_Contents") << QStringLiteral("View the VANTREL Help File");
    QTest::newRow("Revision") << QStringLiteral("mnuHelp_Revision") << QStringLiteral("View the latest release notes");
    QTest::newRow("Vantrel site") << QStringLiteral("mnuHelp_GotoVANTRELWebSite")
                                  << QStringLiteral("Start your web browser and visit the VANTREL Web Site");
    QTest::newRow("SubSpace site") << QStringLiteral("mnuHelp_GotoSSWebSite")
                                   << QStringLiteral("Start your web browser and visit the official SubSpace Web Site");
    QTest::newRow("About") << QStringLiteral("mnuHelp_About") << QStringLiteral("View the VANTREL About Box");
    // Menu titles, separators, recent-file entries and the tray item have no help. They must give
    // an empty text, not a default or the help of an item with a similar name.
    for (const char* none : {"mnuFile", "mnuOptions", "mnuHelp", "mnuLog", "mnuFileBar1", "mnuFileBarMRU",
                             "mnuFileMRU(0)", "mnuFileMRU(4)", "mnuHelpBar2", "mnuPUTrayIcon_Open", ""})
        QTest::newRow(none) << QString::fromLatin1(none) << QString();
}

void TestEditingRules::menuHelp()
{
    QFETCH(QString, item);
    QFETCH(QString, text);
    QCOMPARE(MenuHelpText(item), text);
}

// Starts a QCoreApplication only, so the tests run without a display; a test that creates a widget
// cannot go in here.
QTEST_GUILESS_MAIN(TestEditingRules)
#include "tst_editingrules.moc"
