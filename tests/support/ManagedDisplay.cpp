// SPDX-License-Identifier: GPL-3.0-or-later
#include "ManagedDisplay.h"

#include "ChildProcess.h"

#include <QDeadlineTimer>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>

namespace vantrel::testing {

// Brings up a private X server, learns its display number from its output, then starts a window
// manager if asked and polls the root window until that has announced itself. A failure on the way
// leaves the name empty or the managed flag false, which is what ok() reads. Programs started
// later get the display through their environment and are kept in a list, which the destructor
// ends before it ends the server; run() instead waits for its program and keeps nothing.
ManagedDisplay::ManagedDisplay(WindowManager windowManager, const QString& screen)
{
    // With -displayfd the server takes the first free display itself and writes its
    // number once it takes connections: no race with other servers starting.
    auto server = std::make_unique<QProcess>();
    EndWithTheTest(*server);
    server->setStandardErrorFile(QProcess::nullDevice());
    server->start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                   screen, QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!server->waitForStarted())
        return;
    QByteArray number;
    const QDeadlineTimer deadline(20000);
    // The number may arrive in pieces, and only the newline shows it is complete: "1" read before
    // "12\n" is whole would name another display. Waiting in steps of 100 ms lets the loop notice
    // a server that has died long before the 20 seconds are over.
    while (!number.endsWith('\n') && server->state() == QProcess::Running && !deadline.hasExpired()) {
        server->waitForReadyRead(100);
        number += server->readAllStandardOutput();
    }
    bool isNumber = false;
    const int display = number.trimmed().toInt(&isNumber);
    if (!number.endsWith('\n') || !isNumber) {
        server->kill();
        server->waitForFinished();
        return;
    }
    // Name and server are kept only from here on, so after an earlier return ok() is false and the
    // destructor has no server to end.
    m_name = QStringLiteral(":%1").arg(display);
    m_server = std::move(server);
    if (windowManager == WindowManager::None) {
        m_managed = true;
        return;
    }
    startWindowManager();
    // Each poll makes a new connection, and the test's events are handled in between; after 30
    // seconds without an answer m_managed stays false.
    m_managed = QTest::qWaitFor([this] { return windowManagerReady(); }, 30000);
    QTest::qWait(300); // let it finish taking over the screen
}

ManagedDisplay::~ManagedDisplay()
{
    // The newest goes first, so the window manager, started in the constructor, outlives the
    // programs it manages, and all of them go before their server.
    for (auto it = m_processes.rbegin(); it != m_processes.rend(); ++it) {
        (*it)->kill();
        (*it)->waitForFinished(3000);
    }
    if (m_server) {
        // Asked to end, the server removes its lock file and socket.
        m_server->terminate();
        if (!m_server->waitForFinished(5000)) {
            m_server->kill();
            m_server->waitForFinished(3000);
        }
    }
}

QProcessEnvironment ManagedDisplay::environment(QProcessEnvironment env) const
{
    env.insert(QStringLiteral("DISPLAY"), m_name);
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return env;
}

QProcess* ManagedDisplay::start(const QString& program, const QStringList& arguments, const QProcessEnvironment& env)
{
    return startOnThisDisplay(program, arguments, env, QProcess::ForwardedErrorChannel);
}

QProcess* ManagedDisplay::startOnThisDisplay(const QString& program, const QStringList& arguments,
                                             const QProcessEnvironment& env, QProcess::ProcessChannelMode errors)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment(env));
    process->setProcessChannelMode(errors);
    process->setStandardOutputFile(QProcess::nullDevice());
    if (errors != QProcess::ForwardedErrorChannel)
        process->setStandardErrorFile(QProcess::nullDevice());
    EndWithTheTest(*process);
    process->start(program, arguments);
    process->waitForStarted();
    m_processes.push_back(std::move(process));
    // The display keeps ownership. The list holds pointers, so the address stays valid as it
    // grows, until the display is destroyed. It is returned even when the program did not start,
    // which the process's state tells.
    return m_processes.back().get();
}

QProcess* ManagedDisplay::startTrayHost()
{
    return start(QStringLiteral("trayer"),
                 {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"), QStringLiteral("right"),
                  QStringLiteral("--widthtype"), QStringLiteral("pixel"), QStringLiteral("--width"),
                  QStringLiteral("120"), QStringLiteral("--height"), QStringLiteral("24")});
}

QProcess* ManagedDisplay::startWindowManager()
{
    // Quiet: openbox talks about the menu and session files it does without.
    return startOnThisDisplay(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")},
                              QProcessEnvironment::systemEnvironment(), QProcess::SeparateChannels);
}

bool ManagedDisplay::windowManagerReady() const
{
    // xcb_connect gives back a connection object even when it fails, so the error is asked for
    // separately and the disconnect below is due in both cases.
    xcb_connection_t* c = xcb_connect(m_name.toLatin1().constData(), nullptr);
    bool ready = false;
    if (!xcb_connection_has_error(c)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        static const char name[] = "_NET_SUPPORTING_WM_CHECK";
        // The 1 asks only for an atom that exists already: the answer is none until some client
        // has used the name, and the check itself does not create it.
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
        if (atom && atom->atom != XCB_ATOM_NONE) {
            xcb_get_property_reply_t* reply =
                xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
            // A window id takes 4 bytes; a property that is not set has length 0.
            ready = reply && xcb_get_property_value_length(reply) >= 4;
            free(reply);
        }
        free(atom);
    }
    xcb_disconnect(c);
    return ready;
}

bool ManagedDisplay::run(const QString& program, const QStringList& arguments) const
{
    QProcess tool;
    tool.setProcessEnvironment(environment());
    EndWithTheTest(tool);
    tool.start(program, arguments);
    // False as well when the program cannot be started or is still running after 15 seconds; in
    // that case it is killed as the QProcess goes out of scope.
    return tool.waitForFinished(15000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

bool ManagedDisplay::screenshot(const QString& pngPath) const
{
    return run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), pngPath});
}

} // namespace vantrel::testing
