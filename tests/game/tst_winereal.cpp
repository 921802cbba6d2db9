// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestContext.h"
#include "TestWinePrefix.h"
#include "game/GameSettings.h"
#include "game/GameState.h"
#include "platform/linux/LinuxGameProcess.h"
#include "platform/linux/WinePrefix.h"
#include "platform/linux/WineRegistry.h"

#include <QDeadlineTimer>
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

private:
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

} // namespace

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
    QProcess server;
    server.setProgram(QStringLiteral("wineserver"));
    server.setArguments({QStringLiteral("-p30")});
    server.setProcessEnvironment(m_wine.environment());
    QVERIFY(server.startDetached());
    QDeadlineTimer deadline(20000);
    while (!WineServerRunning(prefix) && !deadline.hasExpired())
        QThread::msleep(100);
    QVERIFY(WineServerRunning(prefix));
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

QTEST_GUILESS_MAIN(TestWineReal)
#include "tst_winereal.moc"
