// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameFixtures.h"
#include "MemoryRegistry.h"
#include "TestContext.h"
#include "game/GameFiles.h"
#include "game/GameSettings.h"
#include "game/GameState.h"
#include "platform/Bytes.h"
#include "platform/WinePrefix.h"

#include <QDir>
#include <QTest>

#include <sys/stat.h>

using namespace vantrel;
using namespace vantrel::platform;
using namespace vantrel::testing;

// Checks how a profile's settings, ignore list and wave files get into the game and back out of
// it. Most tests fill a profile or an in-memory registry, run WriteGameSettings or
// ReadGameSettings on the context, then inspect the registry values, the files in the test's game
// folder and the messages that were shown. Each test function builds its own context, so nothing
// carries over between tests; within a test the order of calls matters, since a second transfer
// meets the files and values left by the first. RegistryDword and WriteIgnoreFile are also called
// directly, for cases that need no full transfer.
Q_DECLARE_METATYPE(std::string)

namespace {

// Key paths are std::string because the in-memory registry is addressed that way; GameKeyPath
// returns a QString, so the tests convert it with toStdString before comparing.
const std::string kDialog = "Software\\Virgin\\SubSpace\\Dialog";
const std::string kAdvanced = "Software\\Virgin\\SubSpace\\Advanced";

// The stored bytes of a number, so that expected registry data can be written as a plain value and
// compared byte for byte.
std::string Dword(quint32 v) { return DwordBytes(v); }

} // namespace

// The game's registry values, and the transfer of a profile into the game.
class TestGameSettings : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds tests through the private slots and pairs them by name: queryValue runs once
    // for each row that queryValue_data adds. Renaming one of a pair without the other leaves the
    // test without its rows.
    void queryValue_data();
    void queryValue();
    void registryDword_data();
    void registryDword();
    void transferWritesEveryRowByType();
    void transferIntoMissingKeyIsLostSilently();
    void readGameSettingsFillsEveryRow();
    void minusOneRoundTrips();
    void ignoreFileStopsAtTheFirstEmptySlot();
    void gameFilesAlreadyRightAreNotRewritten();
    void waveFilesCopied();
    void waveCopiesSkipped_data();
    void waveCopiesSkipped();
    void failedFilesAreReportedAndTheTransferGoesOn();
    void severalFailedFilesMakeOneMessage();
    void prefixWhereTheGameNeverRanIsToldOnce();
};

void TestGameSettings::queryValue_data()
{
    QTest::addColumn<uint>("type");
    // QFETCH can only hand back a std::string because the type is declared to Qt's meta-type
    // system at the top of the file.
    QTest::addColumn<std::string>("data");
    QTest::addColumn<QString>("text"); // as ReadGameSettings stores it
    // The explicit length keeps the closing NUL in the data. Without it the std::string
    // constructor would stop at the NUL and hold three bytes instead of four.
    QTest::newRow("string") << uint(kRegSz) << std::string("Bob\0", 4) << QStringLiteral("Bob");
    QTest::newRow("empty string is one NUL") << uint(kRegSz) << std::string("\0", 1) << QString();
    // Data of no bytes at all, without even a closing NUL, must read as empty text just like the
    // single NUL above.
    QTest::newRow("string of size 0") << uint(kRegSz) << std::string() << QString();
    // Registry text is single-byte: 0xE9 is é in Windows-1252. Read as UTF-8, that lone byte would
    // be invalid and the name would be damaged.
    QTest::newRow("Windows-1252") << uint(kRegSz) << std::string("Ren\xe9\0", 5) << QStringLiteral("Ren\u00e9");
    QTest::newRow("number") << uint(kRegDword) << Dword(3) << QStringLiteral("3");
    // Numbers are read as signed 32-bit values, so all bits set gives -1, and 0x80000000 in the
    // next row gives the smallest value, -2147483648.
    QTest::newRow("4294967295 reads as -1") << uint(kRegDword) << Dword(0xFFFFFFFFu) << QStringLiteral("-1");
    QTest::newRow("high bit") << uint(kRegDword) << Dword(0x80000000u) << QStringLiteral("-2147483648");
    // Only plain strings and DWORDs yield text. For other types the row becomes empty, even where,
    // as with the expandable string below, the data would be readable.
    QTest::newRow("binary reads as nothing") << uint(kRegBinary) << std::string("\x01", 1) << QString();
    QTest::newRow("expandable string reads as nothing") << uint(kRegExpandSz) << std::string("x\0", 2) << QString();
}

void TestGameSettings::queryValue()
{
    QFETCH(uint, type);
    QFETCH(std::string, data);
    QFETCH(QString, text);
    GameContext t;
    t.registry->put(kDialog, "PlayerName", type, data);
    ReadGameSettings(t.context);
    QCOMPARE(t.value(Section::Dialog, "PlayerName"), text);
    // Reading must close every key it opened, whatever type of value it met, including the types
    // it gives no text for.
    QCOMPARE(t.registry->openHandles(), 0);
}

void TestGameSettings::registryDword_data()
{
    // The text is taken as a number from its start, rounded, held within -2147483648 to
    // 4294967295, and stored as 32 bits. The range joins the signed and the unsigned one, so "-1"
    // and "4294967295" give the same bits.
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("bits");
    QTest::newRow("3") << QStringLiteral("3") << 3u;
    QTest::newRow("-1") << QStringLiteral("-1") << 0xFFFFFFFFu;
    QTest::newRow("empty is 0") << QString() << 0u;
    QTest::newRow("not a number is 0") << QStringLiteral("abc") << 0u;
    // Leading blanks are skipped and reading stops at the first character that no longer fits a
    // number, so " 12abc" gives 12, while "abc" has no number to start with and gives 0.
    QTest::newRow("leading number counts") << QStringLiteral(" 12abc") << 12u;
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Rounding halves upwards
    // would give 3 for the first, and cutting off the fraction would give 3 for the second.
    QTest::newRow("2.5 to even") << QStringLiteral("2.5") << 2u;
    QTest::newRow("3.5 to even") << QStringLiteral("3.5") << 4u;
    // Rounds to -2, whose 32-bit two's complement form is 0xFFFFFFFE.
    QTest::newRow("-2.5 to even") << QStringLiteral("-2.5") << 0xFFFFFFFEu;
    QTest::newRow("2.6 to nearest") << QStringLiteral("2.6") << 3u;
    QTest::newRow("largest signed") << QStringLiteral("2147483647") << 0x7FFFFFFFu;
    QTest::newRow("2147483648 keeps its bits") << QStringLiteral("2147483648") << 0x80000000u;
    QTest::newRow("4294967295 is ffffffff") << QStringLiteral("4294967295") << 0xFFFFFFFFu;
    // Held at the upper end instead of wrapping: the low 32 bits of 5000000000 would be 705032704.
    QTest::newRow("above is held") << QStringLiteral("5000000000") << 0xFFFFFFFFu;
    QTest::newRow("smallest") << QStringLiteral("-2147483648") << 0x80000000u;
    QTest::newRow("below is held") << QStringLiteral("-3000000000") << 0x80000000u;
    QTest::newRow("exponent") << QStringLiteral("1e3") << 1000u;
}

void TestGameSettings::registryDword()
{
    QFETCH(QString, text);
    QFETCH(uint, bits);
    QCOMPARE(RegistryDword(text), quint32(bits));
}

void TestGameSettings::transferWritesEveryRowByType()
{
    GameContext t;
    // ServerPort is digits but is stored as a string, whereas PlayerShipType becomes a DWORD: the
    // type follows from the row and not from how the text looks.
    t.value(Section::Dialog, "ServerPort") = QStringLiteral("5000");
    t.value(Section::Dialog, "PlayerShipType") = QStringLiteral("3");
    t.value(Section::Dialog, "PlayerName") = QStringLiteral("Tom");
    // Text that is no number still gets written to a DWORD row, as 0, so the value exists in the
    // registry afterwards.
    t.value(Section::Advanced, "SkipSplash") = QStringLiteral("x");
    WriteGameSettings(t.context);
    // The extra parentheses keep the comma inside the braces from being taken as a separator
    // between arguments of the QCOMPARE macro.
    QCOMPARE(t.registry->get(kDialog, "ServerPort"), (MemoryRegistry::Value{kRegSz, std::string("5000\0", 5)}));
    QCOMPARE(t.registry->get(kDialog, "PlayerShipType"), (MemoryRegistry::Value{kRegDword, Dword(3)}));
    QCOMPARE(t.registry->get(kDialog, "PlayerName"), (MemoryRegistry::Value{kRegSz, std::string("Tom\0", 4)}));
    QCOMPARE(t.registry->get(kAdvanced, "SkipSplash"), (MemoryRegistry::Value{kRegDword, Dword(0)}));
    // Two counts together show that each row is written exactly once: every key ends up with as
    // many values as its section has rows, and the total number of writes equals the sum of the
    // rows. A row written twice would pass the first check but fail the second.
    int rows = 0;
    for (const Section s : SettingsCatalogue::Sections()) {
        rows += SettingsCatalogue::RowCount(s);
        QCOMPARE(int(t.registry->values(GameKeyPath(s).toStdString()).size()), SettingsCatalogue::RowCount(s));
    }
    QCOMPARE(t.registry->writes, rows);
    // All sections go into a single batch, not one batch for each key.
    QCOMPARE(t.registry->batchesCommitted, 1);
    QCOMPARE(t.registry->openHandles(), 0);
    QVERIFY(t.messages.shown.isEmpty());
}

void TestGameSettings::transferIntoMissingKeyIsLostSilently()
{
    TestContext t;
    auto registry = std::make_shared<MemoryRegistry>();
    // Only the Dialog key exists. One present key is enough to keep the transfer quiet; the
    // warning that the game never ran belongs to the case where none of them exists, tested
    // further down.
    registry->addKey(kDialog);
    GameStateOf(t.context).registry = registry;
    WriteGameSettings(t.context);
    QCOMPARE(int(registry->values(kDialog).size()), 7);
    // The transfer writes into keys that are already there and does not create the missing one, so
    // the rows of that section are dropped.
    QVERIFY(!registry->hasKey(kAdvanced));
    QVERIFY(t.messages.shown.isEmpty());
}

void TestGameSettings::readGameSettingsFillsEveryRow()
{
    TestContext t;
    auto registry = std::make_shared<MemoryRegistry>();
    registry->addKey(kDialog);
    registry->put(kDialog, "PlayerShipType", kRegDword, Dword(2));
    GameStateOf(t.context).registry = registry;
    SettingsCatalogue& c = t.context.profile.catalogue;
    // Every row starts with a marker text, so a row that reading passes over would be caught still
    // holding it. Rows count from 1 up to and including RowCount.
    for (const Section s : SettingsCatalogue::Sections())
        for (int r = 1; r <= SettingsCatalogue::RowCount(s); ++r)
            c.value(s, r) = QStringLiteral("earlier");
    ReadGameSettings(t.context);
    for (const Section s : SettingsCatalogue::Sections())
        for (int r = 1; r <= SettingsCatalogue::RowCount(s); ++r)
            if (!(s == Section::Dialog && c.row(s, r).valueName == QLatin1String("PlayerShipType")))
                QVERIFY2(c.value(s, r).isEmpty(), qPrintable(c.row(s, r).valueName)); // no row keeps a value
    QCOMPARE(c.value(Section::Dialog, c.findRow(Section::Dialog, QStringLiteral("PlayerShipType"))),
             QStringLiteral("2"));
    // Reading also replaces the wave slots, here with the text for "not set"; waveFilesCopied
    // covers the case where the game folder has both files.
    QCOMPARE(t.context.profile.waveFiles[0], NotSetText());
    QCOMPARE(t.context.profile.waveFiles[1], NotSetText());
}

void TestGameSettings::minusOneRoundTrips()
{
    GameContext t;
    // The full circle is 0xFFFFFFFF, read as "-1", written as 0xFFFFFFFF again. Neither a clamp at
    // 0 nor a lost sign may creep in on either leg.
    t.registry->put(kAdvanced, "GammaPercent", kRegDword, Dword(0xFFFFFFFFu));
    t.registry->put(kAdvanced, "SkipSplash", kRegDword, Dword(0));
    ReadGameSettings(t.context);
    QCOMPARE(t.value(Section::Advanced, "GammaPercent"), QStringLiteral("-1"));
    QCOMPARE(t.value(Section::Advanced, "SkipSplash"), QStringLiteral("0")); // no replacement of 0 here
    WriteGameSettings(t.context);
    QCOMPARE(t.registry->get(kAdvanced, "GammaPercent")->data, Dword(0xFFFFFFFFu));
}

void TestGameSettings::ignoreFileStopsAtTheFirstEmptySlot()
{
    GameContext t;
    // Slot 0 is not part of the list: it is empty here, yet Alpha in slot 1 is written. A slot of
    // blanks counts as empty and ends the list, so Gamma never reaches the file.
    t.context.profile.ignoreList = {QString(), QStringLiteral("Alpha"), QStringLiteral("  "), QStringLiteral("Gamma")};
    WriteGameSettings(t.context);
    QCOMPARE(ReadFileBytes(t.path(QStringLiteral("game/ignore.txt"))), QByteArray("Alpha\r\n"));

    // A name's trailing blank is kept, since blanks matter only when a slot holds nothing else.
    // The file uses one byte for ö (0xF6) and ends each line with CR LF.
    t.context.profile.ignoreList = {QString(), QStringLiteral("J\u00f6rg "), QStringLiteral("B")};
    QVERIFY(WriteIgnoreFile(t.context));
    QCOMPARE(ReadFileBytes(t.path(QStringLiteral("game/ignore.txt"))), QByteArray("J\xf6rg \r\nB\r\n"));

    // The game's own spelling of the name is kept.
    // (Made anew: Wine does not rename a file to another letter case of its name.)
    QVERIFY(QFile::remove(t.path(QStringLiteral("game/ignore.txt"))));
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("game/Ignore.TXT")), "J\xf6rg \r\nB\r\n"));
    t.context.profile.clearIgnoreList();
    QVERIFY(WriteIgnoreFile(t.context));
    // Exactly one file may remain. On a file system that tells letter cases apart, writing to a
    // fixed "ignore.txt" would leave a second file beside the game's own.
    QCOMPARE(QDir(t.path(QStringLiteral("game"))).entryList(QDir::Files), QStringList{QStringLiteral("Ignore.TXT")});
    // An empty list empties the file but does not delete it; the check above has shown that it
    // still exists.
    QCOMPARE(ReadFileBytes(t.path(QStringLiteral("game/Ignore.TXT"))), QByteArray());
}

void TestGameSettings::gameFilesAlreadyRightAreNotRewritten()
{
    GameContext t;
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("waves/hello.wav")), "RIFF....WAVE-hello"));
    t.context.profile.waveFiles = {t.path(QStringLiteral("waves/hello.wav")), NotSetText()};
    t.context.profile.ignoreList = {QString(), QStringLiteral("Alpha")};
    WriteGameSettings(t.context);
    // Rewriting a file with the same bytes cannot be seen in its contents, so the test compares
    // inode numbers, which stay the same only while the file is left in place.
    const auto inode = [&](const char* name) {
        struct stat info
        {};
        stat(QFile::encodeName(t.path(QStringLiteral("game/") + QLatin1String(name))).constData(), &info);
        return info.st_ino;
    };
    const auto ignoreBefore = inode("ignore.txt");
    const auto waveBefore = inode("record0.wav");
    // The same transfer again: both files already hold what it writes (an atomic
    // save would give each a new inode).
    WriteGameSettings(t.context);
    QCOMPARE(inode("ignore.txt"), ignoreBefore);
    QCOMPARE(inode("record0.wav"), waveBefore);
    // Another ignore list, and a file the game changed: both written anew.
    t.context.profile.ignoreList = {QString(), QStringLiteral("Bob")};
    // The longer text must vanish completely: the copy replaces the whole file, leaving no tail of
    // the old one behind.
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("game/record0.wav")), "RIFF....WAVE-hello, longer"));
    WriteGameSettings(t.context);
    QCOMPARE(ReadFileBytes(t.path(QStringLiteral("game/ignore.txt"))), QByteArray("Bob\r\n"));
    QCOMPARE(ReadFileBytes(t.path(QStringLiteral("game/record0.wav"))), QByteArray("RIFF....WAVE-hello"));
}

void TestGameSettings::waveFilesCopied()
{
    GameContext t;
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("waves/hello.wav")), "RIFF....WAVE-hello"));
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("waves/bye.wav")), "RIFF....WAVE-bye"));
    // A recording already in the game folder does not block the copy; its old contents are
    // replaced. Slot 0 goes to record0.wav and slot 1 to record1.wav.
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("game/record1.wav")), "RIFF....WAVE-old"));
    t.context.profile.waveFiles = {t.path(QStringLiteral("waves/hello.wav")), t.path(QStringLiteral("waves/bye.wav"))};
    WriteGameSettings(t.context);
    QCOMPARE(ReadFileBytes(t.path(QStringLiteral("game/record0.wav"))), QByteArray("RIFF....WAVE-hello"));
    QCOMPARE(ReadFileBytes(t.path(QStringLiteral("game/record1.wav"))), QByteArray("RIFF....WAVE-bye"));
    QVERIFY(t.messages.shown.isEmpty());

    // Reading the game back names its own files.
    ReadGameSettings(t.context);
    QCOMPARE(t.context.profile.waveFiles[0],
             QDir::toNativeSeparators(t.context.gameFolder + QStringLiteral("/record0.wav")));
    QCOMPARE(t.context.profile.waveFiles[1],
             QDir::toNativeSeparators(t.context.gameFolder + QStringLiteral("/record1.wav")));
    // and transferring that again copies nothing onto itself.
    WriteGameSettings(t.context);
    QCOMPARE(ReadFileBytes(t.path(QStringLiteral("game/record0.wav"))), QByteArray("RIFF....WAVE-hello"));
    QVERIFY(t.messages.shown.isEmpty());
}

void TestGameSettings::waveCopiesSkipped_data()
{
    QTest::addColumn<QString>("source"); // relative to the test folder, or a "<" text
    // Texts that IsNoValue recognises stand for "no file" and are used as they are; the other
    // sources are turned into paths in the test folder.
    QTest::newRow("not set") << QStringLiteral("<not set>");
    QTest::newRow("the game's own file in other letter case") << QStringLiteral("GAME/RECORD0.WAV");
    // Differs from the target as text but leads to the same file, so comparing the two path
    // strings alone would not be enough to notice it.
    QTest::newRow("the game's own file through another path") << QStringLiteral("game/../game/record0.wav");
}

void TestGameSettings::waveCopiesSkipped()
{
    QFETCH(QString, source);
    GameContext t;
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("game/record0.wav")), "RIFF....WAVE-kept"));
    t.context.profile.waveFiles[0] = IsNoValue(source) ? source : t.path(source);
    // The whole game folder path is put in upper case, not just the last part, so the source
    // differs from the target in letter case alone.
    if (source.startsWith(QLatin1String("GAME")))
        t.context.profile.waveFiles[0] = t.context.gameFolder.toUpper() + QStringLiteral("/RECORD0.WAV");
    WriteGameSettings(t.context);
    QCOMPARE(ReadFileBytes(t.path(QStringLiteral("game/record0.wav"))), QByteArray("RIFF....WAVE-kept"));
    QVERIFY2(t.messages.shown.isEmpty(), qPrintable(t.messages.texts().join(u'\n')));
}

void TestGameSettings::failedFilesAreReportedAndTheTransferGoesOn()
{
    GameContext t;
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("waves/bye.wav")), "RIFF....WAVE-bye"));
    // This source file is never created, so copying the first wave file must fail while the second
    // can still succeed.
    const QString vanished = t.path(QStringLiteral("waves/gone.wav"));
    t.context.profile.waveFiles = {vanished, t.path(QStringLiteral("waves/bye.wav"))};
    t.context.profile.ignoreList = {QString(), QStringLiteral("Bob")};
    // ignore.txt cannot be written: a folder stands in its place.
    QVERIFY(QDir().mkpath(t.path(QStringLiteral("game/ignore.txt"))));
    WriteGameSettings(t.context);

    // Both in one message.
    QCOMPARE(t.messages.shown.size(), 1);
    QVERIFY(t.messages.shown[0].text.startsWith(QLatin1String("WARNING - ")));
    QVERIFY(t.messages.shown[0].text.contains(
        QDir::toNativeSeparators(t.context.gameFolder + QStringLiteral("/ignore.txt"))));
    QCOMPARE(t.messages.shown[0].icon, MsgIcon::Exclamation);
    QVERIFY(t.messages.shown[0].text.contains(vanished));
    // Everything after the failures still happened.
    QCOMPARE(ReadFileBytes(t.path(QStringLiteral("game/record1.wav"))), QByteArray("RIFF....WAVE-bye"));
    // The registry part is committed although two of the files failed.
    QCOMPARE(t.registry->batchesCommitted, 1);

    // A game folder that does not exist: each file is named.
    t.messages.shown.clear();
    // The missing folder is not created for the transfer; the failure is reported with the path
    // the file would have had.
    t.context.gameFolder = t.path(QStringLiteral("no such folder"));
    t.context.profile.waveFiles = {t.path(QStringLiteral("waves/bye.wav")), NotSetText()};
    WriteGameSettings(t.context);
    QCOMPARE(t.messages.shown.size(), 1);
    QVERIFY(t.messages.shown[0].text.contains(QDir::toNativeSeparators(QStringLiteral("no such folder/record0.wav"))));
}

void TestGameSettings::severalFailedFilesMakeOneMessage()
{
    GameContext t;
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("waves/hi.wav")), "RIFF....WAVE-hi"));
    t.context.profile.waveFiles = {t.path(QStringLiteral("waves/hi.wav")), t.path(QStringLiteral("waves/hi.wav"))};
    t.context.profile.ignoreList = {QString(), QStringLiteral("Bob")};
    // None of the three files can be written: folders stand in their places.
    const QStringList files{QStringLiteral("ignore.txt"), QStringLiteral("record0.wav"), QStringLiteral("record1.wav")};
    // A folder bearing the file's name makes the write fail on any platform, without relying on
    // permissions, which would not stop a test run as root.
    for (const QString& file : files)
        QVERIFY(QDir().mkpath(t.path(QStringLiteral("game/") + file)));
    WriteGameSettings(t.context);

    QCOMPARE(t.messages.shown.size(), 1);
    const QString text = t.messages.shown[0].text;
    QVERIFY(text.startsWith(QLatin1String("WARNING - ")));
    QCOMPARE(t.messages.shown[0].icon, MsgIcon::Exclamation);
    // The message is compared whole: one complete warning for each file, ignore.txt first and then
    // the wave files by slot, separated by a blank line. A change of the order or of the wording
    // breaks this test.
    QStringList expected;
    for (const QString& file : files)
        expected << QStringLiteral("WARNING - Could not write the file ") + GameFilePath(t.context.gameFolder, file)
                        + u'.';
    QCOMPARE(text, expected.join(QStringLiteral("\n\n")));
}

void TestGameSettings::prefixWhereTheGameNeverRanIsToldOnce()
{
    // Not one of the game's keys: the game has never run in this prefix.
    TestContext t;
    auto registry = std::make_shared<MemoryRegistry>();
    GameStateOf(t.context).registry = registry;
    WriteGameSettings(t.context);
    for (const Section s : SettingsCatalogue::Sections())
        QVERIFY(!registry->hasKey(GameKeyPath(s).toStdString())); // still not made
    // A single text equal to the warning: several missing keys lead to one warning, not one for
    // each key.
    QCOMPARE(t.messages.texts(), QStringList{GameNeverRanText()});
    // Windows has no Wine prefix: its warning speaks of the Windows user.
    const QString where =
        platform::GameRunsUnderWine() ? QStringLiteral("in this Wine prefix") : QStringLiteral("for this Windows user");
    QCOMPARE(GameNeverRanText(), QStringLiteral("WARNING - The game has not stored its settings ") + where
                                     + QStringLiteral(" yet. Start SubSpace once, then transfer again."));
    QCOMPARE(t.messages.shown[0].icon, MsgIcon::Exclamation);

    // Together with a file that could not be written, still one message.
    t.messages.shown.clear();
    t.context.profile.ignoreList = {QString(), QStringLiteral("Bob")};
    // The file has to go first, because mkpath cannot make a folder where a file of that name
    // stands.
    QVERIFY(QFile::remove(t.path(QStringLiteral("game/ignore.txt"))));
    QVERIFY(QDir().mkpath(t.path(QStringLiteral("game/ignore.txt"))));
    WriteGameSettings(t.context);
    QCOMPARE(t.messages.shown.size(), 1);
    // The warning about the game comes first and the file that failed follows in the same message.
    QVERIFY(t.messages.shown[0].text.startsWith(GameNeverRanText()));
    QVERIFY(t.messages.shown[0].text.contains(QStringLiteral("ignore.txt")));
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestGameSettings)
#include "tst_gamesettings.moc"
