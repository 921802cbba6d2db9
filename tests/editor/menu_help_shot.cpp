// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the editor window with the File menu open and an item's help in the status
// bar, for a screenshot; not run as a test. Ends after a few seconds.
#include "TestContext.h"
#include "app/EditorWindow.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

using namespace vantrel;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    testing::TestContext t;
    testing::WriteFileBytes(t.path(QStringLiteral("game/favorite.lst")),
                            "SSCU Trench Wars,66.36.247.83,5000\r\n>Trench warfare\r\n");
    t.settings->write(QStringLiteral("MRUList"), QStringLiteral("MRU0"),
                      QStringLiteral("/home/pilot/profiles/duel.vpf"));
    EditorWindow window(t.context);
    if (!window.Load())
        return 1;
    window.show();
    QTimer::singleShot(500, &window, [&window] {
        auto* file = window.findChild<QMenu*>(QStringLiteral("mnuFile"));
        window.menuBar()->setActiveAction(file->menuAction());
        QTimer::singleShot(300, &window, [&window, file] {
            const QString item = qEnvironmentVariable("SHOT_ITEM", QStringLiteral("mnuFile_Open"));
            file->setActiveAction(window.findChild<QAction*>(item));
        });
    });
    QTimer::singleShot(qEnvironmentVariableIntValue("SHOT_SECONDS") * 1000 + 4000, &app, &QApplication::quit);
    return app.exec();
}
