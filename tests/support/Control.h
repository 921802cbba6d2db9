// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one way tests reach a window's controls: by their design names.
#include <QObject>
#include <QString>

namespace vantrel::testing {

// The child of that object name ("txtShift(3)", "mnuFile_Open", "lstInclude") under
// the window, at any depth; the test program stops with the name when there is none,
// rather than going on with a null pointer.
template <class T>
T* Control(const QObject& window, const QString& name)
{
    T* found = window.findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

template <class T>
T* Control(const QObject& window, const char* name)
{
    return Control<T>(window, QString::fromLatin1(name));
}

template <class T>
T* Control(const QObject* window, const QString& name)
{
    return Control<T>(*window, name);
}

template <class T>
T* Control(const QObject* window, const char* name)
{
    return Control<T>(*window, QString::fromLatin1(name));
}

} // namespace vantrel::testing
