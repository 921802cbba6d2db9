// SPDX-License-Identifier: GPL-3.0-or-later
#include "Control.h"
#include "E2eSupport.h"
#include "FileFaults.h"
#include "TestContext.h"
#include "app/EditorWindow.h"
#include "editor/ui/frmMainControls.h"
#include "logutil/LogEdit.h"
#include "logutil/LogUtilityState.h"
#include "logutil/ui/LogLinesModel.h"
#include "logutil/ui/frmLogEdit.h"
#include "logutil/ui/frmLogFind.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <cstdio>

using namespace vantrel;
using namespace vantrel::testing;

namespace {

const QByteArray kZoneList = "SSCX Chaos,66.36.247.83,7000\r\n-The oldest zone\r\n";

// Keys and text as the X server hands them to the window that has the focus, which
// the window manager chose: what a user types.
bool Type(const QStringList& arguments)
{
    const bool typed = QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
    QTest::qWait(100);
    return typed;
}

frmLogEdit* ShowLogWindow(TestContext& t)
{
    OpenLogUtility(t.context);
    auto* window = qobject_cast<frmLogEdit*>(LogEditOf(t.context)->window.data());
    return window && e2e::WaitUntilFramed(*window) ? window : nullptr;
}

bool Active(QWidget& window)
{
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window, 10000);
}

QStringList Shown(const frmLogEdit& window)
{
    QStringList texts;
    for (int row = 0; row < window.logLines()->rowCount(); ++row)
        texts << window.logLines()->text(row);
    return texts;
}

QStringList Names(const QListWidget& list)
{
    QStringList names;
    for (int row = 0; row < list.count(); ++row)
        names << list.item(row)->text();
    return names;
}

bool AppendTo(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(bytes) == bytes.size();
}

// A picture of the screen beside the test program, to look at as a user would.
void Screenshot(const char* name)
{
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                 QCoreApplication::applicationDirPath() + u'/' + QLatin1String(name)});
}

} // namespace

// The log window under a real window manager (openbox on an X server of the test's
// own), its keys typed through the X server: Find, the find dialog's place, and
// Follow Log on a log that the game writes, rotates, or that something else replaces.
class TestE2eLogWindow : public QObject
{
    Q_OBJECT
private slots:
    void findOfTheFirstLinesTextSelectsIt();
    void findDialogStandsAtTheLogWindowsTopRightOnTheScreen();
    void somethingElseInTheFollowedLogsPlaceLeavesBothWindowsAnswering_data();
    void somethingElseInTheFollowedLogsPlaceLeavesBothWindowsAnswering();
    void aGrowingThenRotatedLogKeepsExclusionsAndView();
};

void TestE2eLogWindow::findOfTheFirstLinesTextSelectsIt()
{
    TestContext t;
    const QString path = t.path(QStringLiteral("game/first.log"));
    QVERIFY(WriteFileBytes(path, "  Name> hello\r\n  Other> hi\r\n  Third> bye\r\n"));
    frmLogEdit* window = ShowLogWindow(t);
    QVERIFY(window);
    QVERIFY(window->OpenLogFile(path));
    QVERIFY(Active(*window));
    // Tab from the last control into the list, then Search > Find, the text and Enter.
    Control<QPushButton>(window, "cmdApplyFilter")->setFocus();
    QVERIFY(Type({QStringLiteral("key"), QStringLiteral("Tab")}));
    QTRY_VERIFY(window->lstLog()->hasFocus());
    QVERIFY(Type({QStringLiteral("key"), QStringLiteral("alt+s")}));
    QVERIFY(Type({QStringLiteral("key"), QStringLiteral("f")}));
    QTRY_VERIFY(window->findChild<frmLogFind*>() && window->findChild<frmLogFind*>()->isActiveWindow());
    QVERIFY(Type({QStringLiteral("type"), QStringLiteral("hello")}));
    QVERIFY(Type({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_COMPARE(window->lstLog()->currentIndex().row(), 0);
    QVERIFY2(t.messages.shown.isEmpty(), qPrintable(t.messages.texts().join(u'|')));
    QVERIFY(window->lstLog()->selectionModel()->isRowSelected(0, QModelIndex()));
    Screenshot("e2e-logwindow-find.png");
    window->close();
}

// The dialog's frame, once the window manager has put it around it, stands at the log
// window's top right corner, edge on edge, and whole on the screen where the log
// window reaches past its edge.
void TestE2eLogWindow::findDialogStandsAtTheLogWindowsTopRightOnTheScreen()
{
    TestContext t;
    frmLogEdit* window = ShowLogWindow(t);
    QVERIFY(window);
    window->ShowFindDialog();
    auto* find = window->findChild<frmLogFind*>();
    QVERIFY(find);
    QVERIFY(e2e::WaitUntilFramed(*find));
    QCOMPARE(find->frameGeometry().right(), window->frameGeometry().right());
    QCOMPARE(find->frameGeometry().top(), window->frameGeometry().top());
    find->close();
    QTRY_VERIFY(!window->findChild<frmLogFind*>());

    const QRect screen = window->screen()->availableGeometry();
    window->move(screen.right() - 300, screen.top() + 100);
    QTRY_COMPARE(window->frameGeometry().left(), screen.right() - 300);
    window->ShowFindDialog();
    find = window->findChild<frmLogFind*>();
    QVERIFY(find);
    QVERIFY(e2e::WaitUntilFramed(*find));
    QVERIFY(screen.contains(find->frameGeometry()));
    QCOMPARE(find->frameGeometry().right(), screen.right());
    QCOMPARE(find->frameGeometry().top(), window->frameGeometry().top());
    Screenshot("e2e-logwindow-find-at-the-edge.png");
    window->close();
}

// A pipe put in the followed log's place (`mkfifo f && mv f chat.log`), a folder or a
// device: neither the log window nor the editor waits for it, the check mark clears
// and the status bar says why.
void TestE2eLogWindow::somethingElseInTheFollowedLogsPlaceLeavesBothWindowsAnswering_data() { AddNotAFileRows(); }

void TestE2eLogWindow::somethingElseInTheFollowedLogsPlaceLeavesBothWindowsAnswering()
{
    QFETCH(NotAFile, kind);
    TestContext t;
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("game/favorite.lst")), kZoneList));
    EditorWindow editor(t.context);
    QVERIFY(editor.Load());
    editor.show();
    QVERIFY(e2e::WaitUntilFramed(editor));
    const QString path = t.path(QStringLiteral("game/chat.log"));
    QVERIFY(WriteFileBytes(path, "  Ann> hello\r\n  Ben> there\r\n"));
    frmLogEdit* window = ShowLogWindow(t);
    QVERIFY(window);
    QVERIFY(window->OpenLogFile(path));
    QAction* follow = Control<QAction>(window, "mnuOptions_Follow");
    follow->trigger();
    QVERIFY(follow->isChecked());

    QVERIFY(PutInPlaceOf(path, kind));
    // A window that opened the pipe would wait there for a writer: it is let through
    // at once, so that the test fails instead of hanging.
    const PipeUnblocker unblocker(path);
    QTRY_VERIFY_WITH_TIMEOUT(!follow->isChecked(), 5000);
    QVERIFY(!unblocker.letAReaderThrough());
    QCOMPARE(Control<QLabel>(window, "StatusBar1_Panel3")->text(),
             QStringLiteral("Follow Log ended: the log is no longer a regular file"));
    QVERIFY(t.messages.shown.isEmpty());
    QCOMPARE(Shown(*window), (QStringList{QStringLiteral("  Ann> hello"), QStringLiteral("  Ben> there")}));
    Screenshot("e2e-logwindow-follow-ended.png");

    // Both go on answering the user.
    QVERIFY(Active(editor));
    QLineEdit* pilot = editor.controls().txtPilotName;
    pilot->setFocus();
    pilot->clear();
    QVERIFY(Type({QStringLiteral("type"), QStringLiteral("Ace")}));
    QTRY_COMPARE(pilot->text(), QStringLiteral("Ace"));
    QVERIFY(Active(*window));
    QVERIFY(Type({QStringLiteral("key"), QStringLiteral("ctrl+f")}));
    QTRY_VERIFY(window->findChild<frmLogFind*>() && window->findChild<frmLogFind*>()->isVisible());
    window->close();
    t.context.modified = false;
}

// A log the game was writing when it was opened, then rotated: the completed line
// shows with the exclusions and the view as they were, nothing read again; the
// rotated log is read anew with the same players excluded and the view at its end.
void TestE2eLogWindow::aGrowingThenRotatedLogKeepsExclusionsAndView()
{
    TestContext t;
    QByteArray bytes;
    for (int i = 0; i < 150; ++i)
        bytes += (i % 2 == 0 ? "  Cid> c " : "  Ann> a ") + QByteArray::number(i) + "\r\n";
    bytes += "  Ann> unfin";
    const QString path = t.path(QStringLiteral("game/chat.log"));
    QVERIFY(WriteFileBytes(path, bytes));
    frmLogEdit* window = ShowLogWindow(t);
    QVERIFY(window);
    QVERIFY(window->OpenLogFile(path));
    auto* include = Control<QListWidget>(window, "lstInclude");
    auto* exclude = Control<QListWidget>(window, "lstExclude");
    include->findItems(QStringLiteral("Cid"), Qt::MatchExactly).first()->setSelected(true);
    Control<QPushButton>(window, "cmdOut")->click();
    Control<QPushButton>(window, "cmdApplyFilter")->click();
    QListView* list = window->lstLog();
    QTest::qWait(200); // the scroll bars settle
    list->scrollTo(window->logLines()->index(30), QAbstractItemView::PositionAtTop);
    const int top = list->indexAt(QPoint(0, 0)).row();
    int resets = 0;
    connect(window->logLines(), &QAbstractItemModel::modelReset, this, [&resets] { ++resets; });
    QVERIFY(Active(*window));
    QVERIFY(Type({QStringLiteral("key"), QStringLiteral("ctrl+l")}));
    QAction* follow = Control<QAction>(window, "mnuOptions_Follow");
    QTRY_VERIFY(follow->isChecked());
    QCOMPARE(Control<QLabel>(window, "StatusBar1_Panel3")->text(), QStringLiteral("Following"));

    QVERIFY(AppendTo(path, "ished\r\n  Cid> hidden\r\n  Ann> after\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(Shown(*window).last(), QStringLiteral("  Ann> after"), 3000);
    QCOMPARE(Shown(*window).at(Shown(*window).size() - 2), QStringLiteral("  Ann> unfinished"));
    QCOMPARE(Shown(*window).size(), 77);
    QCOMPARE(resets, 0);
    QCOMPARE(list->indexAt(QPoint(0, 0)).row(), top);
    QCOMPARE(Names(*exclude), QStringList{QStringLiteral("Cid")});

    list->scrollToBottom();
    QTest::qWait(200);
    const QString beside = path + QStringLiteral(".new");
    QVERIFY(WriteFileBytes(beside, "  CID> in the new log\r\n  Ann> fresh\r\n"));
    QVERIFY(std::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path).constData()) == 0);
    QTRY_COMPARE_WITH_TIMEOUT(Shown(*window), QStringList{QStringLiteral("  Ann> fresh")}, 3000);
    QCOMPARE(Names(*exclude), QStringList{QStringLiteral("CID")});
    QVERIFY(follow->isChecked());
    QVERIFY(t.messages.shown.isEmpty());
    Screenshot("e2e-logwindow-rotated.png");
    window->close();
}

int main(int argc, char** argv)
{
    return e2e::RunTestsOnOwnDisplay(argc, argv, "VANTREL_LOG_WINDOW_DISPLAY", [&] {
        TestE2eLogWindow tests;
        return QTest::qExec(&tests, argc, argv);
    });
}

#include "tst_e2e_logwindow.moc"
