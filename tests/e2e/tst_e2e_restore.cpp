// SPDX-License-Identifier: GPL-3.0-or-later
#include "E2eSupport.h"
#include "GameFixtures.h"
#include "common/VersionedTitle.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTest>

#include <optional>

using namespace vantrel;
using namespace vantrel::e2e;
using namespace vantrel::testing;

namespace {

// A user whose game lies in a Wine prefix of its own (pilot Old), into which
// vantrel-tool transferred duel.vpf (Duelist) and then bravo.vpf (Bravo): two
// backups, the newest holding Duelist.
struct RestoreUser : E2eUser
{
    // The folders, the registry file and the settings must be in place before the tool runs, since
    // both transfers write into this prefix.
    RestoreUser()
    {
        prefix = path(QStringLiteral("prefix"));
        const QString game = prefix + QStringLiteral("/drive_c/SubSpace");
        QDir().mkpath(game);
        QDir().mkpath(path(QStringLiteral("profiles")));
        WriteFileBytes(game + QStringLiteral("/favorite.lst"), "Duel Zone,127.0.0.1,5000\r\n-1v1 arena\r\n");
        WriteFileBytes(prefix + QStringLiteral("/user.reg"), UserRegWithGameKeys());
        writeSetting(QStringLiteral("File Locations"), QStringLiteral("SubSpace"), game);
        writeSetting(QStringLiteral("File Locations"), QStringLiteral("VPF Files"), path(QStringLiteral("profiles")));
        const QString duel = path(QStringLiteral("profiles/duel.vpf"));
        const QString bravo = path(QStringLiteral("profiles/bravo.vpf"));
        WriteDuelProfile(duel, NotSetText(), QStringLiteral("1"));
        // Bravo's profile is duel.vpf with one name changed. If the text to replace were absent,
        // both profiles would say Duelist and the test's first look at the registry would fail.
        WriteFileBytes(bravo, ReadFileBytes(duel).replace("PlayerName=Duelist", "PlayerName=Bravo"));
        // The order decides the outcome: Old gives way to Duelist, then Duelist to Bravo, so Bravo
        // ends up in the game.
        for (const QString& profile : {duel, bravo}) {
            QProcess tool;
            tool.setProcessEnvironment(environment());
            tool.start(QStringLiteral(VANTREL_TOOL_BINARY), {QStringLiteral("transfer"), profile});
            // The old value stands last in the chain, so the second tool is still waited for after
            // a first failure, and one failure keeps the result false.
            transferred = tool.waitForFinished(60000) && tool.exitCode() == 0 && transferred;
        }
    }
    // Read from disk at each call, so it shows what other processes have written by then.
    QByteArray userReg() const { return ReadFileBytes(prefix + QStringLiteral("/user.reg")); }

    QString prefix;
    bool transferred = true;
};

// A snapshot of the first match; the title is compared by its start only, so a short prefix can
// fit several captions.
std::optional<ScreenWindow> Titled(const ManagedDisplay& display, const QString& start)
{
    for (const ScreenWindow& w : ScreenWindows(display.name()))
        if (w.viewable && w.instance == QLatin1String("vantrel") && w.title.startsWith(start))
            return w;
    return std::nullopt;
}

// With shown false it waits for the window to be gone, and succeeds at once if it was never there;
// callers therefore wait for it to appear first.
bool WaitFor(const ManagedDisplay& display, const QString& start, bool shown = true)
{
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        if (Titled(display, start).has_value() == shown)
            return true;
        QTest::qWait(100);
    }
    return false;
}

} // namespace

// File > "Restore Game Settings..." on screen, under a window manager, worked from
// the keyboard as a person would: Restore puts the game back, Open loads a backup.
class TestE2eRestore : public QObject
{
    Q_OBJECT
private slots:
    void restoreAndOpenFromTheFileMenu();
};

void TestE2eRestore::restoreAndOpenFromTheFileMenu()
{
    ManagedDisplay display;
    QVERIFY2(display.ok(), "no X server with openbox");
    RestoreUser user;
    QVERIFY(user.transferred);
    QVERIFY(user.userReg().contains("\"PlayerName\"=\"Bravo\""));
    auto* vantrel = new QProcess(this);
    vantrel->setProcessEnvironment(display.environment(user.environment()));
    vantrel->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    EndWithTheTest(*vantrel);
    vantrel->start(QStringLiteral(VANTREL_BINARY), {});
    QVERIFY(vantrel->waitForStarted());
    QVERIFY(WaitFor(display, VersionedTitle() + QStringLiteral(" - <current SS settings>")));
    QTest::qWait(500); // the editor has the keyboard once the window manager has framed it
    // One xdotool run per key, with a pause, so that the menu opened by alt+f is up before its
    // letter arrives. A QVERIFY failing in here leaves only the lambda; the test body goes on to
    // its next check.
    const auto keys = [&display](const QStringList& sequence) {
        for (const QString& key : sequence) {
            QVERIFY(display.run(QStringLiteral("xdotool"), {QStringLiteral("key"), key}));
            QTest::qWait(300);
        }
    };

    // Restore: the newest backup is selected, and Duelist goes back into the game.
    keys({QStringLiteral("alt+f"), QStringLiteral("r")});
    QVERIFY(WaitFor(display, QStringLiteral("Restore Game Settings")));
    QTest::qWait(300);
    display.screenshot(ShotPath(user, QStringLiteral("restore-game-settings")));
    keys({QStringLiteral("alt+r")});
    // The dialog's going is the signal that the restore is done: the registry is read once right
    // after it, with no retry.
    QVERIFY(WaitFor(display, QStringLiteral("Restore Game Settings"), false));
    QVERIFY2(user.userReg().contains("\"PlayerName\"=\"Duelist\""), user.userReg().right(2000).constData());

    // Open: the backup the restore made (Bravo's) in the editor, the game untouched.
    keys({QStringLiteral("alt+f"), QStringLiteral("r")});
    QVERIFY(WaitFor(display, QStringLiteral("Restore Game Settings")));
    QTest::qWait(300);
    keys({QStringLiteral("alt+o")});
    QVERIFY(WaitFor(display, QStringLiteral("Restore Game Settings"), false));
    // This prefix also fits the caption from the start, so it proves only that the editor is
    // there; the loop below waits for the backup's name.
    QVERIFY(WaitFor(display, VersionedTitle() + QStringLiteral(" - ")));
    QDeadlineTimer deadline(10000);
    QString caption;
    while (!deadline.hasExpired() && !caption.contains(QLatin1String(" before backup of "))) {
        // A look that finds no editor keeps the last caption, which the failure message then
        // shows.
        if (const std::optional<ScreenWindow> editor = Titled(display, VersionedTitle() + QStringLiteral(" - ")))
            caption = editor->title;
        QTest::qWait(100);
    }
    display.screenshot(ShotPath(user, QStringLiteral("restore-opened")));
    QVERIFY2(caption.endsWith(QLatin1String(".vpf")) && caption.contains(QLatin1String(" before backup of ")),
             qPrintable(caption));
    // Bravo here would mean that opening the backup had also written it into the game.
    QVERIFY(user.userReg().contains("\"PlayerName\"=\"Duelist\""));
    // Checked before the kill, after which a program that had ended by itself could not be told
    // apart.
    QCOMPARE(vantrel->state(), QProcess::Running);
    vantrel->kill();
    // The process must be gone before the user's files and the display are torn down at the end of
    // the scope.
    vantrel->waitForFinished();
}

// The test needs no GUI application of its own: the windows belong to the child process and are
// looked at through the X server.
QTEST_GUILESS_MAIN(TestE2eRestore)
#include "tst_e2e_restore.moc"
