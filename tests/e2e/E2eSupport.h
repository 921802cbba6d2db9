// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace vantrel::e2e {

// Makes the process end with the test process, even when the test dies without
// cleaning up (an abort, a sanitizer's finding): nothing it started is left
// running to hold the X server or the test runner's output. Call before start().
void EndWithTheTest(QProcess& process);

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

    // Starts the real vantrel with the arguments; the process is ended with the test.
    QProcess* startVantrel(const QStringList& arguments);

    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> processes;
};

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

// Titles of the top-level windows on the X server that are mapped (viewable).
QStringList VisibleWindowTitles();
// Title and WM_CLASS pairs of every top-level window, mapped or not (for messages).
bool WaitForVisibleWindow(const QString& titlePart, int timeoutMs);

} // namespace vantrel::e2e
