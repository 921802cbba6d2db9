// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestWinePrefix.h"

#include "platform/linux/Spawn.h"

#include <QDir>
#include <QProcess>
#include <QTest>

namespace vantrel::testing {

namespace {

// Makes and drives a Wine prefix for tests by running Wine's own programs as child processes.
// make() boots the prefix and adds the keys, query() reads them back, and the destructor ends the
// server. Each of these goes through run(), which builds its variables with environment(), so they
// agree on the prefix and the temporary folder. make() also changes TMPDIR in the test's own
// process, which the destructor undoes.
const QString kGameKeys = QStringLiteral("HKCU\\Software\\Virgin\\SubSpace\\");

} // namespace

const QString TestWinePrefix::kReg = QStringLiteral("C:\\windows\\system32\\reg.exe");

bool TestWinePrefix::WineInstalled()
{
    using platform::FindProgram;
    return !FindProgram("wine").empty() && !FindProgram("wineboot").empty() && !FindProgram("wineserver").empty();
}

TestWinePrefix::TestWinePrefix(const QString& folder)
    : m_prefix(folder + QStringLiteral("/prefix"))
    , m_tmp(folder + QStringLiteral("/tmp"))
{
}

TestWinePrefix::~TestWinePrefix()
{
    if (!m_made)
        return;
    // -k tells the server to end and -w waits until it has, so that it no longer uses the prefix
    // when the caller removes the folder.
    run({QStringLiteral("wineserver"), QStringLiteral("-k")});
    run({QStringLiteral("wineserver"), QStringLiteral("-w")});
    // qgetenv gives a null array for a variable that was not set, so such a TMPDIR is removed
    // again instead of being left as an empty one.
    if (m_oldTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_oldTmp);
}

void TestWinePrefix::make()
{
    QVERIFY(QDir().mkpath(m_tmp));
    // Set before TMPDIR changes and Wine starts, so the destructor also cleans up after a boot
    // that failed halfway.
    m_made = true;
    m_oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", m_tmp.toLocal8Bit());
    // A failed QCOMPARE returns from make() only; the caller has to ask QTest::currentTestFailed()
    // before it goes on.
    QCOMPARE(run({QStringLiteral("wineboot"), QStringLiteral("-i")}), 0);
    // As if the game had run once: its five keys exist.
    for (const char* key : {"Dialog", "Messages", "Options", "Advanced", "HiddenOptions"})
        QCOMPARE(run({QStringLiteral("wine"), kReg, QStringLiteral("add"), kGameKeys + QLatin1String(key),
                      QStringLiteral("/f")}),
                 0);
    // The server writes the registry to the prefix's files as it ends, so after this wait user.reg
    // holds the new keys.
    QCOMPARE(run({QStringLiteral("wineserver"), QStringLiteral("-w")}), 0);
}

QProcessEnvironment TestWinePrefix::environment(QProcessEnvironment env) const
{
    env.insert(QStringLiteral("WINEPREFIX"), m_prefix);
    env.insert(QStringLiteral("TMPDIR"), m_tmp);
    env.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    // Nothing after the equals sign turns both libraries off, which keeps wineboot from offering
    // to install Mono and Gecko.
    env.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return env;
}

int TestWinePrefix::run(const QStringList& arguments, QString* output, int timeoutMs) const
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(arguments.first(), arguments.mid(1));
    // Also false when the program could not be started; output is then left untouched.
    if (!process.waitForFinished(timeoutMs))
        return -1;
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return process.exitCode();
}

QString TestWinePrefix::query(const QString& section, int* exitCode) const
{
    QString out;
    const int code = run({QStringLiteral("wine"), kReg, QStringLiteral("query"), kGameKeys + section}, &out);
    if (exitCode)
        *exitCode = code;
    return out;
}

} // namespace vantrel::testing
