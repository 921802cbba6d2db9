// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolRunner.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

namespace vantrel::testing {

namespace {
// Runs the tool as a child process in a controlled environment and gives back its exit code and
// both output streams. RunTool starts from the test's own variables, removes or redirects those
// that lead to the user's session, applies the caller's entries and then waits. The raw bytes stay
// in ToolRun, and are split into lines only when asked for.
QStringList lines(const QByteArray& bytes)
{
    QStringList result = QString::fromUtf8(bytes).split(u'\n');
    // "a\nb\n" splits into "a", "b" and an empty entry, which is dropped; "a\n\n" keeps one blank
    // line, and no output at all gives an empty list.
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}
} // namespace

QStringList ToolRun::outLines() const { return lines(out); }
QStringList ToolRun::errLines() const { return lines(err); }

ToolRun RunTool(const QStringList& arguments, const QString& ownFolder, const QStringList& environment)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.remove(QStringLiteral("WINEPREFIX"));
    env.remove(QStringLiteral("DISPLAY"));
    if (!ownFolder.isEmpty()) {
        const QDir folder(ownFolder);
        folder.mkpath(QStringLiteral("home"));
        folder.mkpath(QStringLiteral("config"));
        folder.mkpath(QStringLiteral("data"));
        env.insert(QStringLiteral("HOME"), folder.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("data")));
    }
    // Only the first equals sign divides: "A=b=c" sets A to "b=c". Coming last, an entry can also
    // bring back a variable removed above.
    for (const QString& entry : environment)
        env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VANTREL_TOOL_BINARY), arguments);
    ToolRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        // Waits for the killed process to be gone; the run returned keeps its exit code of -1 and
        // empty output.
        process.waitForFinished();
        return run;
    }
    // exitCode() means something only after a normal exit, so a crash is turned into -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace vantrel::testing
