// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for a headless command's start-up: a Qt Core program that makes its
// application object and prints one line, as `vantrel-tool --version` does.
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << QCoreApplication::applicationName() << " 1.0\n";
    return 0;
}
