// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ChildProcess.h"
#include "ManagedDisplay.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>

class QWidget;

namespace vantrel::e2e {

// From the test-support library, where tests outside this folder find them too.
using testing::EndWithTheTest;
using testing::ManagedDisplay;

// A user of their own for one end-to-end test: home, config, data and temporary
// folders in one temporary folder, and the X server of the test run.
struct E2eUser
{
    E2eUser();
    QProcessEnvironment environment() const;
    QString path(const QString& relative) const { return dir.filePath(relative); }
    // Writes a key of the program's settings store before it starts.
    void writeSetting(const QString& section, const QString& key, const QString& value);

    // A game folder with a small zone list, set as the program's game folder.
    QString makeGameFolder();

    // Starts the real vantrel with the arguments (and the environment, by default the
    // user's; its standard error goes to the test's unless kept); the process is ended
    // with the test.
    QProcess* startVantrel(const QStringList& arguments);
    QProcess* startVantrel(const QStringList& arguments, const QProcessEnvironment& env, bool keepErrors = false);

    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> processes;
};

// Where a screenshot of the test goes: the folder of VANTREL_E2E_SHOTS when set, else
// the user's own; name without ".png".
QString ShotPath(const E2eUser& user, const QString& name);

// A notification-area host (Debian's trayer) on the test's X server, so that the
// program sees a system tray. Ends with the object.
struct TrayHost
{
    TrayHost();
    ~TrayHost();
    bool running() const;
    QProcess process;
};

// True when some program owns the system tray selection of the first screen.
bool SystemTrayPresent();

// A program's window as a window manager shows it: its title and class, and the
// place of its frame among the screen's windows, from the bottom up.
struct ScreenWindow
{
    QString title;
    QString instance; // the first WM_CLASS name
    QRect frame;      // on the screen
    int stackIndex = 0;
    bool viewable = false;
    quint32 window = 0; // the program's own window (inside the frame)
};
// Every window with a title, looked for under each top-level window (frames of a
// window manager hold the program's own window further down).
QList<ScreenWindow> ScreenWindows(const QString& display);

// Whether the area of the display's screen shows one colour only (nothing drawn
// there, or a window not painted yet).
bool ScreenAreaPlain(const QString& display, const QRect& area);
// Whether the window is there and mapped (one question to the server, for quick looks).
bool WindowViewable(const QString& display, quint32 window);

// Titles of the top-level windows on the X server that are mapped (viewable).
QStringList VisibleWindowTitles();
// Title and WM_CLASS pairs of every top-level window, mapped or not (for messages).
bool WaitForVisibleWindow(const QString& titlePart, int timeoutMs);

// Waits until the window manager has framed the window (shown by the test program
// itself) and stopped moving it.
bool WaitUntilFramed(QWidget& window);

// Tests of windows made in the test program itself, under a window manager: the first
// copy of the program starts an X server of its own with openbox, runs a second copy
// on it with `marker` set to the display's name, and ends both whatever becomes of it.
// The second copy (where `marker` is set) makes the application and calls runTests.
// Returns the exit code.
int RunTestsOnOwnDisplay(int argc, char** argv, const char* marker, const std::function<int()>& runTests);

} // namespace vantrel::e2e
