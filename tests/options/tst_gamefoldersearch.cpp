// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/GameFolderSearch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;

namespace {

// Makes the folders of the path and an empty file at its end.
bool MakeFile(const QString& path)
{
    // Opening a file for writing does not create its parent folders. mkpath also succeeds when
    // they exist, so several files can share a prefix.
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile file(path);
    // Opening creates the file and the destructor closes it. It stays empty, which is enough
    // because the search goes by name.
    return file.open(QIODevice::WriteOnly);
}

// The search reports folders with the platform's separators, so expected paths are converted
// before they are compared.
QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// Counts folders below the prefix: "drive_c/Program Files (x86)/Vendor/SubSpace" is four and is
// found, "drive_c/a/b/c/d" is five and is not.
constexpr int kDepth = 4;

// A deadline that never passes, so a slow machine cannot turn a result into an empty one.
QDeadlineTimer Plenty() { return QDeadlineTimer(QDeadlineTimer::Forever); }

} // namespace

// Finding subspace.exe in the Wine prefixes of the user when no game folder is set.
class TestGameFolderSearch : public QObject
{
    Q_OBJECT
private slots:
    void rootsOfTheUsualWineManagers()
    {
        QTemporaryDir home;
        const QDir h(home.path());
        // Gaming is made before Apps, but the expected list has Apps first: the bottles come back
        // in name order, not in order of creation.
        for (const char* folder : {".wine", ".local/share/bottles/bottles/Gaming", ".local/share/bottles/bottles/Apps",
                                   "Games/subspace", ".local/share/lutris", ".PlayOnLinux/wineprefix/SS", "custom"})
            QVERIFY(h.mkpath(QString::fromLatin1(folder)));
        QProcessEnvironment env;
        env.insert(QStringLiteral("WINEPREFIX"), h.filePath(QStringLiteral("custom")));
        // Comparing lists also compares their order, which matters because an earlier root wins in
        // FindGameFolder. The prefix named by WINEPREFIX comes before the default .wine.
        const QStringList expected{h.filePath(QStringLiteral("custom")),
                                   h.filePath(QStringLiteral(".wine")),
                                   h.filePath(QStringLiteral(".local/share/bottles/bottles/Apps")),
                                   h.filePath(QStringLiteral(".local/share/bottles/bottles/Gaming")),
                                   h.filePath(QStringLiteral("Games/subspace")),
                                   h.filePath(QStringLiteral(".local/share/lutris")),
                                   h.filePath(QStringLiteral(".PlayOnLinux/wineprefix/SS"))};
        QCOMPARE(GameSearchRoots(env, home.path()), expected);
        // Folders that are not there are no roots.
        QTemporaryDir empty;
        QCOMPARE(GameSearchRoots(QProcessEnvironment(), empty.path()), QStringList());
    }

    void finds_data()
    {
        QTest::addColumn<QString>("game"); // the file made, below the prefix
        QTest::addColumn<bool>("found");
        QTest::newRow("Program Files") << QStringLiteral("drive_c/Program Files/SubSpace/subspace.exe") << true;
        QTest::newRow("any letter case") << QStringLiteral("drive_c/Games/Continuum/SubSpace.EXE") << true;
        QTest::newRow("four down") << QStringLiteral("drive_c/Program Files (x86)/Vendor/SubSpace/subspace.exe")
                                   << true;
        QTest::newRow("too deep") << QStringLiteral("drive_c/a/b/c/d/subspace.exe") << false;
        // The whole file name has to match; beginning with subspace.exe is not enough.
        QTest::newRow("another name") << QStringLiteral("drive_c/Games/SubSpace/subspace.exe.bak") << false;
        // This file is well within the depth limit, so only the skipping of the windows folder can
        // keep it from being found.
        QTest::newRow("Wine's own folder") << QStringLiteral("drive_c/windows/subspace.exe") << false;
    }
    void finds()
    {
        QFETCH(QString, game);
        QFETCH(bool, found);
        QTemporaryDir prefix;
        QVERIFY(MakeFile(QDir(prefix.path()).filePath(game)));
        const QString folder = Native(QFileInfo(QDir(prefix.path()).filePath(game)).path());
        QCOMPARE(FindGameFolder({prefix.path()}, kDepth, Plenty()), found ? folder : QString());
    }

    // The game nearest the top of a prefix, and the first root's before the next's.
    void shallowestAndFirstRootWin()
    {
        QTemporaryDir one;
        QTemporaryDir two;
        QVERIFY(MakeFile(one.filePath(QStringLiteral("drive_c/aaa/deep/subspace.exe"))));
        QVERIFY(MakeFile(one.filePath(QStringLiteral("drive_c/zzz/subspace.exe"))));
        QVERIFY(MakeFile(two.filePath(QStringLiteral("drive_c/subspace.exe"))));
        // In the first root, zzz is two folders down and aaa/deep three, so zzz wins although aaa
        // sorts first. The second root has its game only one folder down and still loses: depth is
        // compared within a root, not between roots.
        QCOMPARE(FindGameFolder({one.path(), two.path()}, kDepth, Plenty()),
                 Native(one.filePath(QStringLiteral("drive_c/zzz"))));
        QCOMPARE(FindGameFolder({two.path(), one.path()}, kDepth, Plenty()),
                 Native(two.filePath(QStringLiteral("drive_c"))));
    }

    // Links that lead back up (Wine's dosdevices lead to the whole disk) end, and the
    // search goes on elsewhere.
    void linksDoNotLoop()
    {
#ifdef Q_OS_WIN
        QSKIP("folder links of this kind are Unix's");
#endif
        QTemporaryDir prefix;
        const QDir p(prefix.path());
        QVERIFY(p.mkpath(QStringLiteral("drive_c/loop")));
        // The link sits inside drive_c and points back at drive_c, so following it blindly would
        // give drive_c/loop/back/loop/back and so on.
        QVERIFY(QFile::link(p.filePath(QStringLiteral("drive_c")), p.filePath(QStringLiteral("drive_c/loop/back"))));
        QVERIFY(p.mkpath(QStringLiteral("dosdevices")));
        QVERIFY(QFile::link(QStringLiteral("/"), p.filePath(QStringLiteral("dosdevices/z:"))));
        // The depth of 40 is far above the real folders, so the small usual limit cannot be what
        // ends the loop. Nothing is there to find yet, so the search must run to its end.
        QCOMPARE(FindGameFolder({prefix.path()}, 40, Plenty()), QString());
        QVERIFY(MakeFile(p.filePath(QStringLiteral("drive_c/zz/SubSpace/subspace.exe"))));
        QCOMPARE(FindGameFolder({prefix.path()}, 40, Plenty()),
                 Native(p.filePath(QStringLiteral("drive_c/zz/SubSpace"))));
    }

    void unreadableFolderIsPassedOver()
    {
        QTemporaryDir prefix;
        const QDir p(prefix.path());
        QVERIFY(p.mkpath(QStringLiteral("drive_c/aaa")));
        // With no permissions left an ordinary user cannot list the folder. It sorts before bbb,
        // so the search is likely to meet it before the game.
        QFile::setPermissions(p.filePath(QStringLiteral("drive_c/aaa")), QFileDevice::Permissions());
        QVERIFY(MakeFile(p.filePath(QStringLiteral("drive_c/bbb/subspace.exe"))));
        // The result is kept and the permissions are restored before comparing, because a failed
        // QCOMPARE leaves the function at once and the temporary folder would be cleaned up with
        // aaa still locked.
        const QString found = FindGameFolder({prefix.path()}, kDepth, Plenty());
        QFile::setPermissions(p.filePath(QStringLiteral("drive_c/aaa")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(found, Native(p.filePath(QStringLiteral("drive_c/bbb"))));
    }

    // The search gives up when its time is over rather than keep the dialog waiting.
    void endsAtTheDeadline()
    {
        QTemporaryDir prefix;
        QVERIFY(MakeFile(prefix.filePath(QStringLiteral("drive_c/SubSpace/subspace.exe"))));
        // A deadline of 0 ms has already passed when the search begins, so even a game two folders
        // down is not reported.
        QCOMPARE(FindGameFolder({prefix.path()}, kDepth, QDeadlineTimer(0)), QString());
    }
};

QTEST_GUILESS_MAIN(TestGameFolderSearch)
#include "tst_gamefoldersearch.moc"
