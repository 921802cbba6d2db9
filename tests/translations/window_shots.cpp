// SPDX-License-Identifier: GPL-3.0-or-later
// Shows every window of the program in the desktop's language and saves a picture of
// each (NAME.png in the folder given), naming every text that does not fit, so that
// a translation's layout can be looked at as its users see it. Run it under an X
// server:  LANG=de_DE.UTF-8 build/tests/translations/translated-window-shots /tmp/shots
// Not a test: it asserts nothing.
#include "ProgramWindows.h"
#include "common/ui/Translations.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

using namespace vantrel;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);
    const QString language = InstallDesktopTranslations(QStringLiteral(VANTREL_PROGRAM_DATA_DIR));
    qInfo("language: %s", language.isEmpty() ? "English" : qPrintable(language));
    testing::TestContext t;
    testing::ShowEveryWindow(t, [&out](const QString& name, QWidget& window) {
        window.grab().save(QDir(out).filePath(name + QStringLiteral(".png")));
        for (const QString& clipped : testing::ClippedTexts(window))
            qInfo("%s: %s", qPrintable(name), qPrintable(clipped));
    });
    return 0;
}
