// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the editor's start-up: a Qt widget window with a title and one
// line of text (so that, like any real window, it loads the fonts), shown and left
// to run until it is ended.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("A bare Qt widget window"), &window));
    window.resize(640, 480);
    window.show();
    return QApplication::exec();
}
