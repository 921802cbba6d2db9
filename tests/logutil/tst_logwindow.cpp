// SPDX-License-Identifier: GPL-3.0-or-later
#include "Control.h"
#include "TestContext.h"
#include "VersionTexts.h"
#include "app/EditorWindow.h"
#include "common/ui/Twips.h"
#include "logutil/LogEdit.h"
#include "logutil/LogMenuHelp.h"
#include "logutil/LogUtilityState.h"
#include "logutil/ui/LogLinesModel.h"
#include "logutil/ui/frmLogEdit.h"
#include "logutil/ui/frmLogFind.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <cstdio>

#ifndef Q_OS_WIN
#include "FileFaults.h"
#endif

using namespace vantrel;
using namespace vantrel::testing;

namespace {

// The counts and row numbers in the tests come from these eight lines. In row order they are
// public (Ann), private (Ben), system, team (cid), kill, squad (ann), channel (Ben) and public
// (Ben). Ben owns three of them, one each of the private, channel and public kind, so excluding
// him leaves five. Changing, adding or reordering a line shifts the expected numbers in most of
// the tests below that load it.
const QByteArray kSampleLog = "  Ann> hello all\r\n"
                              "P Ben> psst\r\n"
                              "  Welcome to the zone\r\n"
                              "T cid> go go\r\n"
                              "  V(3) killed by: Ann\r\n"
                              "T (ann)> squad talk\r\n"
                              "C 2:Ben> channel two\r\n"
                              "  Ben> bye\r\n";

// Goes through the same OpenLogUtility entry point as the program, then fetches the window from
// the shared state of the context. The result is null when no frmLogEdit is there or when it does
// not get exposed before Qt's wait times out. Tests check the result before using it. With one
// context it can be called again after a close, to see what a second window starts from.
frmLogEdit* OpenWindow(TestContext& t)
{
    // The state behind LogEditOf is read only after this call, since opening is what puts the
    // window into it.
    OpenLogUtility(t.context);
    auto* window = qobject_cast<frmLogEdit*>(LogEditOf(t.context)->window.data());
    if (window && !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

// The log window with the sample log of these tests read into it; null when either failed.
frmLogEdit* OpenSampleLog(TestContext& t)
{
    const QString path = t.path(QStringLiteral("game/chat.log"));
    if (!WriteFileBytes(path, kSampleLog))
        return nullptr;
    // The file is written before the window opens, and a window that could not be opened
    // short-circuits the load. Each of the three failures therefore ends in the same null for the
    // caller.
    frmLogEdit* window = OpenWindow(t);
    return window && window->OpenLogFile(path) ? window : nullptr;
}

QAction* Action(QWidget* window, const char* name) { return Control<QAction>(window, QLatin1String(name)); }

// Reads through text(), which gives the whole line with its number tag when line numbers are on.
// The model's display data would not do here, because it is cut to displayLimit().
QStringList Shown(frmLogEdit* window)
{
    QStringList texts;
    for (int row = 0; row < window->logLines()->rowCount(); ++row)
        texts << window->logLines()->text(row);
    return texts;
}

// Keeps the order of the list, so comparing the result with an expected list checks the sorting
// along with the content.
QStringList Names(QListWidget* list)
{
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names << list->item(row)->text();
    return names;
}

// Replaces the selection and does not add to it. Names are matched exactly, letter case included,
// and a name that is not in the list is passed over silently, so a misspelt name shows up only in
// a later comparison.
void SelectNames(QListWidget* list, const QStringList& names)
{
    list->clearSelection();
    for (int row = 0; row < list->count(); ++row)
        if (names.contains(list->item(row)->text()))
            list->item(row)->setSelected(true);
}

QString Panel(QWidget* window, int panel)
{
    return Control<QLabel>(window, QStringLiteral("StatusBar1_Panel%1").arg(panel))->text();
}

// Puts a known text into the first panel, to see that a command leaves it alone.
void setPanelProbe(QWidget* window)
{
    Control<QLabel>(window, QStringLiteral("StatusBar1_Panel1"))->setText(QStringLiteral("probe"));
}

} // namespace

class TestLogWindow : public QObject
{
    Q_OBJECT
private slots:
    void firstStartWithAFreshStore();
    void editorMenuOpensTheLogWindow();
    void recentFileShowsItsOwnAmpersand();
    void openExcludeApplyDeleteSaveReopen();
    void failedOpenKeepsTheLists();
    void captionOfAFileWithoutExtension();
    void checkBoxesWaitForApplyUnlessImmediate();
    void doubleClickMovesOnePlayer();
    void playerListsSortWithoutRegardToCase();
    void selectAllActsOnTheRightClickedList();
    void settingsPersistAndMinimisedCloseWritesNothing();
    void resizeKeepsLowerControlsAtTheBottom();
    void menuHelp_data();
    void menuHelp();
    void everyMenuItemShowsItsHelp();
    void logUtilityCommandWhileOpen();
    void findFromScrolledPositionAndAtTheEnd();
    void findDialogOffersTheLastSearch();
    void recentLogOpensTheChosenEntry();
    void playerListsSortAccentedNamesAlphabetically();
    void longLinesAreDrawnShortenedAndKeptWhole();
    void typingGoesToTheNextRowThatBeginsSo();
    void fontDialogOffersTheFamilyDrawn();
    void followLogShowsAppendedLines();
    void followLogReadsAReplacedLogAnew();
    void findSelectsAMatchOnTheFirstLine_data();
    void findSelectsAMatchOnTheFirstLine();
    void findHasItsKeys();
    void findDialogStaysOnTheScreen();
    void followLogShowsItsStateAndHasAKey();
    void followLogEndsWhenSomethingElseTakesTheLogsPlace_data();
    void followLogEndsWhenSomethingElseTakesTheLogsPlace();
    void followLogEndsVisibly_data();
    void followLogEndsVisibly();
    void followLogCompletesTheUnfinishedLastLine_data();
    void followLogCompletesTheUnfinishedLastLine();
    void followLogReadAnewKeepsExclusions_data();
    void followLogReadAnewKeepsExclusions();
    void recentLogsTellLetterCaseApartWhereTheSystemDoes();
};

void TestLogWindow::firstStartWithAFreshStore()
{
    TestContext t;
    frmLogEdit* window = OpenWindow(t);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), VersionedTitle());
    QCOMPARE(window->pos(), TwipsPoint(1000, 1000, window));
    QVERIFY(window->width() >= 730 && window->height() >= 540);
    QListView* log = window->lstLog();
    QCOMPARE(log->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(log->font().pointSizeF(), 10.8);
    QVERIFY(!log->font().bold() && !log->font().italic());
    QCOMPARE(log->palette().color(QPalette::Text), QColor(0, 255, 0));
    QCOMPARE(log->palette().color(QPalette::Base), QColor(0, 0, 0));
    for (int i = 0; i < kFilterCheckBoxCount; ++i)
        QVERIFY(Control<QCheckBox>(window, QStringLiteral("chkFilters(%1)").arg(i))->isChecked());
    QCOMPARE(Control<QCheckBox>(window, QStringLiteral("chkFilters(2)"))->text(), QStringLiteral("Team messages"));
    for (int i = 0; i < kRecentFileCount; ++i)
        QVERIFY(!Action(window, qPrintable(QStringLiteral("mnuFileMRU(%1)").arg(i)))->isVisible());
    QVERIFY(!Action(window, "mnuFileBarMRU")->isVisible());
    QVERIFY(!Action(window, "mnuOptions_Apply")->isChecked());
    QVERIFY(!Action(window, "mnuOptions_LineNums")->isChecked());
    QCOMPARE(Control<QLabel>(window, QStringLiteral("lblInclude"))->text(), QStringLiteral("Include :"));
    QVERIFY(!Control<QWidget>(window, QStringLiteral("famProgFrame"))->isVisible());
    window->close();
}

// The log window shows its recent files as the editor does: a path's "&" is no
// access key.
void TestLogWindow::recentFileShowsItsOwnAmpersand()
{
    TestContext t;
    // Stored before the window opens, because the window takes its recent files from the settings
    // on opening.
    t.settings->write(QStringLiteral("MRUList"), QStringLiteral("LogMRU0"), QStringLiteral("/logs/R&D.log"));
    frmLogEdit* window = OpenWindow(t);
    QVERIFY(window);
    // In an action's text a single "&" marks the access key and "&&" stands for a literal
    // ampersand. The "1" is the access key here, while the one in "R&D" has to be doubled to stay
    // visible.
    QCOMPARE(Action(window, "mnuFileMRU(0)")->text(), QStringLiteral("&1 /logs/R&&D.log"));
    QCOMPARE(Action(window, "mnuFileMRU(0)")->iconText(), QStringLiteral("1 /logs/R&D.log")); // as shown
    QVERIFY(Action(window, "mnuFileMRU(0)")->isVisible());
    window->close();
}

// Starts from the editor's menu action where the other tests call OpenLogUtility directly, so the
// connection between the two windows is covered as well.
void TestLogWindow::editorMenuOpensTheLogWindow()
{
    TestContext t;
    EditorWindow editor(t.context);
    auto* logUtility = editor.findChild<QAction*>(QStringLiteral("mnuLog"));
    QVERIFY(logUtility);
    logUtility->trigger();
    QVERIFY(LogEditOf(t.context));
    auto* window = qobject_cast<frmLogEdit*>(LogEditOf(t.context)->window.data());
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->parent() == nullptr); // a window of its own beside the editor
    // Fills three pieces of state by hand so that the second trigger has something to reset: a
    // stored line, a search text and the flag for an open find dialog.
    LogEditOf(t.context)->log->append("  kept", LogSystem, 0);
    LogEditOf(t.context)->lastSearchText = QStringLiteral("x");
    LogEditOf(t.context)->findOpen = true;
    logUtility->trigger();
    // The same pointer shows that the command reuses the open window. Its state starts afresh all
    // the same, with no stored lines, no search text and the flag cleared.
    QCOMPARE(LogEditOf(t.context)->window.data(), window);
    QCOMPARE(LogEditOf(t.context)->log->size(), 0);
    QVERIFY(LogEditOf(t.context)->lastSearchText.isEmpty());
    QVERIFY(!LogEditOf(t.context)->findOpen);
    window->close();
}

void TestLogWindow::openExcludeApplyDeleteSaveReopen()
{
    TestContext t;
    const QString path = t.path(QStringLiteral("game/chat.log"));
    QVERIFY(WriteFileBytes(path, kSampleLog));
    frmLogEdit* window = OpenWindow(t);
    QVERIFY(window);

    t.dialogs.files.enqueue(path);
    Action(window, "mnuFile_Open")->trigger();
    const FileDialogRequest open = t.dialogs.fileRequests.last().request;
    QCOMPARE(open.title, QStringLiteral("Open"));
    QCOMPARE(open.filter, QStringLiteral("All Files (*.*)|*.*|LOG Files (*.log)|*.log|Text Files (*.txt)|*.txt"));
    QCOMPARE(open.filterIndex, 2);
    QCOMPARE(open.startFolder, t.context.gameFolder);
    QCOMPARE(window->windowTitle(), VersionedTitle() + QStringLiteral(" - chat.log"));
    QCOMPARE(Panel(window, 1), QStringLiteral("Log file has been loaded"));
    QCOMPARE(Panel(window, 2), QStringLiteral("Log Lines =  8"));
    auto* include = Control<QListWidget>(window, QStringLiteral("lstInclude"));
    auto* exclude = Control<QListWidget>(window, QStringLiteral("lstExclude"));
    QCOMPARE(Names(include), (QStringList{QStringLiteral("Ann"), QStringLiteral("Ben"), QStringLiteral("cid")}));
    QCOMPARE(Control<QLabel>(window, QStringLiteral("lblInclude"))->text(), QStringLiteral("Include : (3)"));
    QCOMPARE(Control<QLabel>(window, QStringLiteral("lblExclude"))->text(), QStringLiteral("Exclude : (0)"));
    QVERIFY(!include->currentIndex().isValid());

    // Exclude Ben: nothing changes until the filter is applied.
    SelectNames(include, {QStringLiteral("Ben")});
    Control<QPushButton>(window, QStringLiteral("cmdOut"))->click();
    QCOMPARE(Names(exclude), QStringList{QStringLiteral("Ben")});
    QCOMPARE(Control<QLabel>(window, QStringLiteral("lblExclude"))->text(), QStringLiteral("Exclude : (1)"));
    QCOMPARE(window->logLines()->rowCount(), 8);
    Control<QPushButton>(window, QStringLiteral("cmdApplyFilter"))->click();
    QCOMPARE(Shown(window), (QStringList{QStringLiteral("  Ann> hello all"), QStringLiteral("  Welcome to the zone"),
                                         QStringLiteral("T cid> go go"), QStringLiteral("  V(3) killed by: Ann"),
                                         QStringLiteral("T (ann)> squad talk")}));

    // Line numbers keep the stored positions.
    Action(window, "mnuOptions_LineNums")->trigger();
    QCOMPARE(Shown(window).at(1), QStringLiteral("{3}   Welcome to the zone"));

    // Delete the first and third shown lines from the view.
    QListView* log = window->lstLog();
    log->selectionModel()->select(window->logLines()->index(0), QItemSelectionModel::Select);
    log->selectionModel()->select(window->logLines()->index(2), QItemSelectionModel::Select);
    Action(window, "mnuLogEditPopup_Delete")->trigger();
    const QStringList afterDelete{QStringLiteral("{3}   Welcome to the zone"),
                                  QStringLiteral("{5}   V(3) killed by: Ann"),
                                  QStringLiteral("{6} T (ann)> squad talk")};
    QCOMPARE(Shown(window), afterDelete);
    QCOMPARE(Panel(window, 2), QStringLiteral("Log Lines =  3"));

    // Save what is shown.
    const QString saved = t.path(QStringLiteral("game/kept.log"));
    t.dialogs.files.enqueue(saved);
    Action(window, "mnuFile_SaveAs")->trigger();
    const FileDialogRequest save = t.dialogs.fileRequests.last().request;
    QCOMPARE(save.title, QStringLiteral("Save As"));
    QCOMPARE(save.proposedName, QStringLiteral("save.log"));
    QCOMPARE(save.filterIndex, 2);
    QVERIFY(save.overwritePrompt);
    QCOMPARE(ReadFileBytes(saved), QByteArray(FilterHeader()
                                              + "\r\n{3}   Welcome to the zone\r\n"
                                                "{5}   V(3) killed by: Ann\r\n{6} T (ann)> squad talk\r\n"));
    QCOMPARE(Panel(window, 1), QStringLiteral("File has been saved"));
    QCOMPARE(window->windowTitle(), VersionedTitle() + QStringLiteral(" - chat.log"));
    QCOMPARE(LogEditOf(t.context)->mru[0], saved);
    QCOMPARE(LogEditOf(t.context)->mru[1], path);
    QCOMPARE(Action(window, "mnuFileMRU(0)")->text(), QStringLiteral("&1 ") + saved);
    QVERIFY(Action(window, "mnuFileBarMRU")->isVisible());

    // A file that cannot be made: nothing changes, and the user is told why.
    const QString unreachable = t.path(QStringLiteral("no such folder/x.log"));
    t.dialogs.files.enqueue(unreachable);
    setPanelProbe(window);
    Action(window, "mnuFile_SaveAs")->trigger();
    QVERIFY(!QFile::exists(unreachable));
    QCOMPARE(Panel(window, 1), QStringLiteral("probe"));
    QCOMPARE(LogEditOf(t.context)->mru[0], saved);
    QCOMPARE(t.messages.texts(),
             QStringList{QStringLiteral("ERROR - The log file '") + unreachable
                         + QStringLiteral("' could not be saved: it or its folder does not exist.")});
    t.messages.shown.clear();

    // The deleted lines come back with the next filter run.
    Control<QPushButton>(window, QStringLiteral("cmdApplyFilter"))->click();
    QCOMPARE(window->logLines()->rowCount(), 5);

    // Reopen the saved log from the recent files: its header and tags are not content.
    Action(window, "mnuOptions_LineNums")->trigger(); // off
    Action(window, "mnuFileMRU(0)")->trigger();
    QCOMPARE(window->windowTitle(), VersionedTitle() + QStringLiteral(" - kept.log"));
    QCOMPARE(Shown(window),
             (QStringList{QStringLiteral("  Welcome to the zone"), QStringLiteral("  V(3) killed by: Ann"),
                          QStringLiteral("T (ann)> squad talk")}));
    QCOMPARE(Names(include), QStringList{QStringLiteral("ann")});
    QVERIFY(exclude->count() == 0);
    QCOMPARE(LogEditOf(t.context)->mru[0], saved); // already at the top: one entry
    QCOMPARE(LogEditOf(t.context)->mru[1], path);
    QVERIFY(t.messages.shown.isEmpty());
    window->close();
}

void TestLogWindow::failedOpenKeepsTheLists()
{
    TestContext t;
    const QString path = t.path(QStringLiteral("game/chat.log"));
    QVERIFY(WriteFileBytes(path, kSampleLog));
    frmLogEdit* window = OpenWindow(t);
    QVERIFY(window);
    QVERIFY(window->OpenLogFile(path));
    QVERIFY(QFile::remove(path));
    Action(window, "mnuFileMRU(0)")->trigger();
    QCOMPARE(t.messages.texts(), QStringList{QStringLiteral("ERROR - Could not find log file named '") + path + u'\''});
    QCOMPARE(Panel(window, 1), QStringLiteral("ERROR loading log file"));
    QCOMPARE(window->logLines()->rowCount(), 8); // the shown lines stay
    QCOMPARE(Control<QListWidget>(window, QStringLiteral("lstInclude"))->count(), 3);
    QCOMPARE(LogEditOf(t.context)->mru[0], path); // a failed entry stays in the list
    QCOMPARE(LogEditOf(t.context)->log->size(), 0);
    window->close();
}

void TestLogWindow::captionOfAFileWithoutExtension()
{
    TestContext t;
    const QString path = t.path(QStringLiteral("game/chatlog"));
    QVERIFY(WriteFileBytes(path, kSampleLog));
    frmLogEdit* window = OpenWindow(t);
    QVERIFY(window);
    QVERIFY(window->OpenLogFile(path));
    QCOMPARE(window->windowTitle(), VersionedTitle() + QStringLiteral(" - chatlog."));
    window->close();
}

void TestLogWindow::checkBoxesWaitForApplyUnlessImmediate()
{
    TestContext t;
    frmLogEdit* window = OpenSampleLog(t);
    QVERIFY(window);
    auto* publicBox = Control<QCheckBox>(window, QStringLiteral("chkFilters(0)"));
    QTest::mouseClick(publicBox, Qt::LeftButton);
    QVERIFY(!publicBox->isChecked());
    QCOMPARE(window->logLines()->rowCount(), 8);
    // Line numbers always refresh the list and bring in the pending change.
    Action(window, "mnuOptions_LineNums")->trigger();
    QCOMPARE(window->logLines()->rowCount(), 6);
    Action(window, "mnuOptions_Apply")->trigger();
    QVERIFY(Action(window, "mnuOptions_Apply")->isChecked());
    QTest::mouseClick(Control<QCheckBox>(window, QStringLiteral("chkFilters(10)")), Qt::LeftButton); // system
    QCOMPARE(window->logLines()->rowCount(), 5);
    // Every box cleared: nothing shows.
    for (int i = 0; i < kFilterCheckBoxCount; ++i) {
        auto* box = Control<QCheckBox>(window, QStringLiteral("chkFilters(%1)").arg(i));
        if (box->isChecked())
            QTest::mouseClick(box, Qt::LeftButton);
    }
    QCOMPARE(window->logLines()->rowCount(), 0);
    QCOMPARE(Panel(window, 2), QStringLiteral("Log Lines =  0"));
    window->close();
}

void TestLogWindow::doubleClickMovesOnePlayer()
{
    TestContext t;
    frmLogEdit* window = OpenSampleLog(t);
    QVERIFY(window);
    Action(window, "mnuOptions_Apply")->trigger();
    auto* include = Control<QListWidget>(window, QStringLiteral("lstInclude"));
    auto* exclude = Control<QListWidget>(window, QStringLiteral("lstExclude"));
    SelectNames(include, {QStringLiteral("Ann"), QStringLiteral("cid")});
    const QRect ben = include->visualItemRect(include->item(1));
    QTest::mouseClick(include->viewport(), Qt::LeftButton, Qt::NoModifier, ben.center());
    QTest::mouseDClick(include->viewport(), Qt::LeftButton, Qt::NoModifier, ben.center());
    QCOMPARE(Names(exclude), QStringList{QStringLiteral("Ben")});
    QCOMPARE(window->logLines()->rowCount(), 5); // applied at once
    // Both others out, then all back: the numbers travel with the names.
    SelectNames(include, {QStringLiteral("Ann"), QStringLiteral("cid")});
    Control<QPushButton>(window, QStringLiteral("cmdOut"))->click();
    QCOMPARE(Names(exclude), (QStringList{QStringLiteral("Ann"), QStringLiteral("Ben"), QStringLiteral("cid")}));
    QCOMPARE(window->logLines()->rowCount(), 2); // the system and kill lines
    SelectNames(exclude, {QStringLiteral("Ann"), QStringLiteral("Ben"), QStringLiteral("cid")});
    Control<QPushButton>(window, QStringLiteral("cmdIn"))->click();
    QCOMPARE(window->logLines()->rowCount(), 8);
    window->close();
}

void TestLogWindow::playerListsSortWithoutRegardToCase()
{
    TestContext t;
    const QString path = t.path(QStringLiteral("game/case.log"));
    QVERIFY(WriteFileBytes(path, "  zed> a\r\n  Bob> b\r\n  alice> c\r\n  BOB> d\r\n"));
    frmLogEdit* window = OpenWindow(t);
    QVERIFY(window);
    QVERIFY(window->OpenLogFile(path));
    auto* include = Control<QListWidget>(window, QStringLiteral("lstInclude"));
    auto* exclude = Control<QListWidget>(window, QStringLiteral("lstExclude"));
    const QStringList sorted{QStringLiteral("alice"), QStringLiteral("Bob"), QStringLiteral("zed")};
    QCOMPARE(Names(include), sorted);
    SelectNames(include, sorted);
    Control<QPushButton>(window, QStringLiteral("cmdOut"))->click();
    QCOMPARE(Names(exclude), sorted);
    SelectNames(exclude, {QStringLiteral("Bob"), QStringLiteral("zed")});
    Control<QPushButton>(window, QStringLiteral("cmdIn"))->click();
    QCOMPARE(Names(include), (QStringList{QStringLiteral("Bob"), QStringLiteral("zed")}));
    Control<QPushButton>(window, QStringLiteral("cmdApplyFilter"))->click();
    QCOMPARE(Shown(window),
             (QStringList{QStringLiteral("  zed> a"), QStringLiteral("  Bob> b"), QStringLiteral("  BOB> d")}));
    window->close();
}

void TestLogWindow::selectAllActsOnTheRightClickedList()
{
    TestContext t;
    frmLogEdit* window = OpenSampleLog(t);
    QVERIFY(window);
    auto* include = Control<QListWidget>(window, QStringLiteral("lstInclude"));
    auto* exclude = Control<QListWidget>(window, QStringLiteral("lstExclude"));
    SelectNames(include, {QStringLiteral("Ann"), QStringLiteral("Ben")});
    Control<QPushButton>(window, QStringLiteral("cmdOut"))->click();
    include->clearSelection();
    QTest::mouseClick(exclude->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    auto* popup = Control<QMenu>(window, QStringLiteral("mnuInExPopup"));
    QTRY_VERIFY(popup->isVisible());
    Action(window, "mnuInExPopup_All")->trigger();
    popup->close();
    QCOMPARE(exclude->selectedItems().size(), 2);
    QCOMPARE(include->selectedItems().size(), 0);
    exclude->item(0)->setSelected(false);
    Action(window, "mnuInExPopup_Invert")->trigger();
    QVERIFY(exclude->item(0)->isSelected());
    QVERIFY(!exclude->item(1)->isSelected());
    QCOMPARE(include->selectedItems().size(), 0);
    window->close();
}

// Changes position, size, font, colours and recent files, closes the window, compares the stored
// values, and then opens a second window on the same settings. That second window is at last
// closed while minimised, which must leave the stored values alone.
void TestLogWindow::settingsPersistAndMinimisedCloseWritesNothing()
{
    TestContext t;
    const QString path = t.path(QStringLiteral("game/chat.log"));
    QVERIFY(WriteFileBytes(path, kSampleLog));
    frmLogEdit* window = OpenWindow(t);
    QVERIFY(window);
    QVERIFY(window->OpenLogFile(path));
    window->move(120, 90);
    window->resize(800, 600);
    QFont chosen(QStringLiteral("DejaVu Sans Mono"));
    chosen.setPointSizeF(12);
    chosen.setBold(true);
    chosen.setItalic(true);
    t.dialogs.fonts.enqueue(chosen);
    Action(window, "mnuOptions_Font")->trigger();
    QCOMPARE(window->lstLog()->font().pointSizeF(), 12.0);
    t.dialogs.colors.enqueue(QColor(255, 255, 0));
    Action(window, "mnuOptions_Color_Foreground")->trigger();
    t.dialogs.colors.enqueue(QColor(0, 0, 128));
    Action(window, "mnuOptions_Color_Background")->trigger();
    // An empty optional is how the colour dialog reports a cancel. The second background command
    // must leave the dark blue chosen just before in place.
    t.dialogs.colors.enqueue(std::nullopt); // cancelled: nothing changes
    Action(window, "mnuOptions_Color_Background")->trigger();
    // The stored width and height include the window frame. They are measured while the window is
    // still open, since the pointer is not to be relied on after the close.
    const QSize outer = window->frameGeometry().size();
    window->close();

    PersistedSettings& s = *t.settings;
    // Reads with a default text that no real value has, which tells a key that was never written
    // from one stored as empty.
    const auto value = [&](const char* section, const char* key) {
        return s.read(QLatin1String(section), QLatin1String(key), QStringLiteral("<missing>"));
    };
    QCOMPARE(value("Settings", "LogEditLeft"), QString::number(PixelsToTwips(120)));
    QCOMPARE(value("Settings", "LogEditTop"), QString::number(PixelsToTwips(90)));
    QCOMPARE(value("Settings", "LogEditWidth"), QString::number(PixelsToTwips(outer.width())));
    QCOMPARE(value("Settings", "LogEditHeight"), QString::number(PixelsToTwips(outer.height())));
    QCOMPARE(value("Settings", "LogEditFontName"), QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(value("Settings", "LogEditFontSize"), QStringLiteral("12"));
    QCOMPARE(value("Settings", "LogEditFontBold"), QStringLiteral("True"));
    QCOMPARE(value("Settings", "LogEditFontItalic"), QStringLiteral("True"));
    // A colour is stored as one number, red + green * 256 + blue * 65536. Yellow gives 255 + 255 *
    // 256 = 65535, and the dark blue below gives 128 * 65536.
    QCOMPARE(value("Settings", "LogEditForeColor"), QStringLiteral("65535"));
    QCOMPARE(value("Settings", "LogEditBackColor"), QString::number(128 * 65536));
    QCOMPARE(value("MRUList", "LogMRU0"), path);
    // An unused place in the list is written as an empty value. Were the key absent, "<missing>"
    // would come back here.
    QCOMPARE(value("MRUList", "LogMRU1"), QString());
    QCOMPARE(value("Settings", "MainLeft"), QStringLiteral("<missing>")); // the editor's keys are its own

    // A new window starts from what was kept.
    window = OpenWindow(t);
    QVERIFY(window);
    QCOMPARE(window->pos(), QPoint(120, 90));
    // A window manager may apply the size a little later, so the comparison is repeated until it
    // holds. The result is again the inner size, although the outer one was stored.
    QTRY_COMPARE(window->size(), QSize(800, 600));
    QCOMPARE(window->lstLog()->font().family(), QStringLiteral("DejaVu Sans Mono"));
    QVERIFY(window->lstLog()->font().bold());
    QCOMPARE(window->lstLog()->palette().color(QPalette::Base), QColor(0, 0, 128));
    QCOMPARE(Action(window, "mnuFileMRU(0)")->text(), QStringLiteral("&1 ") + path);
    QVERIFY(Action(window, "mnuFileMRU(0)")->isVisible());
    QVERIFY(!Action(window, "mnuFileMRU(1)")->isVisible());

    // Closed while minimised: none of the keys change.
    window->move(300, 200);
    window->showMinimized();
    // The minimised state can arrive from the window system with a delay. Closing before it does
    // would be an ordinary close, which stores the new position.
    QTRY_VERIFY(window->isMinimized());
    window->close();
    QCOMPARE(value("Settings", "LogEditLeft"), QString::number(PixelsToTwips(120)));
    QCOMPARE(value("MRUList", "LogMRU0"), path);
}

void TestLogWindow::resizeKeepsLowerControlsAtTheBottom()
{
    TestContext t;
    frmLogEdit* window = OpenWindow(t);
    QVERIFY(window);
    window->resize(200, 100);
    QCOMPARE(window->size(), QSize(730, 540)); // the smallest the window gets
    window->resize(1100, 800);
    QWidget* client = window->centralWidget();
    QTRY_COMPARE(client->width(), 1100);
    auto* include = Control<QWidget>(window, QStringLiteral("lstInclude"));
    auto* frame = Control<QWidget>(window, QStringLiteral("Frame1"));
    auto* apply = Control<QWidget>(window, QStringLiteral("cmdApplyFilter"));
    // 96 twips between the lower controls and the status bar (give or take the
    // rounding of twips to pixels); lstLog fills the width.
    const int gap = client->height() - TwipsToPixels(96, window);
    for (QWidget* lower : {include, frame, apply})
        QVERIFY2(qAbs(lower->geometry().bottom() + 1 - gap) <= 1, qPrintable(lower->objectName()));
    QCOMPARE(include->x(), TwipsToPixels(108, window));
    QCOMPARE(include->height(), TwipsToPixels(2352, window));
    QCOMPARE(window->lstLog()->width(), client->width() - TwipsToPixels(216, window));
    QVERIFY(window->lstLog()->geometry().bottom() < Control<QWidget>(window, QStringLiteral("lblInclude"))->y());
    window->close();
}

// Each row is one run of menuHelp. The last two rows are a menu title and a submenu, which have no
// help of their own and must leave the panel empty.
void TestLogWindow::menuHelp_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("help");
    QTest::newRow("open") << QStringLiteral("mnuFile_Open") << QStringLiteral("Opens an existing log file");
    QTest::newRow("close") << QStringLiteral("mnuFile_Close") << QStringLiteral("Close the LogEdit window");
    QTest::newRow("popup font") << QStringLiteral("mnuLogEditPopup_Font")
                                << QStringLiteral("Change the font for the log edit window");
    QTest::newRow("line numbers") << QStringLiteral("mnuOptions_LineNums")
                                  << QStringLiteral("Display line numbers on log list");
    QTest::newRow("invert") << QStringLiteral("mnuInExPopup_Invert")
                            << QStringLiteral("Invert all selected (highlighted) items in this list");
    QTest::newRow("search title") << QStringLiteral("mnuSearch") << QString();
    QTest::newRow("color submenu") << QStringLiteral("mnuOptions_Color") << QString();
}

void TestLogWindow::menuHelp()
{
    QFETCH(QString, item);
    QFETCH(QString, help);
    TestContext t;
    frmLogEdit* window = OpenWindow(t);
    QVERIFY(window);
    Action(window, "mnuFile_SaveAs")->hover(); // something in the panel first
    QCOMPARE(Panel(window, 1), QStringLiteral("Save the current log file with a new name"));
    Control<QAction>(window, item)->hover();
    QCOMPARE(Panel(window, 1), help);
    window->close();
}

// Each item of the menu bar, its menus, the submenu and both pop-up menus shows its
// own help, and a closing menu empties the panel.
void TestLogWindow::everyMenuItemShowsItsHelp()
{
    TestContext t;
    frmLogEdit* window = OpenWindow(t);
    QVERIFY(window);
    int withHelp = 0;
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->objectName().isEmpty() || action->isSeparator())
            continue;
        setPanelProbe(window);
        action->hover();
        const QString help = LogMenuHelpText(action->objectName());
        QVERIFY2(Panel(window, 1) == help, qPrintable(action->objectName()));
        withHelp += help.isEmpty() ? 0 : 1;
    }
    QCOMPARE(withHelp, 15);
    for (const char* name :
         {"mnuFile", "mnuOptions", "mnuOptions_Color", "mnuSearch", "mnuLogEditPopup", "mnuInExPopup"}) {
        auto* menu = Control<QMenu>(window, name);
        QVERIFY(menu);
        setPanelProbe(window);
        QMetaObject::invokeMethod(menu, "aboutToHide");
        QVERIFY2(Panel(window, 1).isEmpty(), name);
    }
    window->close();
}

void TestLogWindow::logUtilityCommandWhileOpen()
{
    TestContext t;
    frmLogEdit* window = OpenSampleLog(t);
    QVERIFY(window);
    LogEditOf(t.context)->lastSearchText = QStringLiteral("bye");
    OpenLogUtility(t.context);
    QCOMPARE(LogEditOf(t.context)->window.data(), window);
    QCOMPARE(LogEditOf(t.context)->log->size(), 0);
    QVERIFY(LogEditOf(t.context)->lastSearchText.isEmpty());
    QCOMPARE(window->logLines()->rowCount(), 8); // the shown lines stay until the next filter run
    QCOMPARE(window->logLines()->text(7), QStringLiteral("  Ben> bye"));
    Control<QPushButton>(window, QStringLiteral("cmdApplyFilter"))->click();
    QCOMPARE(window->logLines()->rowCount(), 0);
    window->close();
}

// The matches are placed on purpose: 10 lies above the first start row, 60 and 61 are neighbours,
// and 195 and 198 lie on the last page, where scrolling cannot bring them to the top.
void TestLogWindow::findFromScrolledPositionAndAtTheEnd()
{
    TestContext t;
    QByteArray bytes;
    for (int i = 0; i < 200; ++i) {
        QByteArray text = "  Player> line " + QByteArray::number(i);
        if (i == 10 || i == 60 || i == 61 || i == 195 || i == 198)
            text += " Needle";
        bytes += text + "\r\n";
    }
    const QString path = t.path(QStringLiteral("game/long.log"));
    QVERIFY(WriteFileBytes(path, bytes));
    frmLogEdit* window = OpenWindow(t);
    QVERIFY(window);
    QVERIFY(window->OpenLogFile(path));
    QListView* list = window->lstLog();
    LogLinesModel* model = window->logLines();
    // The point (0, 0) is the viewport's upper left corner, so this is the row the user sees
    // first, whichever row is current.
    const auto topRow = [list] { return list->indexAt(QPoint(0, 0)).row(); };

    // From a scrolled position the search starts at the new top line.
    list->scrollTo(model->index(40), QAbstractItemView::PositionAtTop);
    QCOMPARE(topRow(), 40);
    // The search begins at row 40, passes over the match at row 10 above it and finds 60. "needle"
    // matches "Needle" because letter case is ignored.
    FindInLog(*window, QStringLiteral("needle"));
    QCOMPARE(list->currentIndex().row(), 60);
    QCOMPARE(topRow(), 60);
    QVERIFY(list->selectionModel()->isRowSelected(60, QModelIndex()));
    // The found line is current and on top: the next search moves on.
    FindInLog(*window, QStringLiteral("NEEDLE"));
    QCOMPARE(list->currentIndex().row(), 61);
    QCOMPARE(list->selectionModel()->selectedRows().size(), 1);
    // A match on the first visible line that is not the current item is found there.
    list->scrollTo(model->index(10), QAbstractItemView::PositionAtTop);
    // The current row is still 61, but the user has scrolled away from it. The search therefore
    // starts at the top line, row 10, and includes that line.
    FindInLog(*window, QStringLiteral("needle"));
    QCOMPARE(list->currentIndex().row(), 10);

    // On the last page a match cannot become the top line; the next search still
    // goes on after it, and after the last match it says so and keeps the selection.
    list->scrollTo(model->index(150), QAbstractItemView::PositionAtTop);
    FindInLog(*window, QStringLiteral("needle"));
    QCOMPARE(list->currentIndex().row(), 195);
    // Confirms that the view really is in the state this part is about. If the window were so low
    // that row 195 could reach the top, the next search would not test the last page.
    QVERIFY(topRow() < 195);
    FindInLog(*window, QStringLiteral("needle"));
    QCOMPARE(list->currentIndex().row(), 198);
    QVERIFY(t.messages.shown.isEmpty());
    // No match follows row 198, and the search does not start over at row 10: it reports the
    // failure and leaves the current row as it is.
    FindInLog(*window, QStringLiteral("needle"));
    QCOMPARE(t.messages.shown.size(), 1);
    const RecordedMessage& m = t.messages.shown.first();
    QCOMPARE(m.text, QStringLiteral("Cannot find 'needle'"));
    QCOMPARE(m.icon, MsgIcon::Information);
    QCOMPARE(m.title, QStringLiteral("Vantrel"));
    QCOMPARE(list->currentIndex().row(), 198);
    QVERIFY(list->selectionModel()->isRowSelected(198, QModelIndex()));
    QCOMPARE(LogEditOf(t.context)->lastSearchText, QStringLiteral("needle"));
    window->close();
}

void TestLogWindow::findDialogOffersTheLastSearch()
{
    TestContext t;
    const QString path = t.path(QStringLiteral("game/chat.log"));
    QVERIFY(WriteFileBytes(path, kSampleLog));
    frmLogEdit* window = OpenWindow(t);
    QVERIFY(window);
    window->move(10, 10);

    // An empty list: nothing is found.
    Action(window, "mnuSearch_Find")->trigger();
    auto* find = window->findChild<frmLogFind*>();
    QVERIFY(find);
    QVERIFY(QTest::qWaitForWindowExposed(find));
    QVERIFY(LogEditOf(t.context)->findOpen);
    QCOMPARE(find->windowTitle(), QStringLiteral("Find"));
    auto* next = Control<QPushButton>(find, QStringLiteral("Command1"));
    QVERIFY(!next->isEnabled());
    // (The log window stands whole on the screen here; see findDialogStaysOnTheScreen.)
    QCOMPARE(find->frameGeometry().right(), window->frameGeometry().right());
    QCOMPARE(find->frameGeometry().top(), window->frameGeometry().top());
    QTest::keyClick(find->Text1(), Qt::Key_Return); // Enter searches even when empty
    QCOMPARE(t.messages.texts(), QStringList{QStringLiteral("Cannot find ''")});

    QVERIFY(window->OpenLogFile(path));
    QTest::keyClicks(find->Text1(), QStringLiteral("BYE"));
    QVERIFY(next->isEnabled());
    next->click();
    QCOMPARE(window->lstLog()->currentIndex().row(), 7);
    Control<QPushButton>(find, QStringLiteral("Command2"))->click();
    QTRY_VERIFY(!window->findChild<frmLogFind*>());
    QVERIFY(!LogEditOf(t.context)->findOpen);

    // Opened again: the last text, selected, with Find Next enabled.
    Action(window, "mnuSearch_Find")->trigger();
    find = window->findChild<frmLogFind*>();
    QVERIFY(find);
    QCOMPARE(find->Text1()->text(), QStringLiteral("BYE"));
    QCOMPARE(find->Text1()->selectedText(), QStringLiteral("BYE"));
    QVERIFY(Control<QPushButton>(find, QStringLiteral("Command1"))->isEnabled());
    // Enter with an empty box selects the start line.
    window->lstLog()->scrollTo(window->logLines()->index(0), QAbstractItemView::PositionAtTop);
    window->lstLog()->selectionModel()->clearCurrentIndex();
    find->Text1()->clear();
    QTest::keyClick(find->Text1(), Qt::Key_Enter);
    QCOMPARE(window->lstLog()->currentIndex().row(), 0);
    // The log window's unload takes the dialog with it.
    QPointer<frmLogFind> guard(find);
    window->close();
    QTRY_VERIFY(!guard);
    QVERIFY(!LogEditOf(t.context)->findOpen);
}

// With three recent logs, the third entry opens the third log, the caption names
// it, and the list puts it first and keeps the other two in their order.
void TestLogWindow::recentLogOpensTheChosenEntry()
{
    TestContext t;
    QStringList paths;
    for (const char* name : {"first", "second", "third"}) {
        const QString path = t.path(QStringLiteral("game/%1.log").arg(QLatin1String(name)));
        QVERIFY(WriteFileBytes(path, QByteArray("  ") + name + "> line of " + name + "\r\n"));
        paths << path;
    }
    for (int i = 0; i < 3; ++i)
        t.settings->write(QStringLiteral("MRUList"), QStringLiteral("LogMRU%1").arg(i), paths.at(i));
    frmLogEdit* window = OpenWindow(t);
    QVERIFY(window);
    Action(window, "mnuFileMRU(2)")->trigger();
    QCOMPARE(Shown(window), QStringList{QStringLiteral("  third> line of third")});
    QCOMPARE(window->windowTitle(), VersionedTitle() + QStringLiteral(" - third.log"));
    const RecentFileList& mru = LogEditOf(t.context)->mru;
    QCOMPARE(mru[0], paths.at(2));
    QCOMPARE(mru[1], paths.at(0));
    QCOMPARE(mru[2], paths.at(1));
    QCOMPARE(Action(window, "mnuFileMRU(0)")->text(), QStringLiteral("&1 ") + paths.at(2));
    QCOMPARE(Action(window, "mnuFileMRU(2)")->text(), QStringLiteral("&3 ") + paths.at(1));
    window->close();
    QCOMPARE(t.settings->read(QStringLiteral("MRUList"), QStringLiteral("LogMRU1"), QString()), paths.at(0));
}

void TestLogWindow::playerListsSortAccentedNamesAlphabetically()
{
    TestContext t;
    const QString path = t.path(QStringLiteral("game/accents.log"));
    // The log's own character set: 0x8C is Œ, 0xC8 È, 0xC9 É, 0xE9 é.
    QVERIFY(WriteFileBytes(path, "  Zed> a\r\n  \x8Cuvre> b\r\n  \xC8ve> c\r\n  \xC9t\xE9> d\r\n  adam> e\r\n"));
    frmLogEdit* window = OpenWindow(t);
    QVERIFY(window);
    QVERIFY(window->OpenLogFile(path));
    auto* include = Control<QListWidget>(window, QStringLiteral("lstInclude"));
    const QStringList sorted{QStringLiteral("adam"), QStringLiteral("\u00C9t\u00E9"), QStringLiteral("\u00C8ve"),
                             QStringLiteral("\u0152uvre"), QStringLiteral("Zed")};
    QCOMPARE(Names(include), sorted);
    SelectNames(include, sorted);
    Control<QPushButton>(window, QStringLiteral("cmdOut"))->click();
    QCOMPARE(Names(Control<QListWidget>(window, QStringLiteral("lstExclude"))), sorted);
    window->close();
}

// A line of 200 KB hands the view no more than fits across the list, so paging over
// such lines draws as fast as over short ones; searching and saving see it whole.
void TestLogWindow::longLinesAreDrawnShortenedAndKeptWhole()
{
    TestContext t;
    // The searched word sits at the very end, behind 204800 other characters and so far beyond
    // what is drawn.
    const QByteArray longText = QByteArray(200 * 1024, 'x') + "needle";
    QByteArray bytes;
    for (int i = 0; i < 40; ++i)
        bytes += "  Ann> " + longText + "\r\n";
    const QString path = t.path(QStringLiteral("game/long.log"));
    QVERIFY(WriteFileBytes(path, bytes));
    frmLogEdit* window = OpenWindow(t);
    QVERIFY(window);
    QVERIFY(window->OpenLogFile(path));
    LogLinesModel* lines = window->logLines();
    QCOMPARE(lines->rowCount(), 40);
    const int limit = lines->displayLimit();
    // The limit depends on font and screen, so only a plausible range is checked. The upper bound
    // also guarantees that the word at the end of the line lies outside the drawn part.
    QVERIFY2(limit > 200 && limit < 20000, qPrintable(QString::number(limit)));
    // More than the list can show across its whole extent, in its narrowest character.
    QVERIFY(limit * QFontMetrics(window->lstLog()->font()).averageCharWidth() >= 3000);
    const QString drawn = lines->data(lines->index(0), Qt::DisplayRole).toString();
    QCOMPARE(drawn.size(), limit);
    QVERIFY(QStringLiteral("  Ann> ").append(QString(longText.size(), u'x')).startsWith(drawn));
    // The 7 is the length of "  Ann> ", two blanks, three letters, the sign and a blank.
    QCOMPARE(lines->text(0).size(), 7 + longText.size());

    // Paging to the end and back goes through the rows the view draws.
    window->lstLog()->setFocus();
    QCoreApplication::processEvents(); // the list lays out its rows
    window->lstLog()->setCurrentIndex(lines->index(0));
    QTest::keyClick(window->lstLog(), Qt::Key_End);
    QCOMPARE(window->lstLog()->currentIndex().row(), 39);
    QTest::keyClick(window->lstLog(), Qt::Key_PageUp);
    QVERIFY(window->lstLog()->currentIndex().row() < 39);

    // The find dialog finds what lies beyond the drawn part; a save writes it all.
    LogEditOf(t.context)->lastSearchText.clear();
    window->ShowFindDialog();
    auto* find = window->findChild<frmLogFind*>();
    QVERIFY(find);
    find->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("NEEDLE"));
    find->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    // A failed search would have recorded a "Cannot find" message, so an empty record means that
    // the word was found in the full text.
    QVERIFY(t.messages.shown.isEmpty());
    const QString saved = t.path(QStringLiteral("game/saved.log"));
    t.dialogs.files.enqueue(saved);
    window->mnuFile_SaveAs();
    // The file is compared with the complete last line; a save made from the display data would
    // end after the drawn part.
    QVERIFY(ReadFileBytes(saved).endsWith("  Ann> " + longText + "\r\n"));

    // A narrower font draws more characters in the same room.
    QFont small = window->lstLog()->font();
    small.setPointSizeF(5);
    t.dialogs.fonts.enqueue(small);
    window->ChangeLogFont();
    // The limit is worked out anew when the font changes. If it stayed as it was, lines in the
    // smaller font would end before the right edge.
    QVERIFY(lines->displayLimit() > limit);
    window->close();
}

// Typing letters goes to the next row that begins with them (letter case aside),
// found in the stored bytes; letters in quick succession make one text.
void TestLogWindow::typingGoesToTheNextRowThatBeginsSo()
{
    TestContext t;
    QByteArray bytes;
    // The filler rows begin with two blanks and an A, so none of them fits the texts typed below.
    // The three rows that matter are 20000, 20001 and 20002, far enough down that the search has
    // to pass over many rows.
    for (int i = 0; i < 20000; ++i)
        bytes += "  Ann> filler " + QByteArray::number(i) + "\r\n";
    bytes += "P Ben> psst\r\n";
    bytes += "  Welcome\r\n";
    bytes += "P Cat> later\r\n";
    const QString path = t.path(QStringLiteral("game/typing.log"));
    QVERIFY(WriteFileBytes(path, bytes));
    frmLogEdit* window = OpenWindow(t);
    QVERIFY(window);
    QVERIFY(window->OpenLogFile(path));
    QListView* list = window->lstLog();
    list->setFocus();
    list->setCurrentIndex(window->logLines()->index(0));
    // The small letter finds "P Ben", since letter case is ignored.
    list->keyboardSearch(QStringLiteral("p"));
    QCOMPARE(list->currentIndex().row(), 20000);
    QVERIFY(list->selectionModel()->isRowSelected(20000, QModelIndex()));
    // A second letter at once keeps to a row that begins with both, going round.
    list->keyboardSearch(QStringLiteral(" "));
    QCOMPARE(list->currentIndex().row(), 20000);
    list->keyboardSearch(QStringLiteral("x"));
    QCOMPARE(list->currentIndex().row(), 20000); // no row begins "P x": nothing moves
    // A text that no row begins with leaves the list as it was.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    list->keyboardSearch(QStringLiteral("q"));
    QCOMPARE(list->currentIndex().row(), 20000);
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    // The third character decides: the filler rows continue with "A" and the welcome row with "W".
    list->keyboardSearch(QStringLiteral("  w"));
    QCOMPARE(list->currentIndex().row(), 20001);
    // The search goes on after the current row and round past the end.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    list->keyboardSearch(QStringLiteral("p"));
    QCOMPARE(list->currentIndex().row(), 20002);
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    // From row 20002 nothing below fits, so the search starts again at the top and arrives at
    // 20000. Here it wraps around, which the find command does not do.
    list->keyboardSearch(QStringLiteral("p"));
    QCOMPARE(list->currentIndex().row(), 20000);
    window->close();
}

// A stored family that is not installed is replaced by another one when drawing. The dialog should
// open on the family the user actually sees.
void TestLogWindow::fontDialogOffersTheFamilyDrawn()
{
    TestContext t;
    t.settings->write(QStringLiteral("Settings"), QStringLiteral("LogEditFontName"),
                      QStringLiteral("No Such Family Anywhere"));
    frmLogEdit* window = OpenWindow(t);
    QVERIFY(window);
    // QFontInfo describes the font really used for drawing, whereas QFont would repeat the stored
    // name.
    const QString drawn = QFontInfo(window->lstLog()->font()).family();
    QVERIFY(drawn != QStringLiteral("No Such Family Anywhere"));
    // No font is queued, which counts as a cancel. The font the dialog was opened with is recorded
    // all the same.
    window->ChangeLogFont(); // cancelled
    QCOMPARE(t.dialogs.fontsOffered.size(), 1);
    QCOMPARE(t.dialogs.fontsOffered.at(0).family(), drawn);
    QCOMPARE(t.dialogs.fontsOffered.at(0).pointSizeF(), window->lstLog()->font().pointSizeF());
    window->close();
}

namespace {
// Adds bytes without a line break of its own, which lets a test leave a line unfinished. The file
// is closed, and so written out, when the function returns. False means that it could not be
// opened or that not all bytes were taken.
bool AppendToFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(bytes) == bytes.size();
}
} // namespace

// While "Follow Log" is on, what the game appends shows within a second, through the
// filter and in the player lists; an unfinished line waits for its line break.
void TestLogWindow::followLogShowsAppendedLines()
{
    TestContext t;
    frmLogEdit* window = OpenSampleLog(t);
    QVERIFY(window);
    const QString path = t.path(QStringLiteral("game/chat.log"));
    QAction* follow = Action(window, "mnuOptions_Follow");
    QVERIFY(follow);
    QCOMPARE(follow->text(), QStringLiteral("Follow Log"));
    QVERIFY(follow->isCheckable() && !follow->isChecked());
    QVERIFY(Control<QMenu>(window, QStringLiteral("mnuOptions"))->actions().contains(follow));

    // Ben excluded, private messages hidden: lines appended later pass the same filter.
    auto* include = Control<QListWidget>(window, QStringLiteral("lstInclude"));
    SelectNames(include, {QStringLiteral("Ben")});
    Control<QPushButton>(window, QStringLiteral("cmdOut"))->click();
    Control<QCheckBox>(window, QStringLiteral("chkFilters(1)"))->click();
    Control<QPushButton>(window, QStringLiteral("cmdApplyFilter"))->click();
    const QStringList before = Shown(window);
    QCOMPARE(before.size(), 5);

    // Written before following began: shown as soon as it is switched on.
    QVERIFY(AppendToFile(path, "  Ann> while away\r\n"));
    follow->trigger();
    QVERIFY(follow->isChecked());
    QCOMPARE(Shown(window), before + QStringList{QStringLiteral("  Ann> while away")});

    QVERIFY(AppendToFile(path, "  Ben> hidden\r\nP Ann> private\r\n  Dora> new player\r\n  Ann> unfin"));
    QTRY_COMPARE_WITH_TIMEOUT(Shown(window).size(), before.size() + 2, 2000);
    QCOMPARE(Shown(window).last(), QStringLiteral("  Dora> new player"));
    QVERIFY(Names(include).contains(QStringLiteral("Dora")));
    QCOMPARE(Names(include), (QStringList{QStringLiteral("Ann"), QStringLiteral("cid"), QStringLiteral("Dora")}));
    QCOMPARE(Control<QLabel>(window, QStringLiteral("lblInclude"))->text(), QStringLiteral("Include : (3)"));
    QCOMPARE(Panel(window, 2), QStringLiteral("Log Lines =  7"));
    QCOMPARE(LogEditOf(t.context)->log->size(), 12);

    // The unfinished line shows once the game ends it.
    QVERIFY(AppendToFile(path, "ished\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(Shown(window).last(), QStringLiteral("  Ann> unfinished"), 2000);
    QCOMPARE(LogEditOf(t.context)->log->size(), 13);

    // Switched off, the window leaves the file alone.
    follow->trigger();
    QVERIFY(AppendToFile(path, "  Ann> not followed\r\n"));
    QTest::qWait(800);
    QCOMPARE(Shown(window).last(), QStringLiteral("  Ann> unfinished"));
    window->close();
}

// A log that became shorter or was replaced cannot be continued: it is read anew.
void TestLogWindow::followLogReadsAReplacedLogAnew()
{
    TestContext t;
    frmLogEdit* window = OpenSampleLog(t);
    QVERIFY(window);
    const QString path = t.path(QStringLiteral("game/chat.log"));
    Action(window, "mnuOptions_Follow")->trigger();
    QVERIFY(WriteFileBytes(path, "  Eve> a new log\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(Shown(window), QStringList{QStringLiteral("  Eve> a new log")}, 2000);
    QCOMPARE(Names(Control<QListWidget>(window, QStringLiteral("lstInclude"))), QStringList{QStringLiteral("Eve")});
    QCOMPARE(window->windowTitle(), VersionedTitle() + QStringLiteral(" - chat.log"));
    // As long, but another log: read anew too.
    QVERIFY(WriteFileBytes(path, "  Fay> a new log\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(Shown(window), QStringList{QStringLiteral("  Fay> a new log")}, 2000);
    // Gone for a moment, as when the game rotates its log: no message, following goes on.
    QVERIFY(QFile::remove(path));
    QTest::qWait(700);
    QVERIFY(t.messages.shown.isEmpty());
    QVERIFY(WriteFileBytes(path, "  Gus> back\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(Shown(window), QStringList{QStringLiteral("  Gus> back")}, 2000);
    QVERIFY(t.messages.shown.isEmpty());
    window->close();
}

namespace {

bool Activate(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

int TopRow(const QListView* list) { return list->indexAt(QPoint(0, 0)).row(); }

bool AtEnd(const QListView* list)
{
    const QScrollBar* bar = list->verticalScrollBar();
    return bar->value() == bar->maximum();
}

// The log window with the log read and the player excluded, the filter applied; null
// when any of it failed.
frmLogEdit* OpenExcluding(TestContext& t, const QString& path, const QByteArray& bytes, const QString& player)
{
    frmLogEdit* window = WriteFileBytes(path, bytes) ? OpenWindow(t) : nullptr;
    if (!window || !window->OpenLogFile(path))
        return nullptr;
    SelectNames(Control<QListWidget>(window, "lstInclude"), {player});
    Control<QPushButton>(window, "cmdOut")->click();
    Control<QPushButton>(window, "cmdApplyFilter")->click();
    return window;
}

// Scrolls to the end or to the row at the top, once the list's scroll bars have
// settled (a scroll bar that shows makes the page shorter).
void ScrollTo(QListView* list, bool toEnd, int topRow)
{
    for (int settle = 0; settle < 2; ++settle) {
        if (toEnd)
            list->scrollToBottom();
        else
            list->scrollTo(list->model()->index(topRow, 0), QAbstractItemView::PositionAtTop);
        QCoreApplication::processEvents();
    }
}

} // namespace

// Find starts at the top line, or after it when it is the current item. The list has
// no current item until the user or a search makes one, however it got the focus: a
// match on the first line is found.
void TestLogWindow::findSelectsAMatchOnTheFirstLine_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("Tab from the last control") << QStringLiteral("tab");
    QTest::newRow("Shift+Tab from the include list") << QStringLiteral("backtab");
    QTest::newRow("a click below the lines") << QStringLiteral("click");
}

void TestLogWindow::findSelectsAMatchOnTheFirstLine()
{
    QFETCH(QString, focus);
    TestContext t;
    const QString path = t.path(QStringLiteral("game/first.log"));
    QVERIFY(WriteFileBytes(path, "  Name> hello\r\n  Other> hi\r\n"));
    frmLogEdit* window = OpenWindow(t);
    QVERIFY(window);
    QVERIFY(Activate(window));
    QListView* list = window->lstLog();
    QVERIFY(window->OpenLogFile(path));
    QVERIFY(!list->currentIndex().isValid());
    if (focus == QLatin1String("tab")) {
        auto* apply = Control<QPushButton>(window, "cmdApplyFilter");
        apply->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(apply, Qt::Key_Tab);
    } else if (focus == QLatin1String("backtab")) {
        auto* include = Control<QListWidget>(window, "lstInclude");
        include->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(include, Qt::Key_Backtab, Qt::ShiftModifier);
    } else {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, list->viewport()->height() - 5));
    }
    QVERIFY(list->hasFocus());
    window->ShowFindDialog();
    auto* find = window->findChild<frmLogFind*>();
    QVERIFY(find);
    QTest::keyClicks(find->Text1(), QStringLiteral("hello"));
    QTest::keyClick(find->Text1(), Qt::Key_Return);
    QVERIFY2(t.messages.shown.isEmpty(), qPrintable(t.messages.texts().join(u'|')));
    QCOMPARE(list->currentIndex().row(), 0);
    QVERIFY(list->selectionModel()->isRowSelected(0, QModelIndex()));
    window->close();
}

// Ctrl+F opens Find; F3 finds the next line with the last text, in the log window and
// in the dialog, and asks for a text when nothing was searched for yet.
void TestLogWindow::findHasItsKeys()
{
    TestContext t;
    frmLogEdit* window = OpenSampleLog(t);
    QVERIFY(window);
    QCOMPARE(Action(window, "mnuSearch_Find")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    QCOMPARE(Action(window, "mnuSearch_FindNext")->shortcut(), QKeySequence(Qt::Key_F3));
    QVERIFY(Control<QMenu>(window, "mnuSearch")->actions().contains(Action(window, "mnuSearch_FindNext")));
    QVERIFY(Activate(window));
    QListView* list = window->lstLog();
    QTest::keyClick(list, Qt::Key_F3);
    auto* find = window->findChild<frmLogFind*>();
    QVERIFY(find);
    QVERIFY(find->isVisible());
    QVERIFY(t.messages.shown.isEmpty());
    find->close();
    QTRY_VERIFY(!window->findChild<frmLogFind*>());

    QVERIFY(Activate(window));
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    find = window->findChild<frmLogFind*>();
    QVERIFY(find);
    QVERIFY(QTest::qWaitForWindowActive(find));
    QTest::keyClicks(find->Text1(), QStringLiteral("ben"));
    QTest::keyClick(find->Text1(), Qt::Key_Return);
    QCOMPARE(list->currentIndex().row(), 1);
    QTest::keyClick(find->Text1(), Qt::Key_F3);
    QCOMPARE(list->currentIndex().row(), 6);
    QVERIFY(Activate(window));
    QTest::keyClick(list, Qt::Key_F3);
    QCOMPARE(list->currentIndex().row(), 7);
    QVERIFY(t.messages.shown.isEmpty());
    QTest::keyClick(list, Qt::Key_F3);
    QCOMPARE(t.messages.texts(), QStringList{QStringLiteral("Cannot find 'ben'")});
    window->close();
}

// Placed at the log window's top right corner, the dialog still stands whole on the
// screen where the log window reaches past its edge.
void TestLogWindow::findDialogStaysOnTheScreen()
{
    TestContext t;
    frmLogEdit* window = OpenWindow(t);
    QVERIFY(window);
    const QRect room = window->screen()->availableGeometry();
    window->move(room.right() - 300, room.top() + 40);
    QTRY_COMPARE(window->frameGeometry().left(), room.right() - 300);
    window->ShowFindDialog();
    auto* find = window->findChild<frmLogFind*>();
    QVERIFY(find);
    QVERIFY(QTest::qWaitForWindowExposed(find));
    const QRect outer = find->frameGeometry();
    QVERIFY2(
        room.contains(outer),
        qPrintable(QStringLiteral("%1,%2 %3x%4").arg(outer.x()).arg(outer.y()).arg(outer.width()).arg(outer.height())));
    QCOMPARE(outer.right(), room.right());
    QCOMPARE(outer.top(), window->frameGeometry().top());
    QVERIFY(window->frameGeometry().contains(outer.topRight() - QPoint(outer.width() / 2, 0)));
    window->close();
}

// Follow Log can be switched on once a log is read, with Ctrl+L too, a key no other
// command of the program takes; the status bar shows that the log is followed.
void TestLogWindow::followLogShowsItsStateAndHasAKey()
{
    TestContext t;
    frmLogEdit* window = OpenWindow(t);
    QVERIFY(window);
    QAction* follow = Action(window, "mnuOptions_Follow");
    auto* state = Control<QLabel>(window, "StatusBar1_Panel3");
    QVERIFY(!follow->isEnabled()); // nothing read that could be followed
    follow->trigger();
    QVERIFY(!follow->isChecked());
    const QString path = t.path(QStringLiteral("game/chat.log"));
    QVERIFY(WriteFileBytes(path, kSampleLog));
    QVERIFY(window->OpenLogFile(path));
    QVERIFY(follow->isEnabled());

    const QKeySequence key = follow->shortcut();
    QCOMPARE(key, QKeySequence(Qt::CTRL | Qt::Key_L));
    EditorWindow editor(t.context);
    QList<QAction*> others = window->findChildren<QAction*>() + editor.findChildren<QAction*>();
    others.removeAll(follow);
    for (const QAction* other : others)
        QVERIFY2(other->shortcut() != key, qPrintable(other->objectName()));

    QVERIFY(Activate(window));
    QVERIFY(!state->isVisible());
    QTest::keyClick(window->lstLog(), Qt::Key_L, Qt::ControlModifier);
    QVERIFY(follow->isChecked());
    QVERIFY(state->isVisible());
    QCOMPARE(state->text(), QStringLiteral("Following"));
    QTest::keyClick(window->lstLog(), Qt::Key_L, Qt::ControlModifier);
    QVERIFY(!follow->isChecked());
    QVERIFY(!state->isVisible());
    window->close();
}

// A pipe put in the followed log's place (`mkfifo f && mv f chat.log`), a folder or a
// device: the window never opens it, stays responsive, and says that following ended.
void TestLogWindow::followLogEndsWhenSomethingElseTakesTheLogsPlace_data()
{
#ifndef Q_OS_WIN
    AddNotAFileRows();
#endif
}

void TestLogWindow::followLogEndsWhenSomethingElseTakesTheLogsPlace()
{
#ifdef Q_OS_WIN
    QSKIP("no pipe or device lives among the files of a folder on Windows");
#else
    QFETCH(NotAFile, kind);
    TestContext t;
    frmLogEdit* window = OpenSampleLog(t);
    QVERIFY(window);
    const QString path = t.path(QStringLiteral("game/chat.log"));
    QAction* follow = Action(window, "mnuOptions_Follow");
    follow->trigger();
    QVERIFY(follow->isChecked());
    const QStringList shown = Shown(window);
    QVERIFY(PutInPlaceOf(path, kind));
    // A window that opened the pipe would wait for a writer: it is let through at
    // once, so that the test fails instead of hanging.
    const PipeUnblocker unblocker(path);
    QTRY_VERIFY_WITH_TIMEOUT(!follow->isChecked(), 3000);
    QVERIFY(!unblocker.letAReaderThrough());
    QCOMPARE(Panel(window, 3), QStringLiteral("Follow Log ended: the log is no longer a regular file"));
    QVERIFY(Control<QLabel>(window, "StatusBar1_Panel3")->isVisible());
    QVERIFY(t.messages.shown.isEmpty());
    QCOMPARE(Shown(window), shown);

    // A file again: following can go on from where it was.
    QVERIFY(kind == NotAFile::Folder ? QDir().rmdir(path) : QFile::remove(path));
    QVERIFY(WriteFileBytes(path, kSampleLog + "  Ann> back\r\n"));
    QVERIFY(follow->isEnabled());
    follow->trigger();
    QVERIFY(follow->isChecked());
    QCOMPARE(Shown(window), shown + QStringList{QStringLiteral("  Ann> back")});
    QCOMPARE(Panel(window, 3), QStringLiteral("Following"));
    window->close();
#endif
}

// Whatever ends following clears the check mark at once and says why.
void TestLogWindow::followLogEndsVisibly_data()
{
    QTest::addColumn<bool>("logUtility"); // else a recent log that cannot be read
    QTest::addColumn<QString>("why");
    QTest::newRow("the editor's Log Utility command")
        << true << QStringLiteral("Follow Log ended: Log Utility emptied the log");
    QTest::newRow("a failed open from the recent logs")
        << false << QStringLiteral("Follow Log ended: the log could not be read");
}

void TestLogWindow::followLogEndsVisibly()
{
    QFETCH(bool, logUtility);
    QFETCH(QString, why);
    TestContext t;
    frmLogEdit* window = OpenSampleLog(t);
    QVERIFY(window);
    QAction* follow = Action(window, "mnuOptions_Follow");
    follow->trigger();
    QVERIFY(follow->isChecked());
    if (logUtility) {
        OpenLogUtility(t.context);
    } else {
        QVERIFY(QFile::remove(t.path(QStringLiteral("game/chat.log"))));
        Action(window, "mnuFileMRU(0)")->trigger();
        QCOMPARE(t.messages.shown.size(), 1);
    }
    QVERIFY(!follow->isChecked());
    QCOMPARE(Panel(window, 3), why);
    QVERIFY(!follow->isEnabled()); // nothing is left that could be followed
    follow->trigger();
    QVERIFY(!follow->isChecked());
    window->close();
}

// A log the game was writing when it was opened ends without a line break: once the
// game ends that line, the completed line shows, with the user's exclusions and the
// view as they were, and nothing is read again.
void TestLogWindow::followLogCompletesTheUnfinishedLastLine_data()
{
    QTest::addColumn<bool>("atEnd");
    QTest::newRow("at the end") << true;
    QTest::newRow("in the middle") << false;
}

void TestLogWindow::followLogCompletesTheUnfinishedLastLine()
{
    QFETCH(bool, atEnd);
    TestContext t;
    QByteArray bytes;
    for (int i = 0; i < 300; ++i)
        bytes += (i % 3 == 0 ? "  Cid> c " : "  Ann> a ") + QByteArray::number(i) + "\r\n";
    bytes += "  Ann> unfin";
    const QString path = t.path(QStringLiteral("game/growing.log"));
    frmLogEdit* window = OpenExcluding(t, path, bytes, QStringLiteral("Cid"));
    QVERIFY(window);
    auto* exclude = Control<QListWidget>(window, "lstExclude");
    QCOMPARE(window->logLines()->rowCount(), 201);
    QCOMPARE(Shown(window).last(), QStringLiteral("  Ann> unfin"));
    QListView* list = window->lstLog();
    ScrollTo(list, atEnd, 50);
    QCOMPARE(AtEnd(list), atEnd);
    const int top = TopRow(list);
    int resets = 0;
    connect(window->logLines(), &QAbstractItemModel::modelReset, this, [&resets] { ++resets; });

    QAction* follow = Action(window, "mnuOptions_Follow");
    follow->trigger();
    QVERIFY(AppendToFile(path, "ished\r\n  Cid> hidden\r\n  Ann> after\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(Shown(window).last(), QStringLiteral("  Ann> after"), 2000);
    const QStringList shown = Shown(window);
    QCOMPARE(shown.size(), 202);
    QCOMPARE(shown.at(200), QStringLiteral("  Ann> unfinished"));
    QCOMPARE(resets, 0);
    QCOMPARE(Names(exclude), QStringList{QStringLiteral("Cid")});
    QCOMPARE(LogEditOf(t.context)->log->size(), 303);
    QCOMPARE(Panel(window, 2), QStringLiteral("Log Lines =  202"));
    if (atEnd)
        QVERIFY(AtEnd(list));
    else
        QCOMPARE(TopRow(list), top);
    QVERIFY(follow->isChecked());
    window->close();
}

// A log truncated or replaced under the same name is read anew; the players the user
// excluded stay excluded by name (also those the game writes into it only later),
// and a view at the end stays at the end.
void TestLogWindow::followLogReadAnewKeepsExclusions_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("atEnd");
    QTest::newRow("replaced by rename, at the end") << QStringLiteral("rename") << true;
    QTest::newRow("replaced by rename, in the middle") << QStringLiteral("rename") << false;
    QTest::newRow("truncated and written at once, at the end") << QStringLiteral("truncate") << true;
    QTest::newRow("truncated, written later") << QStringLiteral("empty first") << true;
}

void TestLogWindow::followLogReadAnewKeepsExclusions()
{
    QFETCH(QString, how);
    QFETCH(bool, atEnd);
    TestContext t;
    QByteArray old;
    QByteArray fresh = "  Welcome to the new log\r\n";
    for (int i = 0; i < 200; ++i) {
        old += (i % 2 == 0 ? "  Ann> a " : "  Ben> b ") + QByteArray::number(i) + "\r\n";
        fresh += (i % 2 == 0 ? "  ann> x " : "  BEN> y ") + QByteArray::number(i) + "\r\n";
    }
    const QString path = t.path(QStringLiteral("game/chat.log"));
    frmLogEdit* window = OpenExcluding(t, path, old, QStringLiteral("Ben"));
    QVERIFY(window);
    auto* include = Control<QListWidget>(window, "lstInclude");
    auto* exclude = Control<QListWidget>(window, "lstExclude");
    QListView* list = window->lstLog();
    ScrollTo(list, atEnd, 40);
    QCOMPARE(AtEnd(list), atEnd);
    QAction* follow = Action(window, "mnuOptions_Follow");
    follow->trigger();

    if (how == QLatin1String("rename")) {
        const QString beside = path + QStringLiteral(".new");
        QVERIFY(WriteFileBytes(beside, fresh));
        QVERIFY(std::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path).constData()) == 0);
    } else if (how == QLatin1String("truncate")) {
        QVERIFY(WriteFileBytes(path, fresh));
    } else {
        QVERIFY(WriteFileBytes(path, QByteArray()));
        QTRY_COMPARE_WITH_TIMEOUT(window->logLines()->rowCount(), 0, 2000);
        QVERIFY(AppendToFile(path, fresh));
    }
    QTRY_COMPARE_WITH_TIMEOUT(window->logLines()->rowCount(), 101, 3000);
    QCOMPARE(Shown(window).first(), QStringLiteral("  Welcome to the new log"));
    QCOMPARE(Names(exclude), QStringList{QStringLiteral("BEN")});
    QCOMPARE(Names(include), QStringList{QStringLiteral("ann")});
    for (const QString& line : Shown(window))
        QVERIFY2(!line.startsWith(QLatin1String("  BEN>")), qPrintable(line));
    QCOMPARE(AtEnd(list), atEnd);
    if (!atEnd)
        QCOMPARE(TopRow(list), 0);
    QCOMPARE(window->windowTitle(), VersionedTitle() + QStringLiteral(" - chat.log"));
    QVERIFY(follow->isChecked());
    // Following goes on with the new log.
    QVERIFY(AppendToFile(path, "  BEN> still hidden\r\n  ann> shown\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(Shown(window).last(), QStringLiteral("  ann> shown"), 2000);
    QVERIFY(t.messages.shown.isEmpty());
    window->close();
}

// On a system that tells file names apart by letter case, Case.log and case.log are
// two logs and two recent entries.
void TestLogWindow::recentLogsTellLetterCaseApartWhereTheSystemDoes()
{
#ifdef Q_OS_WIN
    QSKIP("Windows finds a file whatever the letter case of its name");
#else
    TestContext t;
    const QString upper = t.path(QStringLiteral("game/Case.log"));
    const QString lower = t.path(QStringLiteral("game/case.log"));
    QVERIFY(WriteFileBytes(upper, "  Upper> one\r\n"));
    QVERIFY(WriteFileBytes(lower, "  lower> two\r\n"));
    frmLogEdit* window = OpenWindow(t);
    QVERIFY(window);
    QVERIFY(window->OpenLogFile(upper));
    QVERIFY(window->OpenLogFile(lower));
    const RecentFileList& mru = LogEditOf(t.context)->mru;
    QCOMPARE(mru[0], lower);
    QCOMPARE(mru[1], upper);
    QVERIFY(Action(window, "mnuFileMRU(1)")->isVisible());
    Action(window, "mnuFileMRU(1)")->trigger();
    QCOMPARE(Shown(window), QStringList{QStringLiteral("  Upper> one")});
    QCOMPARE(mru[0], upper);
    QCOMPARE(mru[1], lower);
    QVERIFY(window->OpenLogFile(upper)); // the same path: still one entry
    QCOMPARE(mru[0], upper);
    QCOMPARE(mru[1], lower);
    QVERIFY(mru[2].isEmpty());
    window->close();
#endif
}

// Provides main() with the application object that widgets need, and runs the slots of the class.
// The moc output is included below because the Q_OBJECT class is defined in a source file and not
// in a header.
QTEST_MAIN(TestLogWindow)
#include "tst_logwindow.moc"
