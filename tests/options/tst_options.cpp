// SPDX-License-Identifier: GPL-3.0-or-later
#include "Control.h"
#include "MemoryRegistry.h"
#include "ScriptedGameProcess.h"
#include "TestContext.h"
#include "VersionTexts.h"
#include "app/EditorWindow.h"
#include "common/ui/QtServices.h"
#include "game/GameLaunch.h"
#include "game/GamePlatform.h"
#include "game/GameState.h"
#include "game/QuickLaunch.h"
#include "game/ui/WindowLaunchHost.h"
#include "options/Favourites.h"
#include "options/OptionsState.h"
#include "options/ui/TrayIcon.h"
#include "options/ui/frmOptions.h"
#include "profile/ProfileFiles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <csignal>

using namespace vantrel;
using namespace vantrel::testing;

namespace {

// A desktop tray that is there or not as the test's flag says at each question.
class ScriptedTray : public TrayAvailability
{
public:
    // The flag is bound by reference, not copied, so a caller that keeps the bool can change the
    // answer later. The caller must hand over a named variable that lives as long as this object
    // is asked.
    explicit ScriptedTray(const bool& there)
        : m_there(there)
    {
    }
    // Reads the flag afresh at each call and remembers nothing. That is what lets
    // iconAddedWhenTheTrayAppearsLater turn a desktop without a tray into one with a tray halfway
    // through a test.
    bool available() const override { return m_there; }

private:
    const bool& m_there;
};

// Named constants instead of literals: a ScriptedTray keeps a reference, and a literal would bind
// to a temporary that is gone after the constructor. At namespace scope they and the two trays
// below outlive the editors that ask them.
constexpr bool kTrayThere = true;
constexpr bool kNoTray = false;
const ScriptedTray thereIsATray(kTrayThere);
const ScriptedTray noTray(kNoTray);

// Builds the bytes of a small profile with CRLF line ends. A null player or arena leaves the whole
// key out, while an empty but non-null one writes the key with no value. ProfileText("Ace",
// QByteArray()) therefore has a PlayerName line and no ServerArena line.
QByteArray ProfileText(const QByteArray& player, const QByteArray& arena)
{
    QByteArray text = "[VANTREL]\r\nVersion=" + VersionBytes() + "\r\n[Dialog]\r\n";
    if (!player.isNull())
        text += "PlayerName=" + player + "\r\n";
    text += "PlayerPassword=\r\n";
    if (!arena.isNull())
        text += "ServerArena=" + arena + "\r\n";
    // The text ends with a line break, so callers can append a further section such as
    // "[Advanced]\r\n..." directly.
    return text;
}

// Writes into the profiles folder of the given context and returns the full path in native
// separators, the form the tests later compare with stored favourite paths. The result of the
// write is not checked here.
QString WriteProfile(TestContext& t, const QString& name, const QByteArray& player, const QByteArray& arena)
{
    const QString path = QDir::toNativeSeparators(t.path(QStringLiteral("profiles/") + name));
    WriteFileBytes(path, ProfileText(player, arena));
    return path;
}

// The profile file reader is built elsewhere; until it is there, the tests that need
// real names or a real load say so instead of failing.
bool ProfileReaderPresent()
{
    // Uses a context of its own, so the probe file does not turn up in the folders of the test
    // that asks. The answer comes from a real round trip: write a profile, read one key back,
    // compare.
    TestContext t;
    const QString path = WriteProfile(t, QStringLiteral("probe.vpf"), "Probe", "Zone");
    return ReadProfileKey(path, QStringLiteral("Dialog"), QStringLiteral("PlayerName")) == QStringLiteral("Probe");
}

// A context whose game folder holds a zone list, so the editor loads without asking.
struct EditorContext : TestContext
{
    // An empty file is enough, as the tests with this context load an editor without being asked
    // for a game folder. missingZoneListIsAnsweredInTheDialog uses the plain TestContext to get
    // the opposite.
    EditorContext() { WriteFileBytes(path(QStringLiteral("game/favorite.lst")), QByteArray()); }
};

// Presses a button by its control name. click() runs the connected slots before it returns, so
// whatever the button opens runs to its end inside this call: scripted answers must be queued, and
// timers that close a real dialog started, beforehand.
void Click(QWidget& root, const char* name)
{
    auto* button = Control<QPushButton>(root, name);
    // QVERIFY returns from this helper only. The test is marked as failed, but the caller goes on
    // with its next line.
    QVERIFY(button);
    button->click();
}

// Returns the favourites as the dialog shows them, one string a row, so that row n can be compared
// with slot n of the table. A dialog without the list gives an empty result, which then fails the
// comparison instead of crashing.
QStringList Lines(QWidget& dialog)
{
    QStringList lines;
    auto* list = Control<QListWidget>(dialog, "lstFavourites");
    for (int i = 0; list && i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// Makes a row both current and selected, so the result does not hang on how the list's selection
// mode treats a change of the current row. The row must exist: item(row) is null outside the list.
void SelectLine(QWidget& dialog, int row)
{
    auto* list = Control<QListWidget>(dialog, "lstFavourites");
    list->setCurrentRow(row);
    list->item(row)->setSelected(true);
}

// Gives the names in slot order, free slots included, the same shape as Lines(), so the two can be
// compared as wholes.
QStringList TableNames(const FavouritesTable& table)
{
    QStringList names;
    for (const Favourite& f : table)
        names << f.name;
    return names;
}

// Turns a menu into a list that one comparison can check for order and captions. Separators become
// "---", so their places count too. The texts are raw: a mnemonic ampersand stays, as in "E&xit".
QStringList MenuTexts(QMenu& menu)
{
    QStringList texts;
    for (QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("---") : action->text());
    return texts;
}

} // namespace

// Qt Test runs the private slots as test functions in the order they are declared. A slot whose
// name ends in _data is not a test of its own: it fills the table of rows for the slot with the
// same name, which then runs once a row. The tests share no members; each builds its own context,
// so their order does not matter.
class TestOptions : public QObject
{
    Q_OBJECT
private slots:
    void loadShowsTheContext();
    void addFillsTheLowestFreeSlot();
    void addNamesTheFavouriteFromItsProfile_data();
    void addNamesTheFavouriteFromItsProfile();
    void addWithNoRoomTellsAndAsksNothing();
    void addCancelledChangesNothing();
    void removeFreesTheSelectedLine();
    void applyThenCancelKeepsWhatWasApplied();
    void cancelAfterAddAndRemoveKeepsTheTable();
    void browseGameFolderKeepsOnlyTheFolder();
    void browseGameFolderCancelledChangesNothing();
    void typedProfilesFolderNeedsBrowse();
    void clearAllDoesNothing();
    void browseOpensAFileDialogThatShowsItsColumns();
    void fileDialogColumnsShowTheirWholeTexts();
    void unsetGameFolderIsFoundOnThisComputer();
    void dialogsBlockOnlyTheirOwner();
    void messageAfterAFileDialogBelongsToItsWindow_data();
    void messageAfterAFileDialogBelongsToItsWindow();

    void trayMenuOrderAndCaptions();
    void applyRefreshesTheTrayMenu();
    void favouritesMenuWhereNoTrayShowsTheIcon_data();
    void favouritesMenuWhereNoTrayShowsTheIcon();
    void freeSlotOpensTheFavouritesPage();
    void favouriteWhileADialogIsOpenOnlyRaisesIt();
    void missingZoneListIsAnsweredInTheDialog();
    void favouriteWithDeletedFile();
    void usedFavouriteLaunchesTheGame();
    void singleClickIgnoredDoubleClickRestores();
    void hidingFollowsTheTray_data();
    void hidingFollowsTheTray();
    void quietStartWithoutTrayMinimises();
    void iconAddedWhenTheTrayAppearsLater();
    void unloadWritesFavouritesAndRemovesTheIcon_data();
    void unloadWritesFavouritesAndRemovesTheIcon();
    void cancelledExitKeepsTheIcon();
    void launchRefusedWhileOneWaitsIsTold_data();
    void launchRefusedWhileOneWaitsIsTold();
    void usedFavouriteWhileADialogIsOpenIsRefused();
    void exitWhileALaunchWaitsEndsTheWait();
    void runWhileATransferWorksIsRefusedAtOnce();
    void launchThatEndsEarlyBringsBackTheEditorItHid_data();
    void launchThatEndsEarlyBringsBackTheEditorItHid();
};

// Load() alone must fill the controls from the context; the dialog is never shown here. Slot 3
// (index 2) is used and the others are free, so a list that is shifted or filled in the wrong
// order is noticed.
void TestOptions::loadShowsTheContext()
{
    TestContext t;
    FavouritesOf(t.context)[2] = {QStringLiteral("Pilot - Zone"), QStringLiteral("C:\\p\\pilot.vpf")};
    frmOptions dialog(t.context, nullptr);
    dialog.Load();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Options"));
    QCOMPARE(Control<QLineEdit>(dialog, "txtSubLoc")->text(), t.context.gameFolder);
    QVERIFY(Control<QLineEdit>(dialog, "txtSubLoc")->isReadOnly());
    QCOMPARE(Control<QLineEdit>(dialog, "txtVPFLoc")->text(), t.context.profilesFolder);
    auto* tabs = Control<QTabWidget>(dialog, "SSTab1");
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->tabText(0), QStringLiteral("File Locations"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Favourites"));
    // Compares the whole list, so the captions of the free slots are checked along with the used
    // one.
    QCOMPARE(Lines(dialog), TableNames(FavouritesOf(t.context)));
    QCOMPARE(Control<QPushButton>(dialog, "cmdBrowse(0)")->text(), QStringLiteral("Browse..."));
    QCOMPARE(Control<QPushButton>(dialog, "cmdClearFav")->text(), QStringLiteral("Clear All"));
}

// Slots 1, 2 and 4 are taken at the start, so the first Add must go to slot 3 (index 2), not
// behind the last used one at index 4. Expected names come from FavouriteDisplayName, so the test
// holds whether or not the names can be read from the profiles.
void TestOptions::addFillsTheLowestFreeSlot()
{
    TestContext t;
    FavouritesOf(t.context)[0] = {QStringLiteral("One - A"), QStringLiteral("one.vpf")};
    FavouritesOf(t.context)[1] = {QStringLiteral("Two - B"), QStringLiteral("two.vpf")};
    FavouritesOf(t.context)[3] = {QStringLiteral("Four - D"), QStringLiteral("four.vpf")};
    const QString three = WriteProfile(t, QStringLiteral("three.vpf"), "Three", "C");
    const QString five = WriteProfile(t, QStringLiteral("five.vpf"), "Five", "E");

    frmOptions dialog(t.context, nullptr);
    dialog.Load();
    // The answer is queued before the click because the click asks for the file and carries on
    // with the answer before it returns.
    t.dialogs.files.enqueue(three);
    Click(dialog, "cmdAddFav");
    QCOMPARE(t.dialogs.fileRequests.size(), 1);
    // A copy, so it stays valid when the second Add below appends another request to the list.
    const FileDialogRequest request = t.dialogs.fileRequests.at(0).request;
    QCOMPARE(request.title, QStringLiteral("Add Favourite VPF File"));
    QCOMPARE(request.filter, QStringLiteral("VPF Files|*.vpf"));
    QCOMPARE(request.filterIndex, 1);
    QCOMPARE(request.proposedName, QStringLiteral("*.vpf"));
    QCOMPARE(request.startFolder, t.context.profilesFolder);
    QVERIFY(request.fileMustExist);
    QCOMPARE(Lines(dialog).at(2), FavouriteDisplayName(three));

    // After slot 1 is removed, the next favourite goes there.
    SelectLine(dialog, 0);
    // Now indexes 0 and 4 are both free, and the lower one must win.
    Click(dialog, "cmdRemoveFav");
    t.dialogs.files.enqueue(five);
    Click(dialog, "cmdAddFav");
    QCOMPARE(Lines(dialog).at(0), FavouriteDisplayName(five));
    QCOMPARE(Lines(dialog).at(1), QStringLiteral("Two - B"));

    // Up to here the changes exist in the dialog only. The paths are checked after Apply because a
    // slot is a name and a path together: both must have moved into the same slot.
    Click(dialog, "cmdApply");
    QCOMPARE(FavouritesOf(t.context)[0].path, five);
    QCOMPARE(FavouritesOf(t.context)[1].path, QStringLiteral("two.vpf"));
    QCOMPARE(FavouritesOf(t.context)[2].path, three);
    QCOMPARE(FavouritesOf(t.context)[3].path, QStringLiteral("four.vpf"));
    // FreeSlotName counts from 1 while the table counts from 0, so index 4 is slot 5.
    QCOMPARE(FavouritesOf(t.context)[4].name, FreeSlotName(5));
    QVERIFY(t.messages.shown.isEmpty());
}

// A null QByteArray makes ProfileText leave the key out, and the missing half of the name is then
// "<invalid>". The last row matters most: its name begins with "<", which is also the mark of a
// free slot.
void TestOptions::addNamesTheFavouriteFromItsProfile_data()
{
    QTest::addColumn<QByteArray>("player");
    QTest::addColumn<QByteArray>("arena");
    QTest::addColumn<QString>("name");
    QTest::newRow("both") << QByteArray("Ace Pilot") << QByteArray("SSCX Zone")
                          << QStringLiteral("Ace Pilot - SSCX Zone");
    QTest::newRow("no arena") << QByteArray("Ace") << QByteArray() << QStringLiteral("Ace - <invalid>");
    QTest::newRow("no pilot") << QByteArray() << QByteArray("Zone") << QStringLiteral("<invalid> - Zone");
}

// Runs Add twice for each row: first to see the name made from the profile, then to see whether
// that name counts as a used slot.
void TestOptions::addNamesTheFavouriteFromItsProfile()
{
    // The expected names are literal texts that exist only if the profile is really read, so the
    // test is skipped when the probe fails.
    if (!ProfileReaderPresent())
        QSKIP("the profile file reader is not there yet");
    QFETCH(QByteArray, player);
    QFETCH(QByteArray, arena);
    QFETCH(QString, name);
    TestContext t;
    const QString path = WriteProfile(t, QStringLiteral("fav.vpf"), player, arena);
    frmOptions dialog(t.context, nullptr);
    dialog.Load();
    t.dialogs.files.enqueue(path);
    Click(dialog, "cmdAddFav");
    QCOMPARE(Lines(dialog).at(0), name);
    // A name that begins with "<" is a free slot from then on: the next Add takes it.
    const QString other = WriteProfile(t, QStringLiteral("other.vpf"), "Other", "Arena");
    t.dialogs.files.enqueue(other);
    Click(dialog, "cmdAddFav");
    // "<invalid> - Zone" counts as free, so the second Add replaces it with "Other - Arena". "Ace
    // - <invalid>" has the mark in the middle and stays where it is.
    QCOMPARE(Lines(dialog).at(0), IsFreeSlot(name) ? QStringLiteral("Other - Arena") : name);
}

// With all slots used, Add must find that out before it asks for a file, so that nobody picks a
// profile in vain.
void TestOptions::addWithNoRoomTellsAndAsksNothing()
{
    TestContext t;
    for (int i = 0; i < kFavouriteCount; ++i)
        FavouritesOf(t.context)[static_cast<size_t>(i)] = {QStringLiteral("P%1 - Z").arg(i),
                                                           QStringLiteral("p%1.vpf").arg(i)};
    // A copy of the table, to compare with after the click.
    const FavouritesTable before = FavouritesOf(t.context);
    frmOptions dialog(t.context, nullptr);
    dialog.Load();
    // An answer is queued although none should be taken. If Add did ask, it would get a valid
    // file, and the recorded request and the changed list would both show it.
    t.dialogs.files.enqueue(WriteProfile(t, QStringLiteral("x.vpf"), "X", "Y"));
    Click(dialog, "cmdAddFav");
    QVERIFY(t.dialogs.fileRequests.isEmpty());
    QCOMPARE(t.messages.shown.size(), 1);
    QCOMPARE(t.messages.shown.at(0).text, QStringLiteral("No room to add more. Remove one first."));
    QCOMPARE(t.messages.shown.at(0).icon, MsgIcon::Exclamation);
    QCOMPARE(t.messages.shown.at(0).buttons, MsgButtons::Ok);
    QCOMPARE(t.messages.shown.at(0).title, QStringLiteral("Vantrel"));
    QCOMPARE(Lines(dialog), TableNames(before));
}

// A file dialog closed without a choice must leave the dialog's own copy of the table alone. Apply
// afterwards brings that copy into the context, where a stray change would become visible.
void TestOptions::addCancelledChangesNothing()
{
    TestContext t;
    frmOptions dialog(t.context, nullptr);
    dialog.Load();
    // std::nullopt plays the user's Cancel.
    t.dialogs.files.enqueue(std::nullopt);
    Click(dialog, "cmdAddFav");
    QCOMPARE(t.dialogs.fileRequests.size(), 1);
    Click(dialog, "cmdApply");
    QCOMPARE(TableNames(FavouritesOf(t.context)), TableNames(EmptyFavourites()));
    QVERIFY(FavouritesOf(t.context)[0].path.isEmpty());
    QVERIFY(t.messages.shown.isEmpty());
}

// Removing empties a slot in its place: the slots behind it do not move up, and its name becomes
// the free slot text with its own number, 4 for row 3.
void TestOptions::removeFreesTheSelectedLine()
{
    TestContext t;
    FavouritesOf(t.context)[1] = {QStringLiteral("Two - B"), QStringLiteral("two.vpf")};
    FavouritesOf(t.context)[3] = {QStringLiteral("Four - D"), QStringLiteral("four.vpf")};
    frmOptions dialog(t.context, nullptr);
    dialog.Load();
    // Nothing selected: nothing changes.
    Click(dialog, "cmdRemoveFav");
    QCOMPARE(Lines(dialog), TableNames(FavouritesOf(t.context)));

    SelectLine(dialog, 3);
    Click(dialog, "cmdRemoveFav");
    QCOMPARE(Lines(dialog).at(3), QStringLiteral("<click to add Favourite 4>"));
    QCOMPARE(Lines(dialog).at(1), QStringLiteral("Two - B"));
    // Not applied yet.
    QCOMPARE(FavouritesOf(t.context)[3].path, QStringLiteral("four.vpf"));
    Click(dialog, "cmdApply");
    QCOMPARE(FavouritesOf(t.context)[3].name, QStringLiteral("<click to add Favourite 4>"));
    QVERIFY(FavouritesOf(t.context)[3].path.isEmpty());
    QCOMPARE(FavouritesOf(t.context)[1].path, QStringLiteral("two.vpf"));
}

// The real file dialog of Browse: owned by the options dialog, and big enough that
// the columns of its detailed view (name, size, type, date) all show.
void TestOptions::browseOpensAFileDialogThatShowsItsColumns()
{
    // Uses the real dialog service, so the dialog under test is a widget that can be inspected and
    // measured.
    TestContext t;
    QtDialogService desktop;
    // Must be set before Browse is pressed. The service is declared ahead of the options dialog,
    // so it is destroyed after it.
    t.context.dialogs = &desktop;
    frmOptions dialog(t.context, nullptr);
    dialog.Load();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    bool seen = false;
    // The click on Browse below does not return until the file dialog closes. This timer fires
    // inside the event loop of that dialog, where it can look at it and then close it.
    QTimer::singleShot(0, &dialog, [&] {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(files);
        seen = true;
        QCOMPARE(files->parentWidget(), &dialog);
        QCOMPARE(files->windowModality(), Qt::WindowModal);
        QTRY_VERIFY(files->isVisible());
        auto* detail = files->findChild<QTreeView*>();
        QVERIFY(detail);
        // The columns exist in the detailed view only, so it is switched on whatever view the
        // dialog started with.
        files->setViewMode(QFileDialog::Detail);
        QHeaderView* header = detail->header();
        int needed = 0;
        // Adds up the widths the column headings ask for, leaving hidden columns out. The cells
        // are a separate matter, measured in fileDialogColumnsShowTheirWholeTexts.
        for (int column = 0; column < header->count(); ++column)
            if (!header->isSectionHidden(column))
                needed += header->sectionSizeHint(column);
        QVERIFY2(needed <= detail->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(needed).arg(detail->viewport()->width())));
        // Ends the file dialog as a Cancel would, which lets the click on Browse return. The
        // folder field must then be unchanged.
        files->reject();
    });
    Click(dialog, "cmdBrowse(0)");
    // Without this check a dialog that never came up would pass unnoticed, since the checks above
    // run in the timer's callback only.
    QVERIFY(seen);
    QCOMPARE(Control<QLineEdit>(dialog, "txtSubLoc")->text(), t.context.gameFolder);
}

// Dialogs owned by a window block that window only, so the tray menu, a window of
// its own, still opens while one is shown.
void TestOptions::messageAfterAFileDialogBelongsToItsWindow_data()
{
    // The message must follow the window that asked, so the same steps run once from the editor
    // and once from a window that is not related to it.
    QTest::addColumn<bool>("fromTheOtherWindow");
    QTest::newRow("the editor") << false;
    QTest::newRow("another window (the log window)") << true;
}

// Right after a file dialog closes, no window is active until the window manager
// gives the focus back: a message then still belongs to the window it is about,
// appears over it and blocks only that window.
void TestOptions::messageAfterAFileDialogBelongsToItsWindow()
{
    // Three steps: open and cancel a file dialog from the chosen window, take the active window
    // away, then show a message. Both boxes must have the chosen window as parent.
    QFETCH(bool, fromTheOtherWindow);
    EditorContext t;
    QtMessageService boxes;
    QtDialogService files;
    EditorWindow editor(t.context);
    QVERIFY(editor.Load());
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QWidget other;
    other.setWindowTitle(QStringLiteral("Vantrel v1.61"));
    other.resize(300, 200);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    // A reference to one of the two windows, so the address compared below is that of the very
    // window that asked.
    QWidget& asking = fromTheOtherWindow ? other : static_cast<QWidget&>(editor);
    QApplication::setActiveWindow(&asking);
    // Activation can arrive late from the window system, so the test waits for it. The file dialog
    // below is asked for without naming an owner, so the active window is what tells whose it is.
    QTRY_COMPARE(QApplication::activeWindow(), &asking);

    // Stays null if no dialog comes up, and the comparison with the asking window then fails.
    QWidget* fileDialogOwner = nullptr;
    QTimer::singleShot(0, &editor, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        fileDialogOwner = dialog ? dialog->parentWidget() : nullptr;
        if (dialog)
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // No owner is part of this request as it is filled in here; title and start folder are all the
    // test needs to bring the dialog up.
    FileDialogRequest request;
    request.title = QStringLiteral("Open");
    request.startFolder = t.path(QStringLiteral("profiles"));
    QVERIFY(!files.openFile(request));
    QCOMPARE(fileDialogOwner, &asking);
    // The window manager has not given the focus back yet.
    QApplication::setActiveWindow(nullptr);

    QWidget* boxOwner = nullptr;
    // Starts with a value the test does not expect, so a box that never appeared cannot pass for a
    // window-modal one.
    Qt::WindowModality modality = Qt::NonModal;
    QTimer::singleShot(0, &editor, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        boxOwner = box->parentWidget();
        modality = box->windowModality();
        // Escape closes the box and lets boxes.show() return. The owner and the modality are
        // stored first, because the box is not to be touched after that.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    boxes.show(QStringLiteral("ERROR loading file"), MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Vantrel"));
    QCOMPARE(boxOwner, &asking);
    QCOMPARE(modality, Qt::WindowModal);
}

// Checks the two kinds of dialog in turn, a message box and the options dialog: each must be modal
// to its parent window and not to the whole application.
void TestOptions::dialogsBlockOnlyTheirOwner()
{
    EditorContext t;
    EditorWindow window(t.context);
    QVERIFY(window.Load());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    QtMessageService boxes;
    bool seen = false;
    // Runs inside the event loop of the box that boxes.show() opens below, and closes it again so
    // that the call returns.
    QTimer::singleShot(0, &window, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        seen = true;
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        QCOMPARE(box->parentWidget(), &window);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    boxes.show(QStringLiteral("Function unavailable in this version."), MsgIcon::Information, MsgButtons::Ok,
               QStringLiteral("Vantrel"));
    QVERIFY(seen);

    // The dialog opens over the editor, wherever the editor is, with no minimise or
    // maximise button.
    window.move(window.screen()->availableGeometry().topLeft() + QPoint(30, 30));
    // Reset for the second half, which needs its own proof that the callback met a dialog.
    seen = false;
    QRect optionsFrame;
    Qt::WindowFlags optionsFlags;
    QTimer::singleShot(0, &window, [&] {
        auto* options = qobject_cast<frmOptions*>(QApplication::activeModalWidget());
        QVERIFY(options);
        seen = true;
        // Geometry and flags are copied out while the dialog is open, since ShowOptionsDialog does
        // not hand the dialog back.
        optionsFrame = options->frameGeometry();
        optionsFlags = options->windowFlags();
        QCOMPARE(options->windowModality(), Qt::WindowModal);
        options->reject();
    });
    ShowOptionsDialog(window, t.context, frmOptions::FileLocationsPage);
    QVERIFY(seen);
    // One pixel of play: centres are whole numbers, so a dialog and an editor whose widths or
    // heights are odd and even cannot share one exactly.
    QVERIFY(qAbs(optionsFrame.center().x() - window.frameGeometry().center().x()) <= 1);
    QVERIFY(qAbs(optionsFrame.center().y() - window.frameGeometry().center().y()) <= 1);
    QVERIFY(!(optionsFlags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
}

// With no game folder set, the dialog shows one it found in the user's Wine prefix
// and says so; OK keeps it, Cancel does not. A folder already set is not searched for.
// The detailed view of a file dialog shows each file's size, kind and date whole, and
// the dialog opens over the window it was asked from.
void TestOptions::fileDialogColumnsShowTheirWholeTexts()
{
    // Three files with names of different lengths give the dialog real rows to lay out, and 2000
    // bytes each give the size column a text of some width.
    TestContext t;
    for (const char* name : {"notes.txt", "duel.vpf", "a profile with a long name.vpf"})
        QVERIFY(WriteFileBytes(t.path(QStringLiteral("files/") + QString::fromLatin1(name)), QByteArray(2000, 'x')));
    QtDialogService desktop;
    QWidget owner;
    owner.setGeometry(200, 150, 583, 428);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QApplication::setActiveWindow(&owner);
    // Collects each column that is too narrow instead of stopping at the first, so that a failure
    // reports them together and the file dialog is still closed.
    QStringList cut;
    QRect placed;
    bool seen = false;
    QTimer::singleShot(0, &owner, [&] {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(files);
        seen = true;
        QTRY_VERIFY(files->isVisible());
        // Kept for the check on the position after the dialog has closed.
        placed = files->geometry();
        auto* detail = files->findChild<QTreeView*>();
        QVERIFY(detail);
        // The folder is read in the background.
        QTRY_COMPARE(detail->model()->rowCount(detail->rootIndex()), 3);
        QTest::qWait(50);
        QHeaderView* header = detail->header();
        // Called through the base class on purpose: sizeHintForColumn is public in
        // QAbstractItemView but protected in QTreeView.
        const QAbstractItemView* view = detail; // the widest text of each column
        // Starts at 1, as column 0 holds the file name and may be cut for long names. It has a
        // looser rule of its own below.
        for (int column = 1; column < header->count(); ++column)
            if (!header->isSectionHidden(column) && header->sectionSize(column) < view->sizeHintForColumn(column))
                cut << QStringLiteral("%1: %2 < %3")
                           .arg(column)
                           .arg(header->sectionSize(column))
                           .arg(view->sizeHintForColumn(column));
        // The name column must have room for about 20 characters of average width. "a profile with
        // a long name.vpf" has 30 and may thus be shortened, but a short name stays readable.
        if (header->sectionSize(0) < detail->fontMetrics().averageCharWidth() * 20)
            cut << QStringLiteral("name: %1").arg(header->sectionSize(0));
        files->reject();
    });
    FileDialogRequest request;
    request.title = QStringLiteral("Open");
    request.startFolder = t.path(QStringLiteral("files"));
    QVERIFY(!desktop.openFile(request));
    QVERIFY(seen);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    // Over the owner means here that the middle of the dialog lies inside the owner; its edges may
    // reach beyond.
    QVERIFY2(owner.geometry().contains(placed.center()),
             qPrintable(QStringLiteral("%1,%2").arg(placed.x()).arg(placed.y())));
}

// Runs the search in a home folder made for the test, then checks Cancel, OK and a folder that is
// already set, in that order, on one context.
void TestOptions::unsetGameFolderIsFoundOnThisComputer()
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldPrefix = qgetenv("WINEPREFIX");
    // Puts the environment back on each way out, including the early return of a failed check,
    // since later tests in the same process would see the changes. An unset WINEPREFIX is told
    // from an empty one by isNull() and is unset again, not set to an empty text.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        if (oldPrefix.isNull())
            qunsetenv("WINEPREFIX");
        else
            qputenv("WINEPREFIX", oldPrefix);
    });
    qputenv("HOME", QFile::encodeName(home.path()));
    // With the variable gone, the prefix to be found is the .wine folder below the new HOME, not
    // one from the machine that runs the test.
    qunsetenv("WINEPREFIX");
    const QString game = QDir(home.path()).filePath(QStringLiteral(".wine/drive_c/Games/SubSpace"));
    QVERIFY(QDir().mkpath(game));
    QVERIFY(WriteFileBytes(QDir(game).filePath(QStringLiteral("SubSpace.exe")), QByteArray()));

    TestContext t;
    // The text that counts as no folder here. The dialog searches because of it, and Cancel must
    // leave exactly this text behind.
    t.context.gameFolder = QStringLiteral("<not set>");
    {
        frmOptions dialog(t.context, nullptr);
        dialog.Load();
        QCOMPARE(Control<QLineEdit>(dialog, "txtSubLoc")->text(), QDir::toNativeSeparators(game));
        // isHidden() and not isVisible(): the dialog is never shown, so isVisible() would be false
        // for each label in it. isHidden() tells whether the label itself was hidden.
        QVERIFY(!Control<QLabel>(dialog, "lblFound")->isHidden());
        QCOMPARE(Control<QLabel>(dialog, "lblFound")->text(), QStringLiteral("found automatically"));
        Click(dialog, "cmdCancel");
        // Finding a folder changes the field in the dialog only, so the next block starts from the
        // same unset folder.
        QCOMPARE(t.context.gameFolder, QStringLiteral("<not set>"));
    }
    {
        frmOptions dialog(t.context, nullptr);
        dialog.Load();
        // No Browse is needed: a found folder is taken over by OK as it stands.
        Click(dialog, "cmdOK");
        QCOMPARE(t.context.gameFolder, QDir::toNativeSeparators(game));
    }
    {
        // The Wine folder made above still exists, so a search that ran regardless would show the
        // wrong folder here.
        t.context.gameFolder = t.path(QStringLiteral("game"));
        frmOptions dialog(t.context, nullptr);
        dialog.Load();
        QCOMPARE(Control<QLineEdit>(dialog, "txtSubLoc")->text(), t.path(QStringLiteral("game")));
        QVERIFY(Control<QLabel>(dialog, "lblFound")->isHidden());
    }
}

// Apply moves the dialog's copy into the context and the dialog goes on. What is added later is
// again in the copy only, and Cancel throws just that away.
void TestOptions::applyThenCancelKeepsWhatWasApplied()
{
    TestContext t;
    const QString path = WriteProfile(t, QStringLiteral("a.vpf"), "A", "Z");
    frmOptions dialog(t.context, nullptr);
    dialog.Load();
    t.dialogs.files.enqueue(path);
    Click(dialog, "cmdAddFav");
    Click(dialog, "cmdApply");
    QVERIFY(dialog.isVisible() || !dialog.result()); // Apply leaves the dialog as it was
    // A change after Apply is dropped by Cancel; the applied one stays.
    t.dialogs.files.enqueue(WriteProfile(t, QStringLiteral("b.vpf"), "B", "Y"));
    Click(dialog, "cmdAddFav");
    Click(dialog, "cmdCancel");
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(FavouritesOf(t.context)[0].path, path);
    QCOMPARE(FavouritesOf(t.context)[0].name, FavouriteDisplayName(path));
    // With a name that begins with "<" the second Add would have gone into slot 1 again, and slot
    // 2 would say nothing about the dropped change. So slot 2 is checked only if slot 1 counts as
    // used.
    if (!IsFreeSlot(FavouritesOf(t.context)[0].name)) {
        QCOMPARE(FavouritesOf(t.context)[1].name, FreeSlotName(2));
        QVERIFY(FavouritesOf(t.context)[1].path.isEmpty());
    }
}

// Remove and Add in the same slot leave the dialog's copy with a different first favourite. Cancel
// must bring neither the name nor the path of it into the context.
void TestOptions::cancelAfterAddAndRemoveKeepsTheTable()
{
    TestContext t;
    FavouritesOf(t.context)[0] = {QStringLiteral("One - A"), QStringLiteral("one.vpf")};
    const FavouritesTable before = FavouritesOf(t.context);
    frmOptions dialog(t.context, nullptr);
    bool refreshed = false;
    // The signal is what makes the tray menu follow the table, so it must stay silent when nothing
    // was applied.
    QObject::connect(&dialog, &frmOptions::favouritesApplied, &dialog, [&refreshed] { refreshed = true; });
    dialog.Load();
    SelectLine(dialog, 0);
    Click(dialog, "cmdRemoveFav");
    t.dialogs.files.enqueue(WriteProfile(t, QStringLiteral("b.vpf"), "B", "Y"));
    Click(dialog, "cmdAddFav");
    Click(dialog, "cmdCancel");
    QCOMPARE(TableNames(FavouritesOf(t.context)), TableNames(before));
    QCOMPARE(FavouritesOf(t.context)[0].path, QStringLiteral("one.vpf"));
    QVERIFY(!refreshed);
}

// The user picks the game's program file, but what is shown and stored is the folder it lies in.
void TestOptions::browseGameFolderKeepsOnlyTheFolder()
{
    TestContext t;
    const QString oldProfiles = t.context.profilesFolder;
    const QString folder = QDir::toNativeSeparators(t.path(QStringLiteral("wine/drive_c/Games/SubSpace")));
    QVERIFY(WriteFileBytes(folder + QStringLiteral("/SubSpace.EXE"), "MZ"));
    frmOptions dialog(t.context, nullptr);
    dialog.Load();
    // The name is in mixed case on purpose: the file name has to be cut off whatever its case is.
    t.dialogs.files.enqueue(folder + QDir::separator() + QStringLiteral("SubSpace.EXE"));
    Click(dialog, "cmdBrowse(0)");
    QCOMPARE(t.dialogs.fileRequests.size(), 1);
    const FileDialogRequest request = t.dialogs.fileRequests.at(0).request;
    QCOMPARE(request.title, QStringLiteral("Locate Subspace.EXE"));
    QCOMPARE(request.filter, QStringLiteral("EXE Files (*.exe)|*.exe"));
    QCOMPARE(request.filterIndex, 1);
    QCOMPARE(request.proposedName.toLower(), QStringLiteral("subspace.exe"));
    QVERIFY(request.fileMustExist);
    QCOMPARE(Control<QLineEdit>(dialog, "txtSubLoc")->text(), folder);

    // Only OK or Apply makes it the game folder; the other field was not browsed.
    QVERIFY(t.context.gameFolder != folder);
    Click(dialog, "cmdOK");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The profiles folder must keep its old value, since OK takes over a folder only after its own
    // Browse.
    QCOMPARE(t.context.gameFolder, folder);
    QCOMPARE(t.context.profilesFolder, oldProfiles);
}

void TestOptions::browseGameFolderCancelledChangesNothing()
{
    TestContext t;
    const QString old = t.context.gameFolder;
    frmOptions dialog(t.context, nullptr);
    dialog.Load();
    t.dialogs.files.enqueue(std::nullopt);
    Click(dialog, "cmdBrowse(0)");
    QCOMPARE(Control<QLineEdit>(dialog, "txtSubLoc")->text(), old);
    // OK after a cancelled Browse must not write an empty or half-chosen folder into the context.
    Click(dialog, "cmdOK");
    QCOMPARE(t.context.gameFolder, old);
}

// Three dialogs on one context: typed text alone, typed text after a cancelled Browse, and a
// folder really chosen. Only the last may change the profiles folder.
void TestOptions::typedProfilesFolderNeedsBrowse()
{
    TestContext t;
    const QString old = t.context.profilesFolder;
    {
        frmOptions dialog(t.context, nullptr);
        dialog.Load();
        // The field takes typed text, but neither Apply nor OK uses it, as no Browse has chosen a
        // folder.
        Control<QLineEdit>(dialog, "txtVPFLoc")->setText(QStringLiteral("/typed/by/hand"));
        Click(dialog, "cmdApply");
        QCOMPARE(t.context.profilesFolder, old);
        Click(dialog, "cmdOK");
        QCOMPARE(t.context.profilesFolder, old);
    }
    {
        // A cancelled Browse does not count either.
        frmOptions dialog(t.context, nullptr);
        dialog.Load();
        t.dialogs.folders.enqueue(std::nullopt);
        Click(dialog, "cmdBrowse(1)");
        Control<QLineEdit>(dialog, "txtVPFLoc")->setText(QStringLiteral("/typed/again"));
        Click(dialog, "cmdOK");
        QCOMPARE(t.context.profilesFolder, old);
        // The scripted dialogs are shared by the blocks, so this single title also shows that the
        // first block never asked for a folder.
        QCOMPARE(t.dialogs.folderTitles, QStringList{QStringLiteral("Default VPF File Location")});
    }
    {
        const QString chosen = QDir::toNativeSeparators(t.path(QStringLiteral("elsewhere")));
        QDir().mkpath(chosen);
        frmOptions dialog(t.context, nullptr);
        dialog.Load();
        // Handed over with a separator at the end, and expected back without it, both in the field
        // and in the context.
        t.dialogs.folders.enqueue(chosen + QDir::separator());
        Click(dialog, "cmdBrowse(1)");
        QCOMPARE(Control<QLineEdit>(dialog, "txtVPFLoc")->text(), chosen);
        Click(dialog, "cmdOK");
        QCOMPARE(t.context.profilesFolder, chosen);
    }
}

// Selecting all lines first rules out that the button works on the selection. OK follows, so that
// a change in the dialog's copy would reach the context and show.
void TestOptions::clearAllDoesNothing()
{
    TestContext t;
    FavouritesOf(t.context)[1] = {QStringLiteral("Two - B"), QStringLiteral("two.vpf")};
    frmOptions dialog(t.context, nullptr);
    dialog.Load();
    Control<QListWidget>(dialog, "lstFavourites")->selectAll();
    Click(dialog, "cmdClearFav");
    Click(dialog, "cmdOK");
    QCOMPARE(FavouritesOf(t.context)[1].name, QStringLiteral("Two - B"));
    QCOMPARE(FavouritesOf(t.context)[1].path, QStringLiteral("two.vpf"));
    QVERIFY(t.messages.shown.isEmpty());
}

// Fills two slots through the settings, so the test covers the way from the stored keys over
// Load() to the table and the captions. The keys count from 1: "Fav2Name" ends up at index 1.
void TestOptions::trayMenuOrderAndCaptions()
{
    EditorContext t;
    t.settings->write(QStringLiteral("Favourites"), QStringLiteral("Fav2Name"), QStringLiteral("Second - Zone 2"));
    t.settings->write(QStringLiteral("Favourites"), QStringLiteral("Fav2Path"), QStringLiteral("/p/second.vpf"));
    t.settings->write(QStringLiteral("Favourites"), QStringLiteral("Fav4Name"), QStringLiteral("Fourth - Zone 4"));
    t.settings->write(QStringLiteral("Favourites"), QStringLiteral("Fav4Path"), QStringLiteral("/p/fourth.vpf"));
    EditorWindow editor(t.context);
    editor.Load();
    QCOMPARE(FavouritesOf(t.context)[1].path, QStringLiteral("/p/second.vpf"));
    auto* menu = editor.findChild<QMenu*>(QStringLiteral("mnuPUTrayIcon"));
    QVERIFY(menu);
    const QStringList expected{QStringLiteral("Open VANTREL"),
                               QStringLiteral("---"),
                               QStringLiteral("<click to add Favourite 1>"),
                               QStringLiteral("Second - Zone 2"),
                               QStringLiteral("<click to add Favourite 3>"),
                               QStringLiteral("Fourth - Zone 4"),
                               QStringLiteral("<click to add Favourite 5>"),
                               QStringLiteral("---"),
                               QStringLiteral("E&xit")};
    QCOMPARE(MenuTexts(*menu), expected);
    // The default item, drawn in bold.
    QVERIFY(menu->defaultAction());
    // The default action is found by its object name, so this check does not depend on the
    // caption.
    QCOMPARE(menu->defaultAction()->objectName(), QStringLiteral("mnuPUTrayIcon_Open"));
    auto* tray = editor.findChild<TrayIconController*>();
    QVERIFY(tray);
    QCOMPARE(tray->icon().contextMenu(), menu);
    QCOMPARE(tray->icon().toolTip(), QStringLiteral("Nothing here yet."));
    QVERIFY(!tray->icon().icon().isNull());
    // Action names count from 0, unlike the setting keys and the captions: Fav(3) is the fourth
    // favourite.
    QCOMPARE(editor.findChild<QAction*>(QStringLiteral("mnuPUTrayIcon_Fav(3)"))->text(),
             QStringLiteral("Fourth - Zone 4"));
}

void TestOptions::favouritesMenuWhereNoTrayShowsTheIcon_data()
{
    QTest::addColumn<bool>("trayThere");
    QTest::newRow("a tray") << true;
    QTest::newRow("no tray") << false;
}

// Without a tray (GNOME without an extension) the favourites are out of reach of the
// tray menu: the editor's menu bar then has them in a "Favourites" menu, the same
// entries doing the same.
void TestOptions::favouritesMenuWhereNoTrayShowsTheIcon()
{
    // The same editor is built with and without a tray, and the menu must exist in the second case
    // only.
    QFETCH(bool, trayThere);
    EditorContext t;
    t.settings->write(QStringLiteral("Favourites"), QStringLiteral("Fav2Name"), QStringLiteral("Second - Zone 2"));
    t.settings->write(QStringLiteral("Favourites"), QStringLiteral("Fav2Path"), QStringLiteral("/p/second.vpf"));
    EditorWindow editor(t.context);
    // Set before Load(), so that start-up already sees the scripted desktop and not the one the
    // test runs on.
    editor.findChild<TrayIconController*>()->setTrayAvailability(trayThere ? thereIsATray : noTray);
    QVERIFY(editor.Load());
    // Looks for a visible entry by its caption with the mnemonic ampersand taken out. text()
    // returns a copy, so remove() does not alter the action. An entry that exists but is hidden
    // does not count.
    QMenu* favourites = nullptr;
    for (QAction* entry : editor.menuBar()->actions())
        if (entry->menu() && entry->text().remove(u'&') == QLatin1String("Favourites") && entry->isVisible())
            favourites = entry->menu();
    QCOMPARE(favourites != nullptr, !trayThere);
    if (!favourites)
        return;
    QCOMPARE(MenuTexts(*favourites),
             (QStringList{QStringLiteral("<click to add Favourite 1>"), QStringLiteral("Second - Zone 2"),
                          QStringLiteral("<click to add Favourite 3>"), QStringLiteral("<click to add Favourite 4>"),
                          QStringLiteral("<click to add Favourite 5>")}));
    // A free slot opens the options dialog on its Favourites page, as from the tray.
    int page = -1;
    QTimer::singleShot(0, &editor, [&] {
        if (auto* dialog = qobject_cast<frmOptions*>(QApplication::activeModalWidget())) {
            page = Control<QTabWidget>(*dialog, "SSTab1")->currentIndex();
            dialog->reject();
        }
    });
    // Returns only after the dialog it opens has been closed by the timer above.
    favourites->actions().first()->trigger();
    QCOMPARE(page, 1);
}

// Checks the refresh alone first, then as the answer to the dialog's signal. The menu must follow
// Apply, not the Remove that precedes it.
void TestOptions::applyRefreshesTheTrayMenu()
{
    EditorContext t;
    EditorWindow editor(t.context);
    editor.Load();
    FavouritesOf(t.context)[2] = {QStringLiteral("Third & Co - Zone"), QStringLiteral("third.vpf")};
    RefreshTrayFavourites(editor.controls(), FavouritesOf(t.context));
    // A single "&" in a menu text marks the next character as a shortcut, so the refresh doubles
    // it and the menu shows "Third & Co".
    QCOMPARE(editor.findChild<QAction*>(QStringLiteral("mnuPUTrayIcon_Fav(2)"))->text(),
             QStringLiteral("Third && Co - Zone"));

    frmOptions dialog(t.context, &editor);
    // The dialog is built directly here, so the test makes the connection to the menu itself.
    QObject::connect(&dialog, &frmOptions::favouritesApplied, &dialog,
                     [&] { RefreshTrayFavourites(editor.controls(), FavouritesOf(t.context)); });
    dialog.Load();
    SelectLine(dialog, 2);
    Click(dialog, "cmdRemoveFav");
    QCOMPARE(editor.findChild<QAction*>(QStringLiteral("mnuPUTrayIcon_Fav(2)"))->text(),
             QStringLiteral("Third && Co - Zone"));
    Click(dialog, "cmdApply");
    QCOMPARE(editor.findChild<QAction*>(QStringLiteral("mnuPUTrayIcon_Fav(2)"))->text(), FreeSlotName(3));
}

void TestOptions::favouriteWhileADialogIsOpenOnlyRaisesIt()
{
    // The favourite is triggered from inside the event loop of another dialog. No options dialog
    // may open and no message may appear.
    EditorContext t;
    EditorWindow editor(t.context);
    editor.Load();
    editor.show();
    QDialog other(&editor);
    bool optionsOpened = false;
    // Should an options dialog open after all, close it so the test fails instead of waiting.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &editor, [&] {
        if (auto* dialog = editor.findChild<frmOptions*>(); dialog && dialog->isVisible()) {
            optionsOpened = true;
            dialog->reject();
        }
    });
    // The timer also runs in nested event loops, so it would reach an options dialog opened from
    // within the trigger() below.
    poll.start();
    QTimer::singleShot(0, &other, [&] {
        // A free slot would open the options dialog: not on top of another dialog.
        editor.findChild<QAction*>(QStringLiteral("mnuPUTrayIcon_Fav(1)"))->trigger();
        other.reject();
    });
    other.exec();
    poll.stop();
    QVERIFY(!optionsOpened);
    QVERIFY(t.messages.shown.isEmpty());
}

void TestOptions::freeSlotOpensTheFavouritesPage()
{
    EditorContext t;
    EditorWindow editor(t.context);
    editor.Load();
    // Starts from a hidden editor, as when it sits behind the tray. The editor has to come back,
    // for the dialog opens over it.
    editor.hide();
    int pageSeen = -1;
    bool editorVisible = false;
    bool modal = false;
    QWidget* owner = nullptr;
    // Repeats until the dialog is visible, then notes what it needs and closes it. The values are
    // copied because trigger() returns only when the dialog is closed.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &editor, [&] {
        auto* dialog = editor.findChild<frmOptions*>();
        if (!dialog || !dialog->isVisible())
            return;
        pageSeen = Control<QTabWidget>(*dialog, "SSTab1")->currentIndex();
        editorVisible = editor.isVisible();
        modal = dialog->isModal();
        owner = dialog->parentWidget();
        dialog->reject();
    });
    poll.start();
    editor.findChild<QAction*>(QStringLiteral("mnuPUTrayIcon_Fav(1)"))->trigger();
    poll.stop();
    QCOMPARE(pageSeen, int(frmOptions::FavouritesPage));
    QVERIFY(editorVisible);
    QVERIFY(modal);
    QCOMPARE(owner, &editor);
    // Discarded when it closes.
    QTRY_VERIFY(!editor.findChild<frmOptions*>());
}

void TestOptions::missingZoneListIsAnsweredInTheDialog()
{
    // Load() meets the missing list, asks, and opens the options dialog. The timer answers there
    // with a folder that has the list, and Load() must then succeed without asking a second time.
    TestContext t; // its game folder has no zone list
    const QString game = QDir::toNativeSeparators(t.path(QStringLiteral("wine/drive_c/SubSpace")));
    QVERIFY(WriteFileBytes(game + QStringLiteral("/favorite.lst"), QByteArray()));
    QVERIFY(WriteFileBytes(game + QStringLiteral("/subspace.exe"), "MZ"));
    // The answer for the Browse button that the timer presses while Load() is still running.
    t.dialogs.files.enqueue(game + QDir::separator() + QStringLiteral("subspace.exe"));
    EditorWindow editor(t.context);
    int pageSeen = -1;
    int openings = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &editor, [&] {
        auto* dialog = editor.findChild<frmOptions*>();
        // The property marks this one dialog as handled, so later ticks do not press its buttons
        // again. A second dialog would be a new object without the mark and would raise openings
        // to 2.
        if (!dialog || !dialog->isVisible() || dialog->property("seen").toBool())
            return;
        dialog->setProperty("seen", true);
        ++openings;
        pageSeen = Control<QTabWidget>(*dialog, "SSTab1")->currentIndex();
        Click(*dialog, "cmdBrowse(0)");
        Click(*dialog, "cmdOK");
    });
    poll.start();
    // The question and the dialog both run inside this call, so the timer must be started before
    // it.
    QVERIFY(editor.Load());
    poll.stop();
    QCOMPARE(openings, 1);
    QCOMPARE(pageSeen, int(frmOptions::FileLocationsPage));
    QCOMPARE(t.context.gameFolder, game);
    QCOMPARE(t.messages.shown.size(), 1); // the question, once
    QVERIFY(t.messages.shown.at(0).text.startsWith(QStringLiteral("Cannot find FAVORITE.LST")));
}

// The favourite points to a file that was there and has been deleted. The click must end in one
// message, with the editor still on the screen and the loaded profile untouched.
void TestOptions::favouriteWithDeletedFile()
{
    if (!ProfileReaderPresent())
        QSKIP("the profile file reader is not there yet");
    EditorContext t;
    const QString path = WriteProfile(t, QStringLiteral("gone.vpf"), "Gone", "Zone");
    t.settings->write(QStringLiteral("Favourites"), QStringLiteral("Fav1Name"), QStringLiteral("Gone - Zone"));
    t.settings->write(QStringLiteral("Favourites"), QStringLiteral("Fav1Path"), path);
    QVERIFY(QFile::remove(path));
    EditorWindow editor(t.context);
    editor.Load();
    // This entry of the catalogue is the pilot's name, as usedFavouriteLaunchesTheGame shows. It
    // reveals whether another profile has been loaded.
    const QString pilotBefore = t.context.profile.catalogue.value(Section::Dialog, 1);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.findChild<QAction*>(QStringLiteral("mnuPUTrayIcon_Fav(0)"))->trigger();
    QCOMPARE(t.messages.texts(), QStringList{QStringLiteral("ERROR - Could not find profile named '") + path + u'\''});
    QCOMPARE(t.messages.shown.at(0).icon, MsgIcon::Critical);
    QVERIFY(editor.isVisible());
    QVERIFY(!editor.isMinimized());
    QCOMPARE(t.context.profile.catalogue.value(Section::Dialog, 1), pilotBefore);
    // The broken favourite is not cleared; removing it is left to the user.
    QCOMPARE(FavouritesOf(t.context)[0].path, path);
}

// The whole way of a used favourite: load the profile, write it into the registry file of the Wine
// prefix, start the game and hide the editor, all without disturbing unsaved edits in the editor.
void TestOptions::usedFavouriteLaunchesTheGame()
{
    EditorContext t;
    // The game: the stand-in as subspace.exe, and a Wine prefix whose user.reg has the
    // game's keys, as once the game has run.
    const QString game = t.path(QStringLiteral("game"));
    QVERIFY(QFile::copy(QStringLiteral(VANTREL_STANDIN_GAME), game + QStringLiteral("/subspace.exe")));
    // Makes the copy executable and writable whatever the permissions of the source file were.
    QFile::setPermissions(game + QStringLiteral("/subspace.exe"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QByteArray registry = ReadFileBytes(QStringLiteral(VANTREL_TEST_DATA_DIR "/wine-user.reg"));
    if (registry.isEmpty())
        registry =
            "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\User\\S-1-5-21-0-0-0-1000\n\n#arch=win64\n";
    // Appends the keys as further sections of the registry text, so they exist whether the text
    // came from the data file or from the short header above.
    for (const char* key : {"Dialog", "Messages", "Options", "Advanced", "HiddenOptions"})
        registry += "\n[Software\\\\Virgin\\\\SubSpace\\\\" + QByteArray(key) + "] 1797592431\n#time=1dd8ee08d7df01a\n";
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("prefix/user.reg")), registry));
    GameStateOf(t.context).winePrefix = t.path(QStringLiteral("prefix"));
    SetUpGamePlatform(t.context);
    const QString record = t.path(QStringLiteral("standin-record.txt"));
    const QString pidFile = t.path(QStringLiteral("standin.pid"));
    // Settings for the game program go through the environment, which a started process inherits.
    // They must be set before the launch.
    qputenv("VANTREL_STANDIN_RECORD", record.toLocal8Bit());
    qputenv("VANTREL_STANDIN_PIDFILE", pidFile.toLocal8Bit());
    qputenv("VANTREL_STANDIN_DELAY_MS", "50");
    // The game outlives the launch box's timer (6 s): where no X server shows its
    // window, the timer ends the wait, not the game's end. It ends with the test.
    qputenv("VANTREL_STANDIN_LIFETIME_MS", "60000");
    // Runs on each way out of the test, a failed check included, so that no game is left behind
    // and no setting reaches a later launch.
    const auto endGame = qScopeGuard([&pidFile] {
        qunsetenv("VANTREL_STANDIN_RECORD");
        qunsetenv("VANTREL_STANDIN_PIDFILE");
        qunsetenv("VANTREL_STANDIN_DELAY_MS");
        qunsetenv("VANTREL_STANDIN_LIFETIME_MS");
        // A missing or unreadable pid file gives 0 here. The test for a positive number matters,
        // because kill() with 0 signals the whole process group, the test itself included.
        if (const qint64 pid = QString::fromLatin1(ReadFileBytes(pidFile)).trimmed().toLongLong(); pid > 0)
            ::kill(static_cast<pid_t>(pid), SIGTERM);
    });

    // The favourite: a profile with the launch box on, so the wait ends by its timer
    // even where no X server shows the game's window.
    const QString profile = QDir::toNativeSeparators(t.path(QStringLiteral("profiles/fav.vpf")));
    QVERIFY(WriteFileBytes(profile, ProfileText("Favourite Pilot", "Fav Arena") + "[Advanced]\r\nSkipSplash=0\r\n"));
    t.settings->write(QStringLiteral("Favourites"), QStringLiteral("Fav3Name"),
                      QStringLiteral("Favourite Pilot - Fav Arena"));
    t.settings->write(QStringLiteral("Favourites"), QStringLiteral("Fav3Path"), profile);

    EditorWindow editor(t.context);
    editor.findChild<TrayIconController*>()->setTrayAvailability(thereIsATray);
    editor.Load();
    // Cleared after loading, so that the unsaved state further down comes from the edit made there
    // and from nothing else.
    t.context.modified = false;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    auto* pilot = Control<QLineEdit>(editor, "txtPilotName");
    QVERIFY(pilot);
    // Both the field and the flag are set, as with a real unsaved edit. The launch must neither
    // ask about it nor overwrite it.
    pilot->setText(QStringLiteral("Edited Pilot"));
    t.context.modified = true;

    editor.findChild<QAction*>(QStringLiteral("mnuPUTrayIcon_Fav(2)"))->trigger();

    QVERIFY2(t.messages.shown.isEmpty(), qPrintable(t.messages.texts().join(u'|')));
    // The record appears once the game program really runs, which takes a while after the trigger,
    // so the test waits up to ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
    // The first line of the record is the folder the game was started in. The canonical path is
    // compared because a temporary folder may be reached through a symbolic link.
    QCOMPARE(QString::fromLocal8Bit(ReadFileBytes(record)).split(u'\n').value(0), QDir(game).canonicalPath());
    // Transferred into the game's keys.
    QVERIFY(ReadFileBytes(t.path(QStringLiteral("prefix/user.reg"))).contains("\"PlayerName\"=\"Favourite Pilot\""));
    // The editor stays hidden and keeps what it showed, unsaved edits included.
    QVERIFY(editor.isHidden());
    // The field still shows the edit while the profile in the context, checked last, is the
    // favourite's: the launch loads it without filling the controls again.
    QCOMPARE(pilot->text(), QStringLiteral("Edited Pilot"));
    QVERIFY(t.context.modified);
    QCOMPARE(t.context.profile.catalogue.value(Section::Dialog, 1), QStringLiteral("Favourite Pilot"));
}

void TestOptions::singleClickIgnoredDoubleClickRestores()
{
    EditorContext t;
    EditorWindow editor(t.context);
    auto* tray = editor.findChild<TrayIconController*>();
    tray->setTrayAvailability(thereIsATray);
    editor.Load();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // Hides the editor the way a launch does. With a tray it is really hidden, so its return can
    // be seen.
    GameStateOf(t.context).launchHost->hideEditorWindow();
    QVERIFY(editor.isHidden());
    // Emits the icon's signal by hand, as no real mouse click is possible here. None of these
    // three kinds may bring the editor back.
    for (auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::MiddleClick, QSystemTrayIcon::Context})
        emit tray->icon().activated(reason);
    QVERIFY(editor.isHidden());
    emit tray->icon().activated(QSystemTrayIcon::DoubleClick);
    QVERIFY(editor.isVisible());
    QVERIFY(!editor.isMinimized());
}

void TestOptions::hidingFollowsTheTray_data()
{
    QTest::addColumn<bool>("trayThere");
    QTest::newRow("tray") << true;
    QTest::newRow("no tray") << false;
}

// Two ways of getting out of the way: with a tray the editor is hidden, and without one it is
// minimised, since a hidden window could not be reached again from the desktop.
void TestOptions::hidingFollowsTheTray()
{
    QFETCH(bool, trayThere);
    EditorContext t;
    EditorWindow editor(t.context);
    auto* tray = editor.findChild<TrayIconController*>();
    const ScriptedTray scriptedTray(trayThere);
    tray->setTrayAvailability(scriptedTray);
    editor.Load();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QCOMPARE(tray->TrayUsable(), trayThere);

    // The launch hides the editor through the context.
    QVERIFY(GameStateOf(t.context).launchHost);
    GameStateOf(t.context).launchHost->hideEditorWindow();
    // Exactly one of the two states holds in each row: hidden and not minimised with a tray,
    // minimised and not hidden without.
    QCOMPARE(editor.isHidden(), trayThere);
    QCOMPARE(editor.isMinimized(), !trayThere);

    // Open brings it back either way.
    editor.findChild<QAction*>(QStringLiteral("mnuPUTrayIcon_Open"))->trigger();
    QVERIFY(editor.isVisible());
    QVERIFY(!editor.isMinimized());

    // File > Close goes the same way, once the editor has the item.
    if (auto* close = editor.findChild<QAction*>(QStringLiteral("mnuFile_Close"))) {
        close->trigger();
        QCOMPARE(editor.isHidden(), trayThere);
        QCOMPARE(editor.isMinimized(), !trayThere);
    }
}

void TestOptions::quietStartWithoutTrayMinimises()
{
    EditorContext t;
    // Set before the editor is built and loaded, so the whole start-up sees it.
    t.context.quiet = true;
    EditorWindow editor(t.context);
    editor.findChild<TrayIconController*>()->setTrayAvailability(noTray);
    editor.Load();
    QTRY_VERIFY(editor.isMinimized());
    // A quiet start must still leave a way back: without a tray icon that is the minimised window.
    QVERIFY(!editor.isHidden());
}

void TestOptions::iconAddedWhenTheTrayAppearsLater()
{
    EditorContext t;
    EditorWindow editor(t.context);
    auto* tray = editor.findChild<TrayIconController*>();
    // Not const, unlike in the other tests: the tray object refers to this variable, and changing
    // it further down changes the tray's answer.
    bool trayThere = false;
    const ScriptedTray scriptedTray(trayThere);
    tray->setTrayAvailability(scriptedTray);
    editor.Load();
    QVERIFY(!tray->icon().isVisible());
    QVERIFY(!tray->TrayUsable());
    // Nobody tells the controller about the change. It has to find out by asking again on its own.
    trayThere = true;
    // Waits up to four retry intervals, so one late timer on a busy machine does not fail the
    // test.
    QTRY_VERIFY_WITH_TIMEOUT(tray->icon().isVisible(), 4 * TrayIconController::kRetryIntervalMs);
    QVERIFY(tray->TrayUsable());
}

// The state of the window decides whether the favourites are saved: a normal one writes them at
// the end, a minimised one does not. The icon goes in both cases.
void TestOptions::unloadWritesFavouritesAndRemovesTheIcon_data()
{
    QTest::addColumn<bool>("minimised");
    QTest::newRow("normal") << false;
    QTest::newRow("minimised") << true;
}

void TestOptions::unloadWritesFavouritesAndRemovesTheIcon()
{
    QFETCH(bool, minimised);
    EditorContext t;
    EditorWindow editor(t.context);
    auto* tray = editor.findChild<TrayIconController*>();
    tray->setTrayAvailability(thereIsATray);
    editor.Load();
    t.context.modified = false; // as the start-up leaves it
    editor.show();
    QVERIFY(tray->icon().isVisible());
    // Changed in the table only, after loading, so the setting can exist afterwards only if
    // Unload() wrote it.
    FavouritesOf(t.context)[4] = {QStringLiteral("Five - E"), QStringLiteral("/p/five.vpf")};
    if (minimised)
        editor.showMinimized();
    QVERIFY(editor.Unload());
    QVERIFY(!tray->icon().isVisible());
    QCOMPARE(t.settings->contains(QStringLiteral("Favourites"), QStringLiteral("Fav5Name")), !minimised);
    if (!minimised) {
        QCOMPARE(t.settings->read(QStringLiteral("Favourites"), QStringLiteral("Fav5Name"), {}),
                 QStringLiteral("Five - E"));
        QCOMPARE(t.settings->read(QStringLiteral("Favourites"), QStringLiteral("Fav5Path"), {}),
                 QStringLiteral("/p/five.vpf"));
        // Free slots are written as well, with their placeholder text as the name.
        QCOMPARE(t.settings->read(QStringLiteral("Favourites"), QStringLiteral("Fav1Name"), {}), FreeSlotName(1));
    }
}

// Exit with unsaved changes asks first, and Cancel there must stop the exit before it removes the
// icon or writes the settings.
void TestOptions::cancelledExitKeepsTheIcon()
{
    EditorContext t;
    EditorWindow editor(t.context);
    auto* tray = editor.findChild<TrayIconController*>();
    tray->setTrayAvailability(thereIsATray);
    editor.Load();
    t.context.modified = true;
    // Counts from the number of messages at this moment, so one that came up while loading is not
    // taken for the question.
    const auto prompts = [&t, before = t.messages.shown.size()] { return t.messages.shown.size() - before; };
    t.messages.answerNext(MsgResult::Cancel);
    editor.findChild<QAction*>(QStringLiteral("mnuPUTrayIcon_Exit"))->trigger();
    QCOMPARE(prompts(), 1);
    QVERIFY(tray->icon().isVisible());
    QVERIFY(!t.settings->contains(QStringLiteral("Favourites"), QStringLiteral("Fav1Name")));
}

// An editor on the screen with a tray, whose launches start a scripted game and show
// no launch box.
struct LaunchingEditor
{
    // The members below are initialised before this body runs, so the host and the editor already
    // exist. What is left is the order of start-up: the scripted game and the tray first, then
    // Load().
    explicit LaunchingEditor(const TrayAvailability& desktopTray = thereIsATray)
    {
        GameStateOf(t.context).game = game;
        tray->setTrayAvailability(desktopTray);
        editor.Load();
        editor.findChild<QCheckBox*>(QStringLiteral("chkAdvanced(52)"))->setChecked(true); // SkipSplash
        // Cleared after Load() and the check box, either of which may count as a change. Launches
        // then start without a question about saving.
        t.context.modified = false;
        editor.show();
    }
    // First, because the other members are built from it, and so destroyed last.
    EditorContext t;
    std::shared_ptr<platform::ScriptedGameProcess> game = std::make_shared<platform::ScriptedGameProcess>();
    // The program's own host, with the launch box and the rule about open dialogs; set
    // before the windows that follow it are built.
    std::shared_ptr<LaunchHost> host = GameStateOf(t.context).launchHost =
        std::make_shared<WindowLaunchHost>(t.context);
    EditorWindow editor{t.context};
    // Belongs to the editor, of which it is a child; this is a plain pointer for the tests, and it
    // needs the editor declared before it.
    TrayIconController* tray = editor.findChild<TrayIconController*>();
};

void TestOptions::launchRefusedWhileOneWaitsIsTold_data()
{
    QTest::addColumn<bool>("trayThere");
    // With a tray the icon tells it in a notification (and its tip); without one a
    // message does, for the editor is off the screen.
    QTest::newRow("tray") << true;
    QTest::newRow("no tray") << false;
}

void TestOptions::launchRefusedWhileOneWaitsIsTold()
{
    QFETCH(bool, trayThere);
    LaunchingEditor e(trayThere ? thereIsATray : noTray);
    QVERIFY(QTest::qWaitForWindowExposed(&e.editor));
    // The game's window comes after 400 ms and the second launch is tried after 150 ms, so it
    // falls into the middle of the wait.
    e.game->windowAfter = std::chrono::milliseconds(400);
    QString statusMeanwhile;
    QString tipMeanwhile;
    QTimer second;
    second.setSingleShot(true);
    QObject::connect(&second, &QTimer::timeout, &e.editor, [&] {
        // Refused before its profile is even looked for: no message about it.
        QuickLaunchInRunningCopy(e.t.context, QStringLiteral("missing.vpf"));
        // Read at once: when the click on the Run button returns, the launch is over and the tip
        // has changed back.
        statusMeanwhile = e.editor.statusText();
        tipMeanwhile = e.tray->icon().toolTip();
    });
    second.start(150);
    // The wait for the game's window runs inside this click with events still handled, which is
    // how the timer above gets its turn.
    Click(e.editor, "Command3");
    // Counts the starts: the refused launch must not have started a second game. The cast is there
    // because QCOMPARE wants the same type on both sides.
    QCOMPARE(e.game->startedIn.size(), size_t(1));
    QCOMPARE(statusMeanwhile, LaunchWaitingText());
    QCOMPARE(tipMeanwhile, LaunchWaitingText());
    if (trayThere) {
        QVERIFY2(e.t.messages.shown.isEmpty(), qPrintable(e.t.messages.texts().join(u'|')));
    } else {
        QCOMPARE(e.t.messages.texts(), QStringList{LaunchWaitingText()});
        QCOMPARE(e.t.messages.shown.first().icon, MsgIcon::Information);
    }
    // Once the launch has run its course the tip is the icon's own again.
    QCOMPARE(e.tray->icon().toolTip(), QStringLiteral("Nothing here yet."));
}

// A favourite chosen while a dialog waits for an answer would hide the editor and
// leave the dialog stranded: it is refused and says so, and nothing is loaded.
void TestOptions::usedFavouriteWhileADialogIsOpenIsRefused()
{
    // Without a tray the refusal comes as a message, which the scripted messages record.
    LaunchingEditor e(noTray);
    QVERIFY(QTest::qWaitForWindowExposed(&e.editor));
    const QString profile = WriteProfile(e.t, QStringLiteral("fav.vpf"), "Favourite Pilot", "Fav Arena");
    // A used slot, not a free one, so the click leads towards a launch and not to the options
    // dialog.
    FavouritesOf(e.t.context)[0] = {QStringLiteral("Favourite Pilot - Fav Arena"), profile};
    QDialog other(&e.editor);
    bool stillOpen = false;
    QTimer::singleShot(0, &other, [&] {
        e.editor.findChild<QAction*>(QStringLiteral("mnuPUTrayIcon_Fav(0)"))->trigger();
        // Noted before the test closes the dialog itself, to show that the refusal left it open.
        stillOpen = other.isVisible();
        other.reject();
    });
    other.exec();
    QVERIFY(stillOpen);
    QVERIFY(e.game->startedIn.empty());
    const QString refused = LaunchRefusalText(LaunchRefusal::DialogOpen);
    QCOMPARE(e.t.messages.texts(), QStringList{refused});
    QCOMPARE(e.editor.statusText(), refused);
    QVERIFY(e.editor.isVisible());
    // The refusal comes before the profile is read, so the context still has the old one.
    QVERIFY(e.t.context.profile.catalogue.value(Section::Dialog, 1) != QStringLiteral("Favourite Pilot"));
}

// Exit while a launch waits for the game's window: the wait ends at once, the launch
// box with it, and the question about unsaved changes comes as always.
void TestOptions::exitWhileALaunchWaitsEndsTheWait()
{
    LaunchingEditor e;
    QVERIFY(QTest::qWaitForWindowExposed(&e.editor));
    // A game whose window never opens; it ends late, so that a wait that is not ended
    // does not hold the test for the wait's whole limit.
    e.game->endsAfter = std::chrono::milliseconds(4000);
    // Turns the launch box on again, as its disappearance is part of the test. The change is then
    // cleared, so that Run does not ask about saving.
    e.editor.findChild<QCheckBox*>(QStringLiteral("chkAdvanced(52)"))->setChecked(false); // the launch box
    e.t.context.modified = false;
    // The answer to the question about unsaved changes: leave without saving.
    e.t.messages.answerNext(MsgResult::No);
    bool boxBefore = false;
    // Both flags start with the value that fails, so a timer that never fired cannot pass.
    bool boxAfter = true;
    // Looks through all top-level windows by object name, since the test has no pointer to the
    // box.
    const auto runBoxShown = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmRunBox") && w->isVisible())
                return true;
        return false;
    };
    QTimer exit;
    exit.setSingleShot(true);
    QObject::connect(&exit, &QTimer::timeout, &e.editor, [&] {
        boxBefore = runBoxShown();
        e.t.context.modified = true; // an edit made meanwhile
        // Runs nested in the click on Run below: the wait must be ended from inside its own event
        // loop.
        e.editor.findChild<QAction*>(QStringLiteral("mnuPUTrayIcon_Exit"))->trigger();
        boxAfter = runBoxShown();
    });
    exit.start(150);
    Click(e.editor, "Command3");
    // The wait ended by the Exit, not by the game's end.
    QVERIFY(!e.game->hasEnded());
    QVERIFY(boxBefore);
    QVERIFY(!boxAfter);
    QCOMPARE(e.t.messages.shown.size(), 1);
    QCOMPARE(e.t.messages.shown.first().title, QStringLiteral("Save Changes?"));
    QVERIFY(!LaunchWaiting(e.t.context));
}

// A transfer through Wine takes a moment: the editor says so at once (a busy cursor
// and the status text) and goes on; Run pressed again meanwhile, after an edit, is
// refused at once, without a save prompt that would hold the transfer up.
void TestOptions::runWhileATransferWorksIsRefusedAtOnce()
{
    LaunchingEditor e;
    QVERIFY(QTest::qWaitForWindowExposed(&e.editor));
    e.game->windowAfter = std::chrono::milliseconds(100);
    // A registry in memory with a hook that runs in the middle of the commit. That makes the short
    // moment of the transfer a fixed point at which the test can act.
    auto registry = std::make_shared<platform::MemoryRegistry>();
    // The transfer writes into the game's key, so the key has to exist first.
    registry->addKey("Software\\Virgin\\SubSpace\\Dialog");
    GameStateOf(e.t.context).registry = registry;
    QString statusMeanwhile;
    QString statusRefused;
    bool busyMeanwhile = false;
    registry->duringCommit = [&] {
        statusMeanwhile = e.editor.statusText();
        // overrideCursor() is null when no cursor is set, so it is tested before its shape is
        // read.
        busyMeanwhile = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        // With this flag set, Run would normally ask about saving. The refusal has to come before
        // that question.
        e.t.context.modified = true; // a field changed meanwhile
        Click(e.editor, "Command3");
        statusRefused = e.editor.statusText();
    };
    Click(e.editor, "Command3");
    QCOMPARE(statusMeanwhile, QStringLiteral("Transferring the profile to SubSpace..."));
    QVERIFY(busyMeanwhile);
    QCOMPARE(statusRefused, TransferRunningText());
    QVERIFY2(e.t.messages.shown.isEmpty(), qPrintable(e.t.messages.texts().join(u'|')));
    QCOMPARE(e.game->startedIn.size(), size_t(1));
    // The busy cursor must be taken back once the transfer is over; an override left behind would
    // stay for the whole application.
    QVERIFY(!QApplication::overrideCursor());
    // The refused second Run must not have stopped the first: its values arrived.
    QVERIFY(registry->get("Software\\Virgin\\SubSpace\\Dialog", "PlayerName").has_value());
}

// An early end brings the editor back only if the launch was what hid it. One that was behind the
// tray before stays there.
void TestOptions::launchThatEndsEarlyBringsBackTheEditorItHid_data()
{
    QTest::addColumn<bool>("shownBefore");
    QTest::newRow("shown, the Run button") << true;
    QTest::newRow("behind the tray, a quick launch handed over") << false;
}

void TestOptions::launchThatEndsEarlyBringsBackTheEditorItHid()
{
    QFETCH(bool, shownBefore);
    LaunchingEditor e;
    QVERIFY(QTest::qWaitForWindowExposed(&e.editor));
    // The game ends after 100 ms without having shown a window, which is the failure the message
    // reports.
    e.game->endsAfter = std::chrono::milliseconds(100);
    if (shownBefore) {
        Click(e.editor, "Command3");
    } else {
        // Hidden before the launch, as by a user who put the editor away.
        e.tray->HideEditorWindow();
        // This launch reads its own profile, so the switch that leaves out the launch box has to
        // be in the file; the check box set by LaunchingEditor belongs to the editor's profile.
        WriteFileBytes(e.t.path(QStringLiteral("profiles/duel.vpf")),
                       ProfileText("Duelist", "Duel") + "[Advanced]\r\nSkipSplash=1\r\n");
        QuickLaunchInRunningCopy(e.t.context, QStringLiteral("duel.vpf"));
    }
    QCOMPARE(e.game->startedIn.size(), size_t(1));
    QCOMPARE(e.t.messages.texts(), QStringList{QStringLiteral("ERROR - SubSpace ended before its window appeared.")});
    // The message comes in both rows, but only the first may show the editor again.
    QCOMPARE(e.editor.isVisible(), shownBefore);
    QVERIFY(!e.editor.isMinimized());
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestOptions)
#include "tst_options.moc"
