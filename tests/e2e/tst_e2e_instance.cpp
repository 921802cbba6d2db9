// SPDX-License-Identifier: GPL-3.0-or-later
#include "E2eSupport.h"
#include "GameFixtures.h"
#include "ToolRunner.h"
#include "VersionTexts.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTest>

#include <csignal>

using namespace vantrel::e2e;
using vantrel::testing::ReadFileBytes;

// Two real copies of the program on one X server.
class TestE2eInstance : public QObject
{
    Q_OBJECT
private slots:
    void secondCopyBringsBackTheHiddenFirst();
    void staleLockDoesNotBlock();
    void profileFileOpensInTheRunningCopy();
    void quickLaunchGoesToTheRunningCopy();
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
    QVERIFY(!WaitForVisibleWindow(vantrel::VersionedTitle(), 200));

    QProcess* second = user.startVantrel({});
    QVERIFY(second->waitForFinished(15000));
    QCOMPARE(second->exitCode(), 0);

    QVERIFY2(WaitForVisibleWindow(vantrel::VersionedTitle(), 5000), qPrintable(VisibleWindowTitles().join(u'|')));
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
    QVERIFY2(WaitForVisibleWindow(vantrel::VersionedTitle(), 10000), qPrintable(VisibleWindowTitles().join(u'|')));
    QCOMPARE(next->state(), QProcess::Running);
    next->kill();
    next->waitForFinished();
}

namespace {
// A profile as the program saves one, with its own pilot name: the game's settings
// of a prefix where the game has run, saved.
bool MakeProfile(E2eUser& user, const QString& path, const QByteArray& pilot)
{
    if (!vantrel::testing::WriteFileBytes(user.path(QStringLiteral("prefix/user.reg")),
                                          vantrel::testing::UserRegWithGameKeys()))
        return false;
    const vantrel::testing::ToolRun run = vantrel::testing::RunTool(
        {QStringLiteral("game"), QStringLiteral("save"), path, QStringLiteral("--game-folder"),
         user.path(QStringLiteral("game")), QStringLiteral("--wine-prefix"), user.path(QStringLiteral("prefix"))},
        user.path(QStringLiteral("tool")));
    QFile file(path);
    if (run.exitCode != 0 || !file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    file.close();
    bytes.replace("PlayerName=Old\r\n", "PlayerName=" + pilot + "\r\n");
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
    QVERIFY2(WaitForVisibleWindow(vantrel::VersionedTitle() + QStringLiteral(" - First.VPF"), 15000),
             qPrintable(VisibleWindowTitles().join(u'|')));

    QProcess* handing = user.startVantrel({second});
    QVERIFY(handing->waitForFinished(15000));
    QCOMPARE(handing->exitCode(), 0);
    QVERIFY2(WaitForVisibleWindow(vantrel::VersionedTitle() + QStringLiteral(" - second.vpf"), 10000),
             qPrintable(VisibleWindowTitles().join(u'|')));
    QCOMPARE(running->state(), QProcess::Running);
    running->kill();
    running->waitForFinished();
}

// A desktop shortcut "vantrel /LR:duel.vpf" while the program already runs: the
// running copy carries out the quick launch, and keeps running.
void TestE2eInstance::quickLaunchGoesToTheRunningCopy()
{
    TrayHost tray;
    E2eUser user;
    const QString game = user.makeGameFolder();
    QVERIFY(QFile::copy(QStringLiteral(VANTREL_STANDIN_GAME), game + QStringLiteral("/subspace.exe")));
    QFile::setPermissions(game + QStringLiteral("/subspace.exe"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString prefix = user.path(QStringLiteral("home/.wine"));
    QVERIFY(QDir().mkpath(prefix));
    QVERIFY(vantrel::testing::WriteFileBytes(prefix + QStringLiteral("/user.reg"),
                                             vantrel::testing::UserRegWithGameKeys()));
    QVERIFY(QDir().mkpath(user.path(QStringLiteral("profiles"))));
    user.writeSetting(QStringLiteral("File Locations"), QStringLiteral("VPF Files"),
                      user.path(QStringLiteral("profiles")));
    vantrel::testing::WriteDuelProfile(user.path(QStringLiteral("profiles/duel.vpf")), vantrel::NotSetText(),
                                       QStringLiteral("1"));
    const QString record = user.path(QStringLiteral("standin-record.txt"));
    const QString pidFile = user.path(QStringLiteral("standin.pid"));
    qputenv("VANTREL_STANDIN_RECORD", record.toLocal8Bit());
    qputenv("VANTREL_STANDIN_PIDFILE", pidFile.toLocal8Bit());
    qputenv("VANTREL_STANDIN_DELAY_MS", "300");
    qputenv("VANTREL_STANDIN_LIFETIME_MS", "3000");

    QProcess* first = user.startVantrel({QStringLiteral("/Q")});
    QTest::qWait(2500);
    QCOMPARE(first->state(), QProcess::Running);

    // Typed in another letter case: the one profile that matches is meant.
    QProcess* second = user.startVantrel({QStringLiteral("/LR:Duel.vpf")});
    QVERIFY(second->waitForFinished(15000));
    QCOMPARE(second->exitCode(), 0);
    QDeadlineTimer deadline(15000);
    while (ReadFileBytes(record).isEmpty() && !deadline.hasExpired())
        QTest::qWait(50);
    qunsetenv("VANTREL_STANDIN_RECORD");
    qunsetenv("VANTREL_STANDIN_PIDFILE");
    // The running copy transferred the profile and started the game in its folder.
    QCOMPARE(QString::fromLocal8Bit(ReadFileBytes(record)), game + u'\n');
    QVERIFY(
        vantrel::testing::ReadFileBytes(prefix + QStringLiteral("/user.reg")).contains("\"PlayerName\"=\"Duelist\"\n"));
    QTest::qWait(500);
    QCOMPARE(first->state(), QProcess::Running);
    if (const qint64 pid = QString::fromLatin1(ReadFileBytes(pidFile)).trimmed().toLongLong(); pid > 0)
        ::kill(static_cast<pid_t>(pid), SIGTERM);
    first->kill();
    first->waitForFinished();
}

QTEST_GUILESS_MAIN(TestE2eInstance)
#include "tst_e2e_instance.moc"
