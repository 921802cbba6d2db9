// SPDX-License-Identifier: GPL-3.0-or-later
#include "E2eSupport.h"
#include "ToolRunner.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace vantrel::e2e;

// Two real copies of the program on one X server.
class TestE2eInstance : public QObject
{
    Q_OBJECT
private slots:
    void secondCopyBringsBackTheHiddenFirst();
    void staleLockDoesNotBlock();
    void profileFileOpensInTheRunningCopy();
};

void TestE2eInstance::secondCopyBringsBackTheHiddenFirst()
{
    // With a tray the quiet start hides the editor (without one it would only minimise it).
    TrayHost tray;
    QVERIFY2(tray.running(), "trayer did not take the system tray");
    E2eUser user;
    user.makeGameFolder();
    QProcess* first = user.startVantrel({QStringLiteral("/Q")});
    // Quiet: loaded but hidden. Give it time to create its window and listen.
    QTest::qWait(2500);
    QCOMPARE(first->state(), QProcess::Running);
    QVERIFY(!WaitForVisibleWindow(QStringLiteral("Vantrel v1.61"), 200));

    QProcess* second = user.startVantrel({});
    QVERIFY(second->waitForFinished(15000));
    QCOMPARE(second->exitCode(), 0);

    QVERIFY2(WaitForVisibleWindow(QStringLiteral("Vantrel v1.61"), 5000), qPrintable(VisibleWindowTitles().join(u'|')));
    QCOMPARE(first->state(), QProcess::Running);
    first->kill();
    first->waitForFinished();
}

void TestE2eInstance::staleLockDoesNotBlock()
{
    TrayHost tray;
    E2eUser user;
    user.makeGameFolder();
    QProcess* crashed = user.startVantrel({QStringLiteral("/Q")});
    QTest::qWait(2000);
    crashed->kill(); // leaves its lock file behind
    crashed->waitForFinished();

    QProcess* next = user.startVantrel({});
    QVERIFY2(WaitForVisibleWindow(QStringLiteral("Vantrel v1.61"), 10000),
             qPrintable(VisibleWindowTitles().join(u'|')));
    QCOMPARE(next->state(), QProcess::Running);
    next->kill();
    next->waitForFinished();
}

namespace {
// A profile as the program saves one, with its own pilot name.
bool MakeProfile(E2eUser& user, const QString& path, const QByteArray& pilot)
{
    const vantrel::testing::ToolRun run = vantrel::testing::RunTool(
        {QStringLiteral("game"), QStringLiteral("save"), path, QStringLiteral("--game-folder"),
         user.path(QStringLiteral("game")), QStringLiteral("--wine-prefix"), user.path(QStringLiteral("prefix"))},
        user.path(QStringLiteral("tool")));
    QFile file(path);
    if (run.exitCode != 0 || !file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    file.close();
    bytes.replace("PlayerName=\r\n", "PlayerName=" + pilot + "\r\n");
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
} // namespace

// What the file manager does with the desktop entry's "vantrel %f": the first copy
// opens the profile, a later copy hands its profile to the running one and ends.
void TestE2eInstance::profileFileOpensInTheRunningCopy()
{
    E2eUser user;
    user.makeGameFolder();
    const QString first = user.path(QStringLiteral("profiles/First.VPF"));
    const QString second = user.path(QStringLiteral("profiles/with space/second.vpf"));
    QVERIFY(QDir().mkpath(user.path(QStringLiteral("profiles/with space"))));
    QVERIFY(MakeProfile(user, first, "Alpha"));
    QVERIFY(MakeProfile(user, second, "Bravo"));

    QProcess* running = user.startVantrel({first});
    QVERIFY2(WaitForVisibleWindow(QStringLiteral("Vantrel v1.61 - First.VPF"), 15000),
             qPrintable(VisibleWindowTitles().join(u'|')));

    QProcess* handing = user.startVantrel({second});
    QVERIFY(handing->waitForFinished(15000));
    QCOMPARE(handing->exitCode(), 0);
    QVERIFY2(WaitForVisibleWindow(QStringLiteral("Vantrel v1.61 - second.vpf"), 10000),
             qPrintable(VisibleWindowTitles().join(u'|')));
    QCOMPARE(running->state(), QProcess::Running);
    running->kill();
    running->waitForFinished();
}

QTEST_GUILESS_MAIN(TestE2eInstance)
#include "tst_e2e_instance.moc"
