// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestContext.h"
#include "game/GameSettings.h"
#include "game/GameState.h"
#include "platform/linux/Spawn.h"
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
    void cleanupTestCase();
    void wineReadsTheTransfer();

private:
    QProcessEnvironment environment() const;
    int wine(const QStringList& arguments, QString* output = nullptr, int timeoutMs = 120000);
    QString query(const QString& section);

    QTemporaryDir m_dir;
    QString m_prefix;
    QString m_tmp;
    QByteArray m_oldTmp;
};

QProcessEnvironment TestWineReal::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WINEPREFIX"), m_prefix);
    env.insert(QStringLiteral("TMPDIR"), m_tmp);
    env.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    env.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
    env.remove(QStringLiteral("DISPLAY"));
    return env;
}

int TestWineReal::wine(const QStringList& arguments, QString* output, int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(arguments.first(), arguments.mid(1));
    if (!process.waitForFinished(timeoutMs))
        return -1;
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return process.exitCode();
}

// Wine's reg run by its path: "wine reg" goes through start.exe and ShellExecuteEx,
// which on a loaded machine now and then fails to start it ("Internal error").
const QString kReg = QStringLiteral("C:\\windows\\system32\\reg.exe");

QString TestWineReal::query(const QString& section)
{
    QString out;
    wine({QStringLiteral("wine"), kReg, QStringLiteral("query"),
          QStringLiteral("HKCU\\Software\\Virgin\\SubSpace\\") + section},
         &out);
    return out;
}

void TestWineReal::initTestCase()
{
    if (FindProgram("wine").empty() || FindProgram("wineboot").empty() || FindProgram("wineserver").empty())
        QSKIP("Wine is not installed");
    m_prefix = m_dir.filePath(QStringLiteral("prefix"));
    m_tmp = m_dir.filePath(QStringLiteral("tmp"));
    QDir().mkpath(m_tmp);
    // The program and every Wine call must agree on TMPDIR, or a second server starts.
    m_oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", m_tmp.toLocal8Bit());
    QCOMPARE(wine({QStringLiteral("wineboot"), QStringLiteral("-i")}), 0);
    // As if the game had run once: its five keys exist.
    for (const char* key : {"Dialog", "Messages", "Options", "Advanced", "HiddenOptions"})
        QCOMPARE(
            wine({QStringLiteral("wine"), kReg, QStringLiteral("add"),
                  QStringLiteral("HKCU\\Software\\Virgin\\SubSpace\\") + QLatin1String(key), QStringLiteral("/f")}),
            0);
    QCOMPARE(wine({QStringLiteral("wineserver"), QStringLiteral("-w")}), 0);
}

void TestWineReal::cleanupTestCase()
{
    if (!m_prefix.isEmpty()) {
        wine({QStringLiteral("wineserver"), QStringLiteral("-k")});
        wine({QStringLiteral("wineserver"), QStringLiteral("-w")});
    }
    if (m_oldTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_oldTmp);
}

void TestWineReal::wineReadsTheTransfer()
{
    TestContext t;
    const std::string prefix = m_prefix.toStdString();
    GameStateOf(t.context).registry = std::make_shared<WineRegistry>([prefix] { return prefix; });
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
    QString dialog = query(QStringLiteral("Dialog"));
    QVERIFY2(dialog.contains(QRegularExpression(QStringLiteral("PlayerName\\s+REG_SZ\\s+Duelist\r?\n"))),
             qPrintable(dialog));
    QVERIFY2(dialog.contains(QRegularExpression(QStringLiteral("PlayerShipType\\s+REG_DWORD\\s+0x3\r?\n"))),
             qPrintable(dialog));
    QVERIFY2(dialog.contains(QRegularExpression(QStringLiteral("ServerPort\\s+REG_SZ\\s+5000\r?\n"))),
             qPrintable(dialog));
    const QString advanced = query(QStringLiteral("Advanced"));
    QVERIFY2(advanced.contains(QRegularExpression(QStringLiteral("GammaPercent\\s+REG_DWORD\\s+0xffffffff\r?\n"))),
             qPrintable(advanced));

    // While a server runs it owns the registry: the transfer goes through it.
    QProcess server;
    server.setProgram(QStringLiteral("wineserver"));
    server.setArguments({QStringLiteral("-p30")});
    server.setProcessEnvironment(environment());
    QVERIFY(server.startDetached());
    QDeadlineTimer deadline(20000);
    while (!WineServerRunning(prefix) && !deadline.hasExpired())
        QThread::msleep(100);
    QVERIFY(WineServerRunning(prefix));
    value(Section::Dialog, "PlayerName") = QStringLiteral("Jerry");
    WriteGameSettings(t.context);
    QVERIFY2(t.messages.shown.isEmpty(), qPrintable(t.messages.texts().join(u'\n')));
    dialog = query(QStringLiteral("Dialog"));
    QVERIFY2(dialog.contains(QRegularExpression(QStringLiteral("PlayerName\\s+REG_SZ\\s+Jerry\r?\n"))),
             qPrintable(dialog));
    QVERIFY2(dialog.contains(QRegularExpression(QStringLiteral("PlayerShipType\\s+REG_DWORD\\s+0x3\r?\n"))),
             qPrintable(dialog));

    // Read back while the server holds the registry, its file lagging behind: what
    // the server has, through Wine.
    QCOMPARE(wine({QStringLiteral("wine"), kReg, QStringLiteral("add"),
                   QStringLiteral("HKCU\\Software\\Virgin\\SubSpace\\Dialog"), QStringLiteral("/v"),
                   QStringLiteral("ServerPort"), QStringLiteral("/t"), QStringLiteral("REG_SZ"), QStringLiteral("/d"),
                   QStringLiteral("6000"), QStringLiteral("/f")}),
             0);
    QVERIFY(WineServerRunning(prefix));
    ReadGameSettings(t.context);
    QVERIFY2(t.messages.shown.isEmpty(), qPrintable(t.messages.texts().join(u'\n')));
    QCOMPARE(value(Section::Dialog, "ServerPort"), QStringLiteral("6000"));
    QCOMPARE(value(Section::Dialog, "PlayerName"), QStringLiteral("Jerry"));
    QCOMPARE(value(Section::Dialog, "PlayerShipType"), QStringLiteral("3"));
    QCOMPARE(value(Section::Advanced, "GammaPercent"), QStringLiteral("-1"));

    // And the server keeps it when it saves.
    QCOMPARE(wine({QStringLiteral("wineserver"), QStringLiteral("-k")}), 0);
    wine({QStringLiteral("wineserver"), QStringLiteral("-w")});
    QVERIFY(ReadFileBytes(m_prefix + QStringLiteral("/user.reg")).contains("\"PlayerName\"=\"Jerry\""));
    ReadGameSettings(t.context);
    QCOMPARE(value(Section::Dialog, "PlayerName"), QStringLiteral("Jerry"));
    QCOMPARE(value(Section::Advanced, "GammaPercent"), QStringLiteral("-1"));
}

QTEST_GUILESS_MAIN(TestWineReal)
#include "tst_winereal.moc"
