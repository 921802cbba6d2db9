// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestContext.h"
#include "VersionTexts.h"
#include "auxiliary/AboutDiversion.h"
#include "auxiliary/HelpLinks.h"
#include "auxiliary/ReleaseNotes.h"
#include "auxiliary/SysInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using namespace vantrel;
using namespace vantrel::testing;

// Runs Qt Test slots over the auxiliary functions that need no window: the about box's typed word
// and quotes, the manual's links, the shipped texts, web addresses and the start of a system
// information tool. Outside effects meet recorders: addresses go to a RecordingUrlOpener, messages
// to the TestContext, registry reads and program starts to lambdas that note what they were asked.
// Each slot builds its own objects, so no state passes between slots and their order does not
// matter. A slot ending in _data fills a table, and the slot of the same name runs once per row.
class TestAuxiliary : public QObject
{
    Q_OBJECT
private slots:
    void wordRevealsOnlyWhenArmed_data();
    void wordRevealsOnlyWhenArmed();
    void bufferEmptiesPastFiftyCharacters();
    void quotesRunInOrderAndWrap();
    void quoteRolesAndShortQuotes();

    void manualLinksResolve();
    void shippedFilesArePresent();

    void releaseNotesShowEveryLine();
    void releaseNotesMissingFileBlock();

    void linksComeFromTheSettings();
    void onlyWebAddressesAreOpened_data();
    void onlyWebAddressesAreOpened();
    void openerFailureIsReported();

    void sysInfoFromTheRegistry_data();
    void sysInfoFromTheRegistry();
    void sysInfoFromTheDesktop();
    void sysInfoUnavailable();
};

void TestAuxiliary::wordRevealsOnlyWhenArmed_data()
{
    QTest::addColumn<bool>("armFirst");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("revealed");
    QTest::newRow("armed, upper case") << true << QStringLiteral("ZEPHYR") << true;
    QTest::newRow("armed, lower case") << true << QStringLiteral("zephyr") << true;
    QTest::newRow("armed, mixed case after other keys") << true << QStringLiteral("abc ZePhYr") << true;
    QTest::newRow("not armed") << false << QStringLiteral("zephyr") << false;
    QTest::newRow("armed, other word") << true << QStringLiteral("zephyx") << false;
}

void TestAuxiliary::wordRevealsOnlyWhenArmed()
{
    QFETCH(bool, armFirst);
    QFETCH(QString, typed);
    QFETCH(bool, revealed);
    AboutDiversion diversion;
    if (armFirst)
        diversion.arm();
    bool any = false;
    // The call stands left of the ||, so each character reaches the buffer even after any has
    // turned true. The other way round, the rest of the text would be skipped.
    for (const QChar c : typed)
        any = diversion.typeCharacter(c) || any;
    QCOMPARE(any, revealed);
}

// Fixes the buffer's limit from both sides: 50 characters are kept, the 51st clears them and is
// not stored itself.
void TestAuxiliary::bufferEmptiesPastFiftyCharacters()
{
    AboutDiversion diversion;
    diversion.arm();
    for (int i = 0; i < 50; ++i)
        QVERIFY(!diversion.typeCharacter(u'x'));
    QCOMPARE(diversion.typedBuffer().size(), 50);
    // The 51st character empties the buffer.
    QVERIFY(!diversion.typeCharacter(u'x'));
    QVERIFY(diversion.typedBuffer().isEmpty());

    // A word that straddles the reset is not recognised.
    AboutDiversion straddle;
    straddle.arm();
    // 48 letters plus Z and E fill the buffer to 50. P is the 51st character and empties it, so H,
    // Y and R remain and the word is never whole in the buffer.
    for (int i = 0; i < 48; ++i)
        straddle.typeCharacter(u'a');
    bool revealed = false;
    for (const QChar c : QStringLiteral("ZEPHYR"))
        revealed = straddle.typeCharacter(c) || revealed;
    QVERIFY(!revealed);
    QCOMPARE(straddle.typedBuffer(), QStringLiteral("HYR"));
    // Typed again after the reset, it is.
    for (const QChar c : QStringLiteral("ZEPHYR"))
        revealed = straddle.typeCharacter(c) || revealed;
    // HYR still stands in front of the second ZEPHYR, nine characters in all, so the word is found
    // behind other text.
    QVERIFY(revealed);
}

void TestAuxiliary::quotesRunInOrderAndWrap()
{
    AboutDiversion diversion;
    QCOMPARE(diversion.quoteIndex(), 0);
    // Index 0 is the start, so 33 steps reach the last of the 34 quotes. The next step goes back
    // to 0 and the one after it to 1.
    for (int expected = 1; expected <= 33; ++expected)
        QCOMPARE(diversion.advanceQuote(), expected);
    QCOMPARE(diversion.advanceQuote(), 0);
    QCOMPARE(diversion.advanceQuote(), 1);
}

void TestAuxiliary::quoteRolesAndShortQuotes()
{
    const QStringList& quotes = AboutQuotes();
    // The wrap tested in quotesRunInOrderAndWrap and the index 33 below rest on this count, so
    // adding or dropping a quote means changing them too.
    QCOMPARE(quotes.size(), 34);
    QVERIFY(quotes.at(0).contains(QLatin1String("found"), Qt::CaseInsensitive));
    QVERIFY(quotes.at(33).contains(QLatin1String("click"), Qt::CaseInsensitive));
    QCOMPARE(QSet<QString>(quotes.begin(), quotes.end()).size(), 34);

    // The border lies at 35 characters: a text of 35 comes back unchanged, one of 34 gets a
    // carriage return in front.
    const QString exactly35(35, u'q');
    QCOMPARE(QuoteDisplayText(exactly35), exactly35);
    QCOMPARE(QuoteDisplayText(QString(34, u'q')), u'\r' + QString(34, u'q'));
    bool someShort = false;
    for (const QString& quote : quotes)
        someShort = someShort || quote.size() < 35;
    QVERIFY(someShort);
}

// Collects the text and ids of all pages before it follows a link, because a link may point to a
// page that is read later. The manual is the one in the source tree's data folder.
void TestAuxiliary::manualLinksResolve()
{
    // Every page of the manual is reached from the contents page, and every link
    // inside the manual (page and anchor) leads somewhere.
    const QDir help(QFileInfo(HelpFilePath(QStringLiteral(VANTREL_SOURCE_DATA_DIR))).absolutePath());
    const QStringList pages = help.entryList({QStringLiteral("*.html")}, QDir::Files);
    QVERIFY(pages.contains(QStringLiteral("index.html")));
    QHash<QString, QSet<QString>> anchors;
    QHash<QString, QString> texts;
    const QRegularExpression idPattern(QStringLiteral("id=\"([^\"]+)\""));
    for (const QString& page : pages) {
        QFile file(help.filePath(page));
        QVERIFY(file.open(QIODevice::ReadOnly));
        texts[page] = QString::fromUtf8(file.readAll());
        for (const auto& match : idPattern.globalMatch(texts[page]))
            anchors[page].insert(match.captured(1));
    }
    const QRegularExpression hrefPattern(QStringLiteral("(?:href|src)=\"([^\"]+)\""));
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        for (const auto& match : hrefPattern.globalMatch(it.value())) {
            const QString target = match.captured(1);
            // Outside addresses are not followed, so the test needs no network. The prefix covers
            // http and https; another scheme, such as mailto, would be taken for a file name here.
            if (target.startsWith(QLatin1String("http")))
                continue;
            // Splits the target at the #: setup.html#keys gives page setup.html and anchor keys,
            // while #keys alone has an empty page part and means the page that holds the link.
            const QString page = target.section(u'#', 0, 0).isEmpty() ? it.key() : target.section(u'#', 0, 0);
            const QString anchor = target.section(u'#', 1);
            QVERIFY2(QFileInfo::exists(help.filePath(page)), qPrintable(it.key() + QStringLiteral(": ") + target));
            if (!anchor.isEmpty())
                QVERIFY2(anchors[page].contains(anchor), qPrintable(it.key() + QStringLiteral(": ") + target));
        }
    }
    // Only links in index.html itself count, not a path through other pages. The closing quote is
    // left out of the search, so a link with an anchor behind the page name is found too.
    for (const QString& page : pages)
        QVERIFY2(page == QLatin1String("index.html")
                     || texts[QStringLiteral("index.html")].contains(QStringLiteral("href=\"") + page),
                 qPrintable(page));
}

void TestAuxiliary::shippedFilesArePresent()
{
    const QString data = QStringLiteral(VANTREL_SOURCE_DATA_DIR);
    // ReleaseNotesText gives a block that starts with ---- when it finds no file, so the first
    // check tells a missing file from a real one. The version must then appear in both texts, so
    // both change with it.
    for (const QString& path : {ReadmePath(data), RevisionPath(data)}) {
        const QString text = ReleaseNotesText(path);
        QVERIFY2(!text.startsWith(QLatin1String("----")), qPrintable(path));
        QVERIFY(text.contains(VersionText()));
    }
    // The about box's sound is a wave file under the name the program looks for.
    QFile sound(DiversionSoundPath(data));
    QVERIFY(sound.open(QIODevice::ReadOnly));
    // A RIFF file starts with the letters RIFF, four bytes of size and the form type WAVE. Twelve
    // bytes therefore suffice to tell the format from the contents, whatever the file is called.
    const QByteArray header = sound.read(12);
    QVERIFY(header.startsWith("RIFF") && header.endsWith("WAVE"));
    for (const char* picture : {"vantrel.svg", "about.svg", "splash.svg", "cookie.svg"})
        QVERIFY2(QFileInfo::exists(data + QStringLiteral("/images/") + QString::fromLatin1(picture)), picture);
}

void TestAuxiliary::releaseNotesShowEveryLine()
{
    TestContext t;
    const QString path = ReadmePath(t.context.programFolder);
    // The lines end in three ways: CR LF, a bare LF and nothing at all. Each must come out with CR
    // LF, the last one included. The byte e9 is not valid UTF-8 on its own and must be read as one
    // single-byte character.
    QVERIFY(WriteFileBytes(path, QByteArray("first\r\nsecond\nlast caf\xe9")));
    QCOMPARE(ReleaseNotesText(path), QStringLiteral("first\r\nsecond\r\nlast caf\u00e9\r\n"));
}

void TestAuxiliary::releaseNotesMissingFileBlock()
{
    TestContext t;
    const QString path = RevisionPath(t.context.programFolder);
    QVERIFY(path.endsWith(QDir::separator() + QStringLiteral("revision.txt")));
    QCOMPARE(ReleaseNotesText(path),
             QStringLiteral("----\r\nERROR - Could not find ") + path + QStringLiteral("\r\n----"));
    // A folder of that name is no file.
    QVERIFY(QDir().mkpath(QDir::fromNativeSeparators(path)));
    // Testing for existence alone would accept the folder, which has no text to read.
    QVERIFY(ReleaseNotesText(path).startsWith(QLatin1String("----\r\nERROR - Could not find ")));
}

// The order counts: AboutBoxLink is written last, as until then the about box's link has to follow
// the product address, first the default and then the changed one.
void TestAuxiliary::linksComeFromTheSettings()
{
    TestContext t;
    PersistedSettings& settings = *t.settings;
    QVERIFY(IsWebAddress(ProductWebAddress(settings)));
    QVERIFY(IsWebAddress(GameWebAddress(settings)));
    QVERIFY(ProductWebAddress(settings) != GameWebAddress(settings));
    QCOMPARE(AboutLinkAddress(settings), ProductWebAddress(settings));

    settings.write(QStringLiteral("Links"), QStringLiteral("VantrelWebSite"), QStringLiteral("https://a.example/"));
    settings.write(QStringLiteral("Links"), QStringLiteral("SubSpaceWebSite"), QStringLiteral("https://b.example/"));
    QCOMPARE(ProductWebAddress(settings), QStringLiteral("https://a.example/"));
    QCOMPARE(GameWebAddress(settings), QStringLiteral("https://b.example/"));
    QCOMPARE(AboutLinkAddress(settings), QStringLiteral("https://a.example/"));
    settings.write(QStringLiteral("Links"), QStringLiteral("AboutBoxLink"), QStringLiteral("https://c.example/x"));
    QCOMPARE(AboutLinkAddress(settings), QStringLiteral("https://c.example/x"));
}

void TestAuxiliary::onlyWebAddressesAreOpened_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << QStringLiteral("https://vantrel.example/") << true;
    QTest::newRow("http with path") << QStringLiteral("http://zone.example:8080/a?b=c") << true;
    QTest::newRow("mail") << QStringLiteral("mailto:docs@vantrel.example") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("local program") << QStringLiteral("file:///usr/bin/xterm") << false;
    QTest::newRow("bare path") << QStringLiteral("/usr/bin/xterm") << false;
    QTest::newRow("windows path") << QStringLiteral("C:\\Windows\\notepad.exe") << false;
    QTest::newRow("no host") << QStringLiteral("https://") << false;
    QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << false;
}

void TestAuxiliary::onlyWebAddressesAreOpened()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    RecordingUrlOpener urls;
    const auto error = OpenAddress(urls, address);
    QCOMPARE(!error.has_value(), opened);
    // A refused address must not reach the opener at all; an accepted one arrives unchanged and
    // once.
    QCOMPARE(urls.opened, opened ? QStringList{address} : QStringList{});
    if (error) {
        QCOMPARE(error->number, 2);
        QCOMPARE(UnableToLoadText(address, *error),
                 QStringLiteral("Unable to load '") + address
                     + QStringLiteral("' : The address is not a web address (Error 2)"));
    }
}

// An opener can fail at two moments. With succeed false, the error is the return value; with
// failsLater, OpenAddress returns no error and the callback gets it. Both carry number 31, while a
// refused address has 2.
void TestAuxiliary::openerFailureIsReported()
{
    RecordingUrlOpener urls;
    urls.succeed = false;
    const auto error = OpenAddress(urls, QStringLiteral("https://vantrel.example/"));
    QVERIFY(error.has_value());
    QCOMPARE(error->number, 31);
    QCOMPARE(urls.opened, QStringList{QStringLiteral("https://vantrel.example/")});

    // The desktop took the address and tells only afterwards that nothing opened it:
    // the same error, heard then.
    urls.succeed = true;
    urls.failsLater = true;
    std::optional<WebAddressError> later;
    QVERIFY(!OpenAddress(urls, QStringLiteral("https://vantrel.example/"),
                         [&later](const WebAddressError& e) { later = e; }));
    QVERIFY(later.has_value());
    QCOMPARE(later->number, 31);
}

// <tmp> stands for the test's folder, whose path is not known until the slot runs. In the first
// row the PATH value comes back as registered, although the test makes no such file.
void TestAuxiliary::sysInfoFromTheRegistry_data()
{
    QTest::addColumn<QString>("pathValue");
    QTest::addColumn<QString>("locationValue");
    QTest::addColumn<bool>("toolInFolder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("path value wins") << QStringLiteral("C:\\Tools\\msinfo32.exe") << QStringLiteral("x") << false
                                     << QStringLiteral("C:\\Tools\\msinfo32.exe");
    QTest::newRow("tool in the location folder")
        << QString() << QStringLiteral("<tmp>") << true << QStringLiteral("<tmp>\\MSINFO32.EXE");
    QTest::newRow("location without the tool") << QString() << QStringLiteral("<tmp>") << false << QString();
    QTest::newRow("nothing registered") << QString() << QString() << false << QString();
}

void TestAuxiliary::sysInfoFromTheRegistry()
{
    QFETCH(QString, pathValue);
    QFETCH(QString, locationValue);
    QFETCH(bool, toolInFolder);
    QFETCH(QString, expected);
    TestContext t;
    const QString folder = t.path(QStringLiteral("tools"));
    QVERIFY(QDir().mkpath(folder));
    locationValue.replace(QLatin1String("<tmp>"), folder);
    expected.replace(QLatin1String("<tmp>"), folder);
    if (toolInFolder)
        QVERIFY(WriteFileBytes(folder + QStringLiteral("\\MSINFO32.EXE"), "MZ"));
    QStringList asked;
    // Plays the registry: notes each question as key|name and answers two of them. An empty column
    // stands for an entry that is not registered.
    const MachineKeyLookup lookup = [&](const QString& key, const QString& name) -> std::optional<QString> {
        asked << key + u'|' + name;
        if (key == QLatin1String("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO") && name == QLatin1String("PATH")
            && !pathValue.isEmpty())
            return pathValue;
        if (key == QLatin1String("SOFTWARE\\Microsoft\\Shared Tools Location") && name == QLatin1String("MSINFO")
            && !locationValue.isEmpty())
            return locationValue;
        return std::nullopt;
    };
    QCOMPARE(FindSysInfoTool(lookup), expected);
    // PATH under the tool's own key must be the first question; the location is the second choice.
    QCOMPARE(asked.first(), QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO|PATH"));
}

void TestAuxiliary::sysInfoFromTheDesktop()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has its own system information program, found in the registry");
#endif
    TestContext t;
    const QString bin1 = t.path(QStringLiteral("bin1"));
    const QString bin2 = t.path(QStringLiteral("bin2"));
    QVERIFY(QDir().mkpath(bin1));
    QVERIFY(QDir().mkpath(bin2));
    // Not executable: passed over.
    QVERIFY(WriteFileBytes(bin1 + QStringLiteral("/hardinfo"), "#!/bin/sh\n"));
    const QString program = bin2 + QStringLiteral("/hardinfo");
    QVERIFY(WriteFileBytes(program, "#!/bin/sh\n"));
    // Makes the second file executable; the first keeps the permissions it was written with. As
    // bin1 comes first in the path, a search by name alone would stop there.
    QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString path = bin1 + QDir::listSeparator() + bin2;
    const auto found = FindDesktopSysInfoProgram(path);
    QVERIFY(found.has_value());
    QCOMPARE(found->program, program);
    QVERIFY(found->arguments.isEmpty());

    SysInfoEnvironment environment;
    // The registry gives nothing, so StartSysInfo has to turn to the programs on pathVariable,
    // which is set here and not taken from the process.
    environment.lookup = [](const QString&, const QString&) { return std::optional<QString>(); };
    environment.pathVariable = path;
    QList<ProgramCommand> started;
    environment.start = [&](const ProgramCommand& command) {
        started << command;
        return true;
    };
    QVERIFY(StartSysInfo(environment, t.messages));
    QCOMPARE(started.size(), 1);
    QCOMPARE(started.first().program, program);
    QVERIFY(t.messages.shown.isEmpty());
}

// The registered tool is found but does not start, and the path to search names a folder that this
// test never makes. With no candidate left, StartSysInfo returns false and shows one critical
// message.
void TestAuxiliary::sysInfoUnavailable()
{
    TestContext t;
    SysInfoEnvironment environment;
    environment.lookup = [](const QString&, const QString& name) -> std::optional<QString> {
        if (name == QLatin1String("PATH"))
            return QStringLiteral("C:\\missing\\msinfo32.exe");
        return std::nullopt;
    };
    environment.pathVariable = t.path(QStringLiteral("empty"));
    QStringList tried;
    environment.start = [&](const ProgramCommand& command) {
        tried << command.program;
        return false; // the registered tool is not there
    };
    QVERIFY(!StartSysInfo(environment, t.messages));
    QCOMPARE(tried, QStringList{QStringLiteral("C:\\missing\\msinfo32.exe")});
    QCOMPARE(t.messages.shown.size(), 1);
    QCOMPARE(t.messages.shown.first().text, QStringLiteral("System Information Is Unavailable At This Time"));
    QCOMPARE(t.messages.shown.first().icon, MsgIcon::Critical);
    QCOMPARE(t.messages.shown.first().title, QStringLiteral("Vantrel"));
}

QTEST_GUILESS_MAIN(TestAuxiliary)
#include "tst_auxiliary.moc"
