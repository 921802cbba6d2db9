#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace vantrel {

// "txtShift(3)": the object name of member i of a control array.
QString IndexedName(const char* base, int index);

// The control of that object name under the window, or null when the window has none
// (or one of another kind).
template <class T>
T* FindControl(QObject& window, const QString& name)
{
    return window.findChild<T*>(name);
}

template <class T>
T* FindControl(QObject& window, const char* name)
{
    return window.findChild<T*>(QString::fromLatin1(name));
}

// The text of a text box, a multi-line box or a label; empty for anything else.
QString ControlText(const QWidget* control);
void SetControlText(QWidget* control, const QString& text);

} // namespace vantrel
