// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileFaults.h"
#include "TestContext.h"
#include "platform/IniFile.h"
#include "profile/clsIniTFiles.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace vantrel;
using namespace vantrel::testing;
using platform::IniDocument;

namespace {

// Pins down the INI layer at three levels: a document parsed from bytes in memory, single calls
// that work on a path, and the clsIniTFiles wrapper with its batches. The tables for the document
// hold literal file bytes and literal results, so letter case, quotes, line ends and Windows-1252
// letters are compared exactly. The path and wrapper tests write real files and read them back
// from disk. A batch needs the order beginBatch, calls, commitBatch, and its file stays as it was
// until the commit.
std::string Std(const QByteArray& bytes) { return bytes.toStdString(); }
// The explicit size matters: section texts hold NUL bytes, and building from a bare pointer would
// stop at the first one.
QByteArray Bytes(const std::string& bytes) { return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())); }
std::string LocalName(const QString& path) { return QFile::encodeName(path).toStdString(); }

} // namespace

// Qt Test pairs slots by name: a slot ending in _data fills a table, and the slot without that
// ending runs once per row of it.
class TestIniFile : public QObject
{
    Q_OBJECT
private slots:
    void readKey_data();
    void readKey();
    void readSection_data();
    void readSection();
    void writeKey_data();
    void writeKey();
    void writeSectionReplacesItsEntries();
    void singleCallsMatchTheDocument();
    void failedWriteLeavesTheOldFile_data();
    void failedWriteLeavesTheOldFile();
    void writeKeepsFileMode();

    void defaultFileRule_data();
    void defaultFileRule();
    void entireSectionIsNulSeparated();
    void batchEqualsSingleCalls();
    void batchWritesOnlyWhenChanged();
};

void TestIniFile::readKey_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("expected");
    // Must stay equal to the fallback that readKey() passes as a literal, or the rows that expect
    // it fail.
    const QByteArray d = "default";
    QTest::newRow("plain") << QByteArray("[A]\r\nk=v\r\n") << QByteArray("A") << QByteArray("k") << QByteArray("v");
    QTest::newRow("section in other case")
        << QByteArray("[dialog]\r\nk=v\r\n") << QByteArray("Dialog") << QByteArray("k") << QByteArray("v");
    QTest::newRow("key in other case") << QByteArray("[A]\r\nPLAYERNAME=Bob\r\n") << QByteArray("A")
                                       << QByteArray("PlayerName") << QByteArray("Bob");
    QTest::newRow("blanks trimmed") << QByteArray("[A]\r\n  k \t=  v w  \r\n") << QByteArray("A") << QByteArray("k")
                                    << QByteArray("v w");
    // Quotes come off after the blanks around the value, so the blanks inside the quotes survive:
    // " v " keeps both.
    QTest::newRow("double quotes removed")
        << QByteArray("[A]\r\nk=\" v \"\r\n") << QByteArray("A") << QByteArray("k") << QByteArray(" v ");
    QTest::newRow("single quotes removed")
        << QByteArray("[A]\r\nk='v'\r\n") << QByteArray("A") << QByteArray("k") << QByteArray("v");
    QTest::newRow("unpaired quote kept") << QByteArray("[A]\r\nk=\"v\r\n") << QByteArray("A") << QByteArray("k")
                                         << QByteArray("\"v");
    QTest::newRow("first duplicate wins")
        << QByteArray("[A]\r\nk=1\r\nK=2\r\n") << QByteArray("A") << QByteArray("k") << QByteArray("1");
    // The key exists, so its empty value is the answer; the fallback is for keys that are absent.
    QTest::newRow("empty value is no default")
        << QByteArray("[A]\r\nk=\r\n") << QByteArray("A") << QByteArray("k") << QByteArray();
    QTest::newRow("missing key") << QByteArray("[A]\r\nk=v\r\n") << QByteArray("A") << QByteArray("x") << d;
    QTest::newRow("missing section") << QByteArray("[A]\r\nk=v\r\n") << QByteArray("B") << QByteArray("k") << d;
    QTest::newRow("key of another section")
        << QByteArray("[A]\r\nk=v\r\n[B]\r\n") << QByteArray("B") << QByteArray("k") << d;
    QTest::newRow("empty file") << QByteArray() << QByteArray("A") << QByteArray("k") << d;
    // The wanted key stands on the last line, which has no line end, so this row covers that case
    // too.
    QTest::newRow("LF lines") << QByteArray("[A]\nk=v\nj=w") << QByteArray("A") << QByteArray("j") << QByteArray("w");
    QTest::newRow("comment is no key") << QByteArray("[A]\r\n;k=v\r\n") << QByteArray("A") << QByteArray("k") << d;
    QTest::newRow("cp1252 bytes") << QByteArray("[A]\r\nk=caf\xe9 \x80\r\n") << QByteArray("A") << QByteArray("k")
                                  << QByteArray("caf\xe9 \x80");
    // In Windows-1252 the bytes C9 and E9 are the capital and small form of one letter. The header
    // and the name asked for differ in case at every letter, so folding ASCII alone would not
    // match them.
    QTest::newRow("accented names ignore case")
        << QByteArray("[\xc9t\xe9]\r\nk=v\r\n") << QByteArray("\xe9T\xc9") << QByteArray("k") << QByteArray("v");
    QTest::newRow("value cut to 254") << (QByteArray("[A]\r\nk=") + QByteArray(300, 'x') + "\r\n") << QByteArray("A")
                                      << QByteArray("k") << QByteArray(254, 'x');
    // The letters y and z stand at positions 255 and 256. Their absence from the result shows that
    // the cut keeps the first 254 characters.
    QTest::newRow("255 characters cut") << (QByteArray("[A]\r\nk=") + QByteArray(254, 'x') + "yz\r\n")
                                        << QByteArray("A") << QByteArray("k") << QByteArray(254, 'x');
    QTest::newRow("254 characters whole") << (QByteArray("[A]\r\nk=") + QByteArray(254, 'x') + "\r\n")
                                          << QByteArray("A") << QByteArray("k") << QByteArray(254, 'x');
    // The first equals sign ends the key; later ones belong to the value.
    QTest::newRow("equals in value") << QByteArray("[A]\r\nk=a=b\r\n") << QByteArray("A") << QByteArray("k")
                                     << QByteArray("a=b");
    // Both headers are the same name once case is ignored. The lookup stays in the first one,
    // which holds just x, so k falls back to the default.
    QTest::newRow("second section of same name unread")
        << QByteArray("[A]\r\nx=1\r\n[a]\r\nk=v\r\n") << QByteArray("A") << QByteArray("k") << d;
}

void TestIniFile::readKey()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, expected);
    const IniDocument doc = IniDocument::Parse(Std(file));
    QCOMPARE(Bytes(doc.readKey(Std(section), Std(key), "default")), expected);
}

void TestIniFile::readSection_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("missing") << QByteArray("[B]\r\nk=v\r\n") << QByteArray();
    QTest::newRow("header only") << QByteArray("[A]\r\n[B]\r\nk=v\r\n") << QByteArray();
    QTest::newRow("header at end of file") << QByteArray("[B]\r\nk=v\r\n[A]") << QByteArray();
    QTest::newRow("only comments and blanks") << QByteArray("[A]\r\n; note\r\n\r\n[B]\r\nk=v\r\n") << QByteArray();
    // The text is 10 bytes: k=v and its NUL make 4, j="w" and its NUL make 6. The length is given
    // because the text holds NULs. Unlike readKey, a section read leaves the quotes on.
    QTest::newRow("entries trimmed") << QByteArray("[a]\r\nk = v\r\nj=\"w\"\r\n") << QByteArray("k=v\0j=\"w\"\0", 10);
}

void TestIniFile::readSection()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, expected);
    QCOMPARE(Bytes(IniDocument::Parse(Std(file)).readSection("A")), expected);
}

void TestIniFile::writeKey_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("writes"); // "section|key|value"
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("new file") << QByteArray() << QStringList{QStringLiteral("A|k|v")} << QByteArray("[A]\r\nk=v\r\n");
    // The third write returns to A after B exists, and j still joins its own section instead of
    // the end of the file.
    QTest::newRow("keys and sections in order of writing")
        << QByteArray() << QStringList{QStringLiteral("A|k|1"), QStringLiteral("B|x|2"), QStringLiteral("A|j|3")}
        << QByteArray("[A]\r\nk=1\r\nj=3\r\n[B]\r\nx=2\r\n");
    // Header and key keep the spelling found in the file, while the blanks around the equals sign
    // go, since the line is written anew.
    QTest::newRow("replaced in place keeping the spelling")
        << QByteArray("[dialog]\r\nPLAYERNAME = Bob\r\nx=1\r\n") << QStringList{QStringLiteral("Dialog|PlayerName|Al")}
        << QByteArray("[dialog]\r\nPLAYERNAME=Al\r\nx=1\r\n");
    QTest::newRow("empty value keeps the key")
        << QByteArray("[A]\r\nk=v\r\n") << QStringList{QStringLiteral("A|k|")} << QByteArray("[A]\r\nk=\r\n");
    // A new key goes after the last entry of its section, so the blank line keeps separating A
    // from B.
    QTest::newRow("new key before the blank line")
        << QByteArray("[A]\r\nk=v\r\n\r\n[B]\r\nx=1\r\n") << QStringList{QStringLiteral("A|n|2")}
        << QByteArray("[A]\r\nk=v\r\nn=2\r\n\r\n[B]\r\nx=1\r\n");
    QTest::newRow("new section without a blank line")
        << QByteArray("[A]\r\nk=v\r\n") << QStringList{QStringLiteral("B|x|1")}
        << QByteArray("[A]\r\nk=v\r\n[B]\r\nx=1\r\n");
    // The old last line first gets the line end it lacked; without it the new key would run on as
    // part of the value v.
    QTest::newRow("last line without its end")
        << QByteArray("[A]\r\nk=v") << QStringList{QStringLiteral("A|n|2")} << QByteArray("[A]\r\nk=v\r\nn=2\r\n");
    // The one rewritten line ends in CR LF although its neighbours end in LF. The file's own line
    // ends are not carried over to it.
    QTest::newRow("untouched lines keep their bytes")
        << QByteArray("; mine\n[A]\nk=v\nj = w \n") << QStringList{QStringLiteral("A|k|x")}
        << QByteArray("; mine\n[A]\nk=x\r\nj = w \n");
    // The new value equals the trimmed old one, so the line is not written anew and keeps its
    // blanks and its LF.
    QTest::newRow("same value changes nothing")
        << QByteArray("[A]\nk = v\n") << QStringList{QStringLiteral("A|k|v")} << QByteArray("[A]\nk = v\n");
    // Only the blanks in front are dropped on writing; the one behind stays in the bytes and is
    // trimmed when the value is read.
    QTest::newRow("leading blanks of a value dropped")
        << QByteArray() << QStringList{QStringLiteral("A|k|  v ")} << QByteArray("[A]\r\nk=v \r\n");
    QTest::newRow("header of a section without keys")
        << QByteArray("[A]\r\n[B]\r\nx=1\r\n") << QStringList{QStringLiteral("A|k|v")}
        << QByteArray("[A]\r\nk=v\r\n[B]\r\nx=1\r\n");
}

void TestIniFile::writeKey()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, writes);
    QFETCH(QByteArray, expected);
    IniDocument doc = IniDocument::Parse(Std(file));
    for (const QString& write : writes) {
        // The split keeps empty parts, so "A|k|" still yields a third, empty one. A value in the
        // table cannot hold a bar itself.
        const QStringList p = write.split(u'|');
        doc.writeKey(p[0].toStdString(), p[1].toStdString(), p[2].toStdString());
    }
    QCOMPARE(Bytes(doc.bytes()), expected);
    // What the document holds is what a fresh parse of its bytes reads.
    const IniDocument reread = IniDocument::Parse(doc.bytes());
    for (const QString& write : writes) {
        const QStringList p = write.split(u'|');
        // Each write is checked against the final text, so a row may not write one key twice with
        // different values. The trimming matches what a read does to "  v ", and "?" would show a
        // key that was not found.
        QCOMPARE(reread.readKey(p[0].toStdString(), p[1].toStdString(), "?"), p[2].trimmed().toStdString());
    }
}

void TestIniFile::writeSectionReplacesItsEntries()
{
    IniDocument doc = IniDocument::Parse("[A]\r\nold=1\r\n[B]\r\nx=1\r\n");
    // The lengths 8 and 4 count the NUL behind each entry. The name "a" finds [A] and replaces
    // old=1 there, while "C" matches nothing and becomes a new section at the end.
    doc.writeSection("a", std::string("k=v\0j=w\0", 8));
    doc.writeSection("C", std::string("z=9\0", 4));
    QCOMPARE(Bytes(doc.bytes()), QByteArray("[A]\r\nk=v\r\nj=w\r\n[B]\r\nx=1\r\n[C]\r\nz=9\r\n"));
}

void TestIniFile::singleCallsMatchTheDocument()
{
    TestContext t;
    const std::string path = LocalName(t.path(QStringLiteral("one.ini")));
    QVERIFY(platform::IniWriteKey(path, "Dialog", "PlayerName", "Bob"));
    QVERIFY(platform::IniWriteKey(path, "Messages", "ShiftF1", "hi"));
    // Another case must find the entry written first. Had it been added as a new one, the file
    // would hold two names and the comparison below would fail.
    QVERIFY(platform::IniWriteKey(path, "dialog", "playername", "Al"));
    QCOMPARE(ReadFileBytes(t.path(QStringLiteral("one.ini"))),
             QByteArray("[Dialog]\r\nPlayerName=Al\r\n[Messages]\r\nShiftF1=hi\r\n"));
    QCOMPARE(platform::IniReadKey(path, "DIALOG", "PLAYERNAME", "x"), std::string("Al"));
    QCOMPARE(platform::IniReadKey(path + ".missing", "Dialog", "PlayerName", "x"), std::string("x"));
    // The 11 bytes are the ten of ShiftF1=hi and the NUL that ends the entry.
    QCOMPARE(Bytes(platform::IniReadSection(path, "Messages")), QByteArray("ShiftF1=hi\0", 11));
}

void TestIniFile::failedWriteLeavesTheOldFile_data()
{
    // The kind travels as an int because the enum is not registered as a metatype; the test casts
    // it back.
    QTest::addColumn<int>("kind");
    QTest::newRow("read-only folder") << int(FailingWrites::ReadOnlyFolder);
    QTest::newRow("full disk") << int(FailingWrites::FullDisk);
}

void TestIniFile::failedWriteLeavesTheOldFile()
{
    QFETCH(int, kind);
    TestContext t;
    const QString folder = t.path(QStringLiteral("locked"));
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/p.ini");
    const QByteArray old = "[Dialog]\r\nPlayerName=Bob\r\nServerName=somewhere\r\n";
    QVERIFY(WriteFileBytes(file, old));
    bool written = true;
    {
        // The file is written before this object exists, as its setup would fail too. The inner
        // scope ends the failure before the checks, and QSKIP leaves through the destructor as
        // well, so the folder is restored.
        FailingWrites failing(static_cast<FailingWrites::Kind>(kind), folder);
        if (!failing.works())
            QSKIP("this kind of failure cannot be made here (running as root)");
        // Taking write permission from a folder does not stop an existing file from being
        // rewritten in place. That row therefore expects the write to need a new file beside the
        // old one. For the other row, 200 characters go well beyond the 16 bytes allowed.
        written = platform::IniWriteKey(LocalName(file), "Dialog", "PlayerName", std::string(200, 'x'));
    }
    QVERIFY(!written);
    QCOMPARE(ReadFileBytes(file), old);
    // The listing also shows that no half-written helper file was left beside the old one.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("p.ini")});
}

void TestIniFile::writeKeepsFileMode()
{
    TestContext t;
    const QString file = t.path(QStringLiteral("mode.ini"));
    QVERIFY(WriteFileBytes(file, "[A]\r\nk=v\r\n"));
    // Owner-only access is set before the write. A new file put in place of the old one would
    // otherwise take its mode from the umask and could open the contents to others.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QVERIFY(platform::IniWriteKey(LocalName(file), "A", "k", "w"));
    const QFileDevice::Permissions others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    QCOMPARE(QFile::permissions(file) & others, QFileDevice::Permissions());
    // Tested as flags instead of for equality, because Qt also reports the current user's own
    // rights in the same value.
    QVERIFY(QFile::permissions(file).testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

void TestIniFile::defaultFileRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ownFile");
    QTest::newRow("never set") << QString() << true;
    QTest::newRow("five characters") << QStringLiteral("a.ini") << true;
    // The boundary lies between five and six characters: a.ini has 5 and is passed over for the
    // program's own file, ab.ini has 6 and is used as given.
    QTest::newRow("six characters") << QStringLiteral("ab.ini") << false;
}

void TestIniFile::defaultFileRule()
{
    QFETCH(QString, name);
    QFETCH(bool, ownFile);
    TestContext t;
    clsIniTFiles ini(t.context.programFolder);
    // The first row leaves the setter uncalled, which is a different case from setting a short
    // name.
    if (!name.isEmpty())
        ini.setInitFileName(name);
    ini.setSectionName(QStringLiteral("Test"));
    ini.WriteKey(QStringLiteral("Key"), QStringLiteral("Value"));
    const QString own = t.context.programFolder + QDir::separator() + QStringLiteral("Vantrel.ini");
    if (ownFile) {
        QCOMPARE(ini.InitFileName(), own);
        QCOMPARE(ReadFileBytes(own), QByteArray("[Test]\r\nKey=Value\r\n"));
        QCOMPARE(ini.ReadKey(QStringLiteral("key"), QString()), QStringLiteral("Value"));
    } else {
        QCOMPARE(ini.InitFileName(), name);
        QVERIFY(!QFile::exists(own));
        // A relative name resolves against the working directory, so the file made there is
        // removed by hand.
        QFile::remove(name);
    }
}

void TestIniFile::entireSectionIsNulSeparated()
{
    TestContext t;
    const QString file = t.path(QStringLiteral("s.ini"));
    QVERIFY(WriteFileBytes(file, "[Dialog]\r\nPlayerName=Jos\xe9\r\nServerPort=5000\r\n[Empty]\r\n"));
    clsIniTFiles ini;
    ini.setInitFileName(file);
    ini.setSectionName(QStringLiteral("dialog"));
    // A NUL follows each entry, the last one included, and the byte E9 comes back as the letter it
    // is in Windows-1252.
    QCOMPARE(ini.ReadEntireSection(),
             QStringLiteral("PlayerName=Jos\u00e9") + QChar(0) + QStringLiteral("ServerPort=5000") + QChar(0));
    ini.setSectionName(QStringLiteral("Empty"));
    // An empty section and an absent one both give an empty text, so a caller cannot tell them
    // apart here.
    QCOMPARE(ini.ReadEntireSection(), QString());
    ini.setSectionName(QStringLiteral("Missing"));
    QCOMPARE(ini.ReadEntireSection(), QString());
}

void TestIniFile::batchEqualsSingleCalls()
{
    TestContext t;
    const QByteArray start = "[Dialog]\nplayername = old\n\n[Other]\nkeep=1\n";
    const QString single = t.path(QStringLiteral("single.ini"));
    const QString batched = t.path(QStringLiteral("batched.ini"));
    QVERIFY(WriteFileBytes(single, start));
    QVERIFY(WriteFileBytes(batched, start));

    // The same steps run against both objects. The reads between the writes matter most: in a
    // batch the file still holds the old text, so they have to be answered from the pending
    // changes.
    auto run = [](clsIniTFiles& ini) {
        QStringList reads;
        ini.setSectionName(QStringLiteral("Dialog"));
        ini.WriteKey(QStringLiteral("PlayerName"), QStringLiteral("Jos\u00e9 \u20ac"));
        ini.WriteKey(QStringLiteral("ServerName"), QStringLiteral("zone"));
        reads << ini.ReadKey(QStringLiteral("PLAYERNAME"), QStringLiteral("-"));
        ini.setSectionName(QStringLiteral("New"));
        ini.WriteKey(QStringLiteral("a"), QString());
        reads << ini.ReadKey(QStringLiteral("a"), QStringLiteral("-")) << ini.ReadEntireSection();
        ini.setSectionName(QStringLiteral("Dialog"));
        ini.WriteKey(QStringLiteral("ServerName"), QStringLiteral("other"));
        reads << ini.ReadEntireSection();
        return reads;
    };
    clsIniTFiles one;
    one.setInitFileName(single);
    const QStringList singleReads = run(one);
    clsIniTFiles many;
    many.setInitFileName(batched);
    many.beginBatch();
    const QStringList batchReads = run(many);
    QCOMPARE(ReadFileBytes(batched), start); // nothing written before the commit
    QVERIFY(many.commitBatch());

    QCOMPARE(batchReads, singleReads);
    QCOMPARE(ReadFileBytes(batched), ReadFileBytes(single));
    // Traced from the start text: playername is replaced in place and keeps its spelling,
    // ServerName lands before the blank line and its second write replaces zone, and New with its
    // empty key goes to the end. Untouched lines keep their LF.
    QCOMPARE(ReadFileBytes(single),
             QByteArray("[Dialog]\nplayername=Jos\xe9 \x80\r\nServerName=other\r\n\n[Other]\nkeep=1\n[New]\r\na=\r\n"));
}

void TestIniFile::batchWritesOnlyWhenChanged()
{
    TestContext t;
    const QString file = t.path(QStringLiteral("none.ini"));
    clsIniTFiles ini;
    ini.setInitFileName(file);
    ini.beginBatch();
    ini.setSectionName(QStringLiteral("A"));
    QCOMPARE(ini.ReadKey(QStringLiteral("k"), QStringLiteral("d")), QStringLiteral("d"));
    // A batch without changes commits successfully, although it has nothing to write.
    QVERIFY(ini.commitBatch());
    QVERIFY(!QFile::exists(file)); // a load never makes a file
}

// The guiless main creates a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
