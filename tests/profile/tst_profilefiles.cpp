// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileFaults.h"
#include "TestContext.h"
#include "TestDataProtector.h"
#include "VersionTexts.h"
#include "common/Text1252.h"
#include "profile/ProfileFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <sys/inotify.h>
#include <unistd.h>

using namespace vantrel;
using namespace vantrel::testing;

namespace {

// Saves and loads whole profiles through real files and checks three things: the bytes on disk,
// the values in memory and the messages shown. Most tests fill the profile held by a TestContext,
// save it, change or clear what is in memory, and load it back. AllValues() flattens a profile
// into a list so that two states can be compared, and SectionLines() picks one section out of a
// saved file. Messages pile up in the context, so a test that counts them must consider the
// earlier calls. Saving may also write a macro file to the game folder, which has tests of its
// own.
QString S(const char* text) { return QString::fromUtf8(text); }

SettingsCatalogue& Cat(TestContext& t) { return t.context.profile.catalogue; }

// Returns a reference into the live catalogue, so assigning to the result changes the profile.
// Rows count from 1 and 0 means not found; a misspelt name therefore ends the run at once instead
// of reading a wrong row.
QString& Value(TestContext& t, Section section, const char* name)
{
    const int row = Cat(t).findRow(section, S(name));
    if (row == 0)
        qFatal("no row %s", name);
    return Cat(t).value(section, row);
}

// Every row of the profile gets a value of its own.
void FillFullProfile(TestContext& t)
{
    SettingsCatalogue& c = Cat(t);
    // The value is 100 times the section's number plus the row, so one that lands in the wrong
    // place shows. Row 5 of section 0 gets 5 and row 1 of section 4 gets 401. Later tests compare
    // with such numbers, so reordering rows or sections changes what they must expect.
    for (Section section : SettingsCatalogue::Sections())
        for (int k = 1; k <= SettingsCatalogue::RowCount(section); ++k)
            c.value(section, k) = QString::number(100 * static_cast<int>(section) + k);
    Value(t, Section::Dialog, "PlayerName") = S("Ren\u00e9e \u20ac");
    Value(t, Section::Dialog, "PlayerPassword") = S("p\u00e4ss=w\u00f6rd \u20ac");
    Value(t, Section::Dialog, "ServerName") = S("Trench Wars");
    // The first 16 rows of Messages are the macro texts. They hold a semicolon, an equals sign and
    // brackets, characters with a meaning in an INI file, and must come back whole.
    for (int k = 1; k <= 16; ++k)
        c.value(Section::Messages, k) = S("macro %1 caf\u00e9 \u20ac ;=[x]").arg(k);
    Value(t, Section::Messages, "ChatName") = S("squad\u00e9");
    t.context.profile.waveFiles = {S("C:\\waves\\caf\u00e9.wav"), S("/home/p/\u20ac.wav")};
    // Entry 0 is an unused place, so the index of a name equals the number in its key: bob is
    // Ignore1 and peggy is Ignore5.
    t.context.profile.ignoreList = {QString(), S("bob"), S("\u00e9ve"), S("mallory \u20ac"), S("trent"), S("peggy")};
}

// Walks the profile in a fixed order and puts the name before most values, so a failed comparison
// names the row that differs.
QStringList AllValues(const CurrentProfile& p)
{
    QStringList values;
    for (Section section : SettingsCatalogue::Sections())
        for (int k = 1; k <= SettingsCatalogue::RowCount(section); ++k)
            values << p.catalogue.row(section, k).valueName + u'=' + p.catalogue.value(section, k);
    values << p.waveFiles[0] << p.waveFiles[1];
    for (const QString& name : p.ignoreList)
        values << QStringLiteral("ignore:") + name;
    return values;
}

QString ProfilePath(TestContext& t, const QString& name)
{
    return QDir::toNativeSeparators(t.path(QStringLiteral("profiles/") + name));
}

// The key=value lines of one section of a file, in the file's order.
QStringList SectionLines(const QByteArray& file, const QString& section)
{
    QStringList lines;
    bool inside = false;
    // Splits at CR LF alone, so this suits files in which the wanted lines end that way. A line
    // with a bare LF would stay joined to the next.
    for (const QString& line : FromCp1252(file).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(u'[')) {
            // Compares the header exactly, unlike the lookups of the program, which ignore case.
            // The caller must give the spelling that stands in the file.
            inside = line == u'[' + section + u']';
            continue;
        }
        if (inside && !line.isEmpty())
            lines << line;
    }
    return lines;
}

// Counts what happens to the files of one folder: opens and files renamed into it.
class FolderEvents
{
public:
    // Without IN_NONBLOCK the last read in take() would wait for an event that does not come; with
    // it, an empty queue makes the read fail and take() returns.
    explicit FolderEvents(const QString& folder)
        : m_fd(inotify_init1(IN_NONBLOCK))
        , m_watch(inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN | IN_MOVED_TO))
    {
    }
    ~FolderEvents() { close(m_fd); }
    bool works() const { return m_fd >= 0 && m_watch >= 0; }

    // Events since the last call, as "open NAME" and "moved NAME".
    QStringList take()
    {
        QStringList events;
        // The events are read in place as structures, so the buffer needs their alignment.
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                return events;
            // One read can deliver several events of different sizes back to back, so the position
            // moves by what each one occupies.
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // An event on the folder itself carries no name and shows as "open " alone.
                // Listing the folder between two calls would add such an entry.
                const QString name = event->len ? QFile::decodeName(event->name) : QString();
                events << ((event->mask & IN_MOVED_TO) ? QStringLiteral("moved ") : QStringLiteral("open ")) + name;
                // The length covers the name with its padding, so the next header starts right
                // behind it. With a length of 16 the step is the header's size plus 16.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    // Must stay declared before m_watch: members are initialised in this order, and the watch is
    // added to this descriptor.
    int m_fd;
    int m_watch;
};

} // namespace

// Holds no data of its own. The slots that run tests build their own TestContext, and the slots
// ending in _data just fill tables, so nothing passes from one test to the next through this
// class.
class TestProfileFiles : public QObject
{
    Q_OBJECT
private slots:
    void roundTripOfAFullProfile();
    void passwordIsStoredProtected();
    void passwordOfAnotherUserLoadsEmpty();
    void passwordNeverWrittenInTheClear();
    void windowsShapedFileLoads();
    void load_data();
    void load();
    void failedLoadLeavesTheProfile();
    void versionCheck_data();
    void versionCheck();
    void overwritingALongerIgnoreList();
    void newSaveIsByteExact();
    void failedWriteLeavesTheOldFile();
    void failedSaveLeavesTheMacroFiles_data();
    void failedSaveLeavesTheMacroFiles();
    void macroFile_data();
    void macroFile();
    void macroFileCannotBeWritten();
    void macroFileSkippedWithoutGameFolder();
    void readProfileKey();
    void loadReadsOnceAndSaveWritesOnce();
};

void TestProfileFiles::roundTripOfAFullProfile()
{
    TestContext t;
    FillFullProfile(t);
    const QStringList saved = AllValues(t.context.profile);
    const QString path = ProfilePath(t, QStringLiteral("full.vpf"));
    SaveProfile(t.context, path);
    QCOMPARE(t.messages.texts(), QStringList());

    // Memory is emptied before loading; otherwise the comparison could pass on values that were
    // simply still there.
    Cat(t).clearValues();
    t.context.profile.clearIgnoreList();
    t.context.profile.waveFiles = {NotSetText(), NotSetText()};
    QVERIFY(LoadProfile(t.context, path));
    QCOMPARE(t.messages.texts(), QStringList());
    QCOMPARE(AllValues(t.context.profile), saved);

    // The file holds its text in Windows-1252.
    const QByteArray bytes = ReadFileBytes(path);
    // The literal is split because a hex escape takes all hex digits that follow. Joined, the e of
    // the name would become part of the escape.
    QVERIFY(bytes.contains("PlayerName=Ren\xe9"
                           "e \x80\r\n"));
    // Five names are saved, and the empty sixth key marks the end of the list for a later load.
    QVERIFY(bytes.contains("Ignore6=\r\n"));
}

void TestProfileFiles::passwordIsStoredProtected()
{
    TestContext t;
    FillFullProfile(t);
    const QString password = Value(t, Section::Dialog, "PlayerPassword");
    const QString path = ProfilePath(t, QStringLiteral("pw.vpf"));
    SaveProfile(t.context, path);
    const QByteArray bytes = ReadFileBytes(path);
    const QStringList dialog = SectionLines(bytes, QStringLiteral("Dialog"));
    // Nine lines are the seven rows that newSaveIsByteExact() also fills and the two wave files,
    // which are kept in this section. The password is the second line, hence the index 1 used
    // below.
    QCOMPARE(dialog.size(), 9);
    QVERIFY(dialog[1].startsWith(QStringLiteral("PlayerPassword=") + ProtectedPasswordMarker()));
    QVERIFY(!bytes.contains(ToCp1252(password)));
    // Looks for the tail as well, because the password has an equals sign in the middle and a part
    // of it could appear alone.
    QVERIFY(!bytes.contains("w\xf6rd"));

    // Two saves of the same password give different texts; both open.
    const QString first = dialog[1];
    SaveProfile(t.context, path);
    QVERIFY(SectionLines(ReadFileBytes(path), QStringLiteral("Dialog"))[1] != first);
    // Cleared first, so that the text compared below can come from nowhere but the file.
    Value(t, Section::Dialog, "PlayerPassword").clear();
    QVERIFY(LoadProfile(t.context, path));
    QCOMPARE(Value(t, Section::Dialog, "PlayerPassword"), password);

    // A long password's sealed form is longer than a value may be, yet it opens; a
    // password longer than any value is cut like one.
    for (const int length : {200, 254, 300}) {
        // The letter takes one byte in Windows-1252, so characters and bytes count alike. Lengths
        // 200 and 254 come back whole, and 300 comes back as 254.
        Value(t, Section::Dialog, "PlayerPassword") = QString(length, u'\u00e9');
        SaveProfile(t.context, path);
        Value(t, Section::Dialog, "PlayerPassword").clear();
        QVERIFY(LoadProfile(t.context, path));
        QCOMPARE(Value(t, Section::Dialog, "PlayerPassword"), QString(std::min(length, 254), u'\u00e9'));
    }
    QCOMPARE(t.messages.texts(), QStringList());

    // An empty password stays empty rather than being sealed.
    Value(t, Section::Dialog, "PlayerPassword").clear();
    SaveProfile(t.context, path);
    QCOMPARE(SectionLines(ReadFileBytes(path), QStringLiteral("Dialog"))[1], QStringLiteral("PlayerPassword="));
}

void TestProfileFiles::passwordOfAnotherUserLoadsEmpty()
{
    TestContext owner;
    FillFullProfile(owner);
    const QString path = ProfilePath(owner, QStringLiteral("theirs.vpf"));
    SaveProfile(owner.context, path);
    // "PlayerPassword=" is 15 characters long, so what remains is the marker and the sealed text.
    const QString stored = SectionLines(ReadFileBytes(path), QStringLiteral("Dialog"))[1].mid(15);

    TestContext other; // another user: another key
    QVERIFY(LoadProfile(other.context, path));
    QCOMPARE(Value(other, Section::Dialog, "PlayerPassword"), QString());
    // Just the password is lost; the other values load as usual and the load counts as a success.
    QCOMPARE(Value(other, Section::Dialog, "PlayerName"), S("Ren\u00e9e \u20ac"));
    QCOMPARE(other.messages.shown.size(), 1);
    QVERIFY(other.messages.shown[0].text.startsWith(QStringLiteral("WARNING - ")));
    QVERIFY(other.messages.shown[0].text.contains(u'\'' + path + u'\''));
    QCOMPARE(other.messages.shown[0].icon, MsgIcon::Exclamation);
    // Takes 20 characters of the sealed text behind the marker and looks for them in the loaded
    // values. This would catch a sealed text kept as if it were the password.
    QVERIFY(!AllValues(other.context.profile).join(u'\n').contains(stored.mid(ProtectedPasswordMarker().size(), 20)));

    // A damaged protected text is no better.
    QByteArray damaged = ReadFileBytes(path);
    // The exclamation mark is no Base64 character, so the text behind the marker can no longer be
    // decoded as it stands.
    damaged.replace(ToCp1252(ProtectedPasswordMarker()), ToCp1252(ProtectedPasswordMarker()) + "x!");
    QVERIFY(WriteFileBytes(path, damaged));
    // Emptied so that the count below covers this load alone. The owner holds the right key, so
    // the damage is what makes the opening fail.
    owner.messages.shown.clear();
    QVERIFY(LoadProfile(owner.context, path));
    QCOMPARE(Value(owner, Section::Dialog, "PlayerPassword"), QString());
    QCOMPARE(owner.messages.shown.size(), 1);
}

void TestProfileFiles::passwordNeverWrittenInTheClear()
{
    TestContext t;
    auto failing = std::make_shared<platform::TestDataProtector>();
    failing->failProtect = true;
    // The protector must be replaced before the save, which is the moment the password is sealed.
    t.context.protector = failing;
    FillFullProfile(t);
    const QString path = ProfilePath(t, QStringLiteral("noprotect.vpf"));
    SaveProfile(t.context, path);
    const QByteArray bytes = ReadFileBytes(path);
    // If sealing fails, the key is written with an empty value and the user is warned; the text
    // itself stays out of the file.
    QCOMPARE(SectionLines(bytes, QStringLiteral("Dialog"))[1], QStringLiteral("PlayerPassword="));
    QVERIFY(!bytes.contains("w\xf6rd"));
    QCOMPARE(t.messages.shown.size(), 1);
    QVERIFY(t.messages.shown[0].text.startsWith(QStringLiteral("WARNING - ")));
    // Three lines here show that the save went on to its later sections after the warning.
    QCOMPARE(SectionLines(bytes, QStringLiteral("HiddenOptions")).size(), 3);
}

void TestProfileFiles::windowsShapedFileLoads()
{
    TestContext t;
    const QString path = ProfilePath(t, QStringLiteral("windows.vpf"));
    // Written by the Windows program: CR LF lines, its own letter case, keys this
    // program does not know, a password in the clear as older files hold it.
    QVERIFY(WriteFileBytes(path, "[vantrel]\r\nversion=" + VersionBytes()
                                     + "\r\nModified=01/02/2003 4:05:06 PM\r\n"
                                       "[DIALOG]\r\nplayername=Jos\xe9\r\nPLAYERPASSWORD=old secret\r\n"
                                       "ServerName=SSCU Zone\r\nUnknownKey=1\r\nwavefilef11=C:\\w\\a.wav\r\n"
                                       "[messages]\r\nshiftf1=hello \x80\r\nCHATNAME=crew\r\n"
                                       "[Options]\r\nresolutionx=1024\r\nSomethingNew=5\r\n"
                                       "[ADVANCED]\r\ngammapercent=80\r\n"
                                       "[ignorelist]\r\nignore1=bob\r\nIGNORE2=eve\r\nignore3=\r\n"
                                       "[Unknown Section]\r\nx=y\r\n"
                                       "[hiddenoptions]\r\nforce60=1\r\n"));
    QVERIFY(LoadProfile(t.context, path));
    QCOMPARE(t.messages.texts(), QStringList());
    QCOMPARE(Value(t, Section::Dialog, "PlayerName"), S("Jos\u00e9"));
    QCOMPARE(Value(t, Section::Dialog, "PlayerPassword"), S("old secret"));
    // ServerPort is not in the file, so this is its default and not a value that was read.
    QCOMPARE(Value(t, Section::Dialog, "ServerPort"), S("0"));
    QCOMPARE(t.context.profile.waveFiles[0], S("C:\\w\\a.wav"));
    QCOMPARE(t.context.profile.waveFiles[1], NotSetText());
    QCOMPARE(Value(t, Section::Messages, "ShiftF1"), S("hello \u20ac"));
    QCOMPARE(Value(t, Section::Messages, "ChatName"), S("crew"));
    QCOMPARE(Value(t, Section::Options, "ResolutionX"), S("1024"));
    QCOMPARE(Value(t, Section::Advanced, "GammaPercent"), S("80"));
    QCOMPARE(Value(t, Section::HiddenOptions, "Force60"), S("1"));
    // The empty third key ends the list after two names; entry 0 is the unused place.
    QCOMPARE(t.context.profile.ignoreList, (std::vector<QString>{QString(), S("bob"), S("eve")}));

    // The clear password is protected at the next save; the file keeps its spelling
    // and the keys it alone knows.
    SaveProfile(t.context, path);
    const QByteArray saved = ReadFileBytes(path);
    QVERIFY(!saved.contains("old secret"));
    // The sealed text goes into the line that was there, under the file's own capitals, instead of
    // into a second key.
    QVERIFY(saved.contains("PLAYERPASSWORD=" + ToCp1252(ProtectedPasswordMarker())));
    QVERIFY(saved.contains("[DIALOG]\r\nplayername=Jos\xe9\r\n"));
    QVERIFY(saved.contains("UnknownKey=1\r\n"));
    QVERIFY(saved.contains("[Unknown Section]\r\nx=y\r\n"));
    // Loading again shows that the sealed form opens to the same password that stood there in the
    // clear.
    QVERIFY(LoadProfile(t.context, path));
    QCOMPARE(Value(t, Section::Dialog, "PlayerPassword"), S("old secret"));
}

void TestProfileFiles::load_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QStringList>("messages"); // %1 is the path
    QTest::addColumn<QStringList>("expected"); // "Section|ValueName|value", "ignore|n"
    // Put in front of most rows so that the version warning does not mix with the messages they
    // are about.
    const QByteArray version = "[VANTREL]\r\nVersion=" + VersionBytes() + "\r\n";
    const QString earlier = S("WARNING - The file '%1' was created with an earlier version.\r"
                              "It is recommended that you review the settings and re-save the file.");
    // The other sections are full, yet the file is refused: a Dialog section with at least one key
    // is what makes it a profile.
    QTest::newRow("Dialog header without keys is no profile")
        << (version
            + "[Dialog]\r\n[Messages]\r\nShiftF1=a\r\n[Options]\r\nShowStars=1\r\n[Advanced]\r\nSkipSplash=1\r\n"
              "[IgnoreList]\r\nIgnore1=a\r\n[HiddenOptions]\r\nForce60=1\r\n")
        << false << QStringList{S("ERROR - The file '%1' is not a valid VPF file.")} << QStringList();
    QTest::newRow("no Dialog section") << (version + "[Messages]\r\nShiftF1=a\r\n") << false
                                       << QStringList{S("ERROR - The file '%1' is not a valid VPF file.")}
                                       << QStringList();
    // The length is explicit because the text begins with a NUL: that byte, 01, seven letters and
    // FF make 10. Taken as a plain C string, it would be empty.
    QTest::newRow("not an INI file at all")
        << QByteArray("\x00\x01garbage\xff", 10) << false
        << QStringList{S("ERROR - The file '%1' is not a valid VPF file.")} << QStringList();
    // Without a version the file counts as one from an earlier version, which brings a warning but
    // does not stop the load.
    QTest::newRow("no VANTREL section loads after the warning")
        << QByteArray("[Dialog]\r\nPlayerName=Bob\r\n") << true << QStringList{earlier}
        << QStringList{S("Dialog|PlayerName|Bob")};
    // Defaults differ by row: most shown here are 0, the message texts are empty and GammaPercent
    // is 100.
    QTest::newRow("missing keys take their defaults")
        << (version + "[Dialog]\r\nServerName=z\r\n") << true << QStringList()
        << QStringList{S("Dialog|PlayerName|0"),   S("Dialog|PlayerPassword|0"),   S("Dialog|PlayerShipType|0"),
                       S("Messages|ShiftF3|"),     S("Messages|ChatName|"),        S("Options|ShowStars|0"),
                       S("Advanced|SkipSplash|0"), S("Advanced|GammaPercent|100"), S("HiddenOptions|Force60|0"),
                       S("wave|1|<not set>"),      S("wave|2|<not set>"),          S("ignore|0")};
    // The key A means nothing to the program; it just gives Dialog an entry, without which the
    // file would be refused. The rows below use it in the same way.
    QTest::newRow("GammaPercent 0 becomes 100") << (version + "[Dialog]\r\nA=1\r\n[Advanced]\r\nGammaPercent=0\r\n")
                                                << true << QStringList() << QStringList{S("Advanced|GammaPercent|100")};
    // Caught as a number, not by comparing the text with "0".
    QTest::newRow("GammaPercent 0.00 becomes 100")
        << (version + "[Dialog]\r\nA=1\r\n[Advanced]\r\nGammaPercent=0.00\r\n") << true << QStringList()
        << QStringList{S("Advanced|GammaPercent|100")};
    QTest::newRow("GammaPercent not a number becomes 100")
        << (version + "[Dialog]\r\nA=1\r\n[Advanced]\r\nGammaPercent=x\r\n") << true << QStringList()
        << QStringList{S("Advanced|GammaPercent|100")};
    QTest::newRow("GammaPercent kept") << (version + "[Dialog]\r\nA=1\r\n[Advanced]\r\nGammaPercent= 75 \r\n") << true
                                       << QStringList() << QStringList{S("Advanced|GammaPercent|75")};
    // A key that is there with an empty value stays empty, where an absent one would become 0.
    QTest::newRow("empty values stay empty")
        << (version + "[Dialog]\r\nPlayerName=\r\n[Options]\r\nShowStars=\r\n") << true << QStringList()
        << QStringList{S("Dialog|PlayerName|"), S("Options|ShowStars|")};
    // Ignore3 is absent, so reading stops after two names and Ignore4 is not reached.
    QTest::newRow("ignore list ends at the first missing key")
        << (version + "[Dialog]\r\nA=1\r\n[IgnoreList]\r\nIgnore1=a\r\nIgnore2=b\r\nIgnore4=d\r\n") << true
        << QStringList() << QStringList{S("ignore|2"), S("ignore1|a"), S("ignore2|b")};
    QTest::newRow("ignore list ends at the first empty key")
        << (version + "[Dialog]\r\nA=1\r\n[IgnoreList]\r\nIgnore1=a\r\nIgnore2=\r\nIgnore3=c\r\n") << true
        << QStringList() << QStringList{S("ignore|1"), S("ignore1|a")};
    QTest::newRow("values cut to 254 characters")
        << (version + "[Dialog]\r\nPlayerName=" + QByteArray(300, 'n') + "\r\n") << true << QStringList()
        << QStringList{S("Dialog|PlayerName|") + QString(254, u'n')};
    // The marker alone decides that the text is treated as sealed. What follows is proper Base64
    // but opens with no key here, so the password ends up empty and the user is told.
    QTest::newRow("protected password from nowhere")
        << (version + "[Dialog]\r\nPlayerPassword={protected}AAAA\r\n") << true
        << QStringList{S(
               "WARNING - The password stored in the file '%1' could not be opened: it was saved by another user "
               "or on another computer.\rPlease enter the password again.")}
        << QStringList{S("Dialog|PlayerPassword|")};
}

void TestProfileFiles::load()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, loads);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, expected);
    TestContext t;
    const QString path = ProfilePath(t, QStringLiteral("case.vpf"));
    QVERIFY(WriteFileBytes(path, file));
    QCOMPARE(LoadProfile(t.context, path), loads);
    QStringList wanted;
    for (const QString& m : messages)
        wanted << m.arg(path);
    // Compares the whole list in order, so an extra message fails a row just as a missing one
    // does.
    QCOMPARE(t.messages.texts(), wanted);
    for (const RecordedMessage& m : t.messages.shown) {
        QCOMPARE(m.icon, m.text.startsWith(QStringLiteral("ERROR")) ? MsgIcon::Critical : MsgIcon::Exclamation);
        QCOMPARE(m.buttons, MsgButtons::Ok);
        QCOMPARE(m.title, QStringLiteral("Vantrel"));
    }
    // The checks are small texts: "ignore|2" is a count, "ignore1|a" an entry, "wave|1|x" a wave
    // file, and others name a section, a row and a value.
    for (const QString& check : expected) {
        const QStringList p = check.split(u'|');
        // The exact word must be tested before the prefix below, which would also match it and
        // then look for a number that is not there.
        if (p[0] == QLatin1String("ignore")) {
            QCOMPARE(t.context.profile.ignoreCount(), p[1].toInt());
        } else if (p[0].startsWith(QLatin1String("ignore"))) {
            // Cuts off the six letters of "ignore". The number that remains is the index itself,
            // because entry 0 is unused.
            QCOMPARE(t.context.profile.ignoreList.at(static_cast<size_t>(p[0].mid(6).toInt())), p[1]);
        } else if (p[0] == QLatin1String("wave")) {
            // Wave files count from 1 in the table but from 0 in the array.
            QCOMPARE(t.context.profile.waveFiles.at(static_cast<size_t>(p[1].toInt() - 1)), p[2]);
        } else {
            // A section name not listed here falls through to HiddenOptions, so a misspelt one
            // ends in the qFatal of Value() when the row is not found there.
            const Section section = p[0] == QLatin1String("Dialog")     ? Section::Dialog
                                    : p[0] == QLatin1String("Messages") ? Section::Messages
                                    : p[0] == QLatin1String("Options")  ? Section::Options
                                    : p[0] == QLatin1String("Advanced") ? Section::Advanced
                                                                        : Section::HiddenOptions;
            QCOMPARE(Value(t, section, p[1].toLatin1().constData()), p[2]);
        }
    }
}

void TestProfileFiles::failedLoadLeavesTheProfile()
{
    TestContext t;
    FillFullProfile(t);
    const QStringList before = AllValues(t.context.profile);
    const QString missing = ProfilePath(t, QStringLiteral("nothere.vpf"));
    QVERIFY(!LoadProfile(t.context, missing));
    QCOMPARE(t.messages.texts(), QStringList{S("ERROR - Could not find profile named '%1'").arg(missing)});
    QCOMPARE(t.messages.shown[0].icon, MsgIcon::Critical);
    // A folder is no profile file either.
    QVERIFY(!LoadProfile(t.context, t.path(QStringLiteral("profiles"))));
    const QString invalid = ProfilePath(t, QStringLiteral("invalid.vpf"));
    // Refused for its empty Dialog section although Messages has a text to offer. A load that
    // stored values while still reading would leave that x in the profile.
    QVERIFY(WriteFileBytes(invalid,
                           "[VANTREL]\r\nVersion=" + VersionBytes() + "\r\n[Dialog]\r\n[Messages]\r\nShiftF1=x\r\n"));
    QVERIFY(!LoadProfile(t.context, invalid));
    // Compared after all three refused loads, so one check covers them together.
    QCOMPARE(AllValues(t.context.profile), before);
}

void TestProfileFiles::versionCheck_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<bool>("warned");
    // The rows "later minor" and "earlier" hold only while VersionBytes() stands for a number
    // above 1.6 and not above 1.7. When the version moves past that, they have to move too.
    QTest::newRow("same") << VersionBytes() << false;
    QTest::newRow("later") << QByteArray("2.0") << false;
    QTest::newRow("later minor") << QByteArray("1.7") << false;
    QTest::newRow("earlier") << QByteArray("1.6") << true;
    // Compared as a decimal number: 1.52 is less than 1.6, though 52 is more than 6.
    QTest::newRow("much earlier") << QByteArray("1.52") << true;
    // The number at the front decides, and text behind it is ignored. With a letter in front there
    // is no number, which counts as earlier.
    QTest::newRow("number then text") << VersionBytes() + " beta" << false;
    QTest::newRow("blanks before") << "   " + VersionBytes() << false;
    QTest::newRow("no number") << "v" + VersionBytes() << true;
    QTest::newRow("empty") << QByteArray() << true;
}

void TestProfileFiles::versionCheck()
{
    QFETCH(QByteArray, version);
    QFETCH(bool, warned);
    TestContext t;
    const QString path = ProfilePath(t, QStringLiteral("v.vpf"));
    QVERIFY(WriteFileBytes(path, "[VANTREL]\r\nVersion=" + version + "\r\n[Dialog]\r\nPlayerName=x\r\n"));
    // The load succeeds in every row; the version decides only whether a warning is shown.
    QVERIFY(LoadProfile(t.context, path));
    QCOMPARE(t.messages.shown.size(), warned ? 1 : 0);
    if (warned)
        QCOMPARE(t.messages.shown[0].icon, MsgIcon::Exclamation);
}

void TestProfileFiles::overwritingALongerIgnoreList()
{
    TestContext t;
    FillFullProfile(t);
    const QString path = ProfilePath(t, QStringLiteral("ignore.vpf"));
    SaveProfile(t.context, path);
    // Five names and the empty key that ends them.
    QCOMPARE(SectionLines(ReadFileBytes(path), QStringLiteral("IgnoreList")).size(), 6);

    t.context.profile.ignoreList = {QString(), S("x"), S("y"), S("z")};
    SaveProfile(t.context, path);
    // Saving writes as far as the closing key and leaves later ones alone. With three names
    // Ignore4 is emptied, while Ignore5=peggy stays from the longer list.
    QCOMPARE(SectionLines(ReadFileBytes(path), QStringLiteral("IgnoreList")),
             (QStringList{S("Ignore1=x"), S("Ignore2=y"), S("Ignore3=z"), S("Ignore4="), S("Ignore5=peggy"),
                          S("Ignore6=")}));
    t.context.profile.clearIgnoreList();
    QVERIFY(LoadProfile(t.context, path));
    // The load stops at the empty Ignore4, so peggy does not return. Without that closing key the
    // old names would come back.
    QCOMPARE(t.context.profile.ignoreList, (std::vector<QString>{QString(), S("x"), S("y"), S("z")}));

    // An empty list writes only the key that ends it.
    t.context.profile.clearIgnoreList();
    SaveProfile(t.context, path);
    // Looks at the first line alone, since the keys behind it still hold names from the earlier
    // saves.
    QCOMPARE(SectionLines(ReadFileBytes(path), QStringLiteral("IgnoreList")).first(), S("Ignore1="));
    QVERIFY(LoadProfile(t.context, path));
    QCOMPARE(t.context.profile.ignoreCount(), 0);
}

void TestProfileFiles::newSaveIsByteExact()
{
    TestContext t;
    SettingsCatalogue& c = Cat(t);
    // The numbers 39, 56 and 7 are the rows filled here; a row added to the catalogue needs a
    // value here and a line in the expected file.
    for (int k = 1; k <= 39; ++k)
        c.value(Section::Options, k) = QString::number(k);
    for (int k = 1; k <= 56; ++k)
        c.value(Section::Advanced, k) = QString::number(2 * k);
    const QStringList dialog{S("Jos\u00e9"), S("secret"), S("SSCX Zone"), S("5000"), S("0"), QString(), S("3")};
    for (int k = 1; k <= 7; ++k)
        c.value(Section::Dialog, k) = dialog[k - 1];
    c.value(Section::Messages, 1) = S("hi \u20ac");
    c.value(Section::Messages, 16) = S("\u0100go"); // outside Windows-1252: written as "?"
    c.value(Section::Messages, 17) = S("team");
    c.value(Section::HiddenOptions, 1) = S("1");
    c.value(Section::HiddenOptions, 2) = S("0");
    c.value(Section::HiddenOptions, 3) = S("1");
    t.context.profile.waveFiles = {NotSetText(), S("C:\\waves\\b.wav")};
    // One name in the middle is empty. The expected file fixes what a save makes of such a gap.
    t.context.profile.ignoreList = {QString(), S("bob"), QString(), S("eve")};
    const QString path = ProfilePath(t, QStringLiteral("new.vpf"));
    SaveProfile(t.context, path);

    QByteArray actual = ReadFileBytes(path);
    // The expected file holds <when> and <sealed> in the two places that change, so it must be
    // kept with those words.
    const QByteArray expected = ReadFileBytes(QStringLiteral(VANTREL_TEST_DATA_DIR "/profile/new-save.vpf"));
    // An expected file that was not found would read as empty; this stops the test here with a
    // plain cause.
    QVERIFY(!expected.isEmpty());
    // The time of the save and the sealed password differ from save to save.
    const QRegularExpression modified(QStringLiteral("\r\nModified=[^\r\n]+\r\n"));
    // Checked before the replacement, which would silently do nothing if the line were absent or
    // had another shape.
    QVERIFY(modified.match(FromCp1252(actual)).hasMatch());
    const QRegularExpression sealed(QStringLiteral("\r\nPlayerPassword=\\{protected\\}[A-Za-z0-9+/=]+\r\n"));
    QVERIFY(sealed.match(FromCp1252(actual)).hasMatch());
    QString text = FromCp1252(actual);
    text.replace(modified, QStringLiteral("\r\nModified=<when>\r\n"));
    text.replace(sealed, QStringLiteral("\r\nPlayerPassword={protected}<sealed>\r\n"));
    // The text goes back to Windows-1252 so that the final comparison is one of bytes. The
    // patterns include the line ends, and the replacements put them back.
    QCOMPARE(ToCp1252(text), expected);
}

void TestProfileFiles::failedWriteLeavesTheOldFile()
{
    TestContext t;
    const QString folder = t.path(QStringLiteral("locked"));
    QDir().mkpath(folder);
    const QString path = QDir::toNativeSeparators(folder + QStringLiteral("/old.vpf"));
    FillFullProfile(t);
    SaveProfile(t.context, path);
    const QByteArray old = ReadFileBytes(path);
    Value(t, Section::Dialog, "PlayerName") = S("changed");
    // The first save made this file. It has to go, or the last check could not tell whether the
    // failed save wrote it.
    QFile::remove(MacroFilePath(t.context, path));
    {
        FailingWrites failing(FailingWrites::ReadOnlyFolder, folder);
        // Required here and not skipped: where neither permissions nor the immutable flag can stop
        // new files, this test fails.
        QVERIFY(failing.works());
        SaveProfile(t.context, path);
    }
    QCOMPARE(ReadFileBytes(path), old);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("old.vpf")});
    // A single message also shows that the save stopped there, with no further warning about the
    // macro file.
    QCOMPARE(
        t.messages.texts(),
        QStringList{S("ERROR - The profile file '%1' could not be written. The file was left as it was.").arg(path)});
    QCOMPARE(t.messages.shown[0].icon, MsgIcon::Critical);
    // The game folder could be written, but a profile that was not saved writes no
    // macro file there: it could replace another profile's macros.
    QVERIFY(!QFile::exists(MacroFilePath(t.context, path)));
}

void TestProfileFiles::failedSaveLeavesTheMacroFiles_data()
{
    QTest::addColumn<QString>("profile");
    QTest::newRow("into a missing folder") << S("no such folder/Duel.vpf");
    QTest::newRow("onto a folder of that name") << S("Duel.vpf");
}

void TestProfileFiles::failedSaveLeavesTheMacroFiles()
{
    QFETCH(QString, profile);
    TestContext t;
    FillFullProfile(t);
    const QString path = ProfilePath(t, profile);
    // The row without a slash needs a folder standing at the very path of the profile. The other
    // row leaves its parent folder uncreated.
    if (!profile.contains(u'/'))
        QVERIFY(QDir().mkpath(path));
    // Another profile of the same name kept its macros in the game folder.
    const QString macro = MacroFilePath(t.context, path);
    // Both rows lead to Duel.ssm, as the macro file takes its name from the profile's file name
    // and not from its folder.
    QVERIFY(WriteFileBytes(macro, "theirs\r\n"));
    QVERIFY(!SaveProfile(t.context, path));
    QCOMPARE(t.messages.texts().size(), 1);
    QVERIFY(t.messages.texts().first().startsWith(S("ERROR - The profile file")));
    QCOMPARE(ReadFileBytes(macro), QByteArray("theirs\r\n"));
    QCOMPARE(QDir(t.path(QStringLiteral("game"))).entryList(QDir::Files), QStringList{S("Duel.ssm")});
}

void TestProfileFiles::macroFile_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("macroFile");
    QTest::newRow("plain") << S("Duel.vpf") << S("Duel.ssm");
    // The name is cut at the first dot, not the last, so a.b.vpf gives a.ssm.
    QTest::newRow("two dots") << S("a.b.vpf") << S("a.ssm");
    QTest::newRow("accented") << S("Jos\u00e9.vpf") << S("Jos\u00e9.ssm");
}

void TestProfileFiles::macroFile()
{
    QFETCH(QString, profile);
    QFETCH(QString, macroFile);
    TestContext t;
    FillFullProfile(t);
    // An empty macro must still take a line of its own. If it were left out, the macros behind it
    // would move up by one.
    Cat(t).value(Section::Messages, 3).clear();
    SaveProfile(t.context, ProfilePath(t, profile));
    const QStringList files = QDir(t.path(QStringLiteral("game"))).entryList(QDir::Files);
    // The whole list is compared, so a second file in the folder would fail the test too.
    QCOMPARE(files, QStringList{macroFile});
    QByteArray expected;
    for (int k = 1; k <= 16; ++k)
        expected += ToCp1252(Cat(t).value(Section::Messages, k)) + "\r\n";
    QCOMPARE(ReadFileBytes(t.path(QStringLiteral("game/")) + macroFile), expected);
    // Makes sure the expected bytes really hold Windows-1252 letters, as they come from the same
    // conversion the program could use.
    QVERIFY(expected.contains("macro 1 caf\xe9 \x80"));
}

void TestProfileFiles::macroFileCannotBeWritten()
{
    TestContext t;
    FillFullProfile(t);
    // The folder is named but not created, so writing the macro file fails while the profile's own
    // folder works.
    t.context.gameFolder = QDir::toNativeSeparators(t.path(QStringLiteral("no such folder")));
    const QString path = ProfilePath(t, QStringLiteral("Duel.vpf"));
    SaveProfile(t.context, path);
    const QString macro = MacroFilePath(t.context, path);
    QCOMPARE(t.messages.texts(), QStringList{S("WARNING - The macro file '%1' could not be written.").arg(macro)});
    QCOMPARE(t.messages.shown[0].icon, MsgIcon::Exclamation);
    // The profile is whole, the section after the macro file included.
    const QByteArray bytes = ReadFileBytes(path);
    // The values follow the pattern of FillFullProfile(): 100 times 4 plus the rows 1 to 3.
    QCOMPARE(SectionLines(bytes, QStringLiteral("HiddenOptions")),
             (QStringList{S("Force60=401"), S("ShowFrameRate=402"), S("FlickSystemMemory=403")}));
    QVERIFY(bytes.endsWith("FlickSystemMemory=403\r\n"));
}

void TestProfileFiles::macroFileSkippedWithoutGameFolder()
{
    TestContext t;
    FillFullProfile(t);
    // A game folder that is not set is a normal state, so the save skips the macro file without a
    // message, unlike a folder that cannot be written.
    t.context.gameFolder = NotSetText();
    const QString path = ProfilePath(t, QStringLiteral("Duel.vpf"));
    SaveProfile(t.context, path);
    QCOMPARE(t.messages.texts(), QStringList());
    QVERIFY(QDir(t.path(QStringLiteral("game"))).entryList(QDir::Files).isEmpty());
    QCOMPARE(SectionLines(ReadFileBytes(path), QStringLiteral("HiddenOptions")).size(), 3);
    // Called directly, the function reports that nothing was written, though the save above showed
    // no message for it.
    QVERIFY(!WriteMacroFile(t.context, path));
}

void TestProfileFiles::readProfileKey()
{
    TestContext t;
    FillFullProfile(t);
    const QString path = ProfilePath(t, QStringLiteral("fav.vpf"));
    SaveProfile(t.context, path);
    QCOMPARE(ReadProfileKey(path, S("dialog"), S("PLAYERNAME")), S("Ren\u00e9e \u20ac"));
    // ServerArena is row 5 of section 0, so FillFullProfile() gave it 100 times 0 plus 5.
    QCOMPARE(ReadProfileKey(path, S("Dialog"), S("ServerArena")), S("5"));
    // An absent key and an absent file give the same text, so a caller cannot tell the two apart.
    QCOMPARE(ReadProfileKey(path, S("Dialog"), S("Nothing")), S("<invalid>"));
    QCOMPARE(ReadProfileKey(ProfilePath(t, S("none.vpf")), S("Dialog"), S("PlayerName")), S("<invalid>"));
}

void TestProfileFiles::loadReadsOnceAndSaveWritesOnce()
{
    TestContext t;
    FillFullProfile(t);
    const QString path = ProfilePath(t, QStringLiteral("once.vpf"));
    SaveProfile(t.context, path);
    // Created after the first save, whose events would otherwise be counted with the load.
    FolderEvents events(t.path(QStringLiteral("profiles")));
    QVERIFY(events.works());

    QVERIFY(LoadProfile(t.context, path));
    // The list must be exactly this one entry. It also empties the queue, so the events taken
    // below belong to the second save.
    QCOMPARE(events.take(), QStringList{QStringLiteral("open once.vpf")});

    SaveProfile(t.context, path);
    const QStringList saved = events.take();
    // One file renamed into place is one write of the whole profile; saving key by key would show
    // a move for each.
    QCOMPARE(saved.filter(QStringLiteral("moved ")), QStringList{QStringLiteral("moved once.vpf")});
    QCOMPARE(saved.count(QStringLiteral("open once.vpf")), 1); // read once, then replaced
}

// The include below is needed because a class with Q_OBJECT is defined in a source file; without
// it the program does not link.
QTEST_GUILESS_MAIN(TestProfileFiles)
#include "tst_profilefiles.moc"
