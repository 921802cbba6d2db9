// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the editor window with a sample profile and saves a picture of every tab, so
// the layout can be looked at as a user sees it (run it under an X server, with
// QT_SCALE_FACTOR to see other scalings). Not a test: it asserts nothing.
#include "TestContext.h"
#include "app/EditorWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace vantrel;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    testing::TestContext t;
    testing::WriteFileBytes(t.path(QStringLiteral("game/favorite.lst")),
                            "SSCX Chaos,66.36.247.83,7000\r\n-Chaos zone, the oldest of them all, with a description "
                            "long enough to need two lines in the label\r\nTrench Wars,10.0.0.5,5000\r\n-Basing\r\n");
    EditorWindow window(t.context);
    if (!window.Load())
        return 1;
    auto& cat = t.context.profile.catalogue;
    cat.value(Section::Dialog, 1) = QStringLiteral("Pilot");
    cat.value(Section::Dialog, 5) = QStringLiteral("Chaos");
    cat.value(Section::Dialog, 6) = QStringLiteral("192.168.0.1");
    t.context.profile.waveFiles[0] =
        QStringLiteral("C:\\Games\\SubSpace\\sounds\\a rather long folder name\\hello.wav");
    t.context.profile.ignoreList = {QString(), QStringLiteral("bob"), QStringLiteral("Alice"), QStringLiteral("carl")};
    window.FillWindow();
    window.setStatusText(QStringLiteral("File has been loaded"));
    for (int tab = 0; tab < window.controls().SSTab1->count(); ++tab) {
        const QSize hint = window.controls().SSTab1->widget(tab)->minimumSizeHint();
        qInfo("tab %d needs %dx%d", tab, hint.width(), hint.height());
    }
    for (QGroupBox* frame : window.controls().Frame1)
        qInfo("%s needs %d", qPrintable(frame->objectName()), frame->minimumSizeHint().width());
    qInfo("tab bar needs %d", window.controls().SSTab1->tabBar()->minimumSizeHint().width());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    for (int tab = 0; tab < window.controls().SSTab1->count(); ++tab) {
        window.controls().SSTab1->setCurrentIndex(tab);
        QTest::qWait(150);
        window.grab().save(out + QStringLiteral("/tab%1.png").arg(tab));
    }
    if (argc > 2)
        QTest::qWait(QString::fromLocal8Bit(argv[2]).toInt());
    return 0;
}
