#pragma once

#include "TestContext.h"
#include "editor/ui/EditorWindowPort.h"

#include <QMainWindow>
#include <QStringList>

namespace vantrel {
class FieldBehaviour;
class FileCommands;
}

namespace vantrel::testing {

// A small window with the editor's controls under their object names, bound to the
// current profile for the fields the file commands touch, with the file commands,
// the field behaviour and the menu help attached as the editor window has them.
class TestWindow : public QMainWindow
{
public:
    explicit TestWindow(TestContext& t);

    template <class T>
    T* control(const QString& name) const
    {
        T* found = findChild<T*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    template <class T>
    T* control(const char* name) const
    {
        return control<T>(QString::fromLatin1(name));
    }

    QString macroBox(int n) const; // n from 1: Shift-F1 .. R-Shift-F8

    TestContext& t;
    FileCommands* files = nullptr;
    FieldBehaviour* fields = nullptr;
    EditorWindowPort* port = nullptr;
    // What the transfer button ran, in order.
    QStringList transferSteps;
    int fills = 0;

    void FillWindow();
    void ReadWindow();
};

} // namespace vantrel::testing
