// SPDX-License-Identifier: GPL-3.0-or-later
// The file commands, field behaviour and menu help in the real editor window, loaded
// as start-up loads it, with the game's registry in memory and a stand-in game.
#include "Control.h"
#include "MemoryRegistry.h"
#include "TestContext.h"
#include "TestDataProtector.h"
#include "VersionTexts.h"
#include "app/EditorWindow.h"
#include "common/ui/IndexedName.h"
#include "editor/ui/EditorWidgets.h"
#include "game/GameLaunch.h"
#include "game/GameSettings.h"
#include "game/GameState.h"
#include "platform/linux/LinuxGameProcess.h"
#include "profile/PathHelpers.h"
#include "profile/ProfileFiles.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace vantrel;
using namespace vantrel::platform;
using namespace vantrel::testing;

namespace {

// Each zone takes two CRLF lines: name, address and port split by commas, then its description
// after a ">". The order fixes the rows of cmbZone, so row 1 is Extreme Games and row 2 is Hockey;
// dropDownAndZonePreview relies on that and on there being three.
const QByteArray kZoneList = "SSCU Trench Wars,66.36.247.83,5000\r\n>Trench warfare\r\n"
                             "SSCX Extreme Games,10.0.0.2,7022\r\n>Extreme\r\n"
                             "SSCE Hockey,10.0.0.3,6000\r\n>Puck and sticks\r\n";

// The stand-in game, started for real as subspace.exe of the game folder; its window
// counts as open once it has written down how it was started.
class StandinGame : public GameProcess
{
public:
    explicit StandinGame(QString record)
        : m_record(std::move(record))
        , m_process([] { return std::string(); })
    {
    }
    // Counts the call before launching, so a start that fails is counted as well. The transfer
    // test can then tell "never tried" (0) from "tried once" (1).
    bool start(const std::string& gameFolder) override
    {
        ++starts;
        return m_process.start(gameFolder);
    }
    // Nothing looks for a real window: the record file appearing is the signal, so the path must
    // not exist before the game is started.
    bool windowExists() override { return QFile::exists(m_record); }
    int starts = 0;

private:
    QString m_record;
    LinuxGameProcess m_process;
};

// Fixture that a test builds afresh, so no profile, registry or queued answer carries over between
// tests. Members are destroyed in reverse order, which takes the window down while the registry
// and the context it was built on still exist; keep the window declared last.
struct Editor
{
    // The order matters: the zone list must be on disk, and the registry and protector in the
    // context, before Load() runs, because loading fills the fields from them.
    Editor()
    {
        QVERIFY(WriteFileBytes(t.path(QStringLiteral("game/favorite.lst")), kZoneList));
        registry = std::make_shared<MemoryRegistry>();
        // Creates a key for each section but no values, so a value that a test later finds in the
        // registry was put there by the editor.
        for (const Section s : SettingsCatalogue::Sections())
            registry->addKey(GameKeyPath(s).toStdString());
        GameStateOf(t.context).registry = registry;
        t.context.protector = std::make_shared<TestDataProtector>();
        window = std::make_unique<EditorWindow>(t.context);
        QVERIFY(window->Load());
        t.context.modified = false; // as start-up ends
    }
    // Fires the action directly without opening its menu. The command has run to its end when this
    // returns, so answers and file names must be queued beforehand.
    void trigger(const char* item) { Control<QAction>(*window, item)->trigger(); }
    QString text(const char* box) const { return Control<QLineEdit>(*window, box)->text(); }
    // Focus changes, key presses and drop-downs work properly only in an active window, so tests
    // that use them call this first. Waiting is needed because the window system activates the
    // window in its own time.
    void showActive()
    {
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    TestContext t;
    std::shared_ptr<MemoryRegistry> registry;
    std::unique_ptr<frmMain> window;
};

// Returns the text of a registry value without its closing NULs, so that "Window Pilot" followed
// by a NUL compares equal to "Window Pilot". An absent value gives "<missing>", which keeps it
// apart from one that is present but empty.
std::string RegistryText(const MemoryRegistry& registry, Section section, const char* name)
{
    const auto value = registry.get(GameKeyPath(section).toStdString(), name);
    if (!value)
        return "<missing>";
    std::string data = value->data;
    while (!data.empty() && data.back() == '\0')
        data.pop_back();
    return data;
}

// Clicks near the left edge at half height, for example at (6, 10) on a button 20 pixels high. A
// check box or radio button reacts only on its indicator and label, and the centre of a wide one
// can lie beyond both.
void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2)); }

} // namespace

// Qt Test runs the private slots in the order declared here, and a slot ending in _data supplies
// the rows for the slot of the same name without that ending. Renaming one of such a pair means
// renaming the other.
class TestEditingWindow : public QObject
{
    Q_OBJECT
private slots:
    void newAfterStartAsksNothingAndClears();
    void saveAfterStartProposesUntitled();
    void openNameWithoutDotAndRecentFiles();
    void failedSaveIsNotReportedAsSaved();
    void exitWithChangesAsksAndCancelKeepsTheWindow();
    void importFromTheRShiftTab();
    void controlsThatMarkTheProfile_data();
    void controlsThatMarkTheProfile();
    void controlsThatDoNotMarkTheProfile();
    void ignoreListEditsAreAskedAboutAtExit();
    void dropDownAndZonePreview();
    void spinnerStepsOnTheRealSpinner();
    void spinnerRangesAtTheirEnds();
    void chatNameOnLeavingTheField();
    void ignoreListEditing();
    void waveRows();
    void transferWithUnsavedChanges_data();
    void transferWithUnsavedChanges();
    void menuHelp();
};

// Puts text both on screen and in the stored catalogue with the modified flag down, then checks
// that New clears the fields without a question.
void TestEditingWindow::newAfterStartAsksNothingAndClears()
{
    Editor e;
    Control<QLineEdit>(*e.window, "txtShift(0)")->setText(QStringLiteral("?go"));
    Control<QLineEdit>(*e.window, "txtPilotName")->setText(QStringLiteral("Pilot"));
    e.t.context.modified = false; // as if just loaded with these
    // Message 1 belongs to txtShift(0). The stored value is filled as well as the box, so New
    // cannot pass by refilling the box from an old catalogue.
    e.t.context.profile.catalogue.value(Section::Messages, 1) = QStringLiteral("?go");
    e.trigger("mnuFile_New");
    QVERIFY(e.t.messages.shown.isEmpty());
    QCOMPARE(e.window->windowTitle(), VersionedTitle() + QStringLiteral(" - <untitled.vpf>"));
    QCOMPARE(e.window->currentFileName(), QStringLiteral("<untitled.vpf>"));
    QCOMPARE(e.text("txtShift(0)"), QString());
    QCOMPARE(e.text("txtPilotName"), QString());
    QCOMPARE(Control<QLabel>(*e.window, "lblWaveFileName(0)")->text(), QStringLiteral("<not set>"));
    // A new profile counts as changed from the start, although New itself asked nothing.
    QVERIFY(e.t.context.modified);
}

// The start-up settings have no file of their own, so Save has to go through the Save As dialog.
// No file name is queued for it, hence nothing is saved and the status text stays empty.
void TestEditingWindow::saveAfterStartProposesUntitled()
{
    Editor e;
    QCOMPARE(e.window->currentFileName(), QStringLiteral("<current SS settings>"));
    e.trigger("mnuFile_Save");
    QCOMPARE(e.t.dialogs.fileRequests.size(), 1);
    QCOMPARE(e.t.dialogs.fileRequests.first().kind, RecordedFileDialog::Save);
    QCOMPARE(e.t.dialogs.fileRequests.first().request.title, QStringLiteral("Save As"));
    QCOMPARE(e.t.dialogs.fileRequests.first().request.proposedName, QStringLiteral("untitled.vpf"));
    QCOMPARE(e.window->statusText(), QString());
}

void TestEditingWindow::openNameWithoutDotAndRecentFiles()
{
    Editor e;
    // Saved under a name without a dot, then opened again from the Open dialog.
    Control<QLineEdit>(*e.window, "txtPilotName")->setText(QStringLiteral("Duelist"));
    const QString path = e.t.path(QStringLiteral("profiles/duel"));
    // The dialog hands out queued paths one per request, so the path is queued again below before
    // Open.
    e.t.dialogs.files.enqueue(path);
    e.trigger("mnuFile_SaveAs");
    QVERIFY(QFile::exists(path));
    QCOMPARE(e.window->statusText(), QStringLiteral("File has been saved"));
    // The box now differs from the file, so finding "Duelist" after Open proves the file was read.
    // Lowering the flag keeps Open from asking about the change.
    Control<QLineEdit>(*e.window, "txtPilotName")->setText(QStringLiteral("Changed"));
    e.t.context.modified = false;

    e.t.dialogs.files.enqueue(path);
    e.trigger("mnuFile_Open");
    // A file name without a dot is shown with one at its end: "duel" becomes "duel.".
    QCOMPARE(e.window->windowTitle(), VersionedTitle() + QStringLiteral(" - duel."));
    QCOMPARE(e.text("txtPilotName"), QStringLiteral("Duelist"));
    QCOMPARE(e.window->statusText(), QStringLiteral("File has been loaded"));
    // Filling the fields sets off their change handlers, so loading has to leave the flag down
    // afterwards.
    QVERIFY(!e.t.context.modified);
    // The entry's number is its index plus one, and the "&" makes that digit the keyboard shortcut
    // in the menu.
    QCOMPARE(Control<QAction>(*e.window, "mnuFileMRU(0)")->text(), QStringLiteral("&1 ") + path);
    QVERIFY(Control<QAction>(*e.window, "mnuFileMRU(0)")->isVisible());
    QVERIFY(!Control<QAction>(*e.window, "mnuFileMRU(1)")->isVisible());
    QVERIFY(Control<QAction>(*e.window, "mnuFileBarMRU")->isVisible());

    // A recent file deleted since: its error, the status text, and nothing else changes.
    e.window->recentFiles()[1] = e.t.path(QStringLiteral("profiles/gone.vpf"));
    // The list was changed behind the menu's back, so the menu has to be rebuilt before entry 1
    // can be triggered.
    e.window->RefreshRecentMenu();
    e.trigger("mnuFileMRU(1)");
    // This count also shows that the save and the open above raised no message.
    QCOMPARE(e.t.messages.shown.size(), 1);
    QVERIFY(e.t.messages.shown.first().text.startsWith(QStringLiteral("ERROR - ")));
    QCOMPARE(e.window->statusText(), QStringLiteral("ERROR loading file"));
    QCOMPARE(e.window->windowTitle(), VersionedTitle() + QStringLiteral(" - duel."));
    // A recent file that fails to load keeps its place in the list.
    QCOMPARE(e.window->recentFiles()[1], e.t.path(QStringLiteral("profiles/gone.vpf")));
    QVERIFY(!e.t.context.modified);
}

void TestEditingWindow::failedSaveIsNotReportedAsSaved()
{
    Editor e;
    // A folder of that name: the profile cannot be written there.
    const QString blocked = e.t.path(QStringLiteral("profiles/blocked.vpf"));
    // A directory already has the wanted name, so opening it for writing fails whatever rights the
    // test runs with.
    QVERIFY(QDir().mkpath(blocked));
    Control<QLineEdit>(*e.window, "txtPilotName")->setText(QStringLiteral("Unsaved"));
    QVERIFY(e.t.context.modified);
    e.t.dialogs.files.enqueue(blocked);
    e.trigger("mnuFile_SaveAs");
    QVERIFY(!e.t.messages.shown.isEmpty());
    QVERIFY(e.t.messages.shown.last().text.startsWith(QStringLiteral("ERROR - ")));
    QCOMPARE(e.window->statusText(), QString());
    // After a failed save the name, the recent files and the modified flag stay as they were, so a
    // later exit still asks about the changes.
    QCOMPARE(e.window->currentFileName(), QStringLiteral("<current SS settings>"));
    QCOMPARE(e.window->recentFiles()[0], QString());
    QVERIFY(e.t.context.modified);

    // Through the save prompt's Yes the failure counts as Cancel.
    e.t.messages.answerNext(MsgResult::Yes);
    e.t.dialogs.files.enqueue(blocked);
    // Unload() returning false means the window must stay. The answer is Yes, the start-up
    // settings lead to Save As, the write fails, and closing now would lose the edits.
    QVERIFY(!e.window->Unload());
    QVERIFY(e.t.context.modified);
}

void TestEditingWindow::exitWithChangesAsksAndCancelKeepsTheWindow()
{
    Editor e;
    e.window->show();
    Control<QLineEdit>(*e.window, "txtChatName")->setText(QStringLiteral("?chat=x"));
    // The answer has to be queued before the command, because the question is asked and answered
    // while trigger() is still running.
    e.t.messages.answerNext(MsgResult::Cancel);
    e.trigger("mnuFile_Exit");
    QCOMPARE(e.t.messages.texts(), QStringList{QStringLiteral("Save changes to <current SS settings>")});
    QCOMPARE(e.t.messages.shown.first().title, QStringLiteral("Save Changes?"));
    QVERIFY(e.window->isVisible());
    QVERIFY(e.t.context.modified);
}

// Three lines go into the first three Shift boxes, while the right Shift boxes go back to what the
// profile holds, dropping edits made on screen. The import starts on tab 5 and ends on tab 4.
void TestEditingWindow::importFromTheRShiftTab()
{
    Editor e;
    const QString path = e.t.path(QStringLiteral("game/three.ssm"));
    QVERIFY(WriteFileBytes(path, "one\r\ntwo\r\nthree\r\n"));
    // Message 9 belongs to txtRShift(0), as the eight Shift macros come first. It is given a text
    // unlike the one on screen, so the check below can tell which of the two the box shows.
    e.t.context.profile.catalogue.value(Section::Messages, 9) = QStringLiteral("stored R1");
    Control<QLineEdit>(*e.window, "txtRShift(0)")->setText(QStringLiteral("edited R1"));
    Control<QTabWidget>(*e.window, "SSTab1")->setCurrentIndex(5);
    e.t.dialogs.files.enqueue(path);
    Click(Control<QPushButton>(*e.window, "Command5(1)"));
    QCOMPARE(e.t.dialogs.fileRequests.first().request.startFolder, e.t.context.gameFolder);
    QCOMPARE(e.text("txtShift(0)"), QStringLiteral("one"));
    QCOMPARE(e.text("txtShift(2)"), QStringLiteral("three"));
    QCOMPARE(e.text("txtRShift(0)"), QStringLiteral("stored R1"));
    QCOMPARE(Control<QTabWidget>(*e.window, "SSTab1")->currentIndex(), 4);
    QCOMPARE(e.window->statusText(), QStringLiteral("Macro file has been imported"));
}

// One row per control, so a control that does not set the flag is reported by its own name. Larger
// groups are sampled: the loop over chkAdvanced takes 0, 6, 12 and so on, and each option group is
// represented by its button 2.
void TestEditingWindow::controlsThatMarkTheProfile_data()
{
    QTest::addColumn<QString>("control");
    QStringList names{
        QStringLiteral("txtPilotName"),  QStringLiteral("txtPassword"),    QStringLiteral("txtChatName"),
        QStringLiteral("txtMsgLines"),   QStringLiteral("txtBounty"),      QStringLiteral("txtMusicVolume"),
        QStringLiteral("txtMsgNameLen"), QStringLiteral("txtGamma"),       QStringLiteral("chkShowFrameRate"),
        QStringLiteral("chkForce60"),    QStringLiteral("chkFlickSysMem"), QStringLiteral("chkUseProxy"),
        QStringLiteral("cmbResolution"), QStringLiteral("cmbShipType"),    QStringLiteral("cmbZone")};
    for (int i = 0; i < 8; ++i)
        names << IndexedName("txtShift", i) << IndexedName("txtRShift", i);
    for (int i = 0; i < 4; ++i)
        names << IndexedName("mskProxyAddress", i);
    for (int i = 0; i < 27; ++i)
        names << IndexedName("chkSettings", i);
    for (int i = 0; i < 55; i += 6)
        names << IndexedName("chkAdvanced", i);
    names << IndexedName("chkAdvanced", 54);
    for (const char* group : {"optWeapon", "optStatus", "optEnergy", "optRadar", "optFont", "optSound"})
        names << IndexedName(group, 2);
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << name;
}

// Shows the control, checks the flag is still down, changes the control as a user would and
// expects the flag to be up.
void TestEditingWindow::controlsThatMarkTheProfile()
{
    QFETCH(QString, control);
    Editor e;
    e.showActive();
    if (control.startsWith(QLatin1String("mskProxyAddress"))) {
        // The proxy boxes are tried with the proxy switched on. Ticking chkUseProxy sets the flag
        // itself, so it is lowered again; otherwise the row would pass without the box doing
        // anything.
        Control<QCheckBox>(*e.window, "chkUseProxy")->setChecked(true);
        e.t.context.modified = false;
    }
    QWidget* widget = Control<QWidget>(*e.window, control);
    if (auto* tabs = Control<QTabWidget>(*e.window, "SSTab1")) {
        // Climbs from the control through its parents and brings forward the tab page met on the
        // way. indexOf() gives -1 for a widget that is not a page, so a control outside the tabs
        // leaves the current tab alone.
        for (QWidget* p = widget; p; p = p->parentWidget())
            if (tabs->indexOf(p) >= 0)
                tabs->setCurrentWidget(p);
    }
    QVERIFY(widget->isVisible());
    // Showing the window and changing tabs must not have set the flag, or the check at the end
    // would prove nothing.
    QVERIFY(!e.t.context.modified);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setFocus();
        // End drops any selection and moves behind the text, so the digit is added and not typed
        // over it. A digit suits number boxes and text boxes alike.
        QTest::keyClick(line, Qt::Key_End);
        QTest::keyClick(line, Qt::Key_1);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // Check boxes, radio buttons and push buttons share this base class, so one branch serves
        // them.
        Click(button);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // Picks an index other than the current one, since setting the same index emits no change:
        // 1 goes to 2, and 0 or no selection goes to 1.
        combo->setCurrentIndex(combo->currentIndex() == 1 ? 2 : 1);
    }
    QVERIFY2(e.t.context.modified, qPrintable(control));
}

// Looking through the tabs, clicking Check1 and typing a name into txtIgnoreAdd without adding it
// are not edits of the profile.
void TestEditingWindow::controlsThatDoNotMarkTheProfile()
{
    Editor e;
    e.showActive();
    auto* tabs = Control<QTabWidget>(*e.window, "SSTab1");
    for (int i = 0; i < tabs->count(); ++i)
        tabs->setCurrentIndex(i);
    tabs->setCurrentIndex(0);
    Click(Control<QCheckBox>(*e.window, "Check1"));
    tabs->setCurrentIndex(6);
    QTest::keyClicks(Control<QLineEdit>(*e.window, "txtIgnoreAdd"), QStringLiteral("Bob"));
    QVERIFY(!e.t.context.modified);
}

// An ignore list edited and not saved is not thrown away at Exit without a question.
void TestEditingWindow::ignoreListEditsAreAskedAboutAtExit()
{
    Editor e;
    e.showActive();
    auto* tabs = Control<QTabWidget>(*e.window, "SSTab1");
    tabs->setCurrentIndex(6);
    Control<QLineEdit>(*e.window, "txtIgnoreAdd")->setText(QStringLiteral("Bob"));
    // Command1 puts the typed name on the list, and that step makes the profile count as changed.
    Click(Control<QPushButton>(*e.window, "Command1"));
    e.t.messages.answerNext(MsgResult::Cancel);
    e.trigger("mnuFile_Exit");
    QCOMPARE(e.t.messages.texts(), QStringList{QStringLiteral("Save changes to <current SS settings>")});
    QVERIFY(e.window->isVisible());

    // Saved, the removal of the entry is asked about in its turn.
    const QString saved = e.t.path(QStringLiteral("profiles/ignoring.vpf"));
    e.t.dialogs.files.enqueue(saved);
    e.trigger("mnuFile_SaveAs");
    // With the flag down after saving, the next question can only come from removing the entry.
    QVERIFY(!e.t.context.modified);
    auto* list = Control<QListWidget>(*e.window, "lstIgnoreList");
    list->item(0)->setSelected(true);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(list->count(), 0);
    e.t.messages.answerNext(MsgResult::Cancel);
    e.trigger("mnuFile_Exit");
    // Two messages in all, one for each exit; saving in between added none. The second question
    // names the saved file by its full path, not the start-up settings.
    QCOMPARE(e.t.messages.shown.size(), 2);
    QCOMPARE(e.t.messages.shown.last().text, QStringLiteral("Save changes to ") + saved);
}

void TestEditingWindow::dropDownAndZonePreview()
{
    Editor e;
    e.showActive();
    auto* zone = Control<QComboBox>(*e.window, "cmbZone");
    QCOMPARE(zone->count(), 3);
    // The combo box must gain focus from another control, because the drop-down opens on the focus
    // arriving by Tab.
    Control<QLineEdit>(*e.window, "txtPilotName")->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(Control<QLineEdit>(*e.window, "txtPilotName")->hasFocus());
    zone->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(zone->view()->isVisible());
    // Moves only the highlight in the open list. The address, port and description follow the
    // highlighted row before a zone is chosen.
    zone->view()->setCurrentIndex(zone->model()->index(2, 0));
    QCOMPARE(Control<QLabel>(*e.window, "lblServerIP")->text(), QStringLiteral("10.0.0.3"));
    QCOMPARE(Control<QLabel>(*e.window, "lblServerPort")->text(), QStringLiteral("6000"));
    QCOMPARE(Control<QLabel>(*e.window, "lblZoneDesc")->text(), QStringLiteral("Puck and sticks"));
    zone->hidePopup();
    // Choosing a row with the list closed updates the same labels, and this is also an edit of the
    // profile.
    zone->setCurrentIndex(1);
    QCOMPARE(Control<QLabel>(*e.window, "lblServerIP")->text(), QStringLiteral("10.0.0.2"));
    QCOMPARE(Control<QLabel>(*e.window, "lblZoneDesc")->text(), QStringLiteral("Extreme"));
    QVERIFY(e.t.context.modified);
}

void TestEditingWindow::spinnerStepsOnTheRealSpinner()
{
    Editor e;
    e.showActive();
    Control<QTabWidget>(*e.window, "SSTab1")->setCurrentIndex(1);
    auto* spinner = Control<UpDown>(*e.window, "UpDown(1)"); // Target Bounty
    auto* box = Control<QLineEdit>(*e.window, "txtBounty");
    box->setText(QStringLiteral("30"));
    e.t.context.modified = false;
    // The upper half of the spinner steps up and the lower half down; the points used lie a
    // quarter of the height from either end.
    const QPoint upper(spinner->width() / 2, spinner->height() / 4);
    // The press alone makes the first step, from 30 to 31, before any repeat.
    QTest::mousePress(spinner, Qt::LeftButton, {}, upper);
    QCOMPARE(box->text(), QStringLiteral("31"));
    QVERIFY(e.t.context.modified);
    // Held: the spinner repeats its step, which doubles every ten changes.
    QList<int> moves;
    for (int i = 0; i < 70; ++i) {
        const int before = box->text().toInt();
        // Triggers the repeats directly instead of waiting for the spinner's timer, which keeps
        // the number of steps exact.
        spinner->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        moves << box->text().toInt() - before;
    }
    // The press was the first of ten changes by 1, so nine remain. Ten each by 2, 4, 8, 16, 32 and
    // 64 make 69, and the last one stays at 64, which shows the step stops doubling there. The box
    // ends at 31 + 9 + 1260 + 64 = 1364.
    QList<int> expected = QList<int>(9, 1);
    for (int s : {2, 4, 8, 16, 32, 64})
        expected << QList<int>(10, s);
    expected << 64;
    QCOMPARE(moves, expected);
    QTest::mouseRelease(spinner, Qt::LeftButton, {}, upper);
    const int before = box->text().toInt();
    QTest::mousePress(spinner, Qt::LeftButton, {}, QPoint(spinner->width() / 2, spinner->height() * 3 / 4));
    // Releasing the button puts the step back to 1, so the new press takes off 1 and not 64.
    QCOMPARE(box->text().toInt(), before - 1);
    QTest::mouseRelease(spinner, Qt::LeftButton, {}, upper);
}

// Forty repeats are more than each case needs, so the value has to stop at the limit and stay
// there. From 4990 the press gives 4991 and nine more steps of 1 reach 5000; 30 reaches 32 and 4
// comes down to 2 just as quickly.
void TestEditingWindow::spinnerRangesAtTheirEnds()
{
    Editor e;
    e.showActive();
    Control<QTabWidget>(*e.window, "SSTab1")->setCurrentIndex(1);
    struct Case
    {
        const char* spinner;
        const char* box;
        const char* start;
        bool up;
        int end;
    };
    for (const Case& c :
         {Case{"UpDown(1)", "txtBounty", "4990", true, 5000}, Case{"UpDown(0)", "txtMsgLines", "30", true, 32},
          Case{"UpDown(0)", "txtMsgLines", "4", false, 2}}) {
        auto* spinner = Control<UpDown>(*e.window, c.spinner);
        Control<QLineEdit>(*e.window, c.box)->setText(QString::fromLatin1(c.start));
        const QPoint at(spinner->width() / 2, c.up ? spinner->height() / 4 : spinner->height() * 3 / 4);
        QTest::mousePress(spinner, Qt::LeftButton, {}, at);
        for (int i = 0; i < 40; ++i)
            spinner->triggerAction(c.up ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        // Ends the held state, so the next case begins with a step of 1 again, also when it uses
        // the same spinner.
        QTest::mouseRelease(spinner, Qt::LeftButton, {}, at);
        QCOMPARE(e.text(c.box).toInt(), c.end);
    }
}

void TestEditingWindow::chatNameOnLeavingTheField()
{
    Editor e;
    e.showActive();
    auto* chat = Control<QLineEdit>(*e.window, "txtChatName");
    chat->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(chat->hasFocus());
    chat->setText(QStringLiteral("  duel  "));
    // Moving the focus away triggers the rewrite: surrounding blanks go and the "?chat=" prefix is
    // added. The result is polled because focus changes may arrive through the event loop.
    Control<QLineEdit>(*e.window, "txtPilotName")->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(chat->text(), QStringLiteral("?chat=duel"));
}

void TestEditingWindow::ignoreListEditing()
{
    Editor e;
    e.showActive();
    Control<QTabWidget>(*e.window, "SSTab1")->setCurrentIndex(6);
    auto* list = Control<QListWidget>(*e.window, "lstIgnoreList");
    auto* entry = Control<QLineEdit>(*e.window, "txtIgnoreAdd");
    list->clear();
    entry->setFocus();
    // Entered out of order and with blanks around "zed", so the expected list shows both the
    // trimming and the sorting.
    for (const char* name : {"  zed ", "Alpha", "bob"}) {
        entry->setText(QString::fromLatin1(name));
        QTest::keyClick(entry, Qt::Key_Return);
    }
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    QCOMPARE(shown, (QStringList{QStringLiteral("Alpha"), QStringLiteral("bob"), QStringLiteral("zed")}));
    list->item(0)->setSelected(true);
    list->item(2)->setSelected(true);
    // Removes two selected rows at once. Taking out row 0 moves the last entry from row 2 to row
    // 1, so removal by row numbers noted beforehand would miss it; only "bob" may remain.
    Click(Control<QPushButton>(*e.window, "Command2"));
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("bob"));
}

void TestEditingWindow::waveRows()
{
    Editor e;
    e.showActive();
    const QString wave = e.t.path(QStringLiteral("sounds/hi.wav"));
    QVERIFY(WriteFileBytes(wave, "RIFF"));
    // Both rows start without a file, so the first browse has no neighbouring file to take its
    // folder from and begins in the game folder.
    Control<QLabel>(*e.window, "lblWaveFileName(0)")->setText(NotSetText());
    Control<QLabel>(*e.window, "lblWaveFileName(1)")->setText(NotSetText());
    e.t.context.modified = false;
    e.t.dialogs.files.enqueue(wave);
    Click(Control<QPushButton>(*e.window, "cmdWaveBrowse(1)"));
    QCOMPARE(e.t.dialogs.fileRequests.first().request.startFolder, e.t.context.gameFolder);
    QCOMPARE(Control<QLabel>(*e.window, "lblWaveFileName(1)")->text(), wave);
    QVERIFY(e.t.context.modified);
    Click(Control<QPushButton>(*e.window, "cmdWavePlay(0)"));
    Click(Control<QPushButton>(*e.window, "cmdWavePlay(1)"));
    // Play on the row without a file does nothing; only the second row's file was played.
    QCOMPARE(e.t.sound.played, QStringList{wave});
    // Shift-F11 now starts beside the Shift-F12 file.
    Click(Control<QPushButton>(*e.window, "cmdWaveBrowse(0)"));
    const PathParts parts = SplitPath(wave);
    QCOMPARE(e.t.dialogs.fileRequests.at(1).request.startFolder, parts.drive + parts.folder);
}

void TestEditingWindow::transferWithUnsavedChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("transfers");
    // The answer travels as a plain int, which Qt Test can store in a column without registering
    // the enum, and is turned back into MsgResult in the test.
    QTest::newRow("Cancel transfers nothing") << int(MsgResult::Cancel) << false;
    QTest::newRow("No transfers the window's contents") << int(MsgResult::No) << true;
    QTest::newRow("Yes saves through Save As, then transfers") << int(MsgResult::Yes) << true;
}

void TestEditingWindow::transferWithUnsavedChanges()
{
    QFETCH(int, answer);
    QFETCH(bool, transfers);
    Editor e;
    const QString exe = e.t.path(QStringLiteral("game/subspace.exe"));
    QVERIFY(QFile::copy(QStringLiteral(VANTREL_STANDIN_GAME), exe));
    QVERIFY(QFile::setPermissions(exe, QFile::permissions(exe) | QFileDevice::ExeOwner));
    const QString record = e.t.path(QStringLiteral("standin-record.txt"));
    // The started program inherits these variables, so they must be set before the transfer. The
    // record path is unique to this row's Editor, so an earlier row's file cannot be mistaken for
    // this one.
    qputenv("VANTREL_STANDIN_RECORD", record.toLocal8Bit());
    qputenv("VANTREL_STANDIN_DELAY_MS", "0");
    qputenv("VANTREL_STANDIN_LIFETIME_MS", "100");
    auto game = std::make_shared<StandinGame>(record);
    GameStateOf(e.t.context).game = game;
    int hidden = 0;
    // Counts through a reference, so the test can still read the number after the host has been
    // handed over as a LaunchHost.
    struct CountingHide : LaunchHost
    {
        explicit CountingHide(int& count)
            : hides(count)
        {
        }
        void hideEditorWindow() override { ++hides; }
        int& hides;
    };
    GameStateOf(e.t.context).launchHost = std::make_shared<CountingHide>(hidden);
    e.window->show();
    Control<QCheckBox>(*e.window, "chkAdvanced(52)")->setChecked(true); // SkipSplash: no launch box
    Control<QLineEdit>(*e.window, "txtPilotName")->setText(QStringLiteral("Window Pilot"));
    QVERIFY(e.t.context.modified);
    e.t.messages.answerNext(MsgResult(answer));
    const QString saved = e.t.path(QStringLiteral("profiles/saved.vpf"));
    const bool saves = answer == int(MsgResult::Yes);
    // Only Yes opens the Save As dialog. The size check on the requests below would fail if the
    // other answers opened one.
    if (saves)
        e.t.dialogs.files.enqueue(saved);

    Click(Control<QPushButton>(*e.window, "Command3"));

    QCOMPARE(e.t.messages.texts(), QStringList{QStringLiteral("Save changes to <current SS settings>")});
    QCOMPARE(e.t.dialogs.fileRequests.size(), saves ? 1 : 0);
    QCOMPARE(QFile::exists(saved), saves);
    // Cancel has to stop everything: no registry value, no start, no hidden window, and the edits
    // still marked as unsaved.
    if (!transfers) {
        QCOMPARE(game->starts, 0);
        QCOMPARE(RegistryText(*e.registry, Section::Dialog, "PlayerName"), std::string("<missing>"));
        QVERIFY(!QFile::exists(record));
        QCOMPARE(hidden, 0);
        QVERIFY(e.t.context.modified);
        return;
    }
    QCOMPARE(RegistryText(*e.registry, Section::Dialog, "PlayerName"), std::string("Window Pilot"));
    QCOMPARE(game->starts, 1);
    // The game is a separate process and writes its record in its own time, so the file is waited
    // for.
    QTRY_VERIFY(QFile::exists(record));
    // The first line of the record is the folder the game ran in. The expected path is canonical
    // because a temporary folder may be reached through a symbolic link.
    QCOMPARE(QString::fromLocal8Bit(ReadFileBytes(record)).section(u'\n', 0, 0),
             QFileInfo(e.t.path(QStringLiteral("game"))).canonicalFilePath());
    QCOMPARE(hidden, 1);
    // After No the window's contents were transferred without being saved to a file.
    QCOMPARE(e.window->currentFileName(), saves ? saved : QStringLiteral("<current SS settings>"));
    if (saves)
        QCOMPARE(ReadProfileKey(saved, QStringLiteral("Dialog"), QStringLiteral("PlayerName")),
                 QStringLiteral("Window Pilot"));
    // The flag is down after No as well: the changes have reached the registry, even though no
    // file holds them.
    QVERIFY(!e.t.context.modified);
}

void TestEditingWindow::menuHelp()
{
    Editor e;
    e.showActive();
    auto* file = Control<QMenu>(*e.window, "mnuFile");
    // Gives the status text something to lose, so the check after opening the menu shows that it
    // was cleared.
    e.window->setStatusText(QStringLiteral("File has been saved"));
    // popup() returns at once, where exec() would block the test until the menu closed.
    file->popup(e.window->mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(file->isVisible());
    QCOMPARE(e.window->statusText(), QString()); // a menu title
    // Making an action active stands in for the mouse resting on it and brings up its help text
    // without running the command.
    file->setActiveAction(Control<QAction>(*e.window, "mnuFile_Exit"));
    QCOMPARE(e.window->statusText(), QStringLiteral("Exit Vantrel"));
    file->setActiveAction(Control<QAction>(*e.window, "mnuFile_New"));
    QCOMPARE(e.window->statusText(), QStringLiteral("Clear macros and set defaults for a new profile"));
    file->hide();
    QCOMPARE(e.window->statusText(), QString());
    auto* help = Control<QMenu>(*e.window, "mnuHelp");
    help->popup(e.window->mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(help->isVisible());
    help->setActiveAction(Control<QAction>(*e.window, "mnuHelp_About"));
    QCOMPARE(e.window->statusText(), QStringLiteral("View the VANTREL About Box"));
    help->hide();
}

// Supplies a main() with a QApplication, which widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestEditingWindow)
#include "tst_editingwindow.moc"
