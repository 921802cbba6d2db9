// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameFixtures.h"
#include "TestContext.h"
#include "WineServerStandIn.h"
#include "game/EventsWhileWaiting.h"
#include "platform/Bytes.h"
#include "platform/RegistryStore.h"
#include "platform/linux/UserRegFile.h"
#include "platform/linux/WinePrefix.h"
#include "platform/linux/WineRegistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vantrel;
using namespace vantrel::platform;
using namespace vantrel::testing;

// Lets std::string travel in a QVariant, which the addColumn and QFETCH calls for that type in the
// data-driven tests need.
Q_DECLARE_METATYPE(std::string)

namespace {

// A fresh prefix's user.reg without the game's keys. The version with game keys begins with the
// same bytes, and transferChangesOnlyTheGameKeys relies on that to cut the file in two.
QByteArray Fixture() { return FreshUserReg(); }
QByteArray FixtureWithGameKeys() { return UserRegWithGameKeys(); }

const char* const kGameKeys[] = {"Dialog", "Messages", "Options", "Advanced", "HiddenOptions"};

// The size is passed along so that NUL bytes and other binary content survive; a plain char
// pointer would stop at the first NUL.
std::string Std(const QByteArray& b) { return std::string(b.constData(), static_cast<size_t>(b.size())); }

// Registry text counts its closing NUL as data, so Wide(u"Bob") is eight bytes: three characters
// and the NUL at two bytes each. Passing false leaves the NUL out.
std::string Wide(const char16_t* text, bool nul = true) { return Utf16LeBytes(text, nul); }
// Four bytes with the lowest first: 3 becomes 03 00 00 00.
std::string Dword(std::uint32_t v) { return DwordBytes(v); }

// Sets values through the store in one batch, as the transfer does.
void WriteValues(RegistryStore& store, const std::string& key,
                 const std::vector<std::tuple<std::string, std::uint32_t, std::string>>& values)
{
    // Results are not checked here. A key that cannot be opened leaves the handle at 0, and
    // setValue refuses that handle, so callers judge the outcome by the file and by
    // takeFailedFile.
    store.beginBatch();
    RegHandle h = 0;
    store.openKey(key, kGameKeyAccess, h);
    for (const auto& [name, type, data] : values)
        store.setValue(h, name, type, data);
    store.closeKey(h);
    store.commitBatch();
}

// Reads a value the way the Windows registry calls are used: ask for the size, then for the data.
// The result is empty when either call fails, and the handle is closed on each way out.
std::optional<std::pair<std::uint32_t, std::string>> Query(RegistryStore& store, const std::string& key,
                                                           const std::string& name)
{
    RegHandle h = 0;
    store.openKey(key, kGameKeyAccess, h);
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    if (store.queryValue(h, name, &type, nullptr, &size) != kRegSuccess) {
        store.closeKey(h);
        return std::nullopt;
    }
    std::string data;
    // The size from the first call goes in again as the room for the data.
    const long r = store.queryValue(h, name, &type, &data, &size);
    store.closeKey(h);
    if (r != kRegSuccess)
        return std::nullopt;
    return std::make_pair(type, data);
}

} // namespace

// The Wine prefix's user.reg as the game's registry.
class TestWineRegistry : public QObject
{
    Q_OBJECT
private slots:
    void fixtureParsesAndSerialisesUnchanged();
    void parseValues_data();
    void parseValues();
    void namesFoundHoweverSpelled_data();
    void namesFoundHoweverSpelled();
    void valuesReadAfterTheirNeighboursChanged();
    void refusesWhatItDoesNotUnderstand_data();
    void refusesWhatItDoesNotUnderstand();
    void escapeString_data();
    void escapeString();
    void formatParsesBack_data();
    void formatParsesBack();
    void transferChangesOnlyTheGameKeys();
    void fileReplacedOncePerBatch();
    void unchangedValuesLeaveTheFileAlone();
    void missingKeyTakesNoWrites();
    void unparseableFileIsNeverWritten();
    void ansiTextIsStoredAsWine();
    void prefixResolution_data();
    void prefixResolution();
    void serverLockIsSeen_data();
    void serverLockIsSeen();
    void runningServerGetsARegeditFile();
    void runningServerIsReadThroughWine();
    void helperCarriesATransferInTwoPrograms();
    void helperThatDoesNotRunLeavesItToRegedit();
    void wineThatDoesNotAnswerIsEnded_data();
    void wineThatDoesNotAnswerIsEnded();
    void waitsForWineHandleTheProgramsEvents();
    void helperAnswers_data();
    void helperAnswers();
};

void TestWineRegistry::fixtureParsesAndSerialisesUnchanged()
{
    const QByteArray bytes = Fixture();
    QVERIFY(!bytes.isEmpty());
    std::string error;
    const std::optional<UserRegFile> file = UserRegFile::Parse(Std(bytes), &error);
    QVERIFY2(file.has_value(), error.c_str());
    // A file that was parsed and not changed has to come back byte for byte, or a transfer would
    // alter parts of the registry that are not the game's.
    QCOMPARE(file->serialize(), Std(bytes));
    QVERIFY(file->hasKey(u"Control Panel\\Colors"));
    // Key names are matched without regard to case, as Windows does; the value below is also asked
    // for in lower case.
    QVERIFY(file->hasKey(u"control panel\\COLORS"));
    QVERIFY(!file->hasKey(u"Software\\Virgin\\SubSpace\\Dialog"));
    QCOMPARE(file->value(u"Control Panel\\Colors", u"activetitle")->bytes, Wide(u"50 150 250"));
    // A wrapped hex value is read across its continuation lines.
    const std::optional<RegData> font = file->value(u"Control Panel\\Desktop\\WindowMetrics", u"CaptionFont");
    QVERIFY(font.has_value());
    QCOMPARE(font->type, kRegBinary);
    // The full length proves that the continuation lines were joined; a reader that stopped at the
    // first line would return fewer bytes.
    QCOMPARE(font->bytes.size(), size_t(92));
}

void TestWineRegistry::parseValues_data()
{
    // Each line is what stands in the file, so a doubled backslash in this source is a single one
    // there. The type numbers are the registry's own: 1 text, 2 expandable text, 3 binary, 4
    // dword, 7 multiple strings.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<uint>("type");
    QTest::addColumn<std::string>("bytes");
    QTest::newRow("text") << QByteArray("\"V\"=\"Bob\"") << uint(1) << Wide(u"Bob");
    // Empty text and a string of size 0 are different values: the first holds a two-byte NUL, the
    // second no bytes at all, and the file needs the hex(1) form to say so.
    QTest::newRow("empty text is one NUL") << QByteArray("\"V\"=\"\"") << uint(1) << Wide(u"");
    QTest::newRow("string of size 0") << QByteArray("\"V\"=hex(1):") << uint(1) << std::string();
    QTest::newRow("dword") << QByteArray("\"V\"=dword:0000000a") << uint(4) << Dword(10);
    QTest::newRow("dword all ones") << QByteArray("\"V\"=dword:ffffffff") << uint(4) << Dword(0xFFFFFFFFu);
    QTest::newRow("escapes") << QByteArray("\"V\"=\"a\\\\b\\\"c\\td\"") << uint(1) << Wide(u"a\\b\"c\td");
    QTest::newRow("hex escape") << QByteArray("\"V\"=\"caf\\xe9\"") << uint(1) << Wide(u"caf\u00e9");
    // An escape takes at most four hex digits. With 00e9 written in full, the "a" that follows is
    // text and not a fifth digit.
    QTest::newRow("padded hex escape") << QByteArray("\"V\"=\"\\x00e9a\"") << uint(1) << Wide(u"\u00e9a");
    QTest::newRow("euro") << QByteArray("\"V\"=\"\\x20ac\"") << uint(1) << Wide(u"\u20ac");
    // Octal escapes may be short: \1 is U+0001, and \37 is 3 * 8 + 7 = 31, which is U+001F.
    QTest::newRow("octal") << QByteArray("\"V\"=\"\\1\\37\"") << uint(1) << Wide(u"\u0001\u001f");
    QTest::newRow("expand string") << QByteArray("\"V\"=str(2):\"%A%\"") << uint(2) << Wide(u"%A%");
    // The text holds a, NUL, b, NUL, and the reader adds the closing NUL: five characters, ten
    // bytes. The length is given because the literal itself contains NULs.
    QTest::newRow("multi string") << QByteArray("\"V\"=str(7):\"a\\0b\\0\"") << uint(7)
                                  << std::string("a\0\0\0b\0\0\0\0\0", 10);
    QTest::newRow("binary") << QByteArray("\"V\"=hex:01,ab") << uint(3) << std::string("\x01\xab", 2);
    // A backslash at the end of the line continues the hex list, and the two spaces that begin the
    // next line are not data.
    QTest::newRow("binary continued") << QByteArray("\"V\"=hex:01,\\\n  02") << uint(3) << std::string("\x01\x02", 2);
    QTest::newRow("default value") << QByteArray("@=\"d\"") << uint(1) << Wide(u"d");
}

void TestWineRegistry::parseValues()
{
    QFETCH(QByteArray, line);
    QFETCH(uint, type);
    QFETCH(std::string, bytes);
    // The file says K and V while the test asks for k and v, so each row also goes through the
    // match that ignores case.
    const std::string text = "WINE REGISTRY Version 2\n\n[K] 1\n" + Std(line) + "\n";
    std::string error;
    const std::optional<UserRegFile> file = UserRegFile::Parse(text, &error);
    QVERIFY2(file.has_value(), error.c_str());
    // The default value is written as @ and has the empty string for its name.
    const std::u16string name = line.startsWith('@') ? std::u16string() : std::u16string(u"v");
    const std::optional<RegData> value = file->value(u"k", name);
    QVERIFY(value.has_value());
    QCOMPARE(value->type, type);
    QCOMPARE(value->bytes, bytes);
    // Reading must not normalise anything: a padded escape or a wrapped hex list is written back
    // just as it was found.
    QCOMPARE(file->serialize(), text);
}

void TestWineRegistry::namesFoundHoweverSpelled_data()
{
    QTest::addColumn<QByteArray>("spelled");
    QTest::addColumn<QString>("asked");
    QTest::newRow("plain, other case") << QByteArray("Volume") << QStringLiteral("VOLUME");
    // In the file the name reads a\"b\\c. It has to be unescaped before it is compared, and is
    // then found as A"B\C.
    QTest::newRow("escaped quote and backslash") << QByteArray("a\\\"b\\\\c") << QStringLiteral("A\"B\\C");
    // Ignoring case goes beyond ASCII: a name stored with a small e acute is found when asked for
    // with the capital.
    QTest::newRow("hex escape") << QByteArray("caf\\xe9") << QStringLiteral("CAF\u00c9");
    QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9") << QStringLiteral("caf\u00e9");
    // A value whose quoted name is empty is found under the empty name, the same one that finds @.
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestWineRegistry::namesFoundHoweverSpelled()
{
    QFETCH(QByteArray, spelled);
    QFETCH(QString, asked);
    // The value stands second in its key, so the search has to pass a neighbour, and the later
    // write must leave that neighbour as it is.
    const std::string text =
        "WINE REGISTRY Version 2\n\n[K] 1\n\"other\"=dword:00000001\n\"" + Std(spelled) + "\"=\"x\"\n";
    std::optional<UserRegFile> file = UserRegFile::Parse(text);
    QVERIFY(file.has_value());
    const std::u16string name = asked.toStdU16String();
    const std::optional<RegData> value = file->value(u"k", name);
    QVERIFY(value.has_value());
    QCOMPARE(value->bytes, Wide(u"x"));
    // Written again, the value keeps its own spelling of the name.
    QVERIFY(file->setValue(u"k", name, RegData{kRegSz, Wide(u"y")}, 5));
    // The 5 handed to setValue has become the number in the key's heading, which is the key's
    // time. The name keeps its escapes while only the data after the equals sign is new.
    QCOMPARE(file->serialize(),
             "WINE REGISTRY Version 2\n\n[K] 5\n\"other\"=dword:00000001\n\"" + Std(spelled) + "\"=\"y\"\n");
    QCOMPARE(file->value(u"k", name)->bytes, Wide(u"y"));
}

void TestWineRegistry::valuesReadAfterTheirNeighboursChanged()
{
    // The first value takes two lines and is replaced by one of a single line, so whatever the
    // parser remembered about the places of the later values no longer fits unless it is brought
    // up to date.
    const std::string text = "WINE REGISTRY Version 2\n\n[K] 1\n\"a\"=hex:01,\\\n  02\n\"b\"=\"caf\\xe9\"\n"
                             "\"c\"=hex:03,\\\n  04\n";
    std::optional<UserRegFile> file = UserRegFile::Parse(text);
    QVERIFY(file.has_value());
    QVERIFY(file->setValue(u"k", u"a", RegData{kRegDword, Dword(7)}, 9));
    // A name the key does not have yet is added after the key's last value, as the serialised text
    // below shows.
    QVERIFY(file->setValue(u"k", u"new", RegData{kRegSz, Wide(u"n")}, 9));
    QCOMPARE(file->value(u"k", u"b")->bytes, Wide(u"caf\u00e9"));
    QCOMPARE(file->value(u"k", u"c")->bytes, std::string("\x03\x04", 2));
    QCOMPARE(file->value(u"k", u"a")->bytes, Dword(7));
    QCOMPARE(file->serialize(), "WINE REGISTRY Version 2\n\n[K] 9\n\"a\"=dword:00000007\n\"b\"=\"caf\\xe9\"\n"
                                "\"c\"=hex:03,\\\n  04\n\"new\"=\"n\"\n");
}

void TestWineRegistry::refusesWhatItDoesNotUnderstand_data()
{
    QTest::addColumn<QByteArray>("text");
    // An empty file lacks the signature and is refused; it does not pass for a registry without
    // keys.
    QTest::newRow("empty") << QByteArray();
    // This is the heading of a regedit export, a format that looks similar but follows other
    // rules.
    QTest::newRow("other signature") << QByteArray("REGEDIT4\n\n[K]\n");
    QTest::newRow("unfinished key") << QByteArray("WINE REGISTRY Version 2\n[K\n");
    QTest::newRow("unfinished text") << QByteArray("WINE REGISTRY Version 2\n[K] 1\n\"V\"=\"abc\n");
    QTest::newRow("value before any key") << QByteArray("WINE REGISTRY Version 2\n\"V\"=\"abc\"\n");
    QTest::newRow("unknown type") << QByteArray("WINE REGISTRY Version 2\n[K] 1\n\"V\"=qword:1\n");
    QTest::newRow("bad hex") << QByteArray("WINE REGISTRY Version 2\n[K] 1\n\"V\"=hex:zz\n");
    // The backslash promises another line and the file ends instead, which points to a file that
    // was cut short.
    QTest::newRow("hex continued past the end") << QByteArray("WINE REGISTRY Version 2\n[K] 1\n\"V\"=hex:01,\\\n");
    QTest::newRow("stray line") << QByteArray("WINE REGISTRY Version 2\n[K] 1\nhello\n");
    // The byte 0xff cannot occur in UTF-8, so the text has no reading that could be written back
    // faithfully.
    QTest::newRow("bad UTF-8") << QByteArray("WINE REGISTRY Version 2\n[K] 1\n\"V\"=\"\xff\"\n");
}

void TestWineRegistry::refusesWhatItDoesNotUnderstand()
{
    QFETCH(QByteArray, text);
    // One bad line refuses the whole file. Half a registry must never reach serialize, because
    // saving it would drop the rest.
    QVERIFY(!UserRegFile::Parse(Std(text)).has_value());
}

void TestWineRegistry::escapeString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("plain") << QStringLiteral("Bob") << QByteArray("Bob");
    QTest::newRow("backslash and quote") << QStringLiteral("a\\b\"c") << QByteArray("a\\\\b\\\"c");
    QTest::newRow("tab, line feed, return") << QStringLiteral("\t\n\r") << QByteArray("\\t\\n\\r");
    // Control characters without a letter of their own take the shortest octal form: 0x01 gives \1
    // and 0x1f gives \37.
    QTest::newRow("control characters in octal") << QStringLiteral("\u0001x\u001f") << QByteArray("\\1x\\37");
    QTest::newRow("octal padded before a digit") << QStringLiteral("\u00017") << QByteArray("\\0017");
    QTest::newRow("above 0x7e in hex") << QStringLiteral("caf\u00e9") << QByteArray("caf\\xe9");
    // The same trap in hexadecimal: \xe9a would be read as the character 0xe9a, so the number is
    // filled up to four digits before a character that is itself a hex digit.
    QTest::newRow("padded before a hex digit") << QStringLiteral("\u00e9a") << QByteArray("\\x00e9a");
    QTest::newRow("euro") << QStringLiteral("\u20ac!") << QByteArray("\\x20ac!");
}

void TestWineRegistry::escapeString()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    QCOMPARE(QByteArray::fromStdString(UserRegFile::EscapeString(text.toStdU16String())), written);
}

void TestWineRegistry::formatParsesBack_data()
{
    QTest::addColumn<uint>("type");
    QTest::addColumn<std::string>("bytes");
    QTest::newRow("text") << uint(1) << Wide(u"Tom \"the\" \\ caf\u00e9 \u20ac");
    QTest::newRow("empty text") << uint(1) << Wide(u"");
    // Quoted text always reads back with a NUL, so this value and the one without a NUL have to be
    // written in another form to keep their exact bytes.
    QTest::newRow("string of size 0") << uint(1) << std::string();
    QTest::newRow("string without NUL") << uint(1) << Wide(u"ab", false);
    QTest::newRow("dword") << uint(4) << Dword(0x80000000u);
    // A dword is four bytes in its usual notation. A single byte stored with that type would gain
    // three more there, so it too needs a form that keeps its length.
    QTest::newRow("short dword") << uint(4) << std::string("\x01", 1);
    // A hundred bytes are enough to need continuation lines. The test asks that they are read
    // back, not where the lines break.
    QTest::newRow("long binary wraps") << uint(3) << std::string(100, '\x5a');
    QTest::newRow("expand") << uint(2) << Wide(u"%PATH%");
}

void TestWineRegistry::formatParsesBack()
{
    QFETCH(uint, type);
    QFETCH(std::string, bytes);
    const RegData data{type, bytes};
    // FormatData returns just the part after the equals sign; the heading, key and name are put
    // around it here to make a file the parser accepts.
    const std::string text = "WINE REGISTRY Version 2\n\n[K] 1\n\"V\"=" + UserRegFile::FormatData(data) + "\n";
    std::string error;
    const std::optional<UserRegFile> file = UserRegFile::Parse(text, &error);
    QVERIFY2(file.has_value(), (error + "\n" + text).c_str());
    // Type and bytes are compared together, so a value that came back with the right bytes under
    // another type would fail.
    QCOMPARE(*file->value(u"K", u"V"), data);
}

void TestWineRegistry::transferChangesOnlyTheGameKeys()
{
    QTemporaryDir prefix;
    const QByteArray before = FixtureWithGameKeys();
    QVERIFY(WriteFileBytes(prefix.filePath(QStringLiteral("user.reg")), before));
    // The store is given a function and not a path, so where the prefix lies is asked of the
    // caller. Here it always answers with the temporary folder.
    WineRegistry store([&] { return prefix.path().toStdString(); });
    // Data goes in as the Windows ANSI calls take it: single bytes with the closing NUL counted,
    // hence 4 for "Tom".
    WriteValues(store, "Software\\Virgin\\SubSpace\\Dialog",
                {{"PlayerName", kRegSz, std::string("Tom\0", 4)},
                 {"PlayerShipType", kRegDword, Dword(3)},
                 {"ServerPort", kRegSz, std::string("5000\0", 5)}});
    WriteValues(store, "Software\\Virgin\\SubSpace\\Advanced", {{"SkipSplash", kRegDword, Dword(0xFFFFFFFFu)}});
    // An empty string means no file failed since the last time it was asked.
    QCOMPARE(store.takeFailedFile(), std::string());

    const QByteArray after = ReadFileBytes(prefix.filePath(QStringLiteral("user.reg")));
    const QList<QByteArray> a = Fixture().split('\n');
    const QList<QByteArray> b = after.split('\n');
    // Every line of the fresh prefix's file comes first and unchanged.
    QVERIFY(b.size() > a.size());
    // The last piece of the split is what follows the final line feed. In the longer file another
    // line stands in that place, so the loop stops one short.
    for (qsizetype i = 0; i + 1 < a.size(); ++i)
        QCOMPARE(b.at(i), a.at(i));
    // Cutting at the fixture's length is sound because the loop above has shown that the file
    // begins with those lines.
    const QByteArray game = after.mid(Fixture().size());
    QVERIFY2(game.contains("\"PlayerName\"=\"Tom\"\n\"PlayerShipType\"=dword:00000003\n\"ServerPort\"=\"5000\"\n"),
             game.constData());
    QVERIFY2(game.contains("[Software\\\\Virgin\\\\SubSpace\\\\Advanced] ")
                 && game.contains("\"SkipSplash\"=dword:ffffffff\n"),
             game.constData());
    QVERIFY(!game.contains("Old"));
    // The untouched keys keep their time.
    QVERIFY(game.contains("[Software\\\\Virgin\\\\SubSpace\\\\Messages] 1797592431\n#time=1dd8ee08d7df01a\n"));
    // The key that was written must carry a new time; the old one would hide the change from
    // whatever compares times.
    QVERIFY(!game.contains("[Software\\\\Virgin\\\\SubSpace\\\\Dialog] 1797592431"));

    // And it reads back as written.
    const auto name = Query(store, "software\\virgin\\subspace\\DIALOG", "playername");
    // Both names are asked for in another case than they were written in, so this also shows that
    // the store ignores case and not merely the parser.
    QVERIFY(name.has_value());
    QCOMPARE(name->first, kRegSz);
    QCOMPARE(name->second, std::string("Tom\0", 4));
    QCOMPARE(Query(store, "Software\\Virgin\\SubSpace\\Advanced", "SkipSplash")->second, Dword(0xFFFFFFFFu));
    QVERIFY(UserRegFile::Parse(Std(after)).has_value());
}

void TestWineRegistry::fileReplacedOncePerBatch()
{
    QTemporaryDir prefix;
    const QString path = prefix.filePath(QStringLiteral("user.reg"));
    const QByteArray before = FixtureWithGameKeys();
    QVERIFY(WriteFileBytes(path, before));
    // The file starts out closed to everybody else, so the permission check at the end can show
    // that its replacement did not become more open.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    WineRegistry store([&] { return prefix.path().toStdString(); });
    store.beginBatch();
    for (const char* key : kGameKeys) {
        RegHandle h = 0;
        // The five keys are opened, written and closed one after another inside one batch. Closing
        // a handle must not save anything; that is left to commitBatch.
        QCOMPARE(store.openKey(std::string("Software\\Virgin\\SubSpace\\") + key, kGameKeyAccess, h), kRegSuccess);
        QCOMPARE(store.setValue(h, "X", kRegDword, Dword(1)), kRegSuccess);
        store.closeKey(h);
        QCOMPARE(ReadFileBytes(path), before); // nothing written until the batch ends
    }
    QCOMPARE(store.commitBatch(), kRegSuccess);
    QVERIFY(ReadFileBytes(path) != before);
    // A save that writes a new file and renames it would give that file default permissions unless
    // the old ones are carried over.
    QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    // Nothing but user.reg may remain, so a temporary file used for the save has to be gone by
    // now.
    QCOMPARE(QDir(prefix.path()).entryList(QDir::Files), QStringList{QStringLiteral("user.reg")});
}

void TestWineRegistry::unchangedValuesLeaveTheFileAlone()
{
    QTemporaryDir prefix;
    const QString path = prefix.filePath(QStringLiteral("user.reg"));
    QVERIFY(WriteFileBytes(path, FixtureWithGameKeys()));
    WineRegistry store([&] { return prefix.path().toStdString(); });
    const std::string key = "Software\\Virgin\\SubSpace\\Dialog";
    // "Duelist" is passed without its NUL, seven bytes. The second write has to recognise the
    // value as equal even so, whatever form it was stored in.
    WriteValues(store, key, {{"PlayerName", kRegSz, "Duelist"}, {"PlayerShipType", kRegDword, Dword(3)}});
    const QByteArray written = ReadFileBytes(path);
    // The inode number tells whether the file was replaced. A new file made beside the old one
    // cannot have the same number while both exist.
    const auto inode = [&] {
        struct stat info
        {};
        stat(QFile::encodeName(path).constData(), &info);
        return info.st_ino;
    };
    const auto before = inode();
    // The same values again: the file is not replaced (an atomic save gives a new inode).
    WriteValues(store, key, {{"PlayerName", kRegSz, "Duelist"}, {"PlayerShipType", kRegDword, Dword(3)}});
    QCOMPARE(inode(), before);
    QCOMPARE(ReadFileBytes(path), written);
    // One value that differs: replaced.
    WriteValues(store, key, {{"PlayerName", kRegSz, "Duelist"}, {"PlayerShipType", kRegDword, Dword(4)}});
    QVERIFY(inode() != before);
    QCOMPARE(Query(store, key, "PlayerShipType")->second, Dword(4));
}

void TestWineRegistry::missingKeyTakesNoWrites()
{
    QTemporaryDir prefix;
    const QString path = prefix.filePath(QStringLiteral("user.reg"));
    QVERIFY(WriteFileBytes(path, Fixture()));
    WineRegistry store([&] { return prefix.path().toStdString(); });
    store.beginBatch();
    RegHandle h = 0;
    // The store does not create keys. The game makes them itself, and without them there is
    // nothing to write to.
    QCOMPARE(store.openKey("Software\\Virgin\\SubSpace\\Dialog", kGameKeyAccess, h), kRegFileNotFound);
    QCOMPARE(h, RegHandle(0));
    // The failed open set the handle to 0, and writing through it is refused without touching the
    // file.
    QCOMPARE(store.setValue(h, "PlayerName", kRegSz, std::string("x\0", 2)), kRegInvalidHandle);
    // A batch with nothing to write counts as a success and not as an error.
    QCOMPARE(store.commitBatch(), kRegSuccess);
    QCOMPARE(ReadFileBytes(path), Fixture());
    QCOMPARE(store.takeFailedFile(), std::string());

    // No prefix at all: the same, silently.
    WineRegistry none([&] { return prefix.filePath(QStringLiteral("nothing")).toStdString(); });
    // A prefix that does not exist looks like one without the key and is not reported as a failed
    // file.
    QCOMPARE(none.openKey("Software\\Virgin\\SubSpace\\Dialog", kGameKeyAccess, h), kRegFileNotFound);
    QCOMPARE(none.takeFailedFile(), std::string());
}

void TestWineRegistry::unparseableFileIsNeverWritten()
{
    QTemporaryDir prefix;
    const QString path = prefix.filePath(QStringLiteral("user.reg"));
    // The damage comes after the game's keys, so the key that is wanted stands in a part that
    // could be read. The file must be refused all the same.
    const QByteArray broken = FixtureWithGameKeys() + "\n[Broken\n";
    QVERIFY(WriteFileBytes(path, broken));
    WineRegistry store([&] { return prefix.path().toStdString(); });
    WriteValues(store, "Software\\Virgin\\SubSpace\\Dialog", {{"PlayerName", kRegSz, std::string("x\0", 2)}});
    QCOMPARE(ReadFileBytes(path), broken);
    // The store names the file it could not handle, so the caller can tell the user which one it
    // was; WriteValues itself ignores the error codes.
    QCOMPARE(store.takeFailedFile(), path.toStdString());
}

void TestWineRegistry::ansiTextIsStoredAsWine()
{
    QTemporaryDir prefix;
    // The store converts between two alphabets: callers hand it Windows-1252 bytes, while the file
    // holds Unicode with escapes.
    QVERIFY(WriteFileBytes(prefix.filePath(QStringLiteral("user.reg")), FixtureWithGameKeys()));
    WineRegistry store([&] { return prefix.path().toStdString(); });
    // Windows-1252 bytes: é and €.
    WriteValues(store, "Software\\Virgin\\SubSpace\\Dialog", {{"PlayerName", kRegSz, std::string("Ren\xe9\x80\0", 6)}});
    // The byte e9 is U+00E9 and is written \xe9; the byte 80 is the euro sign, U+20AC, and is
    // written \x20ac.
    QVERIFY(
        ReadFileBytes(prefix.filePath(QStringLiteral("user.reg"))).contains("\"PlayerName\"=\"Ren\\xe9\\x20ac\"\n"));
    // Reading turns the characters back into the same single bytes: three letters, e9, 80 and the
    // NUL make six.
    QCOMPARE(Query(store, "Software\\Virgin\\SubSpace\\Dialog", "PlayerName")->second, std::string("Ren\xe9\x80\0", 6));
}

void TestWineRegistry::prefixResolution_data()
{
    QTest::addColumn<QString>("gameFolder");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("expected");
    QTest::newRow("WINEPREFIX wins") << QStringLiteral("/p/drive_c/SubSpace") << QStringLiteral("/w")
                                     << QStringLiteral("/w");
    // The prefix is the part of the path in front of the drive_c folder:
    // /home/u/.wine-ss/drive_c/Games/SubSpace is cut down to /home/u/.wine-ss.
    QTest::newRow("above drive_c") << QStringLiteral("/home/u/.wine-ss/drive_c/Games/SubSpace") << QString()
                                   << QStringLiteral("/home/u/.wine-ss");
    QTest::newRow("game folder is drive_c") << QStringLiteral("/p/drive_c") << QString() << QStringLiteral("/p");
    QTest::newRow("not inside a prefix") << QStringLiteral("/opt/subspace") << QString()
                                         << QStringLiteral("/home/u/.wine");
    // drive_c has to be a whole folder name. A search for the bare text would cut /opt/drive_cx/ss
    // in the wrong place.
    QTest::newRow("drive_c only as part of a name")
        << QStringLiteral("/opt/drive_cx/ss") << QString() << QStringLiteral("/home/u/.wine");
    // A text that is no path holds no drive_c folder either, and so leads to the default prefix in
    // the home folder.
    QTest::newRow("not set") << QStringLiteral("<not set>") << QString() << QStringLiteral("/home/u/.wine");
}

void TestWineRegistry::prefixResolution()
{
    QFETCH(QString, gameFolder);
    QFETCH(QString, variable);
    QFETCH(QString, expected);
    const std::string v = variable.toStdString();
    // An empty column stands for a variable that is not set, and the function sees that as a null
    // pointer.
    QCOMPARE(QString::fromStdString(
                 ResolveWinePrefix(gameFolder.toStdString(), variable.isEmpty() ? nullptr : v.c_str(), "/home/u")),
             expected);
}

namespace {
// A recorder in wine's place. The helper (its program's name ends in
// vantrel-winereg.exe) keeps its request and environment and answers with
// record.answer-read or record.answer-set, or fails when there is none; an export
// ("regedit /E") gives the tree of the game's keys as the server holds it
// (record.export, when there is one); an import ("regedit /S") keeps its
// arguments, environment and file. Each run adds a line to record.runs.
bool WriteRecordingWine(const QString& recorder, const QString& record)
{
    // The record's path is written into the script as text. All files it keeps lie beside each
    // other and differ by their suffix.
    const QByteArray r = record.toLocal8Bit();
    // .runs and .exports are appended to and count the runs, while .request, .args and .reg are
    // overwritten and show just the last one. The helper's request comes on standard input. An
    // export of a tree without a .export file still succeeds but leaves no file, which is how a
    // missing key looks.
    const bool written =
        WriteFileBytes(recorder, "#!/bin/sh\n"
                                 "case \"$1\" in *vantrel-winereg.exe)\n"
                                 "  echo helper >> \""
                                     + r
                                     + ".runs\"\n"
                                       "  printf '%s\\n' \"$WINEPREFIX\" \"$TMPDIR\" > \""
                                     + r
                                     + ".helper-env\"\n"
                                       "  cat > \""
                                     + r
                                     + ".request\"\n"
                                       "  if grep -q '^read ' \""
                                     + r + ".request\" && [ -f \"" + r + ".answer-read\" ]; then cat \"" + r
                                     + ".answer-read\"; exit 0; fi\n"
                                       "  if grep -q '^set ' \""
                                     + r + ".request\" && [ -f \"" + r + ".answer-set\" ]; then cat \"" + r
                                     + ".answer-set\"; exit 0; fi\n"
                                       "  exit 1;;\n"
                                       "esac\n"
                                       "if [ \"$2\" = /E ]; then\n"
                                       "  echo regedit-export >> \""
                                     + r
                                     + ".runs\"\n"
                                       "  echo \"$4\" >> \""
                                     + r
                                     + ".exports\"\n"
                                       "  case \"$4\" in *\\\\SubSpace) [ -f \""
                                     + r + ".export\" ] && cp \"" + r
                                     + ".export\" \"$3\";; esac\n"
                                       "  exit 0\n"
                                       "fi\n"
                                       "echo regedit-import >> \""
                                     + r
                                     + ".runs\"\n"
                                       "printf '%s\\n' \"$@\" \"$WINEPREFIX\" \"$TMPDIR\" \"$PWD\" > \""
                                     + r
                                     + ".args\"\n"
                                       "cp \"$3\" \""
                                     + r + ".reg\"\n");
    // The store starts this file as a program, so it needs the right to be executed.
    return written && QFile::setPermissions(recorder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The text as regedit exports it: UTF-16LE with a byte-order mark.
QByteArray RegeditExport(const QString& text)
{
    QByteArray bytes("\xff\xfe");
    for (const QChar c : text) {
        // Low byte first, then high: U+00E9 becomes e9 00. The mark at the front, ff fe, announces
        // that order.
        bytes.push_back(static_cast<char>(c.unicode() & 0xFF));
        bytes.push_back(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

// A text as the helper writes it: UTF-16LE, in hexadecimal.
QByteArray HexWide(const QString& text)
{
    // The closing NUL is left out, so callers that need it in a value's data add "0000"
    // themselves. "Bob" becomes 42006f006200.
    return QByteArray::fromStdString(Utf16LeBytes(text.toStdU16String(), false)).toHex();
}

// What a run left in its temporary folder: every entry named like ours, but for the
// run's own folder while it is empty (it goes when the run ends).
QStringList LeftBehind(const QString& tmp)
{
    QStringList left;
    const QDir folder(tmp);
    for (const QString& name :
         folder.entryList({QStringLiteral("vantrel-*")}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QDir inside(folder.filePath(name));
        // A run's folder is not listed itself; what lies in it is, as folder/entry. An empty one
        // therefore adds nothing, while any other entry with our prefix is listed by its name.
        if (name.startsWith(QLatin1String("vantrel-run-")) && QFileInfo(folder.filePath(name)).isDir())
            for (const QString& entry : inside.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
                left << name + u'/' + entry;
        else
            left << name;
    }
    return left;
}

// The environment of one test of a running server: its own TMPDIR, a prefix with the
// game's keys, and the recorder in wine's place.
struct ServerStage
{
    explicit ServerStage(const QByteArray& serverName)
    {
        // The variable is set before a test asks WineServerFolder for the server's place, since
        // that place depends on TMPDIR. The folder itself exists by now, because members are made
        // before this body runs.
        qputenv("TMPDIR", tmp.path().toLocal8Bit());
        WriteFileBytes(prefix.filePath(QStringLiteral("user.reg")), FixtureWithGameKeys());
        // The file named wineserver in the prefix holds the name of the folder this Wine keeps its
        // server in. Without it the place of upstream Wine applies.
        if (!serverName.isEmpty())
            WriteFileBytes(prefix.filePath(QStringLiteral("wineserver")), serverName + '\n');
        WriteRecordingWine(recorder, record);
    }
    // The body runs before the members are destroyed, so TMPDIR is unset before the folder it
    // names is removed.
    ~ServerStage() { qunsetenv("TMPDIR"); }
    // A copy would unset TMPDIR a second time, while the first stage may still be in use.
    ServerStage(const ServerStage&) = delete;
    ServerStage& operator=(const ServerStage&) = delete;

    std::unique_ptr<WineRegistry> store(bool withHelper = false) const
    {
        // The prefix's path is copied into the function, so it does not refer back to the stage.
        auto made = std::make_unique<WineRegistry>([p = prefix.path().toStdString()] { return p; });
        made->wineProgram = recorder.toStdString();
        // The recorder answers for the helper; the file only needs to be there.
        if (withHelper && WriteFileBytes(tmp.filePath(QStringLiteral("helper/vantrel-winereg.exe")), "MZ"))
            made->helperProgram = tmp.filePath(QStringLiteral("helper/vantrel-winereg.exe")).toStdString();
        return made;
    }
    // What regedit exports of the server's registry: the Dialog key, without values.
    bool serverHasTheDialogKey() const
    {
        // The recorder hands this text out when the tree of the game's keys is exported. Without
        // it the server seems to have no such key, and a transfer would find nothing to write to.
        return answer(".export",
                      RegeditExport(QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                                                   "[HKEY_CURRENT_USER\\Software\\Virgin\\SubSpace\\Dialog]\r\n\r\n")));
    }
    QString userReg() const { return prefix.filePath(QStringLiteral("user.reg")); }
    QByteArray recorded(const char* suffix) const { return ReadFileBytes(record + QLatin1String(suffix)); }
    bool answer(const char* suffix, const QByteArray& bytes) const
    {
        return WriteFileBytes(record + QLatin1String(suffix), bytes);
    }

    // The order matters: recorder and record below are built from tmp, and members are initialised
    // in the order they are declared.
    QTemporaryDir tmp;
    QTemporaryDir prefix;
    QString recorder = tmp.filePath(QStringLiteral("wine"));
    QString record = tmp.filePath(QStringLiteral("record"));
};

const QString kDialogKey = QStringLiteral("Software\\Virgin\\SubSpace\\Dialog");
} // namespace

void TestWineRegistry::serverLockIsSeen_data()
{
    QTest::addColumn<QString>("place");
    QTest::newRow("under the caller's TMPDIR") << QStringLiteral("own");
    QTest::newRow("under /tmp while the caller has another TMPDIR") << QStringLiteral("shared");
    QTest::newRow("upstream Wine's /tmp/.wine-UID") << QStringLiteral("upstream");
}

void TestWineRegistry::serverLockIsSeen()
{
    QFETCH(QString, place);
    // A random name keeps two test runs on one machine apart, since one of the rows makes its
    // folder directly in /tmp.
    const QByteArray name = "wine-test" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
    ServerStage stage(place == QLatin1String("upstream") ? QByteArray() : name);
    const std::string p = stage.prefix.path().toStdString();
    struct stat info
    {};
    // Wine names the server's folder after the prefix's device and inode in hexadecimal: device
    // 0x801 and inode 0x2a give server-801-2a.
    QCOMPARE(stat(p.c_str(), &info), 0);
    const QString server = QStringLiteral("/server-%1-%2")
                               .arg(static_cast<qulonglong>(info.st_dev), 0, 16)
                               .arg(static_cast<qulonglong>(info.st_ino), 0, 16);
    QString folder;
    QString tmpDir;
    QString made; // what the test makes outside its own folders, removed at the end
    if (place == QLatin1String("own")) {
        folder = stage.tmp.path() + u'/' + QString::fromLatin1(name) + server;
        tmpDir = stage.tmp.path();
        QVERIFY(QString::fromStdString(WineServerFolder(p)) == folder);
    } else if (place == QLatin1String("shared")) {
        made = QStringLiteral("/tmp/") + QString::fromLatin1(name);
        folder = made + server;
        tmpDir = QStringLiteral("/tmp");
    } else {
        const QString upstream = QStringLiteral("/tmp/.wine-%1").arg(getuid());
        folder = upstream + server;
        // A .wine-UID folder that is already there may belong to the user's real Wine, so then
        // just the server folder made inside it is removed at the end.
        made = QDir(upstream).exists() ? folder : upstream;
    }
    // Asked before the lock is held, this shows that the prefix alone does not count as a running
    // server.
    QVERIFY(!WineServerRunning(p));
    WineServerStandIn holder(folder.toStdString());
    QVERIFY(holder.holds());
    const std::optional<WineServerPlace> running = RunningWineServer(p);
    QVERIFY(running.has_value());
    QCOMPARE(QString::fromStdString(running->folder), folder);
    QCOMPARE(QString::fromStdString(running->tmpDir), tmpDir);

    // A transfer then goes through Wine, with the TMPDIR under which Wine finds this
    // server (any other would start a second server on the prefix), and leaves the
    // server's file to the server.
    QVERIFY(stage.serverHasTheDialogKey());
    const std::unique_ptr<WineRegistry> store = stage.store();
    WriteValues(*store, kDialogKey.toStdString(), {{"PlayerShipType", kRegDword, Dword(3)}});
    QCOMPARE(store->takeFailedFile(), std::string());
    const QStringList args = QString::fromLocal8Bit(stage.recorded(".args")).split(u'\n');
    QCOMPARE(args.value(1), QStringLiteral("/S"));
    // For upstream Wine the reported TMPDIR is empty, since its place does not depend on the
    // variable. The program then keeps the caller's own, which is the stage's folder.
    QCOMPARE(args.value(4), tmpDir.isEmpty() ? stage.tmp.path() : tmpDir);
    QCOMPARE(ReadFileBytes(stage.userReg()), FixtureWithGameKeys());

    holder.release();
    QVERIFY(!WineServerRunning(p)); // the lock file stays, the lock goes with the server
    if (!made.isEmpty())
        QVERIFY(QDir(made).removeRecursively());
}

void TestWineRegistry::runningServerGetsARegeditFile()
{
    ServerStage stage("wine-test2");
    // The server has the key (what it holds is read through Wine).
    QVERIFY(stage.serverHasTheDialogKey());
    // Holds the server's lock in the place the store will look for it. Without it the store would
    // write user.reg directly.
    WineServerStandIn holder(WineServerFolder(stage.prefix.path().toStdString()));
    const std::unique_ptr<WineRegistry> store = stage.store();
    WriteValues(*store, kDialogKey.toStdString(),
                {{"PlayerName", kRegSz, std::string("Ren\xe9\0", 5)}, {"PlayerShipType", kRegDword, Dword(3)}});
    holder.release();

    QCOMPARE(ReadFileBytes(stage.userReg()), FixtureWithGameKeys()); // the server's file is left to the server
    // The recorder writes one line for each item: regedit, /S, the file, the prefix, TMPDIR and
    // the working folder, numbered 0 to 5 below.
    const QStringList args = QString::fromLocal8Bit(stage.recorded(".args")).split(u'\n');
    QCOMPARE(args.value(0), QStringLiteral("regedit"));
    QCOMPARE(args.value(1), QStringLiteral("/S"));
    QVERIFY(args.value(2).endsWith(QStringLiteral(".reg")));
    QCOMPARE(args.value(3), stage.prefix.path());
    QCOMPARE(args.value(4), stage.tmp.path());
    // The file holds every value, the password among them: it is made in the run's own
    // folder, for the user alone, and removed at once.
    QVERIFY2(args.value(5).startsWith(stage.tmp.path() + QStringLiteral("/vantrel-run-")), qPrintable(args.value(5)));
    // The run's folder can still be looked at after the transfer because it stays until the run
    // ends; just the file inside it is gone.
    QCOMPARE(QFileInfo(args.value(5)).permissions() & 0x0077, QFile::Permissions());
    // This is the recorder's copy of the import file, taken while the program ran, as the original
    // is removed afterwards.
    const QByteArray reg = stage.recorded(".reg");
    QVERIFY(reg.startsWith("\xff\xfe"));
    // The two bytes of the byte-order mark are skipped, and the rest is halved because each
    // character unit takes two bytes.
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(reg.constData() + 2), (reg.size() - 2) / 2);
    // The accented letter stands as itself and not as an escape: regedit's format is UTF-16 and
    // differs here from Wine's own user.reg.
    QCOMPARE(text, QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                                  "[HKEY_CURRENT_USER\\Software\\Virgin\\SubSpace\\Dialog]\r\n"
                                  "\"PlayerName\"=\"Ren\u00e9\"\r\n\"PlayerShipType\"=dword:00000003\r\n\r\n"));
    QCOMPARE(QDir(stage.tmp.path()).entryList({QStringLiteral("vantrel-*")}, QDir::Files), QStringList());
    QCOMPARE(LeftBehind(stage.tmp.path()), QStringList());
    // One Wine program each way: the tree of the game's keys read, the values written.
    QCOMPARE(stage.recorded(".runs"), QByteArray("regedit-export\nregedit-import\n"));
}

void TestWineRegistry::runningServerIsReadThroughWine()
{
    // The file on disk is behind the server: the values come from Wine's export.
    ServerStage stage("wine-test3");
    QVERIFY(stage.answer(".export",
                         RegeditExport(QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                                                      "[HKEY_CURRENT_USER\\Software\\Virgin\\SubSpace\\Dialog]\r\n"
                                                      "\"PlayerName\"=\"Ren\u00e9 \\\"\\\\\"\r\n"
                                                      "\"PlayerShipType\"=dword:00000002\r\n\r\n"))));

    WineServerStandIn holder(WineServerFolder(stage.prefix.path().toStdString()));
    const std::unique_ptr<WineRegistry> made = stage.store();
    WineRegistry& store = *made;
    store.beginBatch();
    RegHandle dialog = 0;
    // The export is read when the first key is opened; the later opens and queries in this batch
    // are answered from it.
    QCOMPARE(store.openKey("Software\\Virgin\\SubSpace\\Dialog", kGameKeyAccess, dialog), kRegSuccess);
    std::string data;
    std::uint32_t type = 0;
    // On the way in the size says how much room the caller has, so it is set before each query.
    std::uint32_t size = 64;
    QCOMPARE(store.queryValue(dialog, "PlayerName", &type, &data, &size), kRegSuccess);
    QCOMPARE(type, kRegSz);
    // The exported text has the quote and the backslash escaped. Unescaped and in Windows-1252 it
    // is Ren, e9, a space, a quote, a backslash and the NUL: eight bytes.
    QCOMPARE(data, std::string("Ren\xe9 \"\\\0", 8));
    size = 4;
    QCOMPARE(store.queryValue(dialog, "PlayerShipType", &type, &data, &size), kRegSuccess);
    QCOMPARE(data, Dword(2));
    // A key the server does not have is missing, whatever the file says.
    RegHandle messages = 0;
    // user.reg on disk does have the Messages key, so finding it here would mean that the file was
    // read instead of the server.
    QCOMPARE(store.openKey("Software\\Virgin\\SubSpace\\Messages", kGameKeyAccess, messages), kRegFileNotFound);
    // Opening a key twice in one batch asks Wine once.
    RegHandle again = 0;
    QCOMPARE(store.openKey("Software\\Virgin\\SubSpace\\Dialog", kGameKeyAccess, again), kRegSuccess);
    store.closeKey(dialog);
    store.closeKey(again);
    // Nothing was set, so ending the batch has nothing to import.
    QCOMPARE(store.commitBatch(), kRegSuccess);
    holder.release();

    QCOMPARE(store.takeFailedFile(), std::string());
    // The game's keys come as one tree: one export for all of them.
    QCOMPARE(QString::fromLocal8Bit(stage.recorded(".exports")),
             QStringLiteral("HKEY_CURRENT_USER\\Software\\Virgin\\SubSpace\n"));
    QCOMPARE(ReadFileBytes(stage.userReg()), FixtureWithGameKeys());
    QCOMPARE(LeftBehind(stage.tmp.path()), QStringList());
}

void TestWineRegistry::helperCarriesATransferInTwoPrograms()
{
    ServerStage stage("wine-test4");
    const QByteArray tree = HexWide(QStringLiteral("Software\\Virgin\\SubSpace"));
    // An answer opens with the name and version line and closes with "end". A value line holds the
    // name in hex, the type in decimal and the data in hex.
    QVERIFY(stage.answer(".answer-read", "vantrel-winereg 1\nkey " + tree + "\nkey " + HexWide(kDialogKey) + "\nvalue "
                                             + HexWide(QStringLiteral("PlayerName")) + " 1 "
                                             + HexWide(QStringLiteral("Bob")) + "0000\nend\n"));
    QVERIFY(stage.answer(".answer-set", "vantrel-winereg 1\nend\n"));
    WineServerStandIn holder(WineServerFolder(stage.prefix.path().toStdString()));
    const std::unique_ptr<WineRegistry> store = stage.store(true);
    // Asked outside a batch, so what is read here does not serve the later transfer, which reads
    // again for itself.
    QCOMPARE(Query(*store, kDialogKey.toStdString(), "PlayerName")->second, std::string("Bob\0", 4));
    // The whole tree above the key is requested, though a single value was wanted.
    QCOMPARE(stage.recorded(".request"), "vantrel-winereg 1\nread " + tree + "\nend\n");
    WriteValues(*store, kDialogKey.toStdString(),
                {{"PlayerName", kRegSz, std::string("Ren\xe9\0", 5)}, {"PlayerShipType", kRegDword, Dword(3)}});
    holder.release();

    QCOMPARE(store->takeFailedFile(), std::string());
    // Both values travel in one request, a set line each, and so need one program. The accented
    // letter has become U+00E9, and 3 is written 03000000 with its lowest byte first.
    QCOMPARE(stage.recorded(".request"), "vantrel-winereg 1\nset " + HexWide(kDialogKey) + ' '
                                             + HexWide(QStringLiteral("PlayerName")) + " 1 "
                                             + HexWide(QStringLiteral("Ren\u00e9")) + "0000\nset " + HexWide(kDialogKey)
                                             + ' ' + HexWide(QStringLiteral("PlayerShipType")) + " 4 03000000\nend\n");
    // The read before the transfer's open and the writes: a Wine program each.
    QCOMPARE(stage.recorded(".runs"), QByteArray("helper\nhelper\nhelper\n"));
    // The helper gets the same prefix and TMPDIR as regedit would, so that it reaches the server
    // that is already running.
    QCOMPARE(stage.recorded(".helper-env"),
             stage.prefix.path().toLocal8Bit() + '\n' + stage.tmp.path().toLocal8Bit() + '\n');
    QCOMPARE(ReadFileBytes(stage.userReg()), FixtureWithGameKeys());
    // Through the helper nothing at all is written into the temporary folder.
    QCOMPARE(QDir(stage.tmp.path()).entryList({QStringLiteral("vantrel-*")}, QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

void TestWineRegistry::helperThatDoesNotRunLeavesItToRegedit()
{
    // A 32-bit prefix cannot run the helper: regedit does its work, for good.
    ServerStage stage("wine-test5");
    QVERIFY(stage.serverHasTheDialogKey());
    WineServerStandIn holder(WineServerFolder(stage.prefix.path().toStdString()));
    // The helper's file is there, but no answer was prepared for it, so the recorder ends with
    // status 1 as a program that cannot run would.
    const std::unique_ptr<WineRegistry> store = stage.store(true);
    WriteValues(*store, kDialogKey.toStdString(), {{"PlayerShipType", kRegDword, Dword(3)}});
    holder.release();
    QCOMPARE(store->takeFailedFile(), std::string());
    // The helper is tried once, for the read. Its failure is remembered, and the write goes
    // straight to regedit.
    QCOMPARE(stage.recorded(".runs"), QByteArray("helper\nregedit-export\nregedit-import\n"));
    // More than two bytes means that the import file held something beyond its byte-order mark.
    QVERIFY(stage.recorded(".reg").size() > 2);
}

void TestWineRegistry::wineThatDoesNotAnswerIsEnded_data()
{
    QTest::addColumn<bool>("withHelper");
    QTest::newRow("the helper") << true;
    QTest::newRow("regedit") << false;
}

void TestWineRegistry::wineThatDoesNotAnswerIsEnded()
{
    // A stopped wineserver: every Wine program waits for it for ever.
    QFETCH(bool, withHelper);
    ServerStage stage("wine-test6");
    const QString pids = stage.tmp.filePath(QStringLiteral("pids"));
    // The recorder is replaced by a script that writes down its own process number and that of the
    // sleep it starts, then waits. Ending the script alone would leave the sleep running.
    QVERIFY(WriteFileBytes(stage.recorder, "#!/bin/sh\necho $$ >> '" + pids.toLocal8Bit()
                                               + "'\nsleep 60 &\necho $! >> '" + pids.toLocal8Bit() + "'\nwait\n"));
    WineServerStandIn holder(WineServerFolder(stage.prefix.path().toStdString()));
    const std::unique_ptr<WineRegistry> store = stage.store(withHelper);
    // A short limit keeps the test quick; the script would otherwise go on for a minute.
    store->wineTimeLimitMs = 300;
    QElapsedTimer clock;
    clock.start();
    WriteValues(*store, kDialogKey.toStdString(), {{"PlayerShipType", kRegDword, Dword(3)}});
    // The bound is wide enough for a slow machine and still far below the 60 seconds of the sleep.
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    holder.release();
    // The timeout has a flag of its own beside the failed file, so a caller can tell a Wine that
    // hangs from one that failed. Asking for it clears it.
    QVERIFY(store->takeWineTimedOut());
    QVERIFY(!store->takeWineTimedOut()); // told once
    QCOMPARE(store->takeFailedFile(), stage.userReg().toStdString());
    // Once Wine did not answer, the batch asks it nothing more: one program, ended
    // with what it started.
    const QList<QByteArray> started = ReadFileBytes(pids).trimmed().split('\n');
    // Two numbers are one script and its sleep; a second attempt in the same batch would have
    // added two more.
    QCOMPARE(started.size(), 2);
    // (What it started is reaped by whoever adopted it, a moment later.)
    const auto ended = [](const QByteArray& pid) {
        // In /proc the state letter follows the program's name, which stands in brackets and may
        // hold spaces or brackets itself. Looking from the last bracket and skipping it and a
        // space finds the letter. Z is a process that has ended but was not yet reaped, and no
        // file at all means it is gone.
        const QByteArray stat =
            ReadFileBytes(QStringLiteral("/proc/") + QString::fromLatin1(pid) + QStringLiteral("/stat"));
        return stat.isEmpty() || stat.mid(stat.lastIndexOf(')') + 2, 1) == "Z";
    };
    for (const QByteArray& pid : started)
        QTRY_VERIFY2_WITH_TIMEOUT(ended(pid), pid.constData(), 3000);
    QCOMPARE(ReadFileBytes(stage.userReg()), FixtureWithGameKeys());
    QCOMPARE(LeftBehind(stage.tmp.path()), QStringList());
}

// While Wine works, the program's own events are handled: its windows repaint, its
// timers run.
void TestWineRegistry::waitsForWineHandleTheProgramsEvents()
{
    ServerStage stage("wine-test7");
    // The script takes 0.6 seconds and then fails. The outcome does not matter here, only what
    // happens during the wait.
    QVERIFY(WriteFileBytes(stage.recorder, "#!/bin/sh\nsleep 0.6\nexit 1\n"));
    WineServerStandIn holder(WineServerFolder(stage.prefix.path().toStdString()));
    const std::unique_ptr<WineRegistry> store = stage.store();
    // The waiter is what lets events through while the store waits for the program. The test runs
    // no event loop of its own between starting the timer and counting the ticks.
    store->waiter = std::make_shared<EventsWhileWaiting>();
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, &timer, [&ticks] { ++ticks; });
    // At 50 ms the timer could tick about twelve times in 0.6 seconds. Five are asked for, which
    // leaves room for a busy machine.
    timer.start(50);
    QElapsedTimer clock;
    clock.start();
    WriteValues(*store, kDialogKey.toStdString(), {{"PlayerShipType", kRegDword, Dword(3)}});
    const qint64 took = clock.elapsed();
    QVERIFY2(took >= 500, qPrintable(QString::number(took))); // it did wait for Wine
    QVERIFY2(ticks >= 5, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(took)));
}

void TestWineRegistry::helperAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("userReg"); // "-": not an answer of the helper's
    const QByteArray key = HexWide(QStringLiteral("K\\Sub"));
    const QByteArray name = HexWide(QStringLiteral("caf\u00e9"));
    // In the expected text the type 4 data 0a000000 turns into dword:0000000a, an empty name
    // becomes @, and the key's time is 0. The same name given twice yields two lines; the
    // conversion does not merge them.
    QTest::newRow("a key with its values")
        << "vantrel-winereg 1\nkey " + key + "\nvalue " + name + " 4 0a000000\nvalue  1 " + HexWide(QStringLiteral("d"))
               + "0000\nvalue " + name + " 3 01ab\nend\n"
        << QByteArray("\n[K\\\\Sub] 0\n\"caf\\xe9\"=dword:0000000a\n@=\"d\"\n\"caf\\xe9\"=hex:01,ab\n");
    // A missing key gives an empty text, which is a valid answer. It must stay distinct from no
    // answer at all, which sends the work to regedit.
    QTest::newRow("a missing key") << "vantrel-winereg 1\nmissing " + key + "\nend\n" << QByteArray();
    // Without the closing "end" the helper may have died halfway, and the keys it did not reach
    // would look as if they were missing.
    QTest::newRow("cut short") << "vantrel-winereg 1\nkey " + key + "\n" << QByteArray("-");
    QTest::newRow("another program's output") << QByteArray("Usage: regedit\n") << QByteArray("-");
    QTest::newRow("a value before any key") << "vantrel-winereg 1\nvalue " + name + " 4 0a000000\nend\n"
                                            << QByteArray("-");
    // The extra "a" leaves an odd number of digits, so the last byte is incomplete and the answer
    // is refused as a whole.
    QTest::newRow("odd hex") << "vantrel-winereg 1\nkey " + key + "a\nend\n" << QByteArray("-");
    QTest::newRow("a type that is no number") << "vantrel-winereg 1\nkey " + key + "\nvalue " + name + " x 00\nend\n"
                                              << QByteArray("-");
    QTest::newRow("something after the end") << "vantrel-winereg 1\nend\nkey " + key + "\n" << QByteArray("-");
}

void TestWineRegistry::helperAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, userReg);
    // The conversion is a static function on text alone, so it is tested without a prefix, a
    // server or a program.
    const std::optional<std::string> text = WineRegistry::HelperAnswerAsUserReg(answer.toStdString());
    if (userReg == "-") {
        QVERIFY(!text.has_value());
        return;
    }
    QVERIFY(text.has_value());
    QCOMPARE(QByteArray::fromStdString(*text), userReg);
    // The converted text carries no signature. With one in front it must pass the parser that
    // reads user.reg, so both sources share the same reading code.
    QVERIFY(UserRegFile::Parse("WINE REGISTRY Version 2\n" + *text).has_value());
}

// Runs without a display but with a QCoreApplication, which the timer in
// waitsForWineHandleTheProgramsEvents needs.
QTEST_GUILESS_MAIN(TestWineRegistry)
#include "tst_wineregistry.moc"
