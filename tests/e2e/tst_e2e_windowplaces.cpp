// SPDX-License-Identifier: GPL-3.0-or-later
#include "E2eSupport.h"
#include "TestContext.h"
#include "app/EditorWindow.h"
#include "common/ProgramFolders.h"
#include "common/ui/StartUpMeasures.h"
#include "common/ui/Twips.h"
#include "editor/ui/frmMainControls.h"
#include "logutil/LogEdit.h"
#include "logutil/LogUtilityState.h"
#include "logutil/ui/frmLogEdit.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>

using namespace vantrel;
using namespace vantrel::testing;

namespace {

// Checks window places by opening and closing real windows in a loop over one TestContext, whose
// settings carry the stored place from one cycle to the next. The program runs as two processes:
// main starts the X server, openbox and a second copy of itself when the marker variable is unset,
// and the copy that finds it set runs the Qt tests. The first copy passes the second one's exit
// code on as its own. Each test waits in Framed before it measures, since a frame and its final
// position arrive some time after show.
const QByteArray kZoneList = "SSCX Chaos,66.36.247.83,7000\r\n-The oldest zone\r\n";

// The fallback text keeps a key that was never written apart from one stored as an empty string.
QString Stored(TestContext& t, const char* key)
{
    return t.settings->read(QStringLiteral("Settings"), QLatin1String(key), QStringLiteral("<missing>"));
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
    void editorTakesItsSizeWithOtherCaptions();
    void editorMovedToFitKeepsTheStoredPlace();
};

void TestE2eWindowPlaces::logWindowKeepsItsPlaceAndSize_data()
{
    QTest::addColumn<QStringList>("stored"); // left, top, height, width in twips; empty for none
    // The design is smaller than the least size the window takes (730 by 540 pixels
    // inside its frame): the first close stores that size, frame included.
    QTest::newRow("first start") << QStringList{};
    // At 15 twips to the pixel 2010 is exactly 134 pixels, while 1531, 9007 and 11502 leave a
    // remainder. Writing back rounded values would therefore change the stored numbers, which the
    // comparison after each close would catch.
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
        QVERIFY(e2e::WaitUntilFramed(*window));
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
        QVERIFY(e2e::WaitUntilFramed(window));
        QCOMPARE(window.frameGeometry().topLeft(), TwipsPoint(1000, 1000, &window));
        t.context.modified = false;
        window.controls().mnuFile_Exit->trigger();
        QCOMPARE(Stored(t, "MainLeft"), QStringLiteral("1000"));
        QCOMPARE(Stored(t, "MainTop"), QStringLiteral("1000"));
    }
}

// The sizes a start keeps of the editor's hidden pages hold for their captions: with
// another caption (another language, another release), a page is measured anew, and
// the window comes out as it does with nothing kept.
void TestE2eWindowPlaces::editorTakesItsSizeWithOtherCaptions()
{
    TestContext t;
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("game/favorite.lst")), kZoneList));
    QFile::remove(CacheFolder() + QStringLiteral("/editor-page-sizes.txt"));
    const auto restore = qScopeGuard([] { qunsetenv("VANTREL_NO_CACHE"); });
    // The editor's frame once drawn and its pages measured, and whether a hidden page
    // answered with kept sizes.
    struct Opened
    {
        QSize frame;
        bool keptAnswered = false;
    };
    const auto open = [&t](const QString& macroCaption, bool keeping) {
        if (keeping)
            qunsetenv("VANTREL_NO_CACHE");
        else
            qputenv("VANTREL_NO_CACHE", "1");
        Opened opened;
        EditorWindow window(t.context);
        if (!macroCaption.isEmpty())
            window.controls().Label1[0]->setText(macroCaption);
        if (!window.Load())
            return opened;
        QTabWidget& tabs = *window.controls().SSTab1;
        const auto* hidden = dynamic_cast<TabPage*>(tabs.widget(tabs.count() - 1));
        opened.keptAnswered = hidden && hidden->keptSizes().has_value();
        window.show();
        if (!e2e::WaitUntilFramed(window))
            return opened;
        QTest::qWait(300);
        opened.frame = window.frameGeometry().size();
        t.context.modified = false;
        window.controls().mnuFile_Exit->trigger();
        return opened;
    };
    const Opened usual = open({}, true);
    QVERIFY(!usual.frame.isEmpty());
    QVERIFY(!usual.keptAnswered);
    const Opened kept = open({}, true);
    QVERIFY(kept.keptAnswered);
    QCOMPARE(kept.frame, usual.frame);
    // A caption wider than the window: the test means something.
    const QString wide = QStringLiteral("Shift F1 - the first of the macros, the one that is sent when the keys "
                                        "Shift and F1 are pressed together in the game -");
    const Opened measured = open(wide, false);
    QVERIFY(measured.frame.width() > usual.frame.width());
    const Opened other = open(wide, true);
    QVERIFY(!other.keptAnswered);
    QCOMPARE(other.frame, measured.frame);
    // And back: the sizes kept for the wide caption are not the usual caption's.
    const Opened back = open({}, true);
    QVERIFY(!back.keptAnswered);
    QCOMPARE(back.frame, usual.frame);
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
        QVERIFY(e2e::WaitUntilFramed(window));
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
    QVERIFY(e2e::WaitUntilFramed(window));
    QProcess mover;
    mover.start(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QString::number(window.winId()),
                                            QStringLiteral("200"), QStringLiteral("150")});
    QVERIFY(mover.waitForFinished(10000));
    QTRY_VERIFY_WITH_TIMEOUT(window.frameGeometry().left() < 400, 10000);
    QVERIFY(e2e::WaitUntilFramed(window));
    const QPoint moved = window.frameGeometry().topLeft();
    t.context.modified = false;
    window.controls().mnuFile_Exit->trigger();
    QCOMPARE(Stored(t, "MainLeft"), QString::number(PixelsToTwips(moved.x(), &window)));
    QCOMPARE(Stored(t, "MainTop"), QString::number(PixelsToTwips(moved.y(), &window)));
}

int main(int argc, char** argv)
{
    return e2e::RunTestsOnOwnDisplay(argc, argv, "VANTREL_WINDOW_PLACES_DISPLAY", [&] {
        TestE2eWindowPlaces tests;
        return QTest::qExec(&tests, argc, argv);
    });
}

#include "tst_e2e_windowplaces.moc"
