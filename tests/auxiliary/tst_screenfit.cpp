// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/ScreenFit.h"

#include <QTest>

using namespace vantrel;

// Where a window goes so that it lies whole on its screen.
class TestScreenFit : public QObject
{
    Q_OBJECT
private slots:
    void frameInsideArea_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("expected");
        // The area is 640 by 512 at 0, 0: a screen of 1280 by 1024 at a scale of two.
        QTest::newRow("inside") << QRect(10, 20, 300, 200) << QRect(10, 20, 300, 200);
        QTest::newRow("over the right edge") << QRect(67, 67, 587, 442) << QRect(53, 67, 587, 442);
        QTest::newRow("over the bottom") << QRect(10, 400, 300, 200) << QRect(10, 312, 300, 200);
        QTest::newRow("over the top left") << QRect(-50, -5, 300, 200) << QRect(0, 0, 300, 200);
        QTest::newRow("wider than the area") << QRect(100, 30, 700, 200) << QRect(0, 30, 700, 200);
        QTest::newRow("taller than the area") << QRect(100, 30, 300, 600) << QRect(100, 0, 300, 600);
    }
    void frameInsideArea()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, expected);
        QCOMPARE(FrameInsideArea(frame, QRect(0, 0, 640, 512)), expected);
    }
};

QTEST_GUILESS_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
