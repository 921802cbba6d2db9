// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileFaults.h"
#include "GameFixtures.h"
#include "TestContext.h"
#include "TestWinePrefix.h"
#include "game/GameSettings.h"
#include "game/GameState.h"
#include "platform/linux/LinuxGameProcess.h"
#include "platform/linux/WinePrefix.h"
#include "platform/linux/WineRegistry.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace vantrel;
using namespace vantrel::platform;
using namespace vantrel::testing;

// Wine itself reads back what a transfer wrote, into the file and through a
// running wineserver. Makes a real prefix (about ten seconds).
class TestWineReal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void wineReadsTheTransfer_data();
    void wineReadsTheTransfer();
    void a32BitGameWithout32BitWine();
    void backupsRestoreAndPreviewThroughTheTool();

private:
    struct Run
    {
        int exitCode = -1;
        QString out;
        QString err;
    };
    Run tool(const QStringList& arguments);

    QTemporaryDir m_dir;
    TestWinePrefix m_wine{m_dir.path()};
};

namespace {

// The smallest 32-bit Windows program: a PE32 image for i386 whose one section
// returns 0.
QByteArray Minimal32BitProgram()
{
    QByteArray image(0x400, '\0');
    const auto put16 = [&image](int at, quint16 v) {
        image[at] = static_cast<char>(v & 0xff);
        image[at + 1] = static_cast<char>(v >> 8);
    };
    const auto put32 = [&](int at, quint32 v) {
        put16(at, static_cast<quint16>(v & 0xffff));
        put16(at + 2, static_cast<quint16>(v >> 16));
    };
    image[0] = 'M';
    image[1] = 'Z';
    put32(0x3c, 0x80); // where the PE header is
    const int pe = 0x80;
    image.replace(pe, 4, QByteArray("PE\0\0", 4));
    put16(pe + 4, 0x14c); // i386
    put16(pe + 6, 1);     // one section
    put16(pe + 20, 0xe0); // size of the optional header
    put16(pe + 22, 0x0102);
    const int opt = pe + 24;
    put16(opt, 0x10b); // PE32
    put32(opt + 4, 0x200);
    put32(opt + 16, 0x1000);   // entry point
    put32(opt + 28, 0x400000); // image base
    put32(opt + 32, 0x1000);   // section alignment
    put32(opt + 36, 0x200);    // file alignment
    put16(opt + 40, 4);
    put16(opt + 48, 4);
    put32(opt + 56, 0x2000); // size of the image
    put32(opt + 60, 0x200);  // size of the headers
    put16(opt + 68, 3);      // a console program
    put32(opt + 72, 0x100000);
    put32(opt + 76, 0x1000);
    put32(opt + 80, 0x100000);
    put32(opt + 84, 0x1000);
    put32(opt + 92, 16);
    const int section = opt + 0xe0;
    image.replace(section, 5, QByteArray(".text"));
    put32(section + 8, 0x1000);
    put32(section + 12, 0x1000);
    put32(section + 16, 0x200);
    put32(section + 20, 0x200);
    put32(section + 36, 0x60000020);
    image.replace(0x200, 3, QByteArray("\x31\xc0\xc3", 3)); // xor eax, eax; ret
    return image;
}

// A wineserver for the prefix, until it is ended.
void StartServer(const TestWinePrefix& wine)
{
    QProcess server;
    server.setProgram(QStringLiteral("wineserver"));
    server.setArguments({QStringLiteral("-p30")});
    server.setProcessEnvironment(wine.environment());
    QVERIFY(server.startDetached());
    QDeadlineTimer deadline(20000);
    while (!WineServerRunning(wine.path().toStdString()) && !deadline.hasExpired())
        QThread::msleep(100);
    QVERIFY(WineServerRunning(wine.path().toStdString()));
}

} // namespace

// vantrel-tool on the game folder in the prefix, with a home, settings and data
// folder of its own.
TestWineReal::Run TestWineReal::tool(const QStringList& arguments)
{
    QProcessEnvironment env = m_wine.environment();
    for (const char* folder : {"home", "config", "data"})
        QDir().mkpath(m_dir.filePath(QString::fromLatin1(folder)));
    env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VANTREL_TOOL_BINARY),
                  arguments
                      + QStringList{QStringLiteral("--game-folder"),
                                    m_wine.path() + QStringLiteral("/drive_c/SubSpace"),
                                    QStringLiteral("--wine-prefix"), m_wine.path()});
    Run run;
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

void TestWineReal::initTestCase()
{
    if (!TestWinePrefix::WineInstalled())
        QSKIP("Wine is not installed");
    m_wine.make();
}

void TestWineReal::wineReadsTheTransfer_data()
{
    QTest::addColumn<QString>("helper");
    QTest::newRow("through regedit") << QString();
#ifdef VANTREL_WINEREG_HELPER
    QTest::newRow("through the program's Wine helper") << QStringLiteral(VANTREL_WINEREG_HELPER);
#endif
}

void TestWineReal::wineReadsTheTransfer()
{
    QFETCH(QString, helper);
    TestContext t;
    const std::string prefix = m_wine.path().toStdString();
    auto store = std::make_shared<WineRegistry>([prefix] { return prefix; });
    store->helperProgram = helper.toStdString();
    GameStateOf(t.context).registry = store;
    SettingsCatalogue& c = t.context.profile.catalogue;
    auto value = [&c](Section s, const char* name) -> QString& {
        return c.value(s, c.findRow(s, QString::fromLatin1(name)));
    };
    value(Section::Dialog, "PlayerName") = QStringLiteral("Duelist");
    value(Section::Dialog, "PlayerShipType") = QStringLiteral("3");
    value(Section::Dialog, "ServerPort") = QStringLiteral("5000");
    value(Section::Advanced, "GammaPercent") = QStringLiteral("-1");

    // No server runs: the transfer edits user.reg, and the next Wine program sees it.
    QVERIFY(!WineServerRunning(prefix));
    WriteGameSettings(t.context);
    QVERIFY2(t.messages.shown.isEmpty(), qPrintable(t.messages.texts().join(u'\n')));
    QString dialog = m_wine.query(QStringLiteral("Dialog"));
    QVERIFY2(dialog.contains(QRegularExpression(QStringLiteral("PlayerName\\s+REG_SZ\\s+Duelist\r?\n"))),
             qPrintable(dialog));
    QVERIFY2(dialog.contains(QRegularExpression(QStringLiteral("PlayerShipType\\s+REG_DWORD\\s+0x3\r?\n"))),
             qPrintable(dialog));
    QVERIFY2(dialog.contains(QRegularExpression(QStringLiteral("ServerPort\\s+REG_SZ\\s+5000\r?\n"))),
             qPrintable(dialog));
    const QString advanced = m_wine.query(QStringLiteral("Advanced"));
    QVERIFY2(advanced.contains(QRegularExpression(QStringLiteral("GammaPercent\\s+REG_DWORD\\s+0xffffffff\r?\n"))),
             qPrintable(advanced));

    // While a server runs it owns the registry: the transfer goes through it.
    StartServer(m_wine);
    value(Section::Dialog, "PlayerName") = QStringLiteral("Jerry");
    WriteGameSettings(t.context);
    QVERIFY2(t.messages.shown.isEmpty(), qPrintable(t.messages.texts().join(u'\n')));
    dialog = m_wine.query(QStringLiteral("Dialog"));
    QVERIFY2(dialog.contains(QRegularExpression(QStringLiteral("PlayerName\\s+REG_SZ\\s+Jerry\r?\n"))),
             qPrintable(dialog));
    QVERIFY2(dialog.contains(QRegularExpression(QStringLiteral("PlayerShipType\\s+REG_DWORD\\s+0x3\r?\n"))),
             qPrintable(dialog));

    // Read back while the server holds the registry, its file lagging behind: what
    // the server has, through Wine.
    QCOMPARE(m_wine.run({QStringLiteral("wine"), TestWinePrefix::kReg, QStringLiteral("add"),
                         QStringLiteral("HKCU\\Software\\Virgin\\SubSpace\\Dialog"), QStringLiteral("/v"),
                         QStringLiteral("ServerPort"), QStringLiteral("/t"), QStringLiteral("REG_SZ"),
                         QStringLiteral("/d"), QStringLiteral("6000"), QStringLiteral("/f")}),
             0);
    QVERIFY(WineServerRunning(prefix));
    ReadGameSettings(t.context);
    QVERIFY2(t.messages.shown.isEmpty(), qPrintable(t.messages.texts().join(u'\n')));
    QCOMPARE(value(Section::Dialog, "ServerPort"), QStringLiteral("6000"));
    QCOMPARE(value(Section::Dialog, "PlayerName"), QStringLiteral("Jerry"));
    QCOMPARE(value(Section::Dialog, "PlayerShipType"), QStringLiteral("3"));
    QCOMPARE(value(Section::Advanced, "GammaPercent"), QStringLiteral("-1"));

    // And the server keeps it when it saves.
    QCOMPARE(m_wine.run({QStringLiteral("wineserver"), QStringLiteral("-k")}), 0);
    m_wine.run({QStringLiteral("wineserver"), QStringLiteral("-w")});
    QVERIFY(ReadFileBytes(m_wine.path() + QStringLiteral("/user.reg")).contains("\"PlayerName\"=\"Jerry\""));
    ReadGameSettings(t.context);
    QCOMPARE(value(Section::Dialog, "PlayerName"), QStringLiteral("Jerry"));
    QCOMPARE(value(Section::Advanced, "GammaPercent"), QStringLiteral("-1"));
    // The helper ran in this prefix: regedit was never needed.
    QCOMPARE(store->helperUsable(), !helper.isEmpty());
}

// A 32-bit game under a Wine without its 32-bit part: what Wine says about it is
// recognised, so that the message can tell what to install.
void TestWineReal::a32BitGameWithout32BitWine()
{
    if (QFile::exists(QStringLiteral("/usr/lib/wine/wine")))
        QSKIP("this Wine runs 32-bit programs");
    TestContext t;
    const QString game = t.path(QStringLiteral("game"));
    QVERIFY(WriteFileBytes(game + QStringLiteral("/subspace.exe"), Minimal32BitProgram()));
    const QByteArray debug = qgetenv("WINEDEBUG");
    qunsetenv("WINEDEBUG"); // as a user starts it
    const std::string prefix = m_wine.path().toStdString();
    LinuxGameProcess process([prefix] { return prefix; });
    const bool started = process.start(game.toStdString());
    if (!debug.isNull())
        qputenv("WINEDEBUG", debug);
    QVERIFY(started);
    QDeadlineTimer deadline(60000);
    while (!process.hasEnded() && !deadline.hasExpired())
        QThread::msleep(50);
    QVERIFY(process.hasEnded());
    QCOMPARE(process.endCause(), GameEndCause::No32BitWine);
}

// Two transfers and a restore through vantrel-tool in the real prefix, read back by
// Wine: the backups hold what each transfer replaced, a restore brings it back and
// leaves the game's own values, a dry run writes nothing, and a backup that cannot be
// written stops the transfer. Then the same restore through a running wineserver.
void TestWineReal::backupsRestoreAndPreviewThroughTheTool()
{
    const QString game = m_wine.path() + QStringLiteral("/drive_c/SubSpace");
    QVERIFY(QDir().mkpath(game));
    QVERIFY(WriteFileBytes(game + QStringLiteral("/ignore.txt"), "Old\r\n"));
    // The game's own pilot, and a value of its own that Vantrel does not know.
    for (const auto& [name, value] : {std::pair{QStringLiteral("PlayerName"), QStringLiteral("Before")},
                                      std::pair{QStringLiteral("Foreign"), QStringLiteral("the game's own")}})
        QCOMPARE(m_wine.run({QStringLiteral("wine"), TestWinePrefix::kReg, QStringLiteral("add"),
                             QStringLiteral("HKCU\\Software\\Virgin\\SubSpace\\Dialog"), QStringLiteral("/v"), name,
                             QStringLiteral("/d"), value, QStringLiteral("/f")}),
                 0);
    QCOMPARE(m_wine.run({QStringLiteral("wineserver"), QStringLiteral("-w")}), 0);
    // Two profiles apart in values, ignore list and wave file.
    const QByteArray waves[2] = {"RIFF\x20\x01\x01\x01WAVE" + QByteArray(300, 'a'),
                                 "RIFF\x20\x01\x01\x01WAVE" + QByteArray(200, 'b')};
    const QString a = m_dir.filePath(QStringLiteral("profiles/Alpha.vpf"));
    const QString b = m_dir.filePath(QStringLiteral("profiles/Bravo.vpf"));
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("profiles"))));
    for (int i = 0; i < 2; ++i) {
        const QString wave = m_dir.filePath(QStringLiteral("waves/%1.wav").arg(i));
        QVERIFY(WriteFileBytes(wave, waves[i]));
        const QString profile = i == 0 ? a : b;
        WriteDuelProfile(profile, wave, QStringLiteral("1"));
        QByteArray bytes = ReadFileBytes(profile);
        bytes.replace("PlayerName=Duelist", i == 0 ? "PlayerName=Alpha" : "PlayerName=Bravo");
        bytes.replace("PlayerShipType=3", i == 0 ? "PlayerShipType=3" : "PlayerShipType=5");
        bytes.replace("Ignore2=Bob", i == 0 ? "Ignore2=Bob" : "Ignore2=Carl");
        QVERIFY(WriteFileBytes(profile, bytes));
    }

    Run run = tool({QStringLiteral("transfer"), a});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    run = tool({QStringLiteral("transfer"), b});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(m_wine.query(QStringLiteral("Dialog"))
                .contains(QRegularExpression(QStringLiteral("PlayerName\\s+REG_SZ\\s+Bravo\r?\n"))));

    run = tool({QStringLiteral("game"), QStringLiteral("backups")});
    QCOMPARE(run.exitCode, 0);
    QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).startsWith(QLatin1String("1\t")) && lines.at(0).contains(QStringLiteral("\tBravo\tAlpha\t")),
             qPrintable(lines.at(0)));
    QVERIFY2(lines.at(1).startsWith(QLatin1String("2\t")) && lines.at(1).contains(QStringLiteral("\tAlpha\tBefore\t")),
             qPrintable(lines.at(1)));

    // The newest backup is Alpha's, read back by Wine; the game's own value stays.
    // (Wine's reg query leaves a server for a few seconds; this restore goes to the
    // file, the last one through a server that stays.)
    QCOMPARE(m_wine.run({QStringLiteral("wineserver"), QStringLiteral("-w")}), 0);
    run = tool({QStringLiteral("game"), QStringLiteral("restore")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QString dialog = m_wine.query(QStringLiteral("Dialog"));
    QVERIFY2(dialog.contains(QRegularExpression(QStringLiteral("PlayerName\\s+REG_SZ\\s+Alpha\r?\n"))),
             qPrintable(dialog));
    QVERIFY2(dialog.contains(QRegularExpression(QStringLiteral("PlayerShipType\\s+REG_DWORD\\s+0x3\r?\n"))),
             qPrintable(dialog));
    QVERIFY2(dialog.contains(QRegularExpression(QStringLiteral("Foreign\\s+REG_SZ\\s+the game's own\r?\n"))),
             qPrintable(dialog));
    QCOMPARE(ReadFileBytes(game + QStringLiteral("/ignore.txt")), QByteArray("Alpha\r\nBob\r\n"));
    QCOMPARE(ReadFileBytes(game + QStringLiteral("/record0.wav")), waves[0]);

    // A dry run lists what Bravo would change and leaves user.reg byte for byte.
    QCOMPARE(m_wine.run({QStringLiteral("wineserver"), QStringLiteral("-w")}), 0);
    const QByteArray reg = ReadFileBytes(m_wine.path() + QStringLiteral("/user.reg"));
    const QMap<QString, QByteArray> files = FilesUnder(m_dir.filePath(QStringLiteral("data")));
    run = tool({QStringLiteral("transfer"), b, QStringLiteral("--dry-run")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.out.split(u'\n', Qt::SkipEmptyParts),
             (QStringList{QStringLiteral("Dialog\\PlayerName: Alpha -> Bravo"),
                          QStringLiteral("Dialog\\PlayerShipType: 3 -> 5"), QStringLiteral("ignore.txt: + Carl"),
                          QStringLiteral("ignore.txt: - Bob"),
                          QStringLiteral("record0.wav: ") + game + QStringLiteral("/record0.wav -> ")
                              + m_dir.filePath(QStringLiteral("waves/1.wav"))}));
    QCOMPARE(ReadFileBytes(m_wine.path() + QStringLiteral("/user.reg")), reg);
    QCOMPARE(FilesUnder(m_dir.filePath(QStringLiteral("data"))), files);

    // A backups folder that takes no more: nothing is transferred, and the message says why.
    {
        FailingWrites full(FailingWrites::FullDisk, m_dir.filePath(QStringLiteral("data")));
        QVERIFY(full.works());
        run = tool({QStringLiteral("transfer"), b});
    }
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("ERROR - The game's settings could not be backed up to '")
                              + m_dir.filePath(QStringLiteral("data/Vantrel/backups/"))),
             qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("': the disk is full. Nothing was transferred.")), qPrintable(run.err));
    QCOMPARE(ReadFileBytes(m_wine.path() + QStringLiteral("/user.reg")), reg);
    QCOMPARE(ReadFileBytes(game + QStringLiteral("/ignore.txt")), QByteArray("Alpha\r\nBob\r\n"));
    QCOMPARE(ReadFileBytes(game + QStringLiteral("/record0.wav")), waves[0]);
    QCOMPARE(FilesUnder(m_dir.filePath(QStringLiteral("data"))), files);
    QVERIFY(m_wine.query(QStringLiteral("Dialog"))
                .contains(QRegularExpression(QStringLiteral("PlayerName\\s+REG_SZ\\s+Alpha\r?\n"))));

    // Through a running server: the restore before the last one brings Bravo back.
    QCOMPARE(m_wine.run({QStringLiteral("wineserver"), QStringLiteral("-w")}), 0);
    StartServer(m_wine);
    run = tool({QStringLiteral("game"), QStringLiteral("backups")});
    lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines.at(0).contains(QStringLiteral("\tbackup of ")) && lines.at(0).contains(QStringLiteral("\tBravo\t")),
             qPrintable(lines.at(0)));
    run = tool({QStringLiteral("game"), QStringLiteral("restore"), QStringLiteral("1")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(WineServerRunning(m_wine.path().toStdString()));
    const QString served = m_wine.query(QStringLiteral("Dialog"));
    QVERIFY2(served.contains(QRegularExpression(QStringLiteral("PlayerName\\s+REG_SZ\\s+Bravo\r?\n"))),
             qPrintable(served));
    QVERIFY2(served.contains(QRegularExpression(QStringLiteral("Foreign\\s+REG_SZ\\s+the game's own\r?\n"))),
             qPrintable(served));
    QCOMPARE(ReadFileBytes(game + QStringLiteral("/ignore.txt")), QByteArray("Alpha\r\nCarl\r\n"));
    QCOMPARE(ReadFileBytes(game + QStringLiteral("/record0.wav")), waves[1]);
    QCOMPARE(tool({QStringLiteral("game"), QStringLiteral("backups")}).out.split(u'\n', Qt::SkipEmptyParts).size(), 4);
    QCOMPARE(m_wine.run({QStringLiteral("wineserver"), QStringLiteral("-k")}), 0);
    m_wine.run({QStringLiteral("wineserver"), QStringLiteral("-w")});
}

QTEST_GUILESS_MAIN(TestWineReal)
#include "tst_winereal.moc"
