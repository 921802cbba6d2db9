// SPDX-License-Identifier: GPL-3.0-or-later
// The File menu on the editor window: New, Open, Save, Save As,
// Import, Restore Game Settings, Compare With Game, the recent files and the save
// prompt.
#include "EditorTesting.h"
#include "GameFixtures.h"
#include "VersionTexts.h"
#include "common/ui/IndexedName.h"
#include "editor/ui/FileCommands.h"
#include "editor/ui/frmCompare.h"
#include "editor/ui/frmRestore.h"
#include "game/GameBackups.h"
#include "game/LaunchRequest.h"
#include "profile/ProfileFiles.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

using namespace vantrel;
using namespace vantrel::testing;

namespace {

// Captions and patterns alternate, separated by bars. cancelledFileDialogChangesNothing compares
// the whole string together with a filterIndex of 2, so reordering the pairs would change what
// that index selects, even though the same file types were still on offer.
const QString kProfileFilter = QStringLiteral("All Files (*.*)|*.*|VPF Files (*.vpf)|*.vpf|Text Files (*.txt)|*.txt");

// trigger() runs the connected slots before it returns, so a test can check the result on the next
// line. For the same reason, answers and file paths must be queued before this call, and a command
// that opens a modal dialog blocks here until the dialog closes.
void Trigger(frmMain& w, const char* item) { Control<QAction>(w, item)->trigger(); }

// Fills the profile alone and leaves the window untouched. A test that needs these values in the
// boxes calls FillWindow afterwards; the distance between the two lets it tell a stored value from
// one that was merely typed.
void StoreProfile(CurrentProfile& profile)
{
    SettingsCatalogue& c = profile.catalogue;
    // Rows count from 1 while the box names count from 0: row 3 belongs to txtShift(2). The number
    // in the text makes the rows distinguishable, so a macro that lands in the wrong box shows up
    // as, say, "stored 5" where "stored 4" is expected.
    for (int n = 1; n <= 16; ++n)
        c.value(Section::Messages, n) = QStringLiteral("stored ") + QString::number(n);
    // The chat name sits in the row directly after the sixteen macros, so a loop over the macros
    // that ran one step too far would overwrite it.
    c.value(Section::Messages, 17) = QStringLiteral("?chat=stored");
    c.value(Section::Dialog, 1) = QStringLiteral("Pilot");
    c.value(Section::Dialog, 2) = QStringLiteral("secret");
    c.value(Section::Dialog, 6) = QStringLiteral("1.2.3.4");
    c.value(Section::Options, 14) = QStringLiteral("30"); // TargetBounty
    profile.waveFiles = {QStringLiteral("/w/a.wav"), QStringLiteral("/w/b.wav")};
}

// A profile file on disk, written by the program itself; skips the test while profile
// files cannot be written yet.
QString WriteProfileFile(TestContext& t, const QString& name, const QString& pilot)
{
    // The file is written from a second AppContext, so the profile in t.context never holds this
    // pilot. When a test later sees the name in the window, it can have come only from reading the
    // file.
    const QString path = t.path(QStringLiteral("profiles/") + name);
    AppContext other;
    // The catalogue is set up before the pilot is put in, and the folder, protector and messages
    // come from the test's own context, so the file is written under the same conditions as one
    // the window saves.
    other.profile.catalogue.InitCatalogue();
    other.gameFolder = t.context.gameFolder;
    other.protector = t.context.protector;
    other.messages = t.context.messages;
    other.profile.catalogue.value(Section::Dialog, 1) = pilot;
    SaveProfile(other, path);
    // An empty result tells the caller that nothing was written; the callers turn it into a QSKIP
    // instead of a failure.
    return QFileInfo::exists(path) ? path : QString();
}

// Chooses the menu item and lets `user` work the modal dialog it opens; a dialog the
// script leaves open is closed.
template <class Dialog>
bool WithDialog(frmMain& w, const char* item, const std::function<void(Dialog&)>& user)
{
    // Stays false when the command returns without a dialog of the wanted type having been seen.
    // Callers wrap the call in QVERIFY, because otherwise the checks inside their script would be
    // skipped silently.
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        // The cast gives null both while no modal widget is up and while one of another type is;
        // in either case the timer goes on polling.
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // The timer stops before the script runs. The script may click buttons that process
        // events, and a further tick would start it a second time on the same dialog.
        poll.stop();
        seen = true;
        user(*dialog);
        // A script that clicked a closing button has already hidden the dialog. A QVERIFY that
        // fails inside the script returns from the script alone, so this reject is also what ends
        // the modal loop then and lets the test finish as failed rather than hang.
        if (dialog->isVisible())
            dialog->reject();
    });
    // The timer has to be started before the command: Trigger does not return while the dialog is
    // open, and it is the dialog's own event loop that delivers the ticks.
    poll.start(10);
    Trigger(w, item);
    return seen;
}

// A game that has run (pilot Old), into which duel.vpf (pilot Duelist) went: one
// backup, of the game before it.
struct TransferredGame : GameContext
{
    // The order matters: the pilot Old must be in the registry before the transfer, because the
    // backup is taken from what the game holds at that moment. Afterwards the game holds Duelist
    // and the single backup holds Old. With launch false the settings are transferred and no game
    // is started.
    TransferredGame()
    {
        // The explicit length of 4 keeps the terminating null in the data, as registry strings
        // usually carry it; without the length, std::string would stop after "Old".
        registry->put("Software\\Virgin\\SubSpace\\Dialog", "PlayerName", platform::kRegSz, std::string("Old\0", 4));
        WriteDuelProfile(path(QStringLiteral("profiles/duel.vpf")), NotSetText(), QStringLiteral("1"));
        TransferAndLaunch(context, {.profilePath = path(QStringLiteral("profiles/duel.vpf")), .launch = false});
    }
    QString pilot() const
    {
        const std::optional<platform::MemoryRegistry::Value> v =
            registry->get("Software\\Virgin\\SubSpace\\Dialog", "PlayerName");
        // c_str() makes the conversion end at the first null, so the stored "Old" with its
        // terminator compares equal to a plain "Old". A value that does not exist gives an empty
        // string.
        return v ? QString::fromLatin1(v->data.c_str()) : QString();
    }
};

} // namespace

// Qt Test runs the private slots as test functions, and a slot with the suffix _data supplies the
// rows for the function of the same name. The test functions share no members: each builds its own
// context and window, so none depends on what an earlier one left behind.
class TestFileCommands : public QObject
{
    Q_OBJECT
private slots:
    void newWithoutChangesAsksNothing();
    void newWithChangesAsksFirst_data();
    void newWithChangesAsksFirst();
    void cancelledFileDialogChangesNothing_data();
    void cancelledFileDialogChangesNothing();
    void saveAsSavesAndNamesTheWindow();
    void failedSaveShowsNoSuccess_data();
    void failedSaveShowsNoSuccess();
    void macroBoxesHoldWhatTheProfileKeeps_data();
    void macroBoxesHoldWhatTheProfileKeeps();
    void savePromptAnswers_data();
    void savePromptAnswers();
    void openNameWithoutDot();
    void recentFilesLetterCaseAndSixthFile();
    void recentFileDeletedSince();
    void openingAsksFirst_data();
    void openingAsksFirst();
    void importThreeLines();
    void importTwentyLines();
    void importFromTheButtons();
    void importOfAMissingFileChangesNothing();
    void unloadPromptOnlyWithChanges();
    void restoreGameSettingsRestoresAndOpens();
    void restoreWithoutBackups();
    void compareWithGameListsTheWindowsChanges();
};

void TestFileCommands::newWithoutChangesAsksNothing()
{
    TestContext t;
    StoreProfile(t.context.profile);
    frmMain w(t.context);
    ShowAsLoaded(w);
    w.FillWindow();
    // This value is typed but never stored. The check further down expects 30 in the profile, not
    // 77, so New must not take the window's fields into the profile on its way.
    Control<QLineEdit>(w, "txtBounty")->setText(QStringLiteral("77"));
    // Typing into a field sets the modified flag, so it is reset after the setText above. Placed
    // before it, the reset would be undone and New would ask about saving.
    t.context.modified = false;

    Trigger(w, "mnuFile_New");

    QVERIFY(t.messages.shown.isEmpty());
    QCOMPARE(w.windowTitle(), VersionedTitle() + QStringLiteral(" - <untitled.vpf>"));
    QCOMPARE(w.currentFileName(), QStringLiteral("<untitled.vpf>"));
    for (int n = 1; n <= 16; ++n)
        QCOMPARE(MacroBox(w, n), QString());
    QCOMPARE(Control<QLineEdit>(w, "txtPilotName")->text(), QString());
    QCOMPARE(Control<QLineEdit>(w, "txtPassword")->text(), QString());
    QCOMPARE(Control<QLineEdit>(w, "txtChatName")->text(), QString());
    QCOMPARE(Control<QLabel>(w, "lblWaveFileName(0)")->text(), QStringLiteral("<not set>"));
    QCOMPARE(Control<QLabel>(w, "lblWaveFileName(1)")->text(), QStringLiteral("<not set>"));
    QCOMPARE(t.context.profile.catalogue.value(Section::Dialog, 6), QString());
    // Fields New does not clear keep the profile's values, which FillWindow would show.
    QCOMPARE(t.context.profile.catalogue.value(Section::Options, 14), QStringLiteral("30"));
    // New leaves the profile marked as modified although nobody has typed anything yet, so the
    // next command guarded by the save prompt will ask.
    QVERIFY(t.context.modified);
}

void TestFileCommands::newWithChangesAsksFirst_data()
{
    // The answer travels as an int and is cast back in the test, so the enum needs no registration
    // as a meta type for QFETCH.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("Cancel keeps everything") << int(MsgResult::Cancel) << false;
    QTest::newRow("No gives the changes up") << int(MsgResult::No) << true;
}

void TestFileCommands::newWithChangesAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, goesOn);
    TestContext t;
    StoreProfile(t.context.profile);
    frmMain w(t.context);
    ShowAsLoaded(w);
    w.setCurrentFileName(QStringLiteral("<current SS settings>"));
    w.FillWindow();
    Control<QLineEdit>(w, "txtShift(0)")->setText(QStringLiteral("edited"));
    // The flag is checked here, not set: the edit alone has to mark the profile as modified, or
    // New would have no reason to ask.
    QVERIFY(t.context.modified);
    t.messages.answerNext(MsgResult(answer));

    Trigger(w, "mnuFile_New");

    QCOMPARE(t.messages.shown.size(), 1);
    const RecordedMessage& box = t.messages.shown.first();
    QCOMPARE(box.text, QStringLiteral("Save changes to <current SS settings>"));
    QCOMPARE(box.title, QStringLiteral("Save Changes?"));
    QCOMPARE(box.buttons, MsgButtons::YesNoCancel);
    QCOMPARE(box.icon, MsgIcon::Exclamation);
    // Neither Cancel nor No may lead to a file dialog; only the answer Yes does, which
    // savePromptAnswers covers.
    QVERIFY(t.dialogs.fileRequests.isEmpty());
    if (goesOn) {
        QCOMPARE(w.windowTitle(), VersionedTitle() + QStringLiteral(" - <untitled.vpf>"));
        QCOMPARE(MacroBox(w, 1), QString());
    } else {
        QCOMPARE(w.windowTitle(), VersionedTitle() + QStringLiteral(" - <current SS settings>"));
        QCOMPARE(MacroBox(w, 1), QStringLiteral("edited"));
        QCOMPARE(Control<QLineEdit>(w, "txtPilotName")->text(), QStringLiteral("Pilot"));
    }
    // True in both rows for different reasons: Cancel keeps the unsaved edit, while No lets New
    // run, and New itself leaves the flag set.
    QVERIFY(t.context.modified);
}

void TestFileCommands::cancelledFileDialogChangesNothing_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("proposedName");
    QTest::addColumn<bool>("overwritePrompt");
    QTest::addColumn<bool>("fileMustExist");
    // Serves both as the state before the command and as the state expected after cancelling. Save
    // runs with changes pending and Open without, and in neither row may a message appear.
    QTest::addColumn<bool>("modified");
    // Right after start the profile has no file of its own: Save asks for one.
    QTest::newRow("Save right after start opens Save As")
        << QStringLiteral("mnuFile_Save") << int(RecordedFileDialog::Save) << QStringLiteral("Save As")
        << QStringLiteral("untitled.vpf") << true << false << true;
    QTest::newRow("Open") << QStringLiteral("mnuFile_Open") << int(RecordedFileDialog::Open) << QStringLiteral("Open")
                          << QString() << false << true << false;
}

void TestFileCommands::cancelledFileDialogChangesNothing()
{
    QFETCH(QString, item);
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, proposedName);
    QFETCH(bool, overwritePrompt);
    QFETCH(bool, fileMustExist);
    QFETCH(bool, modified);
    TestContext t;
    StoreProfile(t.context.profile);
    frmMain w(t.context);
    ShowAsLoaded(w);
    // The name in angle brackets stands for settings without a profile file. That is why Save has
    // to ask for a name, and why the dialog proposes untitled.vpf and not this text.
    w.setCurrentFileName(QStringLiteral("<current SS settings>"));
    w.FillWindow();
    t.context.modified = modified;

    // No path was queued in t.dialogs.files, and the test dialog answers that as a cancel while
    // still recording the request it was given.
    Control<QAction>(w, item)->trigger(); // the dialog is cancelled

    QVERIFY(t.messages.shown.isEmpty());
    QCOMPARE(t.dialogs.fileRequests.size(), 1);
    const RecordedFileDialog& d = t.dialogs.fileRequests.first();
    QCOMPARE(int(d.kind), kind);
    QCOMPARE(d.request.title, title);
    QCOMPARE(d.request.filter, kProfileFilter);
    QCOMPARE(d.request.filterIndex, 2);
    QCOMPARE(d.request.startFolder, t.context.profilesFolder);
    QCOMPARE(d.request.proposedName, proposedName);
    QCOMPARE(d.request.overwritePrompt, overwritePrompt);
    QCOMPARE(d.request.fileMustExist, fileMustExist);
    // Cancelled: nothing changes.
    QCOMPARE(w.windowTitle(), VersionedTitle() + QStringLiteral(" - <current SS settings>"));
    QCOMPARE(w.currentFileName(), QStringLiteral("<current SS settings>"));
    QCOMPARE(t.context.modified, modified);
    QCOMPARE(w.statusText(), QString());
}

void TestFileCommands::saveAsSavesAndNamesTheWindow()
{
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    w.setCurrentFileName(QStringLiteral("<untitled.vpf>"));
    // The third box, txtShift(2), belongs to Messages row 3, which is read back below. The profile
    // is not touched directly, so the text can get there only through the save.
    Control<QLineEdit>(w, "txtShift(2)")->setText(QStringLiteral("?go duel"));
    const QString path = t.path(QStringLiteral("profiles/duel.vpf"));
    t.dialogs.files.enqueue(path);

    Trigger(w, "mnuFile_SaveAs");

    QCOMPARE(w.windowTitle(), VersionedTitle() + QStringLiteral(" - duel.vpf"));
    QCOMPARE(w.currentFileName(), path);
    // The window's fields were taken into the profile before it was written.
    QCOMPARE(t.context.profile.catalogue.value(Section::Messages, 3), QStringLiteral("?go duel"));
    QCOMPARE(w.recentFiles()[0], path);
    QCOMPARE(w.statusText(), QStringLiteral("File has been saved"));
    QVERIFY(!t.context.modified);

    // Save of a named profile writes without a dialog and keeps caption and recent list.
    Control<QLineEdit>(w, "txtShift(2)")->setText(QStringLiteral("?go base"));
    // Clears the message of the first save; otherwise the check after the second one would pass
    // even if Save had done nothing.
    w.setStatusText(QString());
    Trigger(w, "mnuFile_Save");
    // The count still includes the request made by Save As, so 1 means that Save added none.
    QCOMPARE(t.dialogs.fileRequests.size(), 1);
    QCOMPARE(t.context.profile.catalogue.value(Section::Messages, 3), QStringLiteral("?go base"));
    QCOMPARE(w.statusText(), QStringLiteral("File has been saved"));
    QVERIFY(!t.context.modified);
    QCOMPARE(w.windowTitle(), VersionedTitle() + QStringLiteral(" - duel.vpf"));
}

void TestFileCommands::failedSaveShowsNoSuccess_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Save") << QStringLiteral("mnuFile_Save");
    QTest::newRow("Save As") << QStringLiteral("mnuFile_SaveAs");
}

// A save that fails leaves neither the success of the last one in the status bar nor a
// macro file written for a profile that was not saved.
void TestFileCommands::failedSaveShowsNoSuccess()
{
    QFETCH(QString, command);
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    const QString path = t.path(QStringLiteral("profiles/duel.vpf"));
    Control<QLineEdit>(w, "txtShift(0)")->setText(QStringLiteral("saved macro"));
    t.dialogs.files.enqueue(path);
    Trigger(w, "mnuFile_SaveAs");
    QCOMPARE(w.statusText(), QStringLiteral("File has been saved"));
    const QString macroFile = MacroFilePath(t.context, path);
    // The bytes of the first, successful save are kept for comparison at the end. The macros go
    // into a file of their own next to the profile data, first macro first, with CR LF after it.
    const QByteArray savedMacros = ReadFileBytes(macroFile);
    QVERIFY(savedMacros.startsWith("saved macro\r\n"));

    // The profile's name is taken by a folder now: it cannot be written.
    QVERIFY(QFile::remove(path));
    // A folder under the profile's name makes opening it for writing fail on any platform, without
    // depending on file permissions, which a privileged user could bypass.
    QVERIFY(QDir().mkpath(path));
    // The text must differ from the saved one. With the same macro, a macro file wrongly rewritten
    // during the failed save would have identical bytes and go unnoticed.
    Control<QLineEdit>(w, "txtShift(0)")->setText(QStringLiteral("unsaved macro"));
    // Save already knows its path and opens no dialog, so a path is queued for Save As alone.
    if (command == QLatin1String("mnuFile_SaveAs"))
        t.dialogs.files.enqueue(path);
    Trigger(w, qPrintable(command));
    QCOMPARE(t.messages.texts().size(), 1);
    QVERIFY(t.messages.texts().first().startsWith(QStringLiteral("ERROR - ")));
    // The first save left "File has been saved" here; an empty text shows that the failing command
    // removed it before or while reporting the error.
    QCOMPARE(w.statusText(), QString());
    QVERIFY(t.context.modified);
    QCOMPARE(ReadFileBytes(macroFile), savedMacros);
}

void TestFileCommands::macroBoxesHoldWhatTheProfileKeeps_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("typed") << QStringLiteral("typed");
    QTest::newRow("filled from the profile") << QStringLiteral("filled");
    QTest::newRow("imported") << QStringLiteral("imported");
}

// A profile keeps 254 characters of a macro; a macro box holds no more, so that what
// the user sees is what the saved profile gives back.
void TestFileCommands::macroBoxesHoldWhatTheProfileKeeps()
{
    QFETCH(QString, how);
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    // 300 letters and one space, 301 characters in all. Cut to 254, only letters remain, so the
    // space at the end must not survive in any of the three ways of filling the box.
    const QString longMacro = QStringLiteral("%1 ").arg(QString(300, u'x'));
    auto* box = Control<QLineEdit>(w, "txtShift(1)");
    if (how == QLatin1String("typed")) {
        box->setFocus();
        QTest::keyClicks(box, longMacro);
    } else if (how == QLatin1String("filled")) {
        // The long text goes straight into the profile, past the box. It is FillWindow putting it
        // into the box that has to shorten it.
        t.context.profile.catalogue.value(Section::Messages, 2) = longMacro;
        w.FillWindow();
    } else {
        const QString file = t.path(QStringLiteral("game/long.ssm"));
        // The long macro is the second line of the file, because the second line goes to the
        // second box, txtShift(1), which this test watches.
        QVERIFY(WriteFileBytes(file, "first\r\n" + longMacro.toLatin1() + "\r\n"));
        t.dialogs.files.enqueue(file);
        Trigger(w, "mnuFile_Import");
    }
    QCOMPARE(box->text(), longMacro.left(254));

    const QString path = t.path(QStringLiteral("profiles/long.vpf"));
    t.dialogs.files.enqueue(path);
    Trigger(w, "mnuFile_SaveAs");
    // The row is emptied so that the value compared below has to come from the file. LoadProfile
    // fills the profile without going through the window, so the box still shows what it held when
    // it was saved.
    t.context.profile.catalogue.value(Section::Messages, 2).clear();
    QVERIFY(LoadProfile(t.context, path));
    QCOMPARE(t.context.profile.catalogue.value(Section::Messages, 2), box->text());
}

void TestFileCommands::savePromptAnswers_data()
{
    QTest::addColumn<QString>("named"); // the profile's file, in the profiles folder; none when empty
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveAsConfirmed");
    // What SavePrompt returns: true means the caller may go on, false means it must stop. No gives
    // true and also clears the modified flag, since the changes have been given up; a cancelled
    // Save As gives false and leaves the flag set, just like Cancel.
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("modifiedAfter");
    QTest::newRow("Yes, saved") << QString() << int(MsgResult::Yes) << true << true << false;
    QTest::newRow("Yes, Save As cancelled counts as Cancel")
        << QString() << int(MsgResult::Yes) << false << false << true;
    QTest::newRow("No") << QString() << int(MsgResult::No) << false << true << false;
    QTest::newRow("Cancel") << QString() << int(MsgResult::Cancel) << false << false << true;
    // Yes always shows Save As, even for a profile that has a file.
    QTest::newRow("Yes on a named profile, Save As cancelled")
        << QStringLiteral("team.vpf") << int(MsgResult::Yes) << false << false << true;
}

void TestFileCommands::savePromptAnswers()
{
    QFETCH(QString, named);
    QFETCH(int, answer);
    QFETCH(bool, saveAsConfirmed);
    QFETCH(bool, result);
    QFETCH(bool, modifiedAfter);
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    // Without a name the window keeps the one it got on loading, which is why the expected prompt
    // text is built from currentFileName() and not from a constant. A named file is never created
    // on disk; the prompt needs nothing but its name.
    if (!named.isEmpty())
        w.setCurrentFileName(t.path(QStringLiteral("profiles/") + named));
    const QString fileName = w.currentFileName();
    t.context.modified = true;
    t.messages.answerNext(MsgResult(answer));
    // An empty queue makes the Save As dialog count as cancelled, so the row's flag decides the
    // user's second answer simply by queuing a path or not.
    if (saveAsConfirmed)
        t.dialogs.files.enqueue(t.path(QStringLiteral("profiles/kept.vpf")));

    QCOMPARE(w.fileCommands().SavePrompt(), result);

    QCOMPARE(t.messages.texts(), QStringList{QStringLiteral("Save changes to ") + fileName});
    QCOMPARE(t.context.modified, modifiedAfter);
    QCOMPARE(t.dialogs.fileRequests.size(), answer == int(MsgResult::Yes) ? 1 : 0);
    if (answer == int(MsgResult::Yes)) {
        QCOMPARE(t.dialogs.fileRequests.first().kind, RecordedFileDialog::Save);
        // The dialog is offered the bare file name: for profiles/team.vpf it proposes team.vpf,
        // without the folder.
        QCOMPARE(t.dialogs.fileRequests.first().request.proposedName,
                 named.isEmpty() ? QStringLiteral("untitled.vpf") : named);
    }
    if (saveAsConfirmed)
        QCOMPARE(w.currentFileName(), t.path(QStringLiteral("profiles/kept.vpf")));
}

void TestFileCommands::openNameWithoutDot()
{
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    const QString path = WriteProfileFile(t, QStringLiteral("duel"), QStringLiteral("Duelist"));
    if (path.isEmpty())
        QSKIP("profile files cannot be written yet on this branch");
    t.dialogs.files.enqueue(path);
    t.context.modified = false;

    Trigger(w, "mnuFile_Open");

    // For a file called "duel" the caption ends in "duel.", with a dot the file name does not
    // have. currentFileName() and the recent files keep the real path without it.
    QCOMPARE(w.windowTitle(), VersionedTitle() + QStringLiteral(" - duel."));
    QCOMPARE(w.currentFileName(), path);
    QCOMPARE(Control<QLineEdit>(w, "txtPilotName")->text(), QStringLiteral("Duelist"));
    QCOMPARE(w.statusText(), QStringLiteral("File has been loaded"));
    QCOMPARE(w.recentFiles()[0], path);
    QVERIFY(!t.context.modified);
}

void TestFileCommands::recentFilesLetterCaseAndSixthFile()
{
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    // The five items exist from the start and are merely hidden while their place in the list is
    // empty; the separator above them follows the same rule.
    for (int i = 0; i < 5; ++i)
        QVERIFY(!Control<QAction>(w, IndexedName("mnuFileMRU", i))->isVisible());
    QVERIFY(!Control<QAction>(w, "mnuFileBarMRU")->isVisible());

    const QString folder = t.path(QStringLiteral("profiles/"));
    // Six saves for five places: the newest goes to the top, so six.vpf ends up first and one.vpf,
    // the oldest, drops out.
    for (const char* name : {"one.vpf", "two.vpf", "three.vpf", "four.vpf", "five.vpf", "six.vpf"}) {
        t.dialogs.files.enqueue(folder + QString::fromLatin1(name));
        Trigger(w, "mnuFile_SaveAs");
    }
    const auto captions = [&w] {
        QStringList out;
        for (int i = 0; i < 5; ++i) {
            QAction* item = Control<QAction>(w, IndexedName("mnuFileMRU", i));
            // A hidden item counts as an empty text, so a single list comparison checks order,
            // numbering and visibility together.
            out << (item->isVisible() ? item->text() : QString());
        }
        return out;
    };
    QCOMPARE(captions(), (QStringList{QStringLiteral("&1 ") + folder + QStringLiteral("six.vpf"),
                                      QStringLiteral("&2 ") + folder + QStringLiteral("five.vpf"),
                                      QStringLiteral("&3 ") + folder + QStringLiteral("four.vpf"),
                                      QStringLiteral("&4 ") + folder + QStringLiteral("three.vpf"),
                                      QStringLiteral("&5 ") + folder + QStringLiteral("two.vpf")}));
    QVERIFY(Control<QAction>(w, "mnuFileBarMRU")->isVisible());

    // Another letter case of the third entry moves it to the top in its new case.
    t.dialogs.files.enqueue(folder + QStringLiteral("FOUR.VPF"));
    // Names are compared without regard to letter case: FOUR.VPF replaces four.vpf instead of
    // joining it, and the list stays at five with two.vpf still last. A case-sensitive comparison
    // would have pushed two.vpf out.
    Trigger(w, "mnuFile_SaveAs");
    QCOMPARE(captions(), (QStringList{QStringLiteral("&1 ") + folder + QStringLiteral("FOUR.VPF"),
                                      QStringLiteral("&2 ") + folder + QStringLiteral("six.vpf"),
                                      QStringLiteral("&3 ") + folder + QStringLiteral("five.vpf"),
                                      QStringLiteral("&4 ") + folder + QStringLiteral("three.vpf"),
                                      QStringLiteral("&5 ") + folder + QStringLiteral("two.vpf")}));
    // Another letter case of the top entry changes nothing, not even its letter case.
    t.dialogs.files.enqueue(folder + QStringLiteral("four.vpf"));
    Trigger(w, "mnuFile_SaveAs");
    QCOMPARE(captions().first(), QStringLiteral("&1 ") + folder + QStringLiteral("FOUR.VPF"));
    QCOMPARE(captions().last(), QStringLiteral("&5 ") + folder + QStringLiteral("two.vpf"));
}

void TestFileCommands::recentFileDeletedSince()
{
    TestContext t;
    StoreProfile(t.context.profile);
    frmMain w(t.context);
    ShowAsLoaded(w);
    const QString gone = t.path(QStringLiteral("profiles/gone.vpf"));
    const QString other = t.path(QStringLiteral("profiles/other.vpf"));
    // Neither file exists on disk. The missing one is put second, so that a failed load which
    // still moved it to the top would be noticed.
    w.recentFiles() = {other, gone, QString(), QString(), QString()};
    w.RefreshRecentMenu();
    w.setCurrentFileName(QStringLiteral("<current SS settings>"));
    FillCounter counter(w);
    w.FillWindow();
    t.context.modified = false;
    // The test's own FillWindow has been counted already, so the number is taken after it. An
    // unchanged count later proves that the failed load did not refill the window, which equal
    // field texts alone would not show.
    const int fills = counter.fills;

    Trigger(w, "mnuFileMRU(1)");

    QCOMPARE(w.statusText(), QStringLiteral("ERROR loading file"));
    QCOMPARE(counter.fills, fills);
    QCOMPARE(w.windowTitle(), VersionedTitle() + QStringLiteral(" - <current SS settings>"));
    QCOMPARE(Control<QLineEdit>(w, "txtPilotName")->text(), QStringLiteral("Pilot"));
    QCOMPARE(w.recentFiles()[0], other);
    QCOMPARE(w.recentFiles()[1], gone);
    QVERIFY(Control<QAction>(w, "mnuFileMRU(1)")->isVisible());
    QVERIFY(!t.context.modified);
}

void TestFileCommands::openingAsksFirst_data()
{
    QTest::addColumn<bool>("fromOutside");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pilot");
    QTest::addColumn<QString>("typed"); // into the pilot's name before; nothing when empty
    // The first row types nothing, so the pilot's name box is expected to be still empty after
    // Cancel. The second uses a name with a space and an extension in capitals, and the caption
    // must show it unaltered.
    QTest::newRow("a recent file") << false << QStringLiteral("team.vpf") << QStringLiteral("Teamed") << QString();
    QTest::newRow("a profile from outside")
        << true << QStringLiteral("From Outside.VPF") << QStringLiteral("Outsider") << QStringLiteral("Edited");
}

// A recent file, or a profile handed over by the file manager or a second copy: the
// same save prompt guards the changes, Cancel keeps them, No opens the file.
void TestFileCommands::openingAsksFirst()
{
    QFETCH(bool, fromOutside);
    QFETCH(QString, name);
    QFETCH(QString, pilot);
    QFETCH(QString, typed);
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    const QString path = WriteProfileFile(t, name, pilot);
    if (path.isEmpty())
        QSKIP("profile files cannot be written yet on this branch");
    if (!fromOutside) {
        // The file starts in second place, so its move to the top after opening can be seen. The
        // list was changed directly, so the menu has to be refreshed before its items match it.
        w.recentFiles() = {t.path(QStringLiteral("profiles/a.vpf")), path, QString(), QString(), QString()};
        w.RefreshRecentMenu();
    }
    const auto open = [&] {
        if (fromOutside) {
            w.fileCommands().OpenProfileFile(path);
            return;
        }
        // From the recent files' item that holds it at the time.
        const RecentFileList& recent = w.recentFiles();
        // The position is looked up at each call because it moves: 1 for the cancelled and the
        // confirmed attempt, 0 once the file has been opened. The path must be in the list;
        // otherwise the index would be 5 and name an item that does not exist.
        const auto at = static_cast<std::size_t>(std::find(recent.begin(), recent.end(), path) - recent.begin());
        Control<QAction>(w, IndexedName("mnuFileMRU", at))->trigger();
    };
    if (!typed.isEmpty())
        Control<QLineEdit>(w, "txtPilotName")->setText(typed);
    // Set by hand because the row for a recent file types nothing and would otherwise leave no
    // change to ask about.
    t.context.modified = true;

    t.messages.answerNext(MsgResult::Cancel);
    open();
    QCOMPARE(t.messages.shown.size(), 1);
    QCOMPARE(Control<QLineEdit>(w, "txtPilotName")->text(), typed);
    QVERIFY(t.context.modified);

    t.messages.answerNext(MsgResult::No);
    open();
    QCOMPARE(t.messages.shown.size(), 2);
    QCOMPARE(Control<QLineEdit>(w, "txtPilotName")->text(), pilot);
    QCOMPARE(w.windowTitle(), VersionedTitle() + QStringLiteral(" - ") + name);
    QCOMPARE(w.statusText(), QStringLiteral("File has been loaded"));
    QCOMPARE(w.recentFiles()[0], path);
    QCOMPARE(Control<QAction>(w, "mnuFileMRU(0)")->text(), QStringLiteral("&1 ") + path);
    QVERIFY(!t.context.modified);

    // Without changes it opens at once.
    open();
    // The messages add up over the whole test: one for Cancel, one for No. Still 2 after the third
    // opening means that it asked nothing.
    QCOMPARE(t.messages.shown.size(), 2);
}

void TestFileCommands::importThreeLines()
{
    TestContext t;
    StoreProfile(t.context.profile);
    frmMain w(t.context);
    ShowAsLoaded(w);
    w.FillWindow();
    // Eight of the sixteen boxes are edited. The first three then receive the file's lines, while
    // boxes 4 to 8 must go back to the stored text: box 5 changes from "edited" to "stored 5".
    for (int n = 1; n <= 8; ++n)
        Control<QLineEdit>(w, IndexedName("txtShift", n - 1))->setText(QStringLiteral("edited"));
    Control<QLineEdit>(w, "txtChatName")->setText(QStringLiteral("?chat=edited"));
    // Any tab other than 4 will do here; the import has to switch to tab 4, where the check below
    // finds the window.
    Control<QTabWidget>(w, "SSTab1")->setCurrentIndex(6);
    t.context.modified = false;
    const QString path = t.path(QStringLiteral("game/three.ssm"));
    QVERIFY(WriteFileBytes(path, "first\r\nsecond\r\nthird\r\n"));
    t.dialogs.files.enqueue(path);

    Trigger(w, "mnuFile_Import");

    const RecordedFileDialog& d = t.dialogs.fileRequests.first();
    QCOMPARE(d.kind, RecordedFileDialog::Open);
    QCOMPARE(d.request.title, QStringLiteral("Import Subspace Macro File"));
    QCOMPARE(d.request.filter,
             QStringLiteral("All Files (*.*)|*.*|Subspace Macro Files (*.ssm)|*.ssm|Text Files (*.txt)|*.txt"));
    QCOMPARE(d.request.filterIndex, 2);
    QCOMPARE(d.request.startFolder, t.context.gameFolder);
    QCOMPARE(MacroBox(w, 1), QStringLiteral("first"));
    QCOMPARE(MacroBox(w, 2), QStringLiteral("second"));
    QCOMPARE(MacroBox(w, 3), QStringLiteral("third"));
    // The other boxes show the profile's stored macros, not the window's edits.
    for (int n = 4; n <= 16; ++n)
        QCOMPARE(MacroBox(w, n), QStringLiteral("stored ") + QString::number(n));
    QCOMPARE(Control<QLineEdit>(w, "txtChatName")->text(), QStringLiteral("?chat=edited"));
    QCOMPARE(Control<QTabWidget>(w, "SSTab1")->currentIndex(), 4);
    QCOMPARE(w.statusText(), QStringLiteral("Macro file has been imported"));
    // The flag was cleared before the import, so it is the import that set it: the macros are now
    // in the window but in no profile file.
    QVERIFY(t.context.modified);
}

void TestFileCommands::importTwentyLines()
{
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    QByteArray bytes;
    for (int n = 1; n <= 20; ++n)
        bytes += "macro " + QByteArray::number(n) + "\r\n";
    const QString path = t.path(QStringLiteral("game/twenty.txt"));
    QVERIFY(WriteFileBytes(path, bytes));
    t.dialogs.files.enqueue(path);

    Trigger(w, "mnuFile_Import");

    for (int n = 1; n <= 16; ++n)
        QCOMPARE(MacroBox(w, n), QStringLiteral("macro ") + QString::number(n));
    QCOMPARE(t.context.profile.catalogue.value(Section::Messages, 17), QString()); // the chat name row
}

void TestFileCommands::importFromTheButtons()
{
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    const QString path = t.path(QStringLiteral("game/one.ssm"));
    QVERIFY(WriteFileBytes(path, "hello\r\n"));
    for (const char* button : {"Command5(0)", "Command5(1)"}) {
        // Tab and box are reset for each button, or the second round would pass on what the first
        // one left behind.
        Control<QTabWidget>(w, "SSTab1")->setCurrentIndex(5);
        Control<QLineEdit>(w, "txtShift(0)")->clear();
        t.dialogs.files.enqueue(path);
        QTest::mouseClick(Control<QPushButton>(w, button), Qt::LeftButton);
        QCOMPARE(MacroBox(w, 1), QStringLiteral("hello"));
        QCOMPARE(Control<QTabWidget>(w, "SSTab1")->currentIndex(), 4);
    }
    QCOMPARE(t.dialogs.fileRequests.size(), 2);
}

void TestFileCommands::importOfAMissingFileChangesNothing()
{
    TestContext t;
    StoreProfile(t.context.profile);
    frmMain w(t.context);
    ShowAsLoaded(w);
    w.FillWindow();
    Control<QLineEdit>(w, "txtShift(0)")->setText(QStringLiteral("edited"));
    Control<QTabWidget>(w, "SSTab1")->setCurrentIndex(1);
    t.context.modified = false;
    const QString path = t.path(QStringLiteral("game/typed-name.ssm"));
    // The file is never written. The test dialog hands the path over all the same, so the command
    // itself meets the missing file, as it would with a name typed by hand.
    t.dialogs.files.enqueue(path);

    Trigger(w, "mnuFile_Import");

    QCOMPARE(t.messages.shown.size(), 1);
    QVERIFY(t.messages.shown.first().text.startsWith(QStringLiteral("ERROR - ")));
    QVERIFY(t.messages.shown.first().text.contains(path));
    QCOMPARE(t.messages.shown.first().icon, MsgIcon::Critical);
    // A successful import refills the remaining boxes from the stored macros, as importThreeLines
    // shows. That "edited" is still here means the failure was noticed before any box was touched.
    QCOMPARE(MacroBox(w, 1), QStringLiteral("edited"));
    QCOMPARE(MacroBox(w, 2), QStringLiteral("stored 2"));
    QCOMPARE(t.context.profile.catalogue.value(Section::Messages, 1), QStringLiteral("stored 1"));
    QCOMPARE(Control<QTabWidget>(w, "SSTab1")->currentIndex(), 1);
    QCOMPARE(w.statusText(), QString());
    QVERIFY(!t.context.modified);
}

void TestFileCommands::unloadPromptOnlyWithChanges()
{
    TestContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    t.context.modified = false;
    // Without changes the answer is true at once and no message appears; with changes it is the
    // result of the prompt, so Cancel gives false and the caller must not go on closing.
    QVERIFY(w.fileCommands().SavePromptIfModified());
    QVERIFY(t.messages.shown.isEmpty());
    t.context.modified = true;
    t.messages.answerNext(MsgResult::Cancel);
    QVERIFY(!w.fileCommands().SavePromptIfModified());
    QCOMPARE(t.messages.shown.size(), 1);
}

void TestFileCommands::restoreGameSettingsRestoresAndOpens()
{
    TransferredGame t;
    QCOMPARE(t.pilot(), QStringLiteral("Duelist"));
    frmMain w(t.context);
    ShowAsLoaded(w);

    // Restore: the game is as it was before the transfer.
    QVERIFY(WithDialog<frmRestore>(w, "mnuFile_Restore", [&](frmRestore& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Restore Game Settings"));
        auto* list = Control<QTreeWidget>(dialog, "lstBackups");
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("duel"));
        QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("Old"));
        // The newest backup is selected when the dialog opens, so the Restore button works here
        // without the test choosing an entry.
        QVERIFY(list->topLevelItem(0)->isSelected());
        QTest::mouseClick(Control<QPushButton>(dialog, "cmdRestore"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }));
    QCOMPARE(t.pilot(), QStringLiteral("Old"));
    QCOMPARE(w.statusText(), QStringLiteral("The game's settings have been restored"));
    // The window stands for the game's current settings, not for a profile file. That is the
    // condition under which a restore refreshes the fields.
    QCOMPARE(w.currentFileName(), CurrentSettingsName());
    // The window showed the game's settings: it shows them as they are now.
    QCOMPARE(Control<QLineEdit>(w, "txtPilotName")->text(), QStringLiteral("Old"));
    QVERIFY(!t.context.modified);
    QVERIFY2(t.messages.shown.isEmpty(), qPrintable(t.messages.texts().join(u'\n')));

    // The restore was backed up first: restoring that is the undo. Fields edited
    // since stay as they are.
    Control<QLineEdit>(w, "txtPilotName")->setText(QStringLiteral("Typed"));
    QVERIFY(t.context.modified);
    QVERIFY(WithDialog<frmRestore>(w, "mnuFile_Restore", [&](frmRestore& dialog) {
        auto* list = Control<QTreeWidget>(dialog, "lstBackups");
        // The first restore added a backup of the game as it was just before, with pilot Duelist,
        // and the newest entry is listed first. Restoring the top entry therefore takes the first
        // restore back.
        QCOMPARE(list->topLevelItemCount(), 2);
        QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("Duelist"));
        QTest::mouseClick(Control<QPushButton>(dialog, "cmdRestore"), Qt::LeftButton);
    }));
    QCOMPARE(t.pilot(), QStringLiteral("Duelist"));
    // This time the window has an unsaved edit. The game changes from Old back to Duelist, but the
    // box keeps "Typed" and the flag stays set.
    QCOMPARE(Control<QLineEdit>(w, "txtPilotName")->text(), QStringLiteral("Typed"));
    QVERIFY(t.context.modified);

    // Open loads a backup like any profile, asking first about the unsaved change.
    QString opened;
    // Queued before the dialog is opened, because the save prompt appears while the script's click
    // on Open is still being handled by the command.
    t.messages.answerNext(MsgResult::No);
    QVERIFY(WithDialog<frmRestore>(w, "mnuFile_Restore", [&](frmRestore& dialog) {
        QCOMPARE(Control<QTreeWidget>(dialog, "lstBackups")->topLevelItemCount(), 3);
        // The three backups are now, newest first: Old, saved by the second restore; Duelist,
        // saved by the first; and Old, saved by the transfer. Entry 1 is thus the one with
        // Duelist, which the window must show after opening.
        dialog.choose(1);
        // The path is copied out while the dialog is at hand, since the script's reference to it
        // must not be used after the command has returned.
        opened = dialog.backups().at(1).path;
        QTest::mouseClick(Control<QPushButton>(dialog, "cmdOpen"), Qt::LeftButton);
    }));
    // One message in the whole test: the two restores before showed none, not even the second with
    // its unsaved edit.
    QCOMPARE(t.messages.shown.size(), 1);
    QCOMPARE(t.messages.shown.first().title, QStringLiteral("Save Changes?"));
    QCOMPARE(w.currentFileName(), opened);
    QCOMPARE(Control<QLineEdit>(w, "txtPilotName")->text(), QStringLiteral("Duelist"));
    QCOMPARE(w.statusText(), QStringLiteral("File has been loaded"));
    QCOMPARE(w.recentFiles()[0], opened);
    QVERIFY(!t.context.modified);
    QCOMPARE(t.pilot(), QStringLiteral("Duelist")); // opening changes nothing in the game
}

void TestFileCommands::restoreWithoutBackups()
{
    GameContext t;
    frmMain w(t.context);
    ShowAsLoaded(w);
    QVERIFY(WithDialog<frmRestore>(w, "mnuFile_Restore", [&](frmRestore& dialog) {
        // With an empty list both buttons are disabled, so the script clicks nothing and
        // WithDialog closes the dialog. That must leave the status bar empty and the registry
        // unwritten.
        QCOMPARE(Control<QTreeWidget>(dialog, "lstBackups")->topLevelItemCount(), 0);
        QVERIFY(!Control<QPushButton>(dialog, "cmdRestore")->isEnabled());
        QVERIFY(!Control<QPushButton>(dialog, "cmdOpen")->isEnabled());
        QVERIFY(Control<QLabel>(dialog, "lblBackups")->text().startsWith(QStringLiteral("There are no backups yet.")));
    }));
    QCOMPARE(w.statusText(), QString());
    QCOMPARE(t.registry->writes, 0);
}

void TestFileCommands::compareWithGameListsTheWindowsChanges()
{
    TransferredGame t;
    ReadGameSettings(t.context);
    frmMain w(t.context);
    ShowAsLoaded(w);
    // The window as a transfer would take it, and the one field edited since.
    w.ReadWindow();
    WriteGameSettings(t.context);
    Control<QLineEdit>(w, "txtPilotName")->setText(QStringLiteral("Edited"));
    Control<QLineEdit>(w, "txtPassword")->setText(QStringLiteral("typed"));
    // The setup above has itself written to the registry, so the count is taken here. The
    // comparison must leave it as it is.
    const int writes = t.registry->writes;

    QVERIFY(WithDialog<frmCompare>(w, "mnuFile_Compare", [&](frmCompare& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Compare With Game"));
        // A line gives the section and value name, then the game's value and the window's. The
        // password was empty, so nothing stands before its arrow, and the typed one appears as
        // asterisks, never in clear text.
        QCOMPARE(dialog.changes(), (QStringList{QStringLiteral("Dialog\\PlayerName: Duelist -> Edited"),
                                                QStringLiteral("Dialog\\PlayerPassword:  -> ********")}));
    }));
    QCOMPARE(t.registry->writes, writes);
    // The current profile is what it was: the fields reach it only by a save or a transfer.
    QCOMPARE(t.context.profile.catalogue.value(kPlayerNameRow), QStringLiteral("Duelist"));

    // Both edited fields go back to what the game holds. The list has to be empty again, so it
    // depends on the values themselves and not on whether a field was ever touched.
    Control<QLineEdit>(w, "txtPilotName")->setText(QStringLiteral("Duelist"));
    Control<QLineEdit>(w, "txtPassword")->clear();
    QVERIFY(WithDialog<frmCompare>(w, "mnuFile_Compare", [&](frmCompare& dialog) {
        QCOMPARE(dialog.changes(), QStringList());
        QCOMPARE(Control<QLabel>(dialog, "lblCompare")->text(),
                 QStringLiteral("A transfer of this profile would change nothing in the game."));
    }));
}

// QTEST_MAIN supplies a main() with a QApplication, which the widgets need. The .moc file has to
// be included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
