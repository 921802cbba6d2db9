// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameFixtures.h"
#include "TestContext.h"
#include "TestDataProtector.h"
#include "game/GameBackups.h"
#include "game/LaunchRequest.h"
#include "platform/Bytes.h"

#ifndef Q_OS_WIN
#include "FileFaults.h"
#endif

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace vantrel;
using namespace vantrel::platform;
using namespace vantrel::testing;

namespace {

const std::string kDialog = "Software\\Virgin\\SubSpace\\Dialog";
const std::string kAdvanced = "Software\\Virgin\\SubSpace\\Advanced";

// A registry string is stored with its closing null, which a std::string does not count by itself:
// "Old" becomes four bytes here.
std::string Sz(const char* text) { return std::string(text) + '\0'; }

// Built from a C string, which QByteArray reads up to the first zero byte, so there is none
// inside. Old and new have the same length and differ only in their last three letters, so only a
// comparison of the content tells them apart.
const QByteArray kOldWave = "RIFF\x10\x01\x01\x01WAVE-old";
const QByteArray kNewWave = "RIFF\x10\x01\x01\x01WAVE-new";

// A game that has run: its pilot, password, a gamma of 0 and a value of its own that
// Vantrel does not know, an ignore list and a wave message; and the profile duel.vpf
// with another wave message.
struct PlayedGame : GameContext
{
    PlayedGame()
    {
        registry->put(kDialog, "PlayerName", kRegSz, Sz("Old"));
        registry->put(kDialog, "PlayerPassword", kRegSz, Sz("secret"));
        registry->put(kDialog, "Foreign", kRegSz, Sz("the game's own"));
        registry->put(kAdvanced, "GammaPercent", kRegDword, DwordBytes(0));
        WriteFileBytes(path(QStringLiteral("game/ignore.txt")), "Carl\r\n");
        WriteFileBytes(path(QStringLiteral("game/record0.wav")), kOldWave);
        WriteFileBytes(path(QStringLiteral("waves/new.wav")), kNewWave);
        WriteDuelProfile(duel(), path(QStringLiteral("waves/new.wav")), QStringLiteral("1"));
    }
    QString duel() const { return path(QStringLiteral("profiles/duel.vpf")); }
    // With launch off, a transfer that goes through ends in Transferred and no game is started.
    LaunchOutcome transfer(const QString& profile)
    {
        return TransferAndLaunch(context, {.profilePath = profile, .launch = false});
    }
    // Reading through c_str() stops at the closing null that Sz adds. An absent value gives a text
    // of its own, so a failed comparison says what is wrong.
    QString dialog(const char* name) const
    {
        const std::optional<MemoryRegistry::Value> v = registry->get(kDialog, name);
        return v ? QString::fromLatin1(v->data.c_str()) : QStringLiteral("<missing>");
    }
    // Sorted by name, so the expected lists can be written in a fixed order: for one stem,
    // ".record0.wav" comes before ".vpf".
    QStringList backupFiles() const { return QDir(path(QStringLiteral("backups"))).entryList(QDir::Files, QDir::Name); }
};

// A backup file as if made at that time; its pilot is named after it.
void FakeBackup(const QString& folder, const QString& stem, bool withWave)
{
    // The profile and its wave copy share the stem; only the ending differs. That shared stem ties
    // the files of one backup together.
    WriteFileBytes(folder + u'/' + stem + QStringLiteral(".vpf"), "[Dialog]\r\nPlayerName=" + stem.toUtf8() + "\r\n");
    if (withWave)
        WriteFileBytes(folder + u'/' + stem + QStringLiteral(".record0.wav"), kOldWave);
}

} // namespace

// The game's settings backed up before every transfer, and restored from there.
class TestGameBackups : public QObject
{
    Q_OBJECT
private slots:
    void transferBacksUpTheGameFirst();
    void sameSettingsAreNotBackedUpAgain();
    void onlyTheNewestAreKept();
    void namesAreSafeFileNames_data();
    void namesAreSafeFileNames();
    void backupThatCannotBeWrittenStopsTheTransfer_data();
    void backupThatCannotBeWrittenStopsTheTransfer();
    void restoreBringsTheGameBackAndCanBeUndone();
    void restoreLeavesAPasswordTheBackupCouldNotKeep_data();
    void restoreLeavesAPasswordTheBackupCouldNotKeep();
};

void TestGameBackups::transferBacksUpTheGameFirst()
{
    PlayedGame t;
    // File names hold whole seconds only. A backup made at 12:00:05.7 is named 12-00-05 and so
    // seems older than a clock read at 12:00:05.6; the second taken off here and again at the
    // check below allows for that.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QCOMPARE(t.transfer(t.duel()), LaunchOutcome::Transferred);
    QVERIFY2(t.messages.shown.isEmpty(), qPrintable(t.messages.texts().join(u'\n')));
    // The registry already holds the new pilot, so a backup that still says "Old" can only have
    // been taken before the transfer wrote.
    QCOMPARE(t.dialog("PlayerName"), QStringLiteral("Duelist"));

    const std::vector<GameBackup> backups = ListGameBackups(t.context);
    QCOMPARE(backups.size(), std::size_t(1));
    const GameBackup& b = backups.front();
    QCOMPARE(b.replacedBy, QStringLiteral("duel"));
    QCOMPARE(b.pilotName, QStringLiteral("Old"));
    QVERIFY(b.time >= before.addSecs(-1) && b.time <= QDateTime::currentDateTime());
    // The expected name is put together from the listed time, which ties the list entry to the
    // files on disk down to the second.
    const QString stem = b.time.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")) + QStringLiteral(" before duel");
    QCOMPARE(t.backupFiles(), (QStringList{stem + QStringLiteral(".record0.wav"), stem + QStringLiteral(".vpf")}));
    QCOMPARE(QDir::fromNativeSeparators(b.path), t.path(QStringLiteral("backups/") + stem + QStringLiteral(".vpf")));

    // What game save writes, the password protected, the wave file named where its copy is.
    const QByteArray file = ReadFileBytes(b.path);
    QVERIFY2(file.contains("PlayerPassword={protected}"), file.constData());
    // Looks through the whole file, as the line above would also pass if the plain password stood
    // somewhere else.
    QVERIFY(!file.contains("secret"));
    QVERIFY(file.contains("PlayerName=Old\r\n"));
    QVERIFY(file.contains("Ignore1=Carl\r\n"));
    // The game has a record0.wav but no record1.wav, so one of the two wave entries names no file.
    QVERIFY(file.contains("WaveFileF12=<not set>\r\n"));
    QCOMPARE(ReadFileBytes(t.path(QStringLiteral("backups/") + stem + QStringLiteral(".record0.wav"))), kOldWave);
    // Reading the file back shows that the protected password can be opened again, and that the
    // wave entry points to the copy in the backups folder and not to the game's own file, which
    // the transfer replaces.
    std::optional<CurrentProfile> kept = ReadProfileFile(t.context, b.path);
    QVERIFY(kept);
    QCOMPARE(kept->catalogue.value(kPlayerPasswordRow), QStringLiteral("secret"));
    QCOMPARE(QDir::fromNativeSeparators(kept->waveFiles[0]),
             t.path(QStringLiteral("backups/") + stem + QStringLiteral(".record0.wav")));
    // The game folder gets no macro file of it.
    QCOMPARE(QDir(t.path(QStringLiteral("game"))).entryList(QDir::Files),
             (QStringList{QStringLiteral("ignore.txt"), QStringLiteral("record0.wav")}));
}

void TestGameBackups::sameSettingsAreNotBackedUpAgain()
{
    PlayedGame t;
    QCOMPARE(t.transfer(t.duel()), LaunchOutcome::Transferred); // the game's own settings
    QCOMPARE(t.transfer(t.duel()), LaunchOutcome::Transferred); // duel's, once
    QCOMPARE(t.transfer(t.duel()), LaunchOutcome::Transferred);
    QCOMPARE(t.transfer(t.duel()), LaunchOutcome::Transferred);
    // Four transfers leave two backups: the first keeps Old's settings, the second duel's, and the
    // third and fourth find the game as it was already backed up.
    QCOMPARE(ListGameBackups(t.context).size(), std::size_t(2));
    // Any change of the game makes the next one: a value, the ignore list, a wave file.
    t.registry->put(kDialog, "PlayerShipType", kRegDword, DwordBytes(7));
    QCOMPARE(t.transfer(t.duel()), LaunchOutcome::Transferred);
    QCOMPARE(ListGameBackups(t.context).size(), std::size_t(3));
    // The duel profile's own list is Alpha and Bob, so one name more is the whole difference.
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("game/ignore.txt")), "Alpha\r\nBob\r\nDave\r\n"));
    QCOMPARE(t.transfer(t.duel()), LaunchOutcome::Transferred);
    QCOMPARE(ListGameBackups(t.context).size(), std::size_t(4));
    // Registry and ignore list stay as they are here; a second wave file turning up in the game
    // folder has to be enough.
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("game/record1.wav")), kOldWave));
    QCOMPARE(t.transfer(t.duel()), LaunchOutcome::Transferred);
    QCOMPARE(ListGameBackups(t.context).size(), std::size_t(5));
    // With no change made by the test in between, the count has to stay at five.
    QCOMPARE(t.transfer(t.duel()), LaunchOutcome::Transferred);
    QCOMPARE(ListGameBackups(t.context).size(), std::size_t(5));
    QVERIFY2(t.messages.shown.isEmpty(), qPrintable(t.messages.texts().join(u'\n')));
}

void TestGameBackups::onlyTheNewestAreKept()
{
    PlayedGame t;
    const QString folder = t.path(QStringLiteral("backups"));
    QStringList stems;
    QString time;
    // One more than are kept, a minute apart: p0 at 00-00-00, p1 at 00-01-00 and so on. After the
    // loop, time still holds the last one's, which the "-2" backup below shares.
    for (int i = 0; i < kKeptBackups + 1; ++i) {
        time =
            QDateTime(QDate(2020, 1, 1), QTime(0, 0)).addSecs(60 * i).toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
        stems << time + QStringLiteral(" before p%1").arg(i);
    }
    // Only the first three get a wave copy. They are the ones the transfer below pushes out, so
    // the removal of the copies can be checked too.
    for (int i = 0; i < stems.size(); ++i)
        FakeBackup(folder, stems[i], i < 3);
    // Two of the same second: the one numbered after the time is the newer.
    FakeBackup(folder, time + QStringLiteral("-2 before again"), false);
    // Wave copies of a backup cut short: an old one goes, a new one may be one being written.
    const QString orphanOld = QStringLiteral("2019-05-05 05-05-05 before x.record0.wav");
    // Its name is as old as the other's, but the file has just been written. That it stays shows
    // that age goes by the modification time, not by the date in the name.
    const QString orphanNew = QStringLiteral("2019-06-06 06-06-06 before y.record1.wav");
    WriteFileBytes(folder + u'/' + orphanOld, kOldWave);
    WriteFileBytes(folder + u'/' + orphanNew, kOldWave);
    // The file has to be open for its time to be set, and ReadWrite opens it without emptying it.
    // An hour back is old enough for it to be cleared away.
    QFile old(folder + u'/' + orphanOld);
    QVERIFY(old.open(QIODevice::ReadWrite));
    QVERIFY(old.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    old.close();
    // Files that are no backups are not listed and stay.
    const QStringList foreign{QStringLiteral("notes.txt"),
                              QStringLiteral("2020-01-01 00-00-00 duel.vpf"),
                              QStringLiteral("2020-13-01 00-00-00 before x.vpf"),
                              QStringLiteral("2020-01-01 00-00-00- before x.vpf"),
                              QStringLiteral("2020-01-01 00-00-00-0 before x.vpf"),
                              QStringLiteral("2020-01-01 00-00-00 before .vpf"),
                              QStringLiteral("2020-01-01 0a-00-00 before x.vpf")};
    // Apart from notes.txt, each name breaks the pattern in one place: no "before", a month 13, a
    // dash without a number, the number 0, nothing after "before", a letter in the hour.
    for (const QString& name : foreign)
        WriteFileBytes(folder + u'/' + name, "[Dialog]\r\nPlayerName=x\r\n");

    std::vector<GameBackup> listed = ListGameBackups(t.context);
    // The stems make kKeptBackups + 1 and the "-2" one makes it two over. Listing alone removes
    // nothing.
    QCOMPARE(listed.size(), std::size_t(kKeptBackups + 2));
    // The list runs from newest to oldest, and callers below rely on front() being the latest.
    // "again" has the same second as the last stem but a higher number, so it comes first.
    QCOMPARE(listed.front().replacedBy, QStringLiteral("again"));
    QCOMPARE(listed.at(1).replacedBy, QStringLiteral("p%1").arg(kKeptBackups));
    QCOMPARE(listed.back().replacedBy, QStringLiteral("p0"));

    QCOMPARE(t.transfer(t.duel()), LaunchOutcome::Transferred);
    listed = ListGameBackups(t.context);
    // The transfer adds its own backup, which makes three too many. The three oldest, p0 to p2,
    // go, and p3 is the oldest left.
    QCOMPARE(listed.size(), std::size_t(kKeptBackups));
    QCOMPARE(listed.front().replacedBy, QStringLiteral("duel"));
    QCOMPARE(listed.back().replacedBy, QStringLiteral("p3"));
    const QStringList files = QDir(folder).entryList(QDir::Files);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!files.contains(stems[i] + QStringLiteral(".vpf")));
        QVERIFY(!files.contains(stems[i] + QStringLiteral(".record0.wav")));
    }
    QVERIFY(files.contains(stems[3] + QStringLiteral(".vpf")));
    QVERIFY(!files.contains(orphanOld));
    QVERIFY(files.contains(orphanNew));
    for (const QString& name : foreign)
        QVERIFY2(files.contains(name), qPrintable(name));
}

void TestGameBackups::namesAreSafeFileNames_data()
{
    QTest::addColumn<QString>("replacedBy");
    QTest::addColumn<QString>("named");
    // The angle brackets the editor puts around names that are no files are dropped, as Windows
    // does not allow them in a file name.
    QTest::newRow("the game's settings in the editor")
        << QStringLiteral("<current SS settings>") << QStringLiteral("current SS settings");
    QTest::newRow("a new profile") << QStringLiteral("<untitled.vpf>") << QStringLiteral("untitled");
    // Backslashes part folders on every system here, and the name ends at its first dot:
    // "My.Best.vpf" gives "My".
    QTest::newRow("a Windows path") << QStringLiteral("C:\\Games\\Profiles\\My.Best.vpf") << QStringLiteral("My");
    // Only the last part of the path is used, so the folders before it cannot lead the backup out
    // of its own folder.
    QTest::newRow("folders climbed") << QStringLiteral("../../../etc/cron.d/evil.vpf") << QStringLiteral("evil");
    // The refused characters and the control character are left out, not replaced: a*b?c|d"e
    // becomes abcde.
    QTest::newRow("characters Windows refuses") << QStringLiteral("/p/a*b?c|d\"e\x01.vpf") << QStringLiteral("abcde");
    // Nothing is left before the first dot, and a backup without a name would not be listed, so a
    // fixed word steps in.
    QTest::newRow("only a dot") << QStringLiteral("/p/.vpf") << QStringLiteral("profile");
    // 300 characters are cut to 64, which leaves room for the time in front and the endings
    // behind.
    QTest::newRow("very long") << QStringLiteral("/p/") + QString(300, u'x') + QStringLiteral(".vpf")
                               << QString(64, u'x');
}

void TestGameBackups::namesAreSafeFileNames()
{
    QFETCH(QString, replacedBy);
    QFETCH(QString, named);
    PlayedGame t;
#ifndef Q_OS_WIN
    // Path and content of each file, so a file changed in place would show as well as a new one.
    const QMap<QString, QByteArray> before = FilesUnder(t.dir.path());
#endif
    // Called without a transfer, so the game folder has to come out untouched.
    QVERIFY(BackUpGameSettings(t.context, replacedBy));
    const std::vector<GameBackup> backups = ListGameBackups(t.context);
    QCOMPARE(backups.size(), std::size_t(1));
    QCOMPARE(backups.front().replacedBy, named);
#ifndef Q_OS_WIN
    // Nothing was written outside the backups folder (but the key the password was
    // protected with, made at its first use).
    QMap<QString, QByteArray> after = FilesUnder(t.dir.path());
    // erase() already returns the next entry, so the loop moves on in its body; a step in the
    // header as well would skip entries.
    for (auto it = after.begin(); it != after.end();)
        it = it.key().startsWith(QLatin1String("backups/")) || it.key().startsWith(QLatin1String("keys/"))
                 ? after.erase(it)
                 : std::next(it);
    QCOMPARE(after, before);
#endif
}

void TestGameBackups::backupThatCannotBeWrittenStopsTheTransfer_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason");
#ifdef Q_OS_WIN
    // A skip in the data function skips the test itself, whose body is empty on Windows.
    QSKIP("writes are made to fail with Linux's file size limit and immutable folders");
#else
    QTest::newRow("full disk") << int(FailingWrites::FullDisk) << QStringLiteral("the disk is full");
    QTest::newRow("read-only folder") << int(FailingWrites::ReadOnlyFolder) << QStringLiteral("it is read-only");
#endif
}

void TestGameBackups::backupThatCannotBeWrittenStopsTheTransfer()
{
#ifndef Q_OS_WIN
    QFETCH(int, kind);
    QFETCH(QString, reason);
    PlayedGame t;
    const QString folder = t.path(QStringLiteral("backups"));
    // The folder has to be there before writes into it can be made to fail.
    QVERIFY(QDir().mkpath(folder));
    const QMap<QString, QByteArray> before = FilesUnder(t.dir.path());
    // Starts as the outcome that must not come, so the check below passes only if the transfer
    // itself reported the failure.
    LaunchOutcome outcome = LaunchOutcome::Transferred;
    {
        // Writes fail only inside this block; the checks after it see the folder as usual.
        FailingWrites failing(static_cast<FailingWrites::Kind>(kind), folder);
        if (!failing.works())
            QSKIP("writes cannot be made to fail here");
        outcome = t.transfer(t.duel());
    }
    QCOMPARE(outcome, LaunchOutcome::NotBackedUp);
    // Not one registry write: the backup has to succeed before the transfer touches the game.
    QCOMPARE(t.registry->writes, 0);
    // Covers the game's files, left as they were, and the backups folder, where no half-written
    // backup may stay.
    QCOMPARE(FilesUnder(t.dir.path()), before);
    QCOMPARE(TemporaryFilesUnder(t.dir.path()), QStringList());
    QCOMPARE(t.messages.shown.size(), 1);
    const QString text = t.messages.texts().first();
    // Only start and end of the message are compared, as the path between them holds the backup's
    // name with the time it was made.
    QVERIFY2(text.startsWith(QLatin1String("ERROR - The game's settings could not be backed up to '")
                             + QDir::toNativeSeparators(folder)),
             qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("': ") + reason + QStringLiteral(". Nothing was transferred.")),
             qPrintable(text));
#endif
}

void TestGameBackups::restoreBringsTheGameBackAndCanBeUndone()
{
    PlayedGame t;
    QCOMPARE(t.transfer(t.duel()), LaunchOutcome::Transferred);
    // Makes sure that the game's wave was really replaced; otherwise finding the old one after the
    // restore would prove nothing.
    QCOMPARE(ReadFileBytes(t.path(QStringLiteral("game/record0.wav"))), kNewWave);
    t.registry->writes = 0;

    std::vector<GameBackup> backups = ListGameBackups(t.context);
    QCOMPARE(RestoreGameBackup(t.context, backups.front()), LaunchOutcome::Transferred);
    QVERIFY2(t.messages.shown.isEmpty(), qPrintable(t.messages.texts().join(u'\n')));
    QCOMPARE(t.dialog("PlayerName"), QStringLiteral("Old"));
    QCOMPARE(t.dialog("PlayerPassword"), QStringLiteral("secret"));
    // Vantrel does not know this value, so it has to come through both the transfer and the
    // restore untouched.
    QCOMPARE(t.dialog("Foreign"), QStringLiteral("the game's own"));
    // A gamma of 0 comes back as 0, where a profile's load would make it 100.
    QCOMPARE(t.registry->get(kAdvanced, "GammaPercent")->data, DwordBytes(0));
    QCOMPARE(ReadFileBytes(t.path(QStringLiteral("game/ignore.txt"))), QByteArray("Carl\r\n"));
    QCOMPARE(ReadFileBytes(t.path(QStringLiteral("game/record0.wav"))), kOldWave);

    // The restore backed up what it replaced: restoring that is the undo.
    backups = ListGameBackups(t.context);
    QCOMPARE(backups.size(), std::size_t(2));
    QVERIFY2(backups.front().replacedBy.startsWith(QLatin1String("backup of ")),
             qPrintable(backups.front().replacedBy));
    // The newest backup holds what the restore overwrote, the duel settings, and not the settings
    // it brought back.
    QCOMPARE(backups.front().pilotName, QStringLiteral("Duelist"));
    QCOMPARE(RestoreGameBackup(t.context, backups.front()), LaunchOutcome::Transferred);
    QCOMPARE(t.dialog("PlayerName"), QStringLiteral("Duelist"));
    QCOMPARE(ReadFileBytes(t.path(QStringLiteral("game/ignore.txt"))), QByteArray("Alpha\r\nBob\r\n"));
    QCOMPARE(ReadFileBytes(t.path(QStringLiteral("game/record0.wav"))), kNewWave);
}

void TestGameBackups::restoreLeavesAPasswordTheBackupCouldNotKeep_data()
{
    QTest::addColumn<bool>("atTheBackup"); // else at the restore
    QTest::newRow("not stored protected") << true;
    QTest::newRow("not to be opened here") << false;
}

void TestGameBackups::restoreLeavesAPasswordTheBackupCouldNotKeep()
{
    QFETCH(bool, atTheBackup);
    PlayedGame t;
    // Kept under its own type so that its failures can be switched between the steps. It has to be
    // in place before the transfer, which makes the backup.
    auto protector = std::make_shared<TestDataProtector>();
    t.context.protector = protector;
    protector->failProtect = atTheBackup;
    QCOMPARE(t.transfer(t.duel()), LaunchOutcome::Transferred);
    const std::vector<GameBackup> backups = ListGameBackups(t.context);
    // Holds for both rows: in one the password could not be protected and is left out, in the
    // other it is there in protected form.
    QVERIFY(!ReadFileBytes(backups.front().path).contains("secret"));
    // Protecting works again from here on; in the second row it is opening the password that
    // fails, once the backup already holds it.
    protector->failProtect = false;
    protector->failUnprotect = !atTheBackup;
    // A third password, neither the backup's nor the profile's, tells one left alone from one put
    // back or emptied.
    t.registry->put(kDialog, "PlayerPassword", kRegSz, Sz("typed since"));

    QCOMPARE(RestoreGameBackup(t.context, backups.front()), LaunchOutcome::Transferred);
    QCOMPARE(t.dialog("PlayerName"), QStringLiteral("Old"));
    QCOMPARE(t.dialog("PlayerPassword"), QStringLiteral("typed since"));
    // The password that could not be brought back is passed over without a message, and the rest
    // of the restore still counts as done.
    QVERIFY2(t.messages.shown.isEmpty(), qPrintable(t.messages.texts().join(u'\n')));
}

// No widgets are used here, so the tests run without a display.
QTEST_GUILESS_MAIN(TestGameBackups)
#include "tst_gamebackups.moc"
