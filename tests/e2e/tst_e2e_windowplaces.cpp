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
        QVERIFY(e2e::Framed(*window));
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
        QVERIFY(e2e::Framed(window));
        QCOMPARE(window.frameGeometry().topLeft(), TwipsPoint(1000, 1000, &window));
        t.context.modified = false;
        window.controls().mnuFile_Exit->trigger();
        QCOMPARE(Stored(t, "MainLeft"), QStringLiteral("1000"));
        QCOMPARE(Stored(t, "MainTop"), QStringLiteral("1000"));
    }
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("VANTREL_WINDOW_PLACES_DISPLAY"))
        return e2e::RunOnOwnDisplay(argc, argv, "VANTREL_WINDOW_PLACES_DISPLAY");
    QApplication app(argc, argv);
    TestE2eWindowPlaces tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_e2e_windowplaces.moc"
