// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace vantrel::testing {

// An X server of the test's own (Xvfb on a display number it picks itself), by
// default with a window manager (openbox) that has taken the screen, so that
// stacking, focus and always-on-top windows behave as on a desktop. Other tests
// running at the same time see nothing of it. Everything started on it ends with it.
class ManagedDisplay
{
public:
    enum class WindowManager { None, Openbox };

    explicit ManagedDisplay(WindowManager windowManager = WindowManager::Openbox,
                            const QString& screen = QStringLiteral("1024x768x24"));
    ~ManagedDisplay();
    ManagedDisplay(const ManagedDisplay&) = delete;
    ManagedDisplay& operator=(const ManagedDisplay&) = delete;

    // The server runs, and the window manager asked for has taken the screen.
    bool ok() const { return !m_name.isEmpty() && m_managed; }
    const QString& name() const { return m_name; }

    // The environment with this display, and without the session bus: a tray is
    // then reached through the X11 protocol, as the tray hosts here speak it.
    QProcessEnvironment environment(QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) const;

    // Starts a program on this display; it ends with the display at the latest.
    QProcess* start(const QString& program, const QStringList& arguments,
                    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
    // A notification-area host (trayer) in the top right corner.
    QProcess* startTrayHost();
    QProcess* startWindowManager();
    // True once a window manager has announced itself on the root window.
    bool windowManagerReady() const;

    // Runs a program (xdotool, import) on this display to its end; true when it succeeded.
    bool run(const QString& program, const QStringList& arguments) const;
    bool xdotool(const QStringList& arguments) const { return run(QStringLiteral("xdotool"), arguments); }
    // A picture of the whole screen.
    bool screenshot(const QString& pngPath) const;

private:
    QProcess* startOnThisDisplay(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
                                 QProcess::ProcessChannelMode errors);

    QString m_name;
    bool m_managed = false;
    std::unique_ptr<QProcess> m_server;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

} // namespace vantrel::testing
