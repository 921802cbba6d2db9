// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's fields between loading and saving, on the editor window itself:
// the modified flag, the drop-down lists, the password, the wave rows, the
// proxy fields, the zone display, the ignore list, the spinners, the chat name, the
// transfer button and the menu help.
#include "EditorTesting.h"
#include "common/ui/IndexedName.h"
#include "editor/ui/FieldBehaviour.h"
#include "editor/ui/FileCommands.h"
#include "game/GameState.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace vantrel;
using namespace vantrel::testing;

namespace {

// Works the form's fields with simulated clicks, keys and focus moves, and checks both what they
// show and whether the profile counts as changed. A test builds a context and a frmMain on it,
// fills the form through ShowAsLoaded, and then acts. Filling sets the modified flag, so tests of
// that flag clear it afterwards. File dialogs, messages and sounds are answered and recorded by
// the context. Tests that need zones put this table into the game state before building the
// window. Its first entry is the empty zone, so row 0 of the zone box shows entry 1.
ZoneTable Zones()
{
    return {Zone{},
            Zone{QStringLiteral("SSCU Trench Wars"), QStringLiteral("66.36.247.83"), QStringLiteral("5000"),
                 QStringLiteral("Trench warfare")},
            Zone{QStringLiteral("SSCX Extreme Games"), QStringLiteral("10.0.0.2"), QStringLiteral("7022"),
                 QStringLiteral("Extreme")},
            Zone{QStringLiteral("SSCE Hockey"), QStringLiteral("10.0.0.3"), QStringLiteral("6000"),
                 QStringLiteral("Puck and sticks")}};
}

// Keeps the order of the rows, so a comparison with this list also checks how the entries are
// sorted.
QStringList Entries(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

// Tests that depend on real focus changes first make the window active and wait for it, because
// widgets in an inactive window receive no focus events. The others send their keys and clicks
// straight to the widget.
class TestFieldBehaviour : public QObject
{
    Q_OBJECT
private slots:
    void changesThatMarkTheProfile_data();
    void changesThatMarkTheProfile();
    void changesThatDoNotMarkTheProfile_data();
    void changesThatDoNotMarkTheProfile();
    void fillingTheWindowLeavesTheFlagSet();
    void dropDownOpensOnKeyboardFocus();
    void tabSwitchOpensNoList_data();
    void tabSwitchOpensNoList();
    void tabLeavesAnOpenList_data();
    void tabLeavesAnOpenList();
    void showPassword();
    void waveBrowseStartsWhereTheFilesAre();
    void waveBrowseFromTheLabelAndCancel();
    void wavePlayPlaysOnlyExistingFiles();
    void proxyFieldsFollowTheirBox();
    void zoneLabelsAndLivePreview_data();
    void zoneLabelsAndLivePreview();
    void ignoreListAddAndRemove();
    void ignoreListEditsMarkTheProfile_data();
    void ignoreListEditsMarkTheProfile();
    void deleteKeyRemovesTheSelectedEntries();
    void spinnerStepsWhileHeld();
    void spinnerStopsAtItsRange_data();
    void spinnerStopsAtItsRange();
    void spinnerKeysStepWhileHeld();
    void spinnerKeysStopAtItsRange_data();
    void spinnerKeysStopAtItsRange();
    void chatNameOnLeavingTheField_data();
    void chatNameOnLeavingTheField();
    void transferButton_data();
    void transferButton();
    void menuHelpInTheStatusBar();
};

void TestFieldBehaviour::changesThatMarkTheProfile_data()
{
    QTest::addColumn<QString>("control");
    // Control arrays are sampled at a few indexes. The option rows take index 1 or 2, since a
    // click on an option that is already chosen would change nothing and so could not set the
    // flag.
    for (const char* name :
         {"txtPilotName",    "txtPassword",     "txtChatName",        "txtMsgLines",        "txtBounty",
          "txtMusicVolume",  "txtMsgNameLen",   "txtGamma",           "txtShift(0)",        "txtShift(7)",
          "txtRShift(0)",    "txtRShift(7)",    "mskProxyAddress(0)", "mskProxyAddress(3)", "chkSettings(0)",
          "chkSettings(17)", "chkSettings(26)", "chkShowFrameRate",   "chkForce60",         "chkFlickSysMem",
          "chkUseProxy",     "chkAdvanced(0)",  "chkAdvanced(54)",    "optWeapon(1)",       "optStatus(2)",
          "optEnergy(1)",    "optRadar(2)",     "optFont(1)",         "optSound(2)",        "cmbResolution",
          "cmbShipType",     "cmbZone"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestFieldBehaviour::changesThatMarkTheProfile()
{
    QFETCH(QString, control);
    TestContext t;
    GameStateOf(t.context).zones = Zones();
    frmMain w(t.context);
    ShowAsLoaded(w);
    w.show();
    if (control.startsWith(QLatin1String("mskProxyAddress")))
        Control<QCheckBox>(w, "chkUseProxy")->setChecked(true); // the fields take input only then
    // Cleared after the proxy box has been ticked. Ticking it marks the profile too, and the proxy
    // rows would otherwise pass without their field having done anything.
    t.context.modified = false;
    QWidget* widget = Control<QWidget>(w, control);
    // The kind of widget decides how a user would change it. The digit 5 suits number fields and
    // text fields alike, so one key serves every line edit.
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setFocus();
        QTest::keyClick(line, Qt::Key_5);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // The point lies at the left edge and half way up, on the indicator. A click in the middle
        // might fall beyond a short caption, where a check box does not react.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // The mouse reason keeps the list closed, since moving in by keyboard opens it. Down then
        // changes the box's own choice and not the highlight of an open list.
        combo->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(combo, Qt::Key_Down);
    }
    QVERIFY2(t.context.modified, qPrintable(control));
}

void TestFieldBehaviour::changesThatDoNotMarkTheProfile_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("Show Password") << QStringLiteral("Check1");
    QTest::newRow("switching tabs") << QStringLiteral("tabs");
    QTest::newRow("typing a name to ignore") << QStringLiteral("txtIgnoreAdd");
    QTest::newRow("a wave played") << QStringLiteral("play");
}

void TestFieldBehaviour::changesThatDoNotMarkTheProfile()
{
    QFETCH(QString, action);
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    w.show();
    auto* list = Control<QListWidget>(w, "lstIgnoreList");
    // Filled before the flag is cleared, so that the flag can be set by nothing but the action of
    // the row.
    list->addItems({QStringLiteral("alpha"), QStringLiteral("beta")});
    t.context.modified = false;
    if (action == QLatin1String("Check1")) {
        QTest::mouseClick(Control<QCheckBox>(w, "Check1"), Qt::LeftButton, {}, QPoint(4, 4));
    } else if (action == QLatin1String("tabs")) {
        Control<QTabWidget>(w, "SSTab1")->setCurrentIndex(3);
    } else if (action == QLatin1String("txtIgnoreAdd")) {
        // The name stands in the entry field but is not added. The profile holds the list and not
        // the half-typed name.
        QTest::keyClicks(Control<QLineEdit>(w, "txtIgnoreAdd"), QStringLiteral("bob"));
    } else if (action == QLatin1String("play")) {
        QTest::mouseClick(Control<QPushButton>(w, "cmdWavePlay(0)"), Qt::LeftButton);
    }
    QVERIFY(!t.context.modified);
}

// FillWindow leaves the flag set whatever it writes, so code that fills the form and wants it to
// count as unchanged must clear the flag afterwards and not before.
void TestFieldBehaviour::fillingTheWindowLeavesTheFlagSet()
{
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    t.context.modified = false;
    w.FillWindow(); // even when no field changes
    w.FillWindow();
    QVERIFY(t.context.modified);
}

void TestFieldBehaviour::dropDownOpensOnKeyboardFocus()
{
    TestContext t;
    GameStateOf(t.context).zones = Zones();
    frmMain w(t.context);
    ShowAsLoaded(w);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    for (const char* name : {"cmbResolution", "cmbShipType", "cmbZone"}) {
        auto* combo = Control<QComboBox>(w, name);
        // The focus goes to a plain text field between two boxes, so that each box really receives
        // it anew. Setting the focus on a widget that already has it sends no event.
        Control<QLineEdit>(w, "txtPilotName")->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(Control<QLineEdit>(w, "txtPilotName")->hasFocus());
        QVERIFY(!combo->view()->isVisible());
        // The reason matters: Tab stands for the user moving in by keyboard, and that is what
        // opens the list.
        combo->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY2(combo->view()->isVisible(), name);
        combo->hidePopup();
        QTRY_VERIFY(!combo->view()->isVisible());
    }
    // The list closing gives the focus back to its box; that does not open it again.
    auto* zone = Control<QComboBox>(w, "cmbZone");
    // That something does not happen cannot be polled for, so the test waits long enough for a
    // late reopening to show. The zone box is the last one the loop closed.
    QTest::qWait(50);
    QVERIFY(!zone->view()->isVisible());
}

void TestFieldBehaviour::tabSwitchOpensNoList_data()
{
    QTest::addColumn<QString>("combo");
    for (const char* name : {"cmbShipType", "cmbResolution", "cmbZone"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Coming back to a tab gives the keyboard back to the page's last field; the window
// doing that is not the user moving into the field, so its list stays closed.
void TestFieldBehaviour::tabSwitchOpensNoList()
{
    QFETCH(QString, combo);
    TestContext t;
    GameStateOf(t.context).zones = Zones();
    frmMain w(t.context);
    ShowAsLoaded(w);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* box = Control<QComboBox>(w, combo);
    // Puts the keyboard in the box without opening its list, so a list seen at the end can come
    // only from the tab switch.
    box->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(box->hasFocus());
    QVERIFY(!box->view()->isVisible());
    QTabBar* bar = Control<QTabWidget>(w, "SSTab1")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QCOMPARE(bar->currentIndex(), 1);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QCOMPARE(bar->currentIndex(), 0);
    // The focus must really have come back to the box. Without this check the closed list would
    // prove nothing.
    QTRY_VERIFY(box->hasFocus());
    // Opening may be left to a queued event. The second pass handles events that were posted while
    // the first one ran.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(!box->view()->isVisible());
}

void TestFieldBehaviour::tabLeavesAnOpenList_data()
{
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("next");
    // The second column names the field that must have the focus afterwards: the one after the
    // ship box for Tab, the one before it for Shift+Tab.
    QTest::newRow("Tab") << false << QStringLiteral("cmbResolution");
    QTest::newRow("Shift+Tab") << true << QStringLiteral("Check1");
}

// As a drop-down list of Windows does: Tab and Shift+Tab close the open list, keep the
// entry it highlights and move on to the next or the previous field.
void TestFieldBehaviour::tabLeavesAnOpenList()
{
    QFETCH(bool, backwards);
    QFETCH(QString, next);
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* ship = Control<QComboBox>(w, "cmbShipType");
    // The ship box may already hold the focus after loading. Starting from another control makes
    // the move with the Tab reason a real one, which opens the list.
    Control<QCheckBox>(w, "Check1")->setFocus(Qt::MouseFocusReason);
    ship->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(ship->view()->isVisible());
    QCOMPARE(ship->currentIndex(), 0);
    t.context.modified = false;
    // While the list is open its view takes the keys, so they are sent there. Two steps down from
    // row 0 highlight row 2, which is "Spider".
    QTest::keyClick(ship->view(), Qt::Key_Down);
    QTest::keyClick(ship->view(), Qt::Key_Down);
    if (backwards)
        QTest::keyClick(ship->view(), Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::keyClick(ship->view(), Qt::Key_Tab);
    QTRY_VERIFY(!ship->view()->isVisible());
    // Leaving by Tab takes over the highlighted entry, unlike closing the zone list by Escape,
    // which keeps the old choice. As the choice has changed, the profile is marked as well.
    QCOMPARE(ship->currentText(), QStringLiteral("Spider"));
    QVERIFY(t.context.modified);
    QWidget* expected = Control<QWidget>(w, next);
    QTRY_VERIFY2(expected->hasFocus(),
                 qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                        : QStringLiteral("no focus")));
    if (auto* resolution = qobject_cast<QComboBox*>(expected)) {
        // The next drop-down opens as the keyboard moves into it.
        QTRY_VERIFY(resolution->view()->isVisible());
        resolution->hidePopup();
    }
}

void TestFieldBehaviour::showPassword()
{
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    w.show();
    auto* password = Control<QLineEdit>(w, "txtPassword");
    auto* check = Control<QCheckBox>(w, "Check1");
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    // Ticking shows the password as typed and clearing the tick hides it again, so the echo mode
    // follows the state of the box and is not switched one way.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
    QVERIFY(check->isChecked());
    QCOMPARE(password->echoMode(), QLineEdit::Normal);
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
    QCOMPARE(password->echoMode(), QLineEdit::Password);
}

void TestFieldBehaviour::waveBrowseStartsWhereTheFilesAre()
{
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    w.show();
    auto* shiftF11 = Control<QLabel>(w, "lblWaveFileName(0)");
    auto* shiftF12 = Control<QLabel>(w, "lblWaveFileName(1)");
    t.context.modified = false;

    // Both unset: the game folder. The chosen file then shows on its row.
    const QString chosen = t.path(QStringLiteral("sounds/hello.wav"));
    // The queued path is what the next file dialog returns. With nothing queued a dialog counts as
    // cancelled, as the later calls in this test rely on.
    t.dialogs.files.enqueue(chosen);
    QTest::mouseClick(Control<QPushButton>(w, "cmdWaveBrowse(0)"), Qt::LeftButton);
    QCOMPARE(t.dialogs.fileRequests.size(), 1);
    // This is a reference into the recorded list, used up before the next Browse. Another request
    // is appended to that list, which may move its entries.
    const FileDialogRequest& first = t.dialogs.fileRequests.at(0).request;
    QCOMPARE(t.dialogs.fileRequests.at(0).kind, RecordedFileDialog::Open);
    QCOMPARE(first.title, QStringLiteral("Open"));
    QCOMPARE(first.filter, QStringLiteral("WAV Files (*.wav)|*.wav"));
    QCOMPARE(first.filterIndex, 1);
    QCOMPARE(first.proposedName, QString());
    QCOMPARE(first.startFolder, t.context.gameFolder);
    QCOMPARE(shiftF11->text(), chosen);
    QVERIFY(t.context.modified);

    // Shift-F12 unset: starts in the folder of the Shift-F11 file.
    QTest::mouseClick(Control<QPushButton>(w, "cmdWaveBrowse(1)"), Qt::LeftButton);
    // The start folder is looked for in three steps: the row's own file, then the file of the
    // other row, then the game folder. Here the second step applies. The dialog is cancelled, so
    // the row stays unset.
    QCOMPARE(t.dialogs.fileRequests.at(1).request.startFolder, QFileInfo(chosen).absolutePath());
    QCOMPARE(shiftF12->text(), QStringLiteral("<not set>"));

    // A row with its own file starts in that file's folder.
    shiftF12->setText(QStringLiteral("D:\\Waves\\bye.wav"));
    QTest::mouseClick(Control<QPushButton>(w, "cmdWaveBrowse(1)"), Qt::LeftButton);
    // The folder must be cut off at a backslash even where the system's own separator is a slash,
    // since profiles carry Windows paths.
    QCOMPARE(t.dialogs.fileRequests.at(2).request.startFolder, QStringLiteral("D:\\Waves"));
}

void TestFieldBehaviour::waveBrowseFromTheLabelAndCancel()
{
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    w.show();
    auto* label = Control<QLabel>(w, "lblWaveFileName(1)");
    t.context.modified = false;
    // The label itself reacts to a click just as its Browse button does, and opens one dialog.
    // Cancelling leaves both the text and the flag alone.
    QTest::mouseClick(label, Qt::LeftButton); // cancelled
    QCOMPARE(t.dialogs.fileRequests.size(), 1);
    QCOMPARE(label->text(), QStringLiteral("<not set>"));
    QVERIFY(!t.context.modified);
}

void TestFieldBehaviour::wavePlayPlaysOnlyExistingFiles()
{
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    w.show();
    const QString wave = t.path(QStringLiteral("game/hello.wav"));
    QVERIFY(WriteFileBytes(wave, QByteArray("RIFF....WAVE")));
    // Row 0 has no file and row 1 names one that does not exist. Both must stay silent, without a
    // sound and without a message.
    Control<QLabel>(w, "lblWaveFileName(0)")->setText(NotSetText());
    Control<QLabel>(w, "lblWaveFileName(1)")->setText(t.path(QStringLiteral("game/gone.wav")));
    QTest::mouseClick(Control<QPushButton>(w, "cmdWavePlay(0)"), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>(w, "cmdWavePlay(1)"), Qt::LeftButton);
    QVERIFY(t.sound.played.isEmpty());
    QVERIFY(t.messages.shown.isEmpty());
    // The same button plays once its label names an existing file, so the path is taken from the
    // label at the moment of the click.
    Control<QLabel>(w, "lblWaveFileName(1)")->setText(wave);
    QTest::mouseClick(Control<QPushButton>(w, "cmdWavePlay(1)"), Qt::LeftButton);
    QCOMPARE(t.sound.played, QStringList{wave});
}

void TestFieldBehaviour::proxyFieldsFollowTheirBox()
{
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    w.show();
    auto* box = Control<QCheckBox>(w, "chkUseProxy");
    // Reads the four address fields together, so one comparison shows that they are enabled or
    // disabled as a group.
    const auto available = [&w] {
        QList<bool> out;
        for (int i = 0; i < 4; ++i)
            out << Control<QLineEdit>(w, IndexedName("mskProxyAddress", i))->isEnabled();
        return out;
    };
    QCOMPARE(available(), QList<bool>(4, false));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QCOMPARE(available(), QList<bool>(4, true));
    // Setting this state also makes the box three-state, so a click now goes from partly checked
    // to checked, and the next one to unchecked. That is why two clicks follow before the fields
    // are disabled again.
    box->setCheckState(Qt::PartiallyChecked); // any state but unchecked
    QCOMPARE(available(), QList<bool>(4, true));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QVERIFY(!box->isChecked());
    QCOMPARE(available(), QList<bool>(4, false));
}

void TestFieldBehaviour::zoneLabelsAndLivePreview_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("list closed without a choice") << false;
    QTest::newRow("list closed by Escape") << true;
}

void TestFieldBehaviour::zoneLabelsAndLivePreview()
{
    QFETCH(bool, escape);
    TestContext t;
    GameStateOf(t.context).zones = Zones();
    frmMain w(t.context);
    ShowAsLoaded(w);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* zone = Control<QComboBox>(w, "cmbZone");
    auto* ip = Control<QLabel>(w, "lblServerIP");
    auto* port = Control<QLabel>(w, "lblServerPort");
    auto* description = Control<QLabel>(w, "lblZoneDesc");

    // Row 2 of the box is entry 3 of the table, the hockey zone, because of the empty entry in
    // front.
    zone->setCurrentIndex(2);
    QCOMPARE(ip->text(), QStringLiteral("10.0.0.3"));
    QCOMPARE(port->text(), QStringLiteral("6000"));
    QCOMPARE(description->text(), QStringLiteral("Puck and sticks"));

    // An index of -1 leads to entry 0, whose texts are empty, so the labels are cleared and do not
    // keep the last zone's values.
    zone->setCurrentIndex(-1); // no zone: the empty row
    QCOMPARE(ip->text(), QString());
    QCOMPARE(description->text(), QString());

    // Moving through the open list shows the entry under the cursor.
    zone->setCurrentIndex(0);
    zone->showPopup();
    QTRY_VERIFY(zone->view()->isVisible());
    // Moves the highlight of the open list without choosing. The labels follow the highlight while
    // currentIndex of the box stays where it was.
    zone->view()->setCurrentIndex(zone->model()->index(1, 0));
    QCOMPARE(ip->text(), QStringLiteral("10.0.0.2"));
    QCOMPARE(port->text(), QStringLiteral("7022"));
    QCOMPARE(description->text(), QStringLiteral("Extreme"));
    zone->view()->setCurrentIndex(zone->model()->index(2, 0));
    QCOMPARE(ip->text(), QStringLiteral("10.0.0.3"));
    QCOMPARE(description->text(), QStringLiteral("Puck and sticks"));
    QCOMPARE(zone->currentIndex(), 0); // previewed, not chosen

    // Closed without a choice (Escape is one way): the labels go back to the chosen zone.
    if (escape)
        QTest::keyClick(zone->view(), Qt::Key_Escape);
    else
        zone->hidePopup();
    QTRY_VERIFY(!zone->view()->isVisible());
    QCOMPARE(zone->currentIndex(), 0);
    // The chosen zone never changed during the preview, so no index change would refresh the
    // labels. The closing of the list has to bring them back.
    QCOMPARE(ip->text(), QStringLiteral("66.36.247.83"));
    QCOMPARE(port->text(), QStringLiteral("5000"));
    QCOMPARE(description->text(), GameStateOf(t.context).zones[1].description);

    // Opened again, the preview starts afresh from the chosen zone.
    zone->showPopup();
    QTRY_VERIFY(zone->view()->isVisible());
    // A second round shows that closing the list left nothing behind that stops the next preview
    // or its return.
    zone->view()->setCurrentIndex(zone->model()->index(2, 0));
    QCOMPARE(ip->text(), QStringLiteral("10.0.0.3"));
    zone->hidePopup();
    QTRY_VERIFY(!zone->view()->isVisible());
    QCOMPARE(ip->text(), QStringLiteral("66.36.247.83"));
}

void TestFieldBehaviour::ignoreListAddAndRemove()
{
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    w.show();
    auto* list = Control<QListWidget>(w, "lstIgnoreList");
    auto* entry = Control<QLineEdit>(w, "txtIgnoreAdd");
    auto* add = Control<QPushButton>(w, "Command1");

    // A name of nothing but spaces counts as empty and is not added.
    entry->setText(QStringLiteral("   "));
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(list->count(), 0);

    // The spaces around the name are dropped, and the entry field is emptied for the next name.
    entry->setText(QStringLiteral("  Zed  "));
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(Entries(list), QStringList{QStringLiteral("Zed")});
    QCOMPARE(entry->text(), QString());

    // Enter adds too, and goes no further.
    entry->setFocus();
    QTest::keyClicks(entry, QStringLiteral("alpha"));
    QTest::keyClick(entry, Qt::Key_Return);
    entry->setText(QStringLiteral("Bob"));
    // Return is the main key and Enter the one on the number pad. Qt reports them as two keys, so
    // both are tried.
    QTest::keyClick(entry, Qt::Key_Enter);
    entry->setText(QStringLiteral("bob"));
    QTest::mouseClick(add, Qt::LeftButton);
    // The order ignores case: sorted by character code, "Bob" and "Zed" would come before "alpha".
    // "Bob" and "bob" differ in case alone and are both kept.
    QCOMPARE(Entries(list), (QStringList{QStringLiteral("alpha"), QStringLiteral("Bob"), QStringLiteral("bob"),
                                         QStringLiteral("Zed")}));

    // Rows 0, 2 and 3 are selected and row 1 must remain. Removing by row number from the top
    // would shift the later rows and take out the wrong entries.
    list->item(0)->setSelected(true);
    list->item(2)->setSelected(true);
    list->item(3)->setSelected(true);
    QTest::mouseClick(Control<QPushButton>(w, "Command2"), Qt::LeftButton);
    QCOMPARE(Entries(list), QStringList{QStringLiteral("Bob")});
}

void TestFieldBehaviour::ignoreListEditsMarkTheProfile_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("Add") << QStringLiteral("add");
    QTest::newRow("Enter in the entry field") << QStringLiteral("enter");
    QTest::newRow("Remove") << QStringLiteral("remove");
    QTest::newRow("Delete key") << QStringLiteral("delete");
}

// Edits of the ignore list are kept by the profile; unsaved, they are asked about like
// any other change.
void TestFieldBehaviour::ignoreListEditsMarkTheProfile()
{
    QFETCH(QString, action);
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    w.show();
    Control<QTabWidget>(w, "SSTab1")->setCurrentIndex(6);
    auto* list = Control<QListWidget>(w, "lstIgnoreList");
    auto* entry = Control<QLineEdit>(w, "txtIgnoreAdd");
    list->addItems({QStringLiteral("alpha"), QStringLiteral("beta")});
    t.context.modified = false;
    if (action == QLatin1String("add")) {
        // Text in the entry field does not set the flag by itself, as an earlier test shows, so in
        // this branch the flag can come only from the entry being added.
        entry->setText(QStringLiteral("gamma"));
        QTest::mouseClick(Control<QPushButton>(w, "Command1"), Qt::LeftButton);
        QCOMPARE(list->count(), 3);
    } else if (action == QLatin1String("enter")) {
        entry->setText(QStringLiteral("gamma"));
        QTest::keyClick(entry, Qt::Key_Return);
        QCOMPARE(list->count(), 3);
    } else if (action == QLatin1String("remove")) {
        list->item(0)->setSelected(true);
        QTest::mouseClick(Control<QPushButton>(w, "Command2"), Qt::LeftButton);
        QCOMPARE(list->count(), 1);
    } else if (action == QLatin1String("delete")) {
        list->item(1)->setSelected(true);
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(list->count(), 1);
    }
    QVERIFY(t.context.modified);

    // Nothing to add or nothing selected to remove is no change.
    t.context.modified = false;
    // An entry that is still selected after the action would be removed by the clicks and the key
    // that follow, and that would be a real change.
    list->clearSelection();
    entry->setText(QStringLiteral("  "));
    QTest::mouseClick(Control<QPushButton>(w, "Command1"), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>(w, "Command2"), Qt::LeftButton);
    QTest::keyClick(list, Qt::Key_Delete);
    QVERIFY(!t.context.modified);
}

void TestFieldBehaviour::deleteKeyRemovesTheSelectedEntries()
{
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    w.show();
    Control<QTabWidget>(w, "SSTab1")->setCurrentIndex(6);
    auto* list = Control<QListWidget>(w, "lstIgnoreList");
    list->addItems({QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma"), QStringLiteral("delta")});
    list->setFocus();
    // The selected rows do not lie next to each other, so the test also covers removal that leaves
    // entries between the removed ones.
    for (const QString& name : {QStringLiteral("alpha"), QStringLiteral("gamma")})
        list->findItems(name, Qt::MatchExactly).first()->setSelected(true);
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(Entries(list), (QStringList{QStringLiteral("beta"), QStringLiteral("delta")}));
    // Other keys keep their meaning in the list.
    QTest::keyClick(list, Qt::Key_Backspace);
    QTest::keyClick(list, Qt::Key_D);
    QCOMPARE(list->count(), 2);
}

void TestFieldBehaviour::spinnerStepsWhileHeld()
{
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    auto* spinner = Control<QAbstractSlider>(w, "UpDown(1)"); // Target Bounty, 1 to 5000
    auto* box = Control<QLineEdit>(w, "txtBounty");
    QCOMPARE(spinner->minimum(), 1);
    QCOMPARE(spinner->maximum(), 5000);
    // Starting at 30 leaves enough room: the 75 steps below add 1590 and end at 1620, well under
    // 5000, so the limit shortens none of them.
    spinner->setValue(30);
    t.context.modified = false;

    // Held down: the repeated steps move by 1 ten times, then 2, 4 ... 64.
    spinner->setSliderDown(true);
    QList<int> moves;
    for (int i = 0; i < 75; ++i) {
        const int before = spinner->value();
        // Asks for a single step, as the repeating button does. The actual move is larger the
        // longer the spinner is held, so it is measured from the value before and after.
        spinner->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        moves << spinner->value() - before;
    }
    // Ten steps at each of seven sizes make 70. The five that remain are again 64, which shows
    // that the size stops growing there.
    QList<int> expected;
    for (int s : {1, 2, 4, 8, 16, 32, 64})
        expected << QList<int>(10, s);
    expected << QList<int>(5, 64);
    QCOMPARE(moves, expected);
    // The field shows the spinner's value after the last step, and the steps taken by the spinner
    // mark the profile just as typing does.
    QCOMPARE(box->text(), QString::number(spinner->value()));
    QVERIFY(t.context.modified);

    // Let go and press again: back to 1.
    spinner->setSliderDown(false);
    spinner->setSliderDown(true);
    const int before = spinner->value();
    spinner->triggerAction(QAbstractSlider::SliderSingleStepSub);
    // The count of repeated steps belongs to one press. If it were kept, this step would move by
    // 64 and not by 1.
    QCOMPARE(spinner->value(), before - 1);
}

void TestFieldBehaviour::spinnerStopsAtItsRange_data()
{
    QTest::addColumn<int>("spinner");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("end");
    // The columns are the spinner's index, the starting value, the direction and the limit where
    // it must come to rest.
    QTest::newRow("Target Bounty stops at 5000") << 1 << 30 << true << 5000;
    QTest::newRow("Message Lines stops at 32") << 0 << 4 << true << 32;
    QTest::newRow("Message Lines stops at 2") << 0 << 30 << false << 2;
    QTest::newRow("Music Volume stops at 0") << 2 << 10 << false << 0;
    QTest::newRow("Message Name Length stops at 24") << 3 << 8 << true << 24;
    QTest::newRow("Gamma stops at 500") << 4 << 125 << true << 500;
}

void TestFieldBehaviour::spinnerStopsAtItsRange()
{
    QFETCH(int, spinner);
    QFETCH(int, start);
    QFETCH(bool, up);
    QFETCH(int, end);
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    auto* s = Control<QAbstractSlider>(w, IndexedName("UpDown", spinner));
    s->setValue(start);
    s->setSliderDown(true);
    // 200 steps go well past each limit: the bounty would get to 9620. The growing steps rarely
    // hit a limit exactly. Gamma goes from 125 to 499 and the next step of 32 is cut to 500.
    for (int i = 0; i < 200; ++i)
        s->triggerAction(up ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(s->value(), end);
}

namespace {

// An Up or Down key in a spinner's field; held down, the keyboard repeats the press.
void SpinnerKey(QLineEdit* field, Qt::Key key, bool repeated)
{
    // The last argument marks the event as one repeated by the keyboard. QTest::keyClick would
    // send a release after each press, which would make it a row of single presses and not a held
    // key.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeated);
    QCoreApplication::sendEvent(field, &press);
}

// Ends the hold, so that the next press starts with steps of 1 again.
void SpinnerKeyReleased(QLineEdit* field, Qt::Key key)
{
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &release);
}

} // namespace

// Up and Down in a spinner's field step it as its buttons do, with the same growing
// steps while the key is held.
void TestFieldBehaviour::spinnerKeysStepWhileHeld()
{
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    w.show();
    auto* box = Control<QLineEdit>(w, "txtBounty"); // Target Bounty, 1 to 5000
    // The number is put in the field and not in the spinner. The first step must therefore start
    // from the text, or the first move would not be 1.
    box->setText(QStringLiteral("30"));
    box->setFocus();
    t.context.modified = false;
    QList<int> moves;
    for (int i = 0; i < 75; ++i) {
        const int before = box->text().toInt();
        // The first press is a fresh one and those after it are repeats, as a held key sends them.
        // The moves are read from the field, since that is what the user sees.
        SpinnerKey(box, Qt::Key_Up, i > 0);
        moves << box->text().toInt() - before;
    }
    SpinnerKeyReleased(box, Qt::Key_Up);
    QList<int> expected;
    for (int s : {1, 2, 4, 8, 16, 32, 64})
        expected << QList<int>(10, s);
    expected << QList<int>(5, 64);
    QCOMPARE(moves, expected);
    QVERIFY(t.context.modified);

    // A new press starts at 1 again, down as up.
    const int before = box->text().toInt();
    SpinnerKey(box, Qt::Key_Down, false);
    SpinnerKeyReleased(box, Qt::Key_Down);
    QCOMPARE(box->text().toInt(), before - 1);

    // A typed number is where the next step starts.
    box->setText(QStringLiteral("100"));
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->text(), QStringLiteral("99"));
}

// The keys must stop at the same limits as the buttons, so both tests share one table and cannot
// drift apart.
void TestFieldBehaviour::spinnerKeysStopAtItsRange_data() { spinnerStopsAtItsRange_data(); }

void TestFieldBehaviour::spinnerKeysStopAtItsRange()
{
    QFETCH(int, spinner);
    QFETCH(int, start);
    QFETCH(bool, up);
    QFETCH(int, end);
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    // Indexed by the spinner's number, so the order must be that of the UpDown array on which the
    // shared table is based.
    const char* const fields[] = {"txtMsgLines", "txtBounty", "txtMusicVolume", "txtMsgNameLen", "txtGamma"};
    auto* box = Control<QLineEdit>(w, fields[spinner]);
    box->setText(QString::number(start));
    for (int i = 0; i < 200; ++i)
        SpinnerKey(box, up ? Qt::Key_Up : Qt::Key_Down, i > 0);
    SpinnerKeyReleased(box, up ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(box->text(), QString::number(end));
}

void TestFieldBehaviour::chatNameOnLeavingTheField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");
    // The field never stays empty once it is left: the bare prefix is put in.
    QTest::newRow("empty") << QString() << QStringLiteral("?chat=");
    // The prefix is recognised whatever its case and is kept as typed. Just the surrounding spaces
    // go, and no second prefix is added.
    QTest::newRow("upper case prefix") << QStringLiteral("  ?CHAT=duel ") << QStringLiteral("?CHAT=duel");
    QTest::newRow("bare name") << QStringLiteral("  duel  ") << QStringLiteral("?chat=duel");
}

void TestFieldBehaviour::chatNameOnLeavingTheField()
{
    QFETCH(QString, typed);
    QFETCH(QString, left);
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* chat = Control<QLineEdit>(w, "txtChatName");
    chat->setText(typed);
    chat->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(chat->hasFocus());
    QCOMPARE(chat->text(), typed); // nothing happens while the field has the focus
    // Taking the focus away is what sets the text right, so the check afterwards waits for that
    // event to be handled.
    Control<QLineEdit>(w, "txtPilotName")->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(chat->text(), left);
}

// An answer of -1 means that none is queued. A row with saveAsConfirmed gets a file name for the
// Save As dialog, and without one that dialog counts as cancelled. A transfer that is stopped
// leaves the single step "prompt".
void TestFieldBehaviour::transferButton_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveAsConfirmed");
    QTest::addColumn<QStringList>("steps");
    // "prompt" stands in this list even for the row without changes. The recorder notes it when
    // the number of questions by then is the right one, which is none for an unmodified profile.
    const QStringList all{QStringLiteral("prompt"), QStringLiteral("read"), QStringLiteral("write"),
                          QStringLiteral("launch")};
    QTest::newRow("no changes: no question") << false << -1 << false << all;
    QTest::newRow("Cancel transfers nothing")
        << true << int(MsgResult::Cancel) << false << QStringList{QStringLiteral("prompt")};
    QTest::newRow("No transfers the window") << true << int(MsgResult::No) << false << all;
    QTest::newRow("Yes with Save As cancelled")
        << true << int(MsgResult::Yes) << false << QStringList{QStringLiteral("prompt")};
    QTest::newRow("Yes saves, then transfers") << true << int(MsgResult::Yes) << true << all;
}

void TestFieldBehaviour::transferButton()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, saveAsConfirmed);
    QFETCH(QStringList, steps);
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    w.show();
    // The name is put in the window alone. Finding it later in the profile proves that the window
    // was read before the transfer began.
    Control<QLineEdit>(w, "txtPilotName")->setText(QStringLiteral("Unsaved Pilot"));
    // Set after the name, because the change of the field could itself set the flag and spoil the
    // row that is meant to have no changes.
    t.context.modified = modified;
    if (answer >= 0)
        t.messages.answerNext(MsgResult(answer));
    if (saveAsConfirmed)
        t.dialogs.files.enqueue(t.path(QStringLiteral("profiles/saved.vpf")));
    // The game's side of the transfer is recorded instead of run; what the window did
    // before it is read off the profile and the questions asked by then.
    QObject::disconnect(&w, &frmMain::transferRequested, nullptr, nullptr);
    QStringList transferSteps;
    // Runs when the window asks for the transfer, so it sees the questions and the profile as they
    // stand at that moment. Saving or reading that came later would leave a step out of the list.
    QObject::connect(&w, &frmMain::transferRequested, &w, [&] {
        if (t.messages.shown.size() == (modified ? 1 : 0))
            transferSteps << QStringLiteral("prompt");
        if (t.context.profile.catalogue.value(Section::Dialog, 1) == QStringLiteral("Unsaved Pilot"))
            transferSteps << QStringLiteral("read");
        // These two steps stand for the game's side and are noted without being carried out. They
        // show that the request was made.
        transferSteps << QStringLiteral("write") << QStringLiteral("launch");
    });

    QTest::mouseClick(Control<QPushButton>(w, "Command3"), Qt::LeftButton);

    if (transferSteps.isEmpty() && t.messages.shown.size() == 1)
        transferSteps << QStringLiteral("prompt"); // asked, then nothing went on
    QCOMPARE(transferSteps, steps);
    QCOMPARE(t.messages.shown.size(), modified ? 1 : 0);
    const bool transferred = steps.contains(QStringLiteral("write"));
    // A transfer that was stopped must leave the profile as it was, so the name typed in the
    // window has not reached it.
    QCOMPARE(t.context.profile.catalogue.value(Section::Dialog, 1),
             transferred ? QStringLiteral("Unsaved Pilot") : QString());
    // Answering No transfers without saving, so the window keeps the name it had and does not take
    // on a file.
    if (answer == int(MsgResult::No))
        QCOMPARE(w.currentFileName(), QStringLiteral("<current SS settings>"));
}

void TestFieldBehaviour::menuHelpInTheStatusBar()
{
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* file = Control<QMenu>(w, "mnuFile");
    // The first recent slot is filled and the menu refreshed, so that there is a visible entry
    // that has no help text of its own.
    w.recentFiles()[0] = QStringLiteral("/p/duel.vpf");
    w.RefreshRecentMenu();

    // Making an action the active one highlights it as the mouse would. The status text is read
    // straight away, so it must be set while the highlight changes.
    const auto hover = [&w](const char* item) {
        QAction* action = Control<QAction>(w, item);
        Control<QMenu>(w, "mnuFile")->setActiveAction(action);
        return w.statusText();
    };
    // popup returns at once, whereas exec would hold the test until the menu is closed.
    file->popup(w.mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(file->isVisible());
    QCOMPARE(hover("mnuFile_Open"), QStringLiteral("Opens an existing profile"));
    QCOMPARE(hover("mnuFile_Exit"), QStringLiteral("Exit Vantrel"));
    // An entry without help must clear the line, or the text of the entry before it would seem to
    // describe the file.
    QCOMPARE(hover("mnuFileMRU(0)"), QString());
    QCOMPARE(hover("mnuFile_Print"), QStringLiteral("Print the current profile (NOT ACTIVE)"));
    // The keyboard moves the highlight the same way.
    QTest::keyClick(file, Qt::Key_Up);
    // Print was highlighted last, so Up lands on the entry above it and its help replaces that of
    // Print.
    QCOMPARE(w.statusText(), QStringLiteral("Show what a transfer of this profile would change in the game"));
    file->hide();
    QCOMPARE(w.statusText(), QString());

    // A command chosen from the menu leaves its own status text.
    file->popup(w.mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(file->isVisible());
    hover("mnuFile_SaveAs");
    // The file name is queued before Return is pressed, because the dialog asks for it while the
    // command is running.
    t.dialogs.files.enqueue(t.path(QStringLiteral("profiles/x.vpf")));
    QTest::keyClick(file, Qt::Key_Return);
    QTRY_VERIFY(!file->isVisible());
    // Closing the menu clears the help text, as checked above. Here the text of the finished
    // command must remain, so the clearing must not come after the command and wipe it out.
    QCOMPARE(w.statusText(), QStringLiteral("File has been saved"));

    // Hovering over the menu bar without an open menu leaves the status text alone.
    emit w.menuBar()->hovered(Control<QAction>(w, "mnuLog"));
    QCOMPARE(w.statusText(), QStringLiteral("File has been saved"));
}

QTEST_MAIN(TestFieldBehaviour)
#include "tst_fieldbehaviour.moc"
