// SPDX-License-Identifier: GPL-3.0-or-later
#include "E2eSupport.h"
#include "GameFixtures.h"
#include "ToolRunner.h"
#include "VersionTexts.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace vantrel::e2e;
using vantrel::testing::ReadFileBytes;

// Two real copies of the program on one X server.
class TestE2eInstance : public QObject
{
    Q_OBJECT
private slots:
    void secondCopyBringsBackTheHiddenFirst_data();
    void secondCopyBringsBackTheHiddenFirst();
    void staleLockDoesNotBlock();
    void profileFileOpensInTheRunningCopy();
    void quickLaunchGoesToTheRunningCopy();
    void startsWhateverOthersLeft_data();
    void startsWhateverOthersLeft();
    void nothingIsLeftBehindAtTheEnd();
};

namespace {

// The name a copy of the user's gives its lock and socket (the hash of the user and
// of the settings store), as the program makes it.
QString InstanceName(E2eUser& user)
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME");
    const QString key = user.path(QStringLiteral("config/Vantrel/Vantrel.conf"));
    return QStringLiteral("vantrel-")
           + QString::fromLatin1(
               QCryptographicHash::hash((name + u'|' + key).toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

// Another user's program: runs as nobody until the object goes.
struct OtherUsersProgram
{
    explicit OtherUsersProgram(const QStringList& command)
    {
        EndWithTheTest(process);
        process.start(QStringLiteral("setpriv"),
                      QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                  QStringLiteral("--clear-groups")}
                          + command);
        process.waitForStarted();
    }
    ~OtherUsersProgram()
    {
        process.kill();
        process.waitForFinished();
    }
    QProcess process;
};

bool GiveToAnotherUser(const QString& path) { return ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0; }

} // namespace

void TestE2eInstance::secondCopyBringsBackTheHiddenFirst_data()
{
    QTest::addColumn<bool>("otherCallers");
    QTest::newRow("alone") << false;
    // Callers that say nothing, or one byte every 0.4 s, hold up neither the second
    // copy's request nor the first copy's windows.
    QTest::newRow("beside silent and slow callers") << true;
}

void TestE2eInstance::secondCopyBringsBackTheHiddenFirst()
{
    QFETCH(bool, otherCallers);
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

    std::vector<int> callers;
    const QByteArray socketPath = QFile::encodeName(user.path(QStringLiteral("runtime/") + InstanceName(user)));
    for (int i = 0; otherCallers && i < 11; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, socketPath.constData(), static_cast<size_t>(socketPath.size()));
        QCOMPARE(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        callers.push_back(fd);
    }
    std::atomic<bool> stop{false};
    std::thread trickle([&] {
        while (!stop && !callers.empty()) {
            (void)::send(callers.back(), "V", 1, MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
        }
    });
    QElapsedTimer clock;
    clock.start();
    QProcess* second = user.startVantrel({});
    const bool answered = second->waitForFinished(15000);
    qInfo("the second copy ended after %lld ms", clock.elapsed());
    const bool shown = WaitForVisibleWindow(vantrel::VersionedTitle(), 5000);
    stop = true;
    trickle.join();
    for (const int fd : callers)
        ::close(fd);
    QVERIFY(answered);
    QCOMPARE(second->exitCode(), 0);

    QVERIFY2(shown, qPrintable(VisibleWindowTitles().join(u'|')));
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

void TestE2eInstance::startsWhateverOthersLeft_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("saysSo"); // standard error tells that this copy runs all the same
    QTest::newRow("another user holds a lock where earlier versions kept it, in /tmp")
        << QStringLiteral("old lock in /tmp") << false;
    QTest::newRow("TMPDIR is missing") << QStringLiteral("missing TMPDIR") << false;
    QTest::newRow("TMPDIR is a file") << QStringLiteral("TMPDIR a file") << false;
    QTest::newRow("XDG_RUNTIME_DIR is another user's") << QStringLiteral("others' runtime folder") << false;
    QTest::newRow("another user's file where the lock goes") << QStringLiteral("others' lock file") << true;
}

// Only a lock that another copy of the user's holds means that the program already
// runs: whatever anyone else made, and a temporary folder that is missing or no
// folder at all, do not keep the editor from appearing.
void TestE2eInstance::startsWhateverOthersLeft()
{
    QFETCH(QString, setup);
    QFETCH(bool, saysSo);
    E2eUser user;
    user.makeGameFolder();
    QProcessEnvironment env = user.environment();
    const QString name = InstanceName(user);
    std::unique_ptr<OtherUsersProgram> other;
    const QString shared = QStringLiteral("/tmp/vantrel-%1").arg(::geteuid());
    const bool sharedThere = QFileInfo::exists(shared);
    if (setup == QLatin1String("old lock in /tmp")) {
        env.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
        other = std::make_unique<OtherUsersProgram>(
            QStringList{QStringLiteral("flock"), QStringLiteral("/tmp/") + name + QStringLiteral(".lock"),
                        QStringLiteral("sleep"), QStringLiteral("60")});
        QTest::qWait(300);
        if (other->process.state() != QProcess::Running)
            QSKIP("another user's program cannot be run here");
    } else if (setup == QLatin1String("missing TMPDIR")) {
        env.insert(QStringLiteral("TMPDIR"), user.path(QStringLiteral("no/such/folder")));
    } else if (setup == QLatin1String("TMPDIR a file")) {
        QVERIFY(vantrel::testing::WriteFileBytes(user.path(QStringLiteral("not-a-folder")), "x"));
        env.insert(QStringLiteral("TMPDIR"), user.path(QStringLiteral("not-a-folder")));
    } else if (setup == QLatin1String("others' runtime folder")) {
        QVERIFY(QDir().mkpath(user.path(QStringLiteral("others"))));
        QVERIFY(GiveToAnotherUser(user.path(QStringLiteral("others"))));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), user.path(QStringLiteral("others")));
    } else if (setup == QLatin1String("others' lock file")) {
        const QString lock = user.path(QStringLiteral("runtime/") + name + QStringLiteral(".lock"));
        QVERIFY(vantrel::testing::WriteFileBytes(lock, ""));
        QVERIFY(GiveToAnotherUser(lock));
    }
    QProcess* vantrel = user.startVantrel({}, env, true);
    const bool shown = WaitForVisibleWindow(vantrel::VersionedTitle(), 15000);
    const QString errors = QString::fromLocal8Bit(vantrel->readAllStandardError());
    // Ended as at a logout, so that it takes its lock and socket along from wherever
    // it had to keep them.
    ::kill(static_cast<pid_t>(vantrel->processId()), SIGTERM);
    if (!vantrel->waitForFinished(10000))
        vantrel->kill();
    vantrel->waitForFinished();
    if (!sharedThere && QFileInfo::exists(shared))
        QDir().rmdir(shared); // made for this row: the runtime folder's stand-in
    QVERIFY2(shown, qPrintable(VisibleWindowTitles().join(u'|') + u'\n' + errors));
    QCOMPARE(errors.contains(QStringLiteral("starting all the same")), saysSo);
}

// The lock and the socket are in the user's runtime folder while the program runs,
// and gone once it has ended (here by SIGTERM, as at a logout).
void TestE2eInstance::nothingIsLeftBehindAtTheEnd()
{
    E2eUser user;
    user.makeGameFolder();
    QProcess* vantrel = user.startVantrel({});
    QVERIFY(WaitForVisibleWindow(vantrel::VersionedTitle(), 15000));
    const QString name = InstanceName(user);
    QCOMPARE(QDir(user.path(QStringLiteral("runtime"))).entryList(QDir::System | QDir::Files, QDir::Name),
             (QStringList{name, name + QStringLiteral(".lock")}));
    ::kill(static_cast<pid_t>(vantrel->processId()), SIGTERM);
    QVERIFY(vantrel->waitForFinished(10000));
    QCOMPARE(
        QDir(user.path(QStringLiteral("runtime"))).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
        QStringList());
    QCOMPARE(QDir(user.path(QStringLiteral("tmp")))
                 .entryList({QStringLiteral("vantrel*")}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
             QStringList());
}

QTEST_GUILESS_MAIN(TestE2eInstance)
#include "tst_e2e_instance.moc"
