// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestContext.h"
#include "TestWinePrefix.h"
#include "game/GameSettings.h"
#include "game/GameState.h"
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

private:
    QTemporaryDir m_dir;
    TestWinePrefix m_wine{m_dir.path()};
};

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

QTEST_GUILESS_MAIN(TestWineReal)
#include "tst_winereal.moc"
