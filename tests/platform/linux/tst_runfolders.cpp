// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestContext.h"
#include "platform/linux/LockFile.h"
#include "platform/linux/RunFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

using namespace vantrel::platform;
using namespace vantrel::testing;

// The folders of the user's own that the program keeps its locks, its socket and
// its temporary files in, on a machine it shares with other users.
class TestRunFolders : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data: the data slot runs first
    // and the test then runs once for each row it added.
    void userRuntimeFolder_data();
    void userRuntimeFolder();
    void leftRunFoldersAreRemoved();
    void runFolderIsTheUsersAlone();
    void lockFileIsHeldAndRemoved();
};

namespace {
std::string Std(const QString& path) { return QFile::encodeName(path).toStdString(); }
// Gives the path to user and group 65534. lchown changes a link itself and not what it points to.
// It fails without the privilege to give files away, so callers skip or adapt what they expect
// when this returns false.
bool GiveToAnotherUser(const QString& path) { return ::lchown(QFile::encodeName(path).constData(), 65534, 65534) == 0; }
} // namespace

void TestRunFolders::userRuntimeFolder_data()
{
    // The setup text is read by the test itself, by its beginning, its end or as a whole, so a
    // row's wording decides which folders are made and which arguments are null.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("expected"); // relative to the test's folder; "" none
    QTest::newRow("XDG_RUNTIME_DIR of the user's alone") << QStringLiteral("xdg") << QStringLiteral("xdg");
    QTest::newRow("XDG_RUNTIME_DIR of another user")
        << QStringLiteral("xdg of another") << QStringLiteral("tmp/vantrel-UID");
    QTest::newRow("XDG_RUNTIME_DIR that others may enter")
        << QStringLiteral("xdg open") << QStringLiteral("tmp/vantrel-UID");
    QTest::newRow("XDG_RUNTIME_DIR is a link") << QStringLiteral("xdg link") << QStringLiteral("tmp/vantrel-UID");
    QTest::newRow("no XDG_RUNTIME_DIR") << QStringLiteral("none") << QStringLiteral("tmp/vantrel-UID");
    QTest::newRow("the shared one made first by another user")
        << QStringLiteral("tmp of another") << QStringLiteral("cache/vantrel-runtime-HOST");
    QTest::newRow("the shared one is a link")
        << QStringLiteral("tmp link") << QStringLiteral("cache/vantrel-runtime-HOST");
    // A shared folder that belongs to the user but has mode 0777 is still used. The checks at the
    // end of the test then require that its permissions were closed again.
    QTest::newRow("the shared one of the user's, opened up")
        << QStringLiteral("tmp open") << QStringLiteral("tmp/vantrel-UID");
    // With no runtime folder, no cache folder and a shared folder of another user there is no
    // place left, and the result is an empty string.
    QTest::newRow("nothing of the user's") << QStringLiteral("tmp of another, no home") << QString();
}

void TestRunFolders::userRuntimeFolder()
{
    QFETCH(QString, setup);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString uid = QString::number(::geteuid());
    // Passing one byte less than the size leaves the last zero in place, so the name is terminated
    // even if gethostname cuts it short.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    // The rows cannot know the user or the machine, so UID and HOST are filled in here: for user
    // 1000, tmp/vantrel-UID becomes tmp/vantrel-1000.
    expected.replace(QStringLiteral("UID"), uid).replace(QStringLiteral("HOST"), QString::fromLocal8Bit(host));
    const QString xdg = dir.filePath(QStringLiteral("xdg"));
    const QString shared = dir.filePath(QStringLiteral("tmp/vantrel-") + uid);
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("tmp"))));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("elsewhere"))));
    if (setup.startsWith(QLatin1String("xdg"))) {
        if (setup == QLatin1String("xdg link"))
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("elsewhere")), xdg));
        else
            QVERIFY(QDir().mkpath(xdg));
        // The link's target gets the mode of a private folder, so the link row can be refused for
        // being a link and not for its target's permissions.
        QCOMPARE(::chmod(QFile::encodeName(dir.filePath(QStringLiteral("elsewhere"))).constData(), 0700), 0);
        if (setup != QLatin1String("xdg link"))
            QCOMPARE(::chmod(QFile::encodeName(xdg).constData(), setup == QLatin1String("xdg open") ? 0755 : 0700), 0);
        // The skip ends this row alone; the other rows still run for a user who cannot give
        // folders away.
        if (setup == QLatin1String("xdg of another") && !GiveToAnotherUser(xdg))
            QSKIP("no other user's folder can be made here");
    }
    // Matches the row without a home as well, which needs the same foreign folder.
    if (setup.startsWith(QLatin1String("tmp of another"))) {
        QVERIFY(QDir().mkpath(shared));
        if (!GiveToAnotherUser(shared))
            QSKIP("no other user's folder can be made here");
    } else if (setup == QLatin1String("tmp link")) {
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("elsewhere")), shared));
    } else if (setup == QLatin1String("tmp open")) {
        QVERIFY(QDir().mkpath(shared));
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
    }
    const std::string xdgText = Std(xdg);
    const std::string cache = Std(dir.filePath(QStringLiteral("cache")));
    const bool noHome = setup.endsWith(QLatin1String("no home"));
    // In the rows that begin with "tmp" the first argument names a folder that was never made, so
    // they also cover a runtime variable pointing nowhere. It is null just for "none" and for the
    // row without a home.
    const std::string found =
        UserRuntimeFolder(setup == QLatin1String("none") || noHome ? nullptr : xdgText.c_str(),
                          Std(dir.filePath(QStringLiteral("tmp"))), noHome ? nullptr : cache.c_str(), nullptr);
    // An empty expectation is compared as it is, because filePath would put the test's folder in
    // front of it.
    QCOMPARE(QString::fromStdString(found), expected.isEmpty() ? QString() : dir.filePath(expected));
    if (!found.empty()) {
        // Whatever it is, it is the user's alone now.
        struct stat info
        {};
        // lstat does not follow links, so a link to a private folder would fail the directory
        // check below.
        QCOMPARE(::lstat(found.c_str(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(info.st_uid, ::geteuid());
        QCOMPARE(info.st_mode & 077, mode_t(0));
    }
}

void TestRunFolders::leftRunFoldersAreRemoved()
{
    QTemporaryDir base;
    const auto make = [&](const QString& name, const QByteArray& content) {
        QDir().mkpath(base.filePath(name));
        return WriteFileBytes(base.filePath(name + QStringLiteral("/import.reg")), content);
    };
    // A run that was killed outright, a run that still goes, another user's.
    QVERIFY(make(QStringLiteral("vantrel-run-dead01"), "PlayerPassword"));
    QVERIFY(make(QStringLiteral("vantrel-run-alive1"), "PlayerPassword"));
    QVERIFY(make(QStringLiteral("vantrel-run-other1"), "theirs"));
    // The lock is put on the folder itself, hence O_DIRECTORY. flock belongs to this open
    // descriptor, so another open of the same folder conflicts with it even inside one process,
    // until the close at the end of the test.
    const int alive = ::open(QFile::encodeName(base.filePath(QStringLiteral("vantrel-run-alive1"))).constData(),
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(alive >= 0);
    QCOMPARE(::flock(alive, LOCK_EX | LOCK_NB), 0);
    // When the folder cannot be given away it stays the user's own and nobody holds it. It then
    // counts as a dead run, and the expected list leaves it out.
    const bool others = GiveToAnotherUser(base.filePath(QStringLiteral("vantrel-run-other1")));
    // What earlier versions left: an hour old, and one of a transfer that may still run.
    QVERIFY(WriteFileBytes(base.filePath(QStringLiteral("vantrel-AbC123.reg")), "PlayerPassword"));
    QVERIFY(make(QStringLiteral("vantrel-export-xYz789"), "PlayerPassword"));
    QVERIFY(WriteFileBytes(base.filePath(QStringLiteral("vantrel-new123.reg")), "PlayerPassword"));
    // Both times are set 7200 seconds back, which is two hours. vantrel-new123.reg keeps its
    // present time, and that is the difference that saves it.
    const utimbuf old{time(nullptr) - 7200, time(nullptr) - 7200};
    // The folder's time is set after its file was written, since creating a file in a folder
    // renews the folder's time.
    for (const char* name : {"vantrel-AbC123.reg", "vantrel-export-xYz789"})
        QCOMPARE(::utime(QFile::encodeName(base.filePath(QLatin1String(name))).constData(), &old), 0);
    // The shared beginning of the name is not enough for removal: this file must outlive the
    // clean-up.
    QVERIFY(WriteFileBytes(base.filePath(QStringLiteral("vantrel-notes.txt")), "not ours"));

    RemoveLeftRunFolders(Std(base.path()));
    QStringList expected{QStringLiteral("vantrel-new123.reg"), QStringLiteral("vantrel-notes.txt"),
                         QStringLiteral("vantrel-run-alive1")};
    if (others)
        expected << QStringLiteral("vantrel-run-other1");
    // entryList returns its names sorted, so the expected names are brought into order too before
    // the lists are compared.
    expected.sort();
    QCOMPARE(QDir(base.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), expected);
    QVERIFY(QFile::exists(base.filePath(QStringLiteral("vantrel-run-alive1/import.reg"))));
    ::close(alive);
}

void TestRunFolders::runFolderIsTheUsersAlone()
{
    QTemporaryDir base;
    // TMPDIR belongs to the whole process. The old value is kept so that the end can tell an unset
    // variable, which gives a null array, from one set to nothing.
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", base.path().toLocal8Bit());
    const QString folder = QString::fromStdString(RunTemporaryFolder());
    QVERIFY(folder.startsWith(base.path() + QStringLiteral("/vantrel-run-")));
    QCOMPARE(QString::fromStdString(RunTemporaryFolder()), folder); // one a run
    // Qt's permission flags are hexadecimal digits: 0x0070 covers the group and 0x0007 the others,
    // so the mask is 0x0077 and not the octal 077 used with st_mode.
    QCOMPARE(QFileInfo(folder).permissions() & 0x0077, QFile::Permissions());
    // Held by this run: another run's clean-up leaves it.
    RemoveLeftRunFolders(Std(base.path()));
    QVERIFY(QFileInfo(folder).isDir());
    // Taken away under the run: a new one is made.
    QVERIFY(QDir(folder).removeRecursively());
    // A path remembered from the first call would now name nothing, so the function has to notice
    // that its folder is gone.
    const QString again = QString::fromStdString(RunTemporaryFolder());
    QVERIFY(again != folder && QFileInfo(again).isDir());
    if (oldTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTmp);
}

void TestRunFolders::lockFileIsHeldAndRemoved()
{
    QTemporaryDir dir;
    const std::string path = Std(dir.filePath(QStringLiteral("vantrel-x.lock")));
    {
        LockFile first;
        QCOMPARE(first.take(path, 0), LockFile::Outcome::Held);
        // Both objects live in one process, yet the second is refused: the lock has to tell two
        // holders apart and not merely two processes.
        LockFile second;
        QCOMPARE(second.take(path, 100), LockFile::Outcome::HeldByAnother);
        QCOMPARE(QFileInfo(QString::fromStdString(path)).permissions() & 0x0077, QFile::Permissions());
    }
    // The check stands outside the block because the file goes with the destructors, which run
    // there in reverse order: the refused lock first, then the holder.
    QVERIFY(!QFile::exists(QString::fromStdString(path))); // removed when let go
    // Another user's file where the lock goes is never taken.
    QVERIFY(WriteFileBytes(QString::fromStdString(path), ""));
    // The file is empty and unlocked, so its owner is the one reason to refuse it. A skip here
    // comes after the checks above have already counted.
    if (!GiveToAnotherUser(QString::fromStdString(path)))
        QSKIP("no other user's file can be made here");
    LockFile theirs;
    // Failed differs from HeldByAnother: nobody holds this lock, it just cannot be taken.
    QCOMPARE(theirs.take(path, 0), LockFile::Outcome::Failed);
    QVERIFY(QFile::exists(QString::fromStdString(path)));
}

QTEST_GUILESS_MAIN(TestRunFolders)
#include "tst_runfolders.moc"
