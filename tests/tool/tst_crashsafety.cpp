// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileFaults.h"
#include "GameFixtures.h"
#include "TestContext.h"
#include "TestWinePrefix.h"
#include "platform/IniFile.h"
#include "platform/linux/UserRegFile.h"
#include "platform/linux/WinePrefix.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <memory>

using namespace vantrel;
using namespace vantrel::platform;
using namespace vantrel::testing;

// vantrel-tool killed (SIGKILL) at random moments of a transfer and of a game
// save, again and again, in a real Wine prefix: every file is always one whole
// version, old or new, Wine still reads user.reg, and no temporary file stays.
class TestCrashSafety : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // A test that failed with its wineserver running ends it too: the server keeps the
    // test's output open, and the run would wait for it.
    void cleanup() { stopServer(); }
    void killedAtAnyMomentLeavesWholeFiles();
    void killedWithAServerRunningLeavesNoPassword_data();
    void killedWithAServerRunningLeavesNoPassword();
    void stoppedServerEndsTheTransfer();
    void concurrentTransfersLeaveOneProfile();

private:
    // Starts a wineserver for the prefix that stays until stopServer.
    bool startServer();
    void stopServer();
    // A copy of the tool without the program's Wine helper beside it: regedit's way.
    QString toolWithoutHelper();
    // Files under TMPDIR that hold the profiles' password, in any of its forms.
    QStringList filesHoldingThePassword() const;
    QProcessEnvironment environment() const;
    QProcess* startTool(const QStringList& arguments, const QString& tool = QStringLiteral(VANTREL_TOOL_BINARY),
                        bool keepErrors = false);
    void checkFiles(const QString& when);

    QTemporaryDir m_dir;
    TestWinePrefix m_wine{m_dir.path()};
    QString m_prefix = m_wine.path();
    QString m_tmp = m_wine.tmp();
    QString m_game;
    QSet<QByteArray> m_ignoreVersions;
    QSet<QByteArray> m_waveVersions;
    std::unique_ptr<QProcess> m_server;
};

namespace {
// The profiles' password, stored in the clear as an older profile keeps it: the
// transfer hands it to the game's registry.
const QByteArray kPassword = "Sekrit-4711-pass";
} // namespace

namespace {
QString F(const QTemporaryDir& dir, const char* relative) { return dir.filePath(QString::fromUtf8(relative)); }
} // namespace

// The tool's own home and settings store, on the prefix.
QProcessEnvironment TestCrashSafety::environment() const
{
    QProcessEnvironment env = m_wine.environment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("HOME"), F(m_dir, "home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), F(m_dir, "config"));
    return env;
}

QProcess* TestCrashSafety::startTool(const QStringList& arguments, const QString& tool, bool keepErrors)
{
    auto* process = new QProcess(this);
    process->setProcessEnvironment(environment());
    process->setProcessChannelMode(keepErrors ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(
        tool,
        arguments + QStringList{QStringLiteral("--game-folder"), m_game, QStringLiteral("--wine-prefix"), m_prefix});
    return process;
}

void TestCrashSafety::initTestCase()
{
    if (!TestWinePrefix::WineInstalled())
        QSKIP("Wine is not installed");
    m_game = F(m_dir, "game");
    for (const char* folder : {"game", "home", "config", "profiles", "waves"})
        QVERIFY(QDir().mkpath(F(m_dir, folder)));
    m_wine.make();
    if (QTest::currentTestFailed())
        return;

    // Two profiles that differ in every file a transfer writes.
    const QByteArray waves[2] = {"RIFF\x20\x01\x01\x01WAVE" + QByteArray(40000, 'a'),
                                 "RIFF\x20\x01\x01\x01WAVE" + QByteArray(30000, 'b')};
    const char* names[2] = {"Alpha", "Bravo"};
    const char* second[2] = {"Bob", "Carl"};
    QVERIFY(WriteFileBytes(m_game + QStringLiteral("/ignore.txt"), "Old\r\n"));
    QVERIFY(WriteFileBytes(m_game + QStringLiteral("/record0.wav"), waves[0]));
    m_ignoreVersions = {QByteArray("Old\r\n")};
    m_waveVersions = {waves[0], waves[1]};
    for (int i = 0; i < 2; ++i) {
        const QString wave = m_dir.filePath(QStringLiteral("waves/%1.wav").arg(i));
        QVERIFY(WriteFileBytes(wave, waves[i]));
        const QString profile = m_dir.filePath(QStringLiteral("profiles/%1.vpf").arg(QLatin1String(names[i])));
        WriteDuelProfile(profile, wave, QStringLiteral("1"));
        QByteArray bytes = ReadFileBytes(profile);
        bytes.replace("PlayerName=Duelist", "PlayerName=" + QByteArray(names[i]));
        bytes.replace("Ignore2=Bob", "Ignore2=" + QByteArray(second[i]));
        bytes.replace("PlayerPassword=\r\n", "PlayerPassword=" + kPassword + "\r\n");
        QVERIFY(WriteFileBytes(profile, bytes));
        m_ignoreVersions << "Alpha\r\n" + QByteArray(second[i]) + "\r\n";
    }
}

void TestCrashSafety::checkFiles(const QString& when)
{
    const QByteArray reg = ReadFileBytes(m_prefix + QStringLiteral("/user.reg"));
    std::string error;
    const std::optional<UserRegFile> parsed =
        UserRegFile::Parse(std::string(reg.constData(), static_cast<size_t>(reg.size())), &error);
    QVERIFY2(parsed, qPrintable(when + QStringLiteral(": user.reg ") + QString::fromStdString(error)));
    const std::optional<RegData> name = parsed->value(u"Software\\Virgin\\SubSpace\\Dialog", u"PlayerName");
    if (name) {
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(name->bytes.data()),
                                                static_cast<qsizetype>(name->bytes.size() / 2 - 1));
        QVERIFY2(text == QLatin1String("Alpha") || text == QLatin1String("Bravo"), qPrintable(when + u' ' + text));
    }
    QVERIFY2(m_ignoreVersions.contains(ReadFileBytes(m_game + QStringLiteral("/ignore.txt"))), qPrintable(when));
    QVERIFY2(m_waveVersions.contains(ReadFileBytes(m_game + QStringLiteral("/record0.wav"))), qPrintable(when));
    const QString saved = m_dir.filePath(QStringLiteral("saved.vpf"));
    if (QFile::exists(saved)) {
        const QByteArray bytes = ReadFileBytes(saved);
        const IniDocument doc =
            IniDocument::Parse(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
        // Written last: a whole file has it.
        QVERIFY2(!doc.readSection("HiddenOptions").empty(), qPrintable(when + QStringLiteral(": saved.vpf cut short")));
        QVERIFY2(doc.findKey("Dialog", "PlayerName"), qPrintable(when));
    }
    const QString macros = m_game + QStringLiteral("/saved.ssm");
    if (QFile::exists(macros))
        QVERIFY2(ReadFileBytes(macros).count("\r\n") == 16, qPrintable(when + QStringLiteral(": saved.ssm cut short")));
}

void TestCrashSafety::killedAtAnyMomentLeavesWholeFiles()
{
    const QStringList runs[3] = {
        {QStringLiteral("transfer"), m_dir.filePath(QStringLiteral("profiles/Alpha.vpf"))},
        {QStringLiteral("transfer"), m_dir.filePath(QStringLiteral("profiles/Bravo.vpf"))},
        {QStringLiteral("game"), QStringLiteral("save"), m_dir.filePath(QStringLiteral("saved.vpf"))},
    };
    // How long a whole run takes here, so that the kills fall all over it.
    qint64 longest = 1;
    for (const QStringList& arguments : runs) {
        QElapsedTimer clock;
        clock.start();
        QProcess* process = startTool(arguments);
        QVERIFY(process->waitForFinished(60000));
        QCOMPARE(process->exitCode(), 0);
        longest = std::max(longest, clock.nsecsElapsed() / 1000);
        delete process;
    }
    checkFiles(QStringLiteral("after whole runs"));

    QElapsedTimer budget;
    budget.start();
    int kills = 0;
    int finished = 0;
    int leftovers = 0;
    const QStringList folders{m_game, m_prefix, m_dir.filePath(QStringLiteral("profiles")), m_dir.path()};
    while (budget.elapsed() < 20000 && kills + finished < 2000) {
        const int which = QRandomGenerator::global()->bounded(3);
        QProcess* process = startTool(runs[which]);
        QVERIFY(process->waitForStarted(10000));
        QThread::usleep(QRandomGenerator::global()->bounded(static_cast<quint64>(longest * 2)));
        if (process->state() == QProcess::Running) {
            process->kill();
            ++kills;
        } else {
            ++finished;
        }
        QVERIFY(process->waitForFinished(60000));
        delete process;
        checkFiles(QStringLiteral("after run %1 (%2)").arg(kills + finished).arg(runs[which].join(u' ')));
        // The moment between naming a finished file and renaming it may leave one
        // behind; the next save beside it removes it.
        leftovers += static_cast<int>(TemporaryFilesUnder(m_dir.path()).size());
    }
    qInfo("%d runs killed, %d finished first, %d temporary files seen between runs", kills, finished, leftovers);
    QVERIFY(kills > 0);

    // Whole runs afterwards: nothing left behind, and Wine reads what was written.
    for (const QStringList& arguments : {runs[2], runs[0]}) {
        QProcess* process = startTool(arguments);
        QVERIFY(process->waitForFinished(60000));
        QCOMPARE(process->exitCode(), 0);
        delete process;
    }
    checkFiles(QStringLiteral("at the end"));
    QCOMPARE(TemporaryFilesUnder(m_dir.path()), QStringList());
    QCOMPARE(QDir(m_tmp).entryList({QStringLiteral("vantrel-*")}, QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
    int queried = -1;
    const QString dialog = m_wine.query(QStringLiteral("Dialog"), &queried);
    QCOMPARE(queried, 0);
    QVERIFY2(dialog.contains(QStringLiteral("Alpha")), qPrintable(dialog));
}

bool TestCrashSafety::startServer()
{
    m_server = std::make_unique<QProcess>();
    m_server->setProcessEnvironment(environment());
    m_server->start(QStringLiteral("wineserver"), {QStringLiteral("-p"), QStringLiteral("-f")});
    if (!m_server->waitForStarted(10000))
        return false;
    QDeadlineTimer deadline(20000);
    while (!WineServerRunning(m_prefix.toStdString()) && !deadline.hasExpired())
        QThread::msleep(50);
    return WineServerRunning(m_prefix.toStdString());
}

void TestCrashSafety::stopServer()
{
    if (!m_server)
        return;
    ::kill(static_cast<pid_t>(m_server->processId()), SIGCONT);
    m_wine.run({QStringLiteral("wineserver"), QStringLiteral("-k")});
    if (!m_server->waitForFinished(20000))
        m_server->kill();
    m_server.reset();
    m_wine.run({QStringLiteral("wineserver"), QStringLiteral("-w")});
}

QString TestCrashSafety::toolWithoutHelper()
{
    const QString bare = m_dir.filePath(QStringLiteral("bare/vantrel-tool"));
    if (!QFile::exists(bare)
        && (!QDir().mkpath(m_dir.filePath(QStringLiteral("bare")))
            || !QFile::copy(QStringLiteral(VANTREL_TOOL_BINARY), bare)))
        return {};
    return bare;
}

QStringList TestCrashSafety::filesHoldingThePassword() const
{
    QByteArray wide;
    for (const char c : kPassword)
        wide += QByteArray(1, c) + '\0';
    QStringList found;
    QDirIterator it(m_tmp, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!it.fileInfo().isFile())
            continue;
        const QByteArray bytes = ReadFileBytes(path);
        if (bytes.contains(kPassword) || bytes.contains(wide) || bytes.contains(wide.toHex()))
            found << path;
    }
    return found;
}

void TestCrashSafety::killedWithAServerRunningLeavesNoPassword_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<bool>("helper");
    for (const bool helper : {true, false})
        for (const int signalNumber : {SIGKILL, SIGTERM, SIGINT})
            QTest::addRow("%s, %s",
                          signalNumber == SIGKILL   ? "SIGKILL"
                          : signalNumber == SIGTERM ? "SIGTERM"
                                                    : "SIGINT",
                          helper ? "through the helper" : "through regedit")
                << signalNumber << helper;
}

// While a wineserver runs, the transfer hands every value, the password among them,
// to Wine: whatever ends it, no file in TMPDIR keeps the password (a run killed
// outright leaves its folder to the next run, which removes it).
void TestCrashSafety::killedWithAServerRunningLeavesNoPassword()
{
    QFETCH(int, signalNumber);
    QFETCH(bool, helper);
    const QString tool = helper ? QStringLiteral(VANTREL_TOOL_BINARY) : toolWithoutHelper();
    QVERIFY(!tool.isEmpty());
    QVERIFY(startServer());
    const QStringList transfer{QStringLiteral("transfer"), m_dir.filePath(QStringLiteral("profiles/Alpha.vpf"))};
    // How long a whole transfer takes here, so that the signals fall all over it.
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QProcess> whole(startTool(transfer, tool));
    QVERIFY(whole->waitForFinished(60000));
    QCOMPARE(whole->exitCode(), 0);
    const qint64 longest = std::max<qint64>(clock.nsecsElapsed() / 1000, 1000);
    QCOMPARE(filesHoldingThePassword(), QStringList());

    int signalled = 0;
    QElapsedTimer budget;
    budget.start();
    while (budget.elapsed() < 8000 && signalled < 40) {
        std::unique_ptr<QProcess> process(startTool(transfer, tool));
        QVERIFY(process->waitForStarted(10000));
        QThread::usleep(QRandomGenerator::global()->bounded(static_cast<quint64>(longest)));
        if (process->state() == QProcess::Running) {
            ::kill(static_cast<pid_t>(process->processId()), signalNumber);
            ++signalled;
        }
        QVERIFY(process->waitForFinished(60000));
        if (signalNumber != SIGKILL)
            QCOMPARE(filesHoldingThePassword(), QStringList());
    }
    QVERIFY(signalled > 0);
    whole.reset(startTool(transfer, tool));
    QVERIFY(whole->waitForFinished(60000));
    QCOMPARE(whole->exitCode(), 0);
    stopServer();
    QCOMPARE(filesHoldingThePassword(), QStringList());
    QCOMPARE(QDir(m_tmp).entryList({QStringLiteral("vantrel-*")}, QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
    checkFiles(QStringLiteral("after the signals"));
}

// A stopped wineserver (SIGSTOP) answers nothing: the game's settings cannot be read
// to be backed up, so the transfer gives Wine up within its time limit, says so and
// leaves the game as it was.
void TestCrashSafety::stoppedServerEndsTheTransfer()
{
    QVERIFY(startServer());
    const QByteArray ignoreBefore = ReadFileBytes(m_game + QStringLiteral("/ignore.txt"));
    QCOMPARE(::kill(static_cast<pid_t>(m_server->processId()), SIGSTOP), 0);
    std::unique_ptr<QProcess> process(
        startTool({QStringLiteral("transfer"), m_dir.filePath(QStringLiteral("profiles/Bravo.vpf"))},
                  QStringLiteral(VANTREL_TOOL_BINARY), true));
    QElapsedTimer clock;
    clock.start();
    const bool ended = process->waitForFinished(60000);
    const qint64 took = clock.elapsed();
    const QString errors = QString::fromUtf8(process->readAllStandardError());
    if (!ended)
        process->kill();
    stopServer();
    QVERIFY2(ended, "the transfer did not end within a minute");
    QCOMPARE(process->exitCode(), 1);
    QVERIFY2(errors.contains(QStringLiteral("Wine did not answer while they were read from")), qPrintable(errors));
    QVERIFY2(errors.contains(QStringLiteral("could not be backed up")), qPrintable(errors));
    QVERIFY(took < 60000);
    QCOMPARE(ReadFileBytes(m_game + QStringLiteral("/ignore.txt")), ignoreBefore);
    QCOMPARE(filesHoldingThePassword(), QStringList());
}

// Two transfers at once into the same game folder and prefix, a hundred times, with
// the game (a wineserver) running, as when the editor's button and a script meet:
// each time the game ends up with one profile's registry values and files.
void TestCrashSafety::concurrentTransfersLeaveOneProfile()
{
    QVERIFY(startServer());
    const QStringList alpha{QStringLiteral("transfer"), m_dir.filePath(QStringLiteral("profiles/Alpha.vpf"))};
    const QStringList bravo{QStringLiteral("transfer"), m_dir.filePath(QStringLiteral("profiles/Bravo.vpf"))};
    int mixed = 0;
    QString first;
    for (int pair = 0; pair < 100; ++pair) {
        std::unique_ptr<QProcess> one(startTool(pair % 2 ? alpha : bravo));
        std::unique_ptr<QProcess> other(startTool(pair % 2 ? bravo : alpha));
        QVERIFY(one->waitForFinished(60000) && other->waitForFinished(60000));
        QCOMPARE(one->exitCode(), 0);
        QCOMPARE(other->exitCode(), 0);
        int queried = -1;
        QString dialog = m_wine.query(QStringLiteral("Dialog"), &queried);
        // Wine's own reg may fail now and then on a loaded machine; a key that is gone
        // stays gone.
        for (int again = 0; again < 2 && queried != 0; ++again) {
            QThread::msleep(1000);
            dialog = m_wine.query(QStringLiteral("Dialog"), &queried);
        }
        QVERIFY2(queried == 0,
                 qPrintable(QStringLiteral("pair %1: reg query ended with %2: %3").arg(pair).arg(queried).arg(dialog)));
        const bool isAlpha = dialog.contains(QStringLiteral("Alpha"));
        QVERIFY2(isAlpha || dialog.contains(QStringLiteral("Bravo")), qPrintable(dialog));
        const bool filesAlike =
            ReadFileBytes(m_game + QStringLiteral("/ignore.txt"))
                == (isAlpha ? QByteArray("Alpha\r\nBob\r\n") : QByteArray("Alpha\r\nCarl\r\n"))
            && ReadFileBytes(m_game + QStringLiteral("/record0.wav")).endsWith(isAlpha ? "aaaa" : "bbbb");
        if (!filesAlike && mixed++ == 0)
            first = QStringLiteral("pair %1: the registry of %2, a file of the other")
                        .arg(pair)
                        .arg(isAlpha ? QStringLiteral("Alpha") : QStringLiteral("Bravo"));
    }
    stopServer();
    QVERIFY2(mixed == 0, qPrintable(QStringLiteral("%1 of 100 mixed; %2").arg(mixed).arg(first)));
}

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "tst_crashsafety.moc"
