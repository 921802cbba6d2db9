// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace vantrel::testing {

// A real Wine prefix of a test's own ("prefix" in the given folder, with Wine's
// temporary files in "tmp" beside it), holding the game's five keys as once the
// game has run. Making it takes about ten seconds. The prefix's wineserver is ended
// and TMPDIR put back when the object goes.
class TestWinePrefix
{
public:
    // Wine's reg run by its path: "wine reg" goes through start.exe and
    // ShellExecuteEx, which on a loaded machine now and then fails to start it
    // ("Internal error").
    static const QString kReg;

    // True when wine, wineboot and wineserver are installed.
    static bool WineInstalled();

    explicit TestWinePrefix(const QString& folder);
    ~TestWinePrefix();
    TestWinePrefix(const TestWinePrefix&) = delete;
    TestWinePrefix& operator=(const TestWinePrefix&) = delete;

    // Boots the prefix and adds the game's keys; fails the calling test on any step.
    // The test's own process takes the prefix's TMPDIR: the program and every Wine
    // call must agree on it, or a second wineserver starts.
    void make();

    const QString& path() const { return m_prefix; }
    const QString& tmp() const { return m_tmp; }

    // The environment for Wine's programs and ours on this prefix: no display, no
    // session bus, no Gecko or Mono, and quiet.
    QProcessEnvironment environment(QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) const;
    // Runs a Wine program ("wine", "wineserver" ...) to its end; its exit code, or -1
    // when it did not end in time.
    int run(const QStringList& arguments, QString* output = nullptr, int timeoutMs = 120000) const;
    // What "reg query" shows of one of the game's keys (HKCU\Software\Virgin\SubSpace\...).
    QString query(const QString& section, int* exitCode = nullptr) const;

private:
    QString m_prefix;
    QString m_tmp;
    bool m_made = false;
    QByteArray m_oldTmp;
};

} // namespace vantrel::testing
