// SPDX-License-Identifier: GPL-3.0-or-later
// The editor with the keyboard under a window manager (openbox on an X server of the
// test's own), keys and clicks going through the X server as a person's do: a list
// opens when Tab moves into its field and Tab leaves it again, a tab switch opens
// none, and the code dialog keeps the keyboard when the editor behind it is clicked.
#include "E2eSupport.h"
#include "EditorKeyboard.h"
#include "TestContext.h"
#include "app/EditorWindow.h"
#include "code/ui/frmConfig.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace vantrel;
using namespace vantrel::testing;

namespace {

// xdotool on the test's own display.
bool Xdo(const QStringList& arguments, QString* output = nullptr)
{
    QProcess tool;
    e2e::EndWithTheTest(tool);
    tool.start(QStringLiteral("xdotool"), arguments);
    const bool done = tool.waitForFinished(15000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    if (output)
        *output = QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    return done;
}

// A press of the keys, one after the other ("Tab", "shift+Tab", "Down").
bool Keys(const QStringList& keys)
{
    return Xdo(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + keys);
}

bool Click(const QWidget& widget, const QPoint& at)
{
    const QPoint global = widget.mapToGlobal(at);
    return Xdo({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                QStringLiteral("click"), QStringLiteral("1")});
}

// The window that has the X server's keyboard.
quint64 KeyboardWindow()
{
    QString window;
    Xdo({QStringLiteral("getwindowfocus")}, &window);
    return window.toULongLong();
}

} // namespace

class TestE2eKeyboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestContext> test;
    std::unique_ptr<EditorWindow> window;

    const frmMainControls& c() const { return window->controls(); }

private slots:
    void init()
    {
        test = std::make_unique<TestContext>();
        QVERIFY(WriteTwoZones(*test));
        window = std::make_unique<EditorWindow>(test->context);
        QVERIFY(window->Load());
        window->show();
        QVERIFY(e2e::WaitUntilFramed(*window));
        window->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(KeyboardWindow(), quint64(window->winId()), 10000);
    }
    void cleanup()
    {
        test->context.modified = false;
        window.reset();
        test.reset();
    }

    void tabOpensAListAndLeavesIt();
    void tabSwitchOpensNoList();
    void codeDialogKeepsTheKeyboard();
};

void TestE2eKeyboard::tabOpensAListAndLeavesIt()
{
    QVERIFY(Click(*c().txtPilotName, c().txtPilotName->rect().center()));
    QTRY_VERIFY(c().txtPilotName->hasFocus());
    QVERIFY(Keys({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab")}));
    QTRY_VERIFY(c().cmbShipType->view()->isVisible());
    // Down moves in the open list; Tab takes the entry, closes the list and moves on,
    // into the next list, which opens in its turn.
    QVERIFY(Keys({QStringLiteral("Down"), QStringLiteral("Tab")}));
    QTRY_VERIFY(c().cmbResolution->view()->isVisible());
    QVERIFY(!c().cmbShipType->view()->isVisible());
    QCOMPARE(c().cmbShipType->currentText(), QStringLiteral("Javelin"));
    QVERIFY(Keys({QStringLiteral("Tab")}));
    QTRY_VERIFY(c().txtChatName->hasFocus());
    QVERIFY(!OpenDropDown(*window));
    // And back: each list opens and is left with Shift+Tab; no Escape anywhere.
    QVERIFY(Keys({QStringLiteral("shift+Tab")}));
    QTRY_VERIFY(c().cmbResolution->view()->isVisible());
    QVERIFY(Keys({QStringLiteral("shift+Tab")}));
    QTRY_VERIFY(c().cmbShipType->view()->isVisible());
    QVERIFY(Keys({QStringLiteral("shift+Tab")}));
    QTRY_VERIFY(c().Check1->hasFocus());
    QVERIFY(!OpenDropDown(*window));
    QCOMPARE(c().cmbShipType->currentText(), QStringLiteral("Javelin"));
}

// Clicking another tab and coming back gives the zone list the keyboard again, closed.
void TestE2eKeyboard::tabSwitchOpensNoList()
{
    QComboBox* zone = c().cmbZone;
    // A zone chosen with the mouse: the list closes, the box keeps the keyboard.
    QVERIFY(Click(*zone, zone->rect().center()));
    QTRY_VERIFY(zone->view()->isVisible());
    QAbstractItemView* list = zone->view();
    QVERIFY(Click(*list->viewport(), list->visualRect(list->model()->index(1, 0)).center()));
    QTRY_VERIFY(!zone->view()->isVisible());
    QCOMPARE(zone->currentIndex(), 1);
    QTRY_VERIFY(zone->hasFocus());
    QTabBar* bar = c().SSTab1->tabBar();
    QVERIFY(Click(*bar, bar->tabRect(1).center()));
    QTRY_COMPARE(bar->currentIndex(), 1);
    QVERIFY(Click(*bar, bar->tabRect(0).center()));
    QTRY_COMPARE(bar->currentIndex(), 0);
    QTRY_VERIFY(zone->hasFocus());
    // A list opened on focus opens once the events of the focus have been handled.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QVERIFY(!OpenDropDown(*window));
}

void TestE2eKeyboard::codeDialogKeepsTheKeyboard()
{
    c().SSTab1->setCurrentIndex(2);
    frmConfig dialog(window.get());
    dialog.open();
    QVERIFY(e2e::WaitUntilFramed(dialog));
    QTRY_COMPARE_WITH_TIMEOUT(KeyboardWindow(), quint64(dialog.winId()), 10000);
    // It opens over the editor, not somewhere on the screen.
    QVERIFY(window->frameGeometry().contains(dialog.frameGeometry().center()));
    QVERIFY(Xdo({QStringLiteral("type"), QStringLiteral("12")}));
    QTRY_COMPARE(dialog.codeText(), QStringLiteral("12__-____-____"));

    // The window manager gives the editor the keyboard when one of its boxes is
    // clicked; the dialog takes it back, and the box stays as it was.
    QCheckBox* box = nullptr;
    for (QCheckBox* candidate : c().chkAdvanced)
        if (!box && !dialog.frameGeometry().intersects(QRect(candidate->mapToGlobal(QPoint(0, 0)), candidate->size())))
            box = candidate;
    QVERIFY(box);
    QVERIFY(Click(*box, QPoint(box->height(), box->height() / 2)));
    QTRY_COMPARE_WITH_TIMEOUT(KeyboardWindow(), quint64(dialog.winId()), 10000);
    QVERIFY(Xdo({QStringLiteral("type"), QStringLiteral("34")}));
    QTRY_COMPARE(dialog.codeText(), QStringLiteral("1234-____-____"));
    QVERIFY(!box->isChecked());
    dialog.reject();
}

int main(int argc, char** argv)
{
    return e2e::RunTestsOnOwnDisplay(argc, argv, "VANTREL_KEYBOARD_DISPLAY", [&] {
        TestE2eKeyboard tests;
        return QTest::qExec(&tests, argc, argv);
    });
}

#include "tst_e2e_keyboard.moc"
