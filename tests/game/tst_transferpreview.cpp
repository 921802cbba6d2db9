// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameFixtures.h"
#include "TestContext.h"
#include "game/GameSettings.h"
#include "game/TransferPreview.h"
#include "platform/Bytes.h"
#include "platform/WinePrefix.h"

#include <QDir>
#include <QTest>

using namespace vantrel;
using namespace vantrel::platform;
using namespace vantrel::testing;

namespace {

// The one key that valuesTheGameDoesNotHaveYet creates in its registry. The keys of the other
// sections stay absent there, and that is what the test is about.
const std::string kDialog = "Software\\Virgin\\SubSpace\\Dialog";

// Every file under the folder with its bytes.
QMap<QString, QByteArray> Files(const QString& folder)
{
    // Keyed by bare name, so comparing two of these maps shows an added, a removed and a changed
    // file alike. Subfolders are not entered.
    QMap<QString, QByteArray> files;
    const QDir root(folder);
    for (const QString& name : root.entryList(QDir::Files))
        files.insert(name, ReadFileBytes(root.filePath(name)));
    return files;
}

} // namespace

// What a transfer would change, found without writing anything.
class TestTransferPreview : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this slot to get the rows for the test of the same name and does not count it
    // as a test itself.
    void listsWhatATransferWouldChange_data();
    void listsWhatATransferWouldChange();
    void valuesTheGameDoesNotHaveYet();
    void prefixWhereTheGameNeverRan();
};

void TestTransferPreview::listsWhatATransferWouldChange_data()
{
    QTest::addColumn<bool>("showPassword");
    QTest::newRow("password hidden") << false;
    QTest::newRow("password shown") << true;
}

void TestTransferPreview::listsWhatATransferWouldChange()
{
    QFETCH(bool, showPassword);
    GameContext t;
    // The game holds every value of an earlier transfer, an ignore list and two waves.
    t.value(Section::Dialog, "PlayerName") = QStringLiteral("Old");
    t.value(Section::Dialog, "PlayerPassword") = QStringLiteral("old secret");
    t.value(Section::Dialog, "PlayerShipType") = QStringLiteral("3");
    t.value(Section::Dialog, "ServerPort") = QStringLiteral("5000");
    t.value(Section::Advanced, "GammaPercent") = QStringLiteral("100");
    // The first transfer puts the values above into the registry. The ignore list and the waves
    // are written after it, so the game folder holds exactly these bytes whatever the transfer
    // left there.
    WriteGameSettings(t.context);
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("game/ignore.txt")), "Alpha\r\nCarl\r\n# a comment\r\n"));
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("game/record0.wav")), "RIFF....WAVE-old"));
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("game/record1.wav")), "RIFF....WAVE-same"));
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("waves/new.wav")), "RIFF....WAVE-new"));
    // Same bytes as record1.wav under another path: no line is expected for it, because content
    // decides and not the name.
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("waves/same.wav")), "RIFF....WAVE-same"));

    // The profile changes a few of them; the ship's 3.6 goes in as 4, the port stays a string.
    t.value(Section::Dialog, "PlayerName") = QStringLiteral("New");
    t.value(Section::Dialog, "PlayerPassword") = QStringLiteral("new secret");
    t.value(Section::Dialog, "PlayerShipType") = QStringLiteral("3.6");
    t.value(Section::Messages, "ChatName") = QStringLiteral("team");
    // Rounds to 100, which the game already holds, so no GammaPercent line is expected.
    t.value(Section::Advanced, "GammaPercent") = QStringLiteral("100.2");
    // The empty entry at index 0 does not hide Alpha and Bob, but Zed, after the empty entry at
    // index 3, is not expected in the preview. Bob is expected without his trailing space.
    t.context.profile.ignoreList = {QString(), QStringLiteral("Alpha"), QStringLiteral("Bob "), QString(),
                                    QStringLiteral("Zed")};
    t.context.profile.waveFiles = {t.path(QStringLiteral("waves/new.wav")), t.path(QStringLiteral("waves/same.wav"))};
    const QMap<QString, QByteArray> gameFiles = Files(t.path(QStringLiteral("game")));
    // Taken after the first transfer, whose own writes must not count against the preview.
    const int writes = t.registry->writes;

    const TransferPreview preview = PreviewTransfer(t.context, showPassword);
    // Hidden passwords still get their line, so the user sees that they change. The mask has eight
    // characters for both ten-character secrets and so does not give away their length.
    const QString password = showPassword ? QStringLiteral("Dialog\\PlayerPassword: old secret -> new secret")
                                          : QStringLiteral("Dialog\\PlayerPassword: ******** -> ********");
    // The order counts too: settings, then names added to and removed from the ignore list, then
    // waves. ChatName has an empty old value, not "<not set>", since the first transfer left it
    // empty.
    QCOMPARE(
        preview.changes,
        (QStringList{QStringLiteral("Dialog\\PlayerName: Old -> New"), password,
                     QStringLiteral("Dialog\\PlayerShipType: 3 -> 4"), QStringLiteral("Messages\\ChatName:  -> team"),
                     QStringLiteral("ignore.txt: + Bob"), QStringLiteral("ignore.txt: - Carl"),
                     QStringLiteral("record0.wav: ") + QDir::toNativeSeparators(t.path(QStringLiteral("game")))
                         + QDir::separator() + QStringLiteral("record0.wav -> ")
                         + t.path(QStringLiteral("waves/new.wav"))}));
    QCOMPARE(preview.warnings, QStringList());
    QCOMPARE(t.registry->writes, writes);
    QCOMPARE(Files(t.path(QStringLiteral("game"))), gameFiles);
    QVERIFY(t.messages.shown.isEmpty());

    // Once transferred, nothing is left to change.
    WriteGameSettings(t.context);
    // The preview must compare what a transfer would store, not the profile's text: 3.6 against
    // the stored 4 would otherwise show up as a change for ever.
    const TransferPreview after = PreviewTransfer(t.context, showPassword);
    QCOMPARE(after.changes, QStringList());
}

void TestTransferPreview::valuesTheGameDoesNotHaveYet()
{
    TestContext t;
    auto registry = std::make_shared<MemoryRegistry>();
    registry->addKey(kDialog);
    // Registry strings are stored with their ending NUL, hence the explicit length of 4. The
    // preview has to ignore it, or "Old" would differ from the profile's "Old".
    registry->put(kDialog, "PlayerName", kRegSz, std::string("Old\0", 4));
    GameStateOf(t.context).registry = registry;
    SettingsCatalogue& c = t.context.profile.catalogue;
    c.value(kPlayerNameRow) = QStringLiteral("Old");
    c.value(kServerPortRow) = QStringLiteral("5000");
    c.value(kPlayerShipTypeRow) = QStringLiteral("2");
    c.value(kChatNameRow) = QStringLiteral("team"); // its key does not exist: the transfer writes nothing there
    t.context.gameFolder = NotSetText();            // and no files

    const TransferPreview preview = PreviewTransfer(t.context, false);
    // A missing value is listed even where the profile's is empty, as the transfer would create
    // it. The password is not masked here although it is hidden: there is nothing to conceal.
    QCOMPARE(preview.changes, (QStringList{QStringLiteral("Dialog\\PlayerPassword: <not set> -> "),
                                           QStringLiteral("Dialog\\ServerName: <not set> -> "),
                                           QStringLiteral("Dialog\\ServerPort: <not set> -> 5000"),
                                           QStringLiteral("Dialog\\ServerArena: <not set> -> "),
                                           QStringLiteral("Dialog\\ProxyIP: <not set> -> "),
                                           QStringLiteral("Dialog\\PlayerShipType: <not set> -> 2")}));
    QCOMPARE(registry->writes, 0);
}

void TestTransferPreview::prefixWhereTheGameNeverRan()
{
    TestContext t;
    GameStateOf(t.context).registry = std::make_shared<MemoryRegistry>();
    t.context.profile.catalogue.value(kPlayerNameRow) = QStringLiteral("New");
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("waves/noise.wav")), "not a sound"));
    // Index 1 is the slot for record1.wav, the name the warning below must give.
    t.context.profile.waveFiles[1] = t.path(QStringLiteral("waves/noise.wav"));
    const TransferPreview preview = PreviewTransfer(t.context, false);
    // The files would still be written; the settings would not.
    QCOMPARE(preview.changes, QStringList());
    QStringList warnings;
    // Only under Wine is a registry without the game's keys reported, and that warning comes
    // before the one about the wave.
    if (GameRunsUnderWine())
        warnings << GameNeverRanText();
    warnings << QStringLiteral("WARNING - The wave file ") + t.path(QStringLiteral("waves/noise.wav"))
                    + QStringLiteral(" was not copied to ") + QDir::toNativeSeparators(t.path(QStringLiteral("game")))
                    + QDir::separator() + QStringLiteral("record1.wav: it is not a RIFF/WAVE sound file.");
    QCOMPARE(preview.warnings, warnings);
}

QTEST_GUILESS_MAIN(TestTransferPreview)
#include "tst_transferpreview.moc"
