// SPDX-License-Identifier: GPL-3.0-or-later
#include "E2eSupport.h"
#include "TestContext.h"
#include "app/EditorWindow.h"
#include "common/ui/Twips.h"
#include "editor/ui/frmMainControls.h"
#include "logutil/LogEdit.h"
#include "logutil/LogUtilityState.h"
#include "logutil/ui/frmLogEdit.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTest>

using namespace vantrel;
using namespace vantrel::testing;

namespace {

const QByteArray kZoneList = "SSCX Chaos,66.36.247.83,7000\r\n-The oldest zone\r\n";

QString Stored(TestContext& t, const char* key)
{
    return t.settings->read(QStringLiteral("Settings"), QLatin1String(key), QStringLiteral("<missing>"));
}

// Waits until the window manager has framed the window and stopped moving it.
bool Framed(QWidget& window)
{
    if (!QTest::qWaitForWindowExposed(&window, 20000)) {
        qWarning("the window was not shown");
        return false;
    }
    const auto framed = [&] { return window.frameGeometry().size() != window.size(); };
    if (!QTest::qWaitFor(framed, 10000)) {
        // On a loaded machine a window mapped while openbox still takes over the
        // screen can be missed; mapped once more, it is managed like any other.
        window.hide();
        QTest::qWait(200);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window, 20000) || !QTest::qWaitFor(framed, 20000)) {
            qWarning("the window manager did not frame the window");
            return false;
        }
    }
    QRect last;
    for (int i = 0; i < 50 && window.frameGeometry() != last; ++i) {
        last = window.frameGeometry();
        QTest::qWait(100);
    }
    return true;
}

} // namespace

// Windows under a real window manager (openbox on an X server of the test's own):
// the place and size a window stores come back exactly, however often it is closed
// and opened again.
class TestE2eWindowPlaces : public QObject
{
    Q_OBJECT
private slots:
    void logWindowKeepsItsPlaceAndSize_data();
    void logWindowKeepsItsPlaceAndSize();
    void editorKeepsItsPlace();
    void editorMovedToFitKeepsTheStoredPlace();
};

void TestE2eWindowPlaces::logWindowKeepsItsPlaceAndSize_data()
{
    QTest::addColumn<QStringList>("stored"); // left, top, height, width in twips; empty for none
    // The design is smaller than the least size the window takes (730 by 540 pixels
    // inside its frame): the first close stores that size, frame included.
    QTest::newRow("first start") << QStringList{};
    QTest::newRow("stored, no whole pixels")
        << QStringList{QStringLiteral("2010"), QStringLiteral("1531"), QStringLiteral("9007"), QStringLiteral("11502")};
}

void TestE2eWindowPlaces::logWindowKeepsItsPlaceAndSize()
{
    QFETCH(QStringList, stored);
    TestContext t;
    const char* keys[] = {"LogEditLeft", "LogEditTop", "LogEditHeight", "LogEditWidth"};
    for (int i = 0; i < stored.size(); ++i)
        t.settings->write(QStringLiteral("Settings"), QLatin1String(keys[i]), stored.at(i));
    QStringList expected = stored;
    QRect firstFrame;
    for (int cycle = 0; cycle < 4; ++cycle) {
        OpenLogUtility(t.context);
        auto* window = qobject_cast<frmLogEdit*>(LogEditOf(t.context)->window.data());
        QVERIFY(window);
        QVERIFY(Framed(*window));
        const QRect frame = window->frameGeometry();
        if (expected.isEmpty()) {
            QCOMPARE(frame.topLeft(), TwipsPoint(1000, 1000, window));
            QCOMPARE(window->size(), window->minimumSize());
        } else {
            // The stored size is the outer one, frame, title and menu included.
            QCOMPARE(frame.size(), TwipsSize(expected.at(3).toInt(), expected.at(2).toInt(), window));
            QCOMPARE(frame.topLeft(), TwipsPoint(expected.at(0).toInt(), expected.at(1).toInt(), window));
        }
        if (cycle == 0)
            firstFrame = frame;
        QCOMPARE(frame, firstFrame);
        window->close();
        QTRY_VERIFY(!LogEditOf(t.context)->window);
        if (expected.isEmpty()) {
            for (const char* key : keys)
                expected << Stored(t, key);
            QCOMPARE(expected.at(0), QStringLiteral("1000"));
            QCOMPARE(expected.at(1), QStringLiteral("1000"));
        }
        for (int i = 0; i < 4; ++i)
            QCOMPARE(Stored(t, keys[i]), expected.at(i));
    }
}

void TestE2eWindowPlaces::editorKeepsItsPlace()
{
    TestContext t;
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("game/favorite.lst")), kZoneList));
    for (int cycle = 0; cycle < 3; ++cycle) {
        EditorWindow window(t.context);
        QVERIFY(window.Load());
        window.show();
        QVERIFY(Framed(window));
        QCOMPARE(window.frameGeometry().topLeft(), TwipsPoint(1000, 1000, &window));
        t.context.modified = false;
        window.controls().mnuFile_Exit->trigger();
        QCOMPARE(Stored(t, "MainLeft"), QStringLiteral("1000"));
        QCOMPARE(Stored(t, "MainTop"), QStringLiteral("1000"));
    }
}

// A stored place from which the editor runs off the screen's right edge: the program
// moves it in to be seen whole, and that is no place the user chose; the stored one
// stays.
void TestE2eWindowPlaces::editorMovedToFitKeepsTheStoredPlace()
{
    TestContext t;
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("game/favorite.lst")), kZoneList));
    const QString left = QString::number(PixelsToTwips(1280 - 300, nullptr));
    t.settings->write(QStringLiteral("Settings"), QStringLiteral("MainLeft"), left);
    t.settings->write(QStringLiteral("Settings"), QStringLiteral("MainTop"), QStringLiteral("1500"));
    for (int cycle = 0; cycle < 2; ++cycle) {
        EditorWindow window(t.context);
        QVERIFY(window.Load());
        window.show();
        QVERIFY(Framed(window));
        QVERIFY(window.frameGeometry().right() < 1280); // moved in, whole on the screen
        t.context.modified = false;
        window.controls().mnuFile_Exit->trigger();
        QCOMPARE(Stored(t, "MainLeft"), left);
        QCOMPARE(Stored(t, "MainTop"), QStringLiteral("1500"));
    }
    // A place the user chose is stored.
    EditorWindow window(t.context);
    QVERIFY(window.Load());
    window.show();
    QVERIFY(Framed(window));
    QProcess mover;
    mover.start(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QString::number(window.winId()),
                                            QStringLiteral("200"), QStringLiteral("150")});
    QVERIFY(mover.waitForFinished(10000));
    QTRY_VERIFY_WITH_TIMEOUT(window.frameGeometry().left() < 400, 10000);
    QVERIFY(Framed(window));
    const QPoint moved = window.frameGeometry().topLeft();
    t.context.modified = false;
    window.controls().mnuFile_Exit->trigger();
    QCOMPARE(Stored(t, "MainLeft"), QString::number(PixelsToTwips(moved.x(), &window)));
    QCOMPARE(Stored(t, "MainTop"), QString::number(PixelsToTwips(moved.y(), &window)));
}

namespace {

// The tests run in a second copy of this program on an X server of their own with
// openbox: the first copy starts both, runs the second and ends both whatever
// becomes of it.
int RunOnOwnDisplay(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const e2e::ManagedDisplay display(e2e::ManagedDisplay::WindowManager::Openbox, QStringLiteral("1280x1024x24"));
    if (display.name().isEmpty()) {
        qCritical("no X server of our own");
        return 1;
    }
    if (!display.ok())
        qCritical("openbox did not take over the screen %s", qPrintable(display.name()));
    QProcess tests;
    e2e::EndWithTheTest(tests);
    QProcessEnvironment env = display.environment();
    env.insert(QStringLiteral("VANTREL_WINDOW_PLACES_DISPLAY"), display.name());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    tests.setProcessEnvironment(env);
    tests.setProcessChannelMode(QProcess::ForwardedChannels);
    tests.start(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    int rc = 1;
    if (tests.waitForStarted() && tests.waitForFinished(280000))
        rc = tests.exitStatus() == QProcess::NormalExit ? tests.exitCode() : 1;
    else
        tests.kill();
    tests.waitForFinished();
    return rc;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("VANTREL_WINDOW_PLACES_DISPLAY"))
        return RunOnOwnDisplay(argc, argv);
    QApplication app(argc, argv);
    TestE2eWindowPlaces tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_e2e_windowplaces.moc"
