// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileFaults.h"
#include "GameFixtures.h"
#include "TestContext.h"
#include "ToolRunner.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <memory>
#include <optional>

#include <unistd.h>

using namespace vantrel;
using namespace vantrel::testing;

// What a careless disk, user or hostile profile can hand vantrel-tool: each gets
// a clear message and the documented exit status, hangs nowhere and leaves every
// earlier file as it was. One table for inputs, one for outputs.
class TestHostileInputs : public QObject
{
    Q_OBJECT
private slots:
    void inputs_data();
    void inputs();
    void outputs_data();
    void outputs();

private:
    void columns();
    void run();
};

namespace {

const QByteArray kWave = "RIFF\x24\x01\x01\x01WAVEfmt old sound";
const QByteArray kChat = "Bob> hello\r\nAlice> hi\r\n";

// The test's folders: a game folder, a Wine prefix, profiles, logs.
struct Stage
{
    explicit Stage(TestContext& context)
        : t(context)
    {
    }
    TestContext& t;
    QString p(const QString& relative) const { return t.path(relative); }
    std::optional<SmallDisk> disk;
    std::unique_ptr<FailingWrites> failing;

    void build()
    {
        QVERIFY(WriteFileBytes(p(QStringLiteral("prefix/user.reg")), UserRegWithGameKeys()));
        QVERIFY(WriteFileBytes(p(QStringLiteral("game/ignore.txt")), "Old\r\n"));
        QVERIFY(WriteFileBytes(p(QStringLiteral("game/record0.wav")), kWave));
        QVERIFY(WriteFileBytes(p(QStringLiteral("waves/hi.wav")), "RIFF\x10\x01\x01\x01WAVEnew sound"));
        QVERIFY(WriteFileBytes(p(QStringLiteral("logs/chat.log")), kChat));
        QVERIFY(WriteFileBytes(p(QStringLiteral("out/kept.log")), "an earlier log\r\n"));
        WriteDuelProfile(p(QStringLiteral("profiles/duel.vpf")), p(QStringLiteral("waves/hi.wav")),
                         QStringLiteral("1"));
        QVERIFY(QFile::copy(p(QStringLiteral("profiles/duel.vpf")), p(QStringLiteral("out/saved.vpf"))));
    }

    void profileWithWave(const QString& wave)
    {
        WriteDuelProfile(p(QStringLiteral("profiles/duel.vpf")), wave, QStringLiteral("1"));
    }

    // Makes the named situation; false (with a reason) where it cannot be made here.
    QString make(const QString& setup)
    {
        const QString profile = p(QStringLiteral("profiles/duel.vpf"));
        const QString userReg = p(QStringLiteral("prefix/user.reg"));
        const QByteArray reg = UserRegWithGameKeys();
        auto readOnly = [](const QString& path) {
            return QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
        };
        if (setup == QLatin1String("none"))
            return {};
        if (setup == QLatin1String("profile pipe"))
            return MakeFifo(p(QStringLiteral("profiles/pipe.vpf"))) ? QString() : QStringLiteral("no fifo");
        if (setup == QLatin1String("huge profile"))
            return MakeSparseFile(p(QStringLiteral("profiles/huge.vpf")), 17 << 20, "[Dialog]\r\nPlayerName=x\r\n")
                       ? QString()
                       : QStringLiteral("no sparse file");
        if (setup == QLatin1String("binary profile")) {
            QByteArray noise(4096, '\0');
            for (char& c : noise)
                c = static_cast<char>(QRandomGenerator::global()->bounded(256));
            noise.replace("[Dialog]", "[dialog");
            return WriteFileBytes(p(QStringLiteral("profiles/noise.vpf")), noise) ? QString()
                                                                                  : QStringLiteral("no file");
        }
        if (setup == QLatin1String("unreadable profile")) {
            if (RunningAsRoot())
                return QStringLiteral("permissions do not bind for root");
            return QFile::setPermissions(profile, QFileDevice::Permissions()) ? QString() : QStringLiteral("no chmod");
        }
        if (setup == QLatin1String("log pipe"))
            return MakeFifo(p(QStringLiteral("logs/pipe.log"))) ? QString() : QStringLiteral("no fifo");
        if (setup == QLatin1String("overlong line"))
            return WriteFileBytes(p(QStringLiteral("logs/long.log")),
                                  "Bob> " + QByteArray(3 << 20, 'a') + "\r\n" + kChat)
                       ? QString()
                       : QStringLiteral("no file");
        if (setup == QLatin1String("wave /dev/zero")) {
            profileWithWave(QStringLiteral("/dev/zero"));
            return {};
        }
        if (setup == QLatin1String("wave from standard input")) {
            // The tool's standard input is a pipe: a file without a name, as is the
            // game's record0.wav that does not exist yet.
            profileWithWave(QStringLiteral("/dev/stdin"));
            return QFile::remove(p(QStringLiteral("game/record0.wav"))) ? QString() : QStringLiteral("no file");
        }
        if (setup == QLatin1String("wave pipe")) {
            profileWithWave(p(QStringLiteral("waves/pipe.wav")));
            return MakeFifo(p(QStringLiteral("waves/pipe.wav"))) ? QString() : QStringLiteral("no fifo");
        }
        if (setup == QLatin1String("wave not a sound")) {
            profileWithWave(p(QStringLiteral("home/.ssh/id_ed25519")));
            return WriteFileBytes(p(QStringLiteral("home/.ssh/id_ed25519")), "-----BEGIN OPENSSH PRIVATE KEY-----\n")
                       ? QString()
                       : QStringLiteral("no file");
        }
        if (setup == QLatin1String("huge wave")) {
            profileWithWave(p(QStringLiteral("waves/huge.wav")));
            return MakeSparseFile(p(QStringLiteral("waves/huge.wav")), 17 << 20, "RIFF\xf8\xff\xff\x01WAVE")
                       ? QString()
                       : QStringLiteral("no sparse file");
        }
        if (setup == QLatin1String("nul in a value")) {
            QByteArray bytes = ReadFileBytes(profile);
            bytes.replace("PlayerName=Duelist", QByteArray("PlayerName=Al\0pha", 17));
            return WriteFileBytes(profile, bytes) ? QString() : QStringLiteral("no file");
        }
        if (setup == QLatin1String("truncated user.reg"))
            return WriteFileBytes(userReg, reg.left(reg.size() - 40) + "\n[Software\\\\Virgin")
                       ? QString()
                       : QStringLiteral("no file");
        if (setup == QLatin1String("utf-16 user.reg")) {
            QByteArray wide("\xff\xfe");
            for (const char c : reg) {
                wide.push_back(c);
                wide.push_back('\0');
            }
            return WriteFileBytes(userReg, wide) ? QString() : QStringLiteral("no file");
        }
        if (setup == QLatin1String("huge user.reg"))
            return QFile::remove(userReg) && MakeSparseFile(userReg, 257 << 20, reg) ? QString()
                                                                                     : QStringLiteral("no sparse file");
        if (setup == QLatin1String("user.reg pipe"))
            return QFile::remove(userReg) && MakeFifo(userReg) ? QString() : QStringLiteral("no fifo");
        if (setup == QLatin1String("unreadable user.reg")) {
            if (RunningAsRoot())
                return QStringLiteral("permissions do not bind for root");
            return QFile::setPermissions(userReg, QFileDevice::Permissions()) ? QString() : QStringLiteral("no chmod");
        }
        if (setup.startsWith(QLatin1String("full disk "))) {
            const QString folder =
                setup.endsWith(QLatin1String("game")) ? QStringLiteral("game") : QStringLiteral("out");
            const QMap<QString, QByteArray> before = FilesUnder(p(folder));
            disk.emplace(p(folder));
            if (!disk->works())
                return QStringLiteral("a small disk needs root");
            for (auto it = before.begin(); it != before.end(); ++it)
                if (!WriteFileBytes(p(folder) + u'/' + it.key(), it.value()))
                    return QStringLiteral("no file");
            return disk->fill() ? QString() : QStringLiteral("no filler");
        }
        if (setup == QLatin1String("read-only profile"))
            return readOnly(p(QStringLiteral("out/saved.vpf"))) ? QString() : QStringLiteral("no chmod");
        if (setup == QLatin1String("read-only user.reg"))
            return readOnly(userReg) ? QString() : QStringLiteral("no chmod");
        if (setup == QLatin1String("read-only ignore.txt"))
            return readOnly(p(QStringLiteral("game/ignore.txt"))) ? QString() : QStringLiteral("no chmod");
        if (setup == QLatin1String("read-only game folder")) {
            failing = std::make_unique<FailingWrites>(FailingWrites::ReadOnlyFolder, p(QStringLiteral("game")));
            return failing->works() ? QString() : QStringLiteral("a read-only folder cannot be made here");
        }
        if (setup == QLatin1String("output pipe"))
            return MakeFifo(p(QStringLiteral("out/pipe.log"))) ? QString() : QStringLiteral("no fifo");
        // Someone who may write into a shared game folder plants links to the
        // player's own files; a transfer or a save must write none of them.
        const QString bashrc = p(QStringLiteral("home/.bashrc"));
        const QString keys = p(QStringLiteral("home/.ssh/authorized_keys"));
        const auto plant = [&](const QString& link, const QString& target, bool hard) {
            const QString linkPath = p(QStringLiteral("game/") + link);
            if (!WriteFileBytes(target, "the player's own file\n")
                || (QFile::exists(linkPath) && !QFile::remove(linkPath)))
                return QStringLiteral("no file");
            const bool made =
                hard ? ::link(QFile::encodeName(target).constData(), QFile::encodeName(linkPath).constData()) == 0
                     : QFile::link(target, linkPath);
            return made ? QString() : QStringLiteral("no link");
        };
        if (setup == QLatin1String("linked ignore.txt"))
            return plant(QStringLiteral("ignore.txt"), bashrc, false);
        if (setup == QLatin1String("linked IGNORE.TXT")) {
            QFile::remove(p(QStringLiteral("game/ignore.txt")));
            return plant(QStringLiteral("IGNORE.TXT"), keys, false);
        }
        if (setup == QLatin1String("linked record0.wav"))
            return plant(QStringLiteral("record0.wav"), bashrc, false);
        if (setup == QLatin1String("hard-linked ignore.txt"))
            return plant(QStringLiteral("ignore.txt"), bashrc, true);
        if (setup == QLatin1String("linked macro file"))
            return plant(QStringLiteral("saved.ssm"), bashrc, false);
        if (setup == QLatin1String("linked user.reg")) {
            const QString real = p(QStringLiteral("elsewhere/user.reg"));
            return WriteFileBytes(real, reg) && QFile::remove(userReg)
                           && QFile::link(QStringLiteral("../elsewhere/user.reg"), userReg)
                       ? QString()
                       : QStringLiteral("no link");
        }
        return QStringLiteral("unknown setup ") + setup;
    }
};

} // namespace

namespace {

QString S(const char* text) { return QString::fromUtf8(text); }
QStringList L(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list << S(item);
    return list;
}
void Row(const char* name, const char* setup, const QStringList& args, int status, const QString& message,
         const char* kept = "", const char* changed = "", const QByteArray& holds = QByteArray())
{
    QTest::newRow(name) << S(setup) << args << status << message << S(kept) << S(changed) << holds;
}

} // namespace

void TestHostileInputs::columns()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("args"); // @/ is the test folder
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");  // a part of standard error; @/ as above
    QTest::addColumn<QString>("kept");     // a file that must stay byte for byte; "" none
    QTest::addColumn<QString>("changed");  // a file that must now hold...
    QTest::addColumn<QByteArray>("holds"); // ...these bytes
}

void TestHostileInputs::inputs_data()
{
    columns();
    const QStringList show{QStringLiteral("profile"), QStringLiteral("show")};
    const QStringList transfer{QStringLiteral("transfer"), QStringLiteral("@/profiles/duel.vpf")};
    const QStringList classify{QStringLiteral("log"), QStringLiteral("classify")};
    const QString notRegular = QStringLiteral("could not be read: it is not a regular file.");
    const QString notBackedUp = QStringLiteral("ERROR - The game's settings could not be backed up: they could not be "
                                               "read from @/prefix/user.reg. Nothing was transferred.");
    const QString wave = QStringLiteral("WARNING - The wave file ");
    Row("profile is a pipe", "profile pipe", show + L({"@/profiles/pipe.vpf"}), kExitError, notRegular, "", "",
        QByteArray());
    Row("profile is an endless device", "none", show + L({"/dev/zero"}), kExitError, notRegular, "", "", QByteArray());
    Row("huge profile", "huge profile", show + L({"@/profiles/huge.vpf"}), kExitError,
        S("could not be read: it is too large."), "", "", QByteArray());
    Row("binary profile", "binary profile", show + L({"@/profiles/noise.vpf"}), kExitError,
        S("is not a valid VPF file."), "", "", QByteArray());
    Row("unreadable profile", "unreadable profile", show + L({"@/profiles/duel.vpf"}), kExitError,
        S("could not be read: the system refused to read it."), "", "", QByteArray());
    Row("log is a pipe", "log pipe", classify + L({"@/logs/pipe.log"}), kExitError, S("it is not a regular file"), "",
        "", QByteArray());
    Row("log is an endless device", "none", classify + L({"/dev/zero"}), kExitError, S("it is not a regular file"), "",
        "", QByteArray());
    Row("overlong log line", "overlong line", classify + L({"@/logs/long.log"}), kExitDone, S(""), "", "",
        QByteArray());
    Row("wave is an endless device", "wave /dev/zero", transfer, kExitWarnings,
        wave + S("/dev/zero was not copied to @/game/record0.wav: it is not a regular file."), "game/record0.wav",
        "game/ignore.txt", QByteArray("Alpha\r\nBob\r\n"));
    Row("wave is a pipe", "wave pipe", transfer, kExitWarnings,
        wave + S("@/waves/pipe.wav was not copied to @/game/record0.wav: it is not a regular file."),
        "game/record0.wav", "game/ignore.txt", QByteArray("Alpha\r\nBob\r\n"));
    Row("wave is standard input fed by a pipe", "wave from standard input", transfer, kExitWarnings,
        wave + S("/dev/stdin was not copied to @/game/record0.wav: it is not a regular file."), "", "game/ignore.txt",
        QByteArray("Alpha\r\nBob\r\n"));
    Row("wave is a private file", "wave not a sound", transfer, kExitWarnings,
        wave + S("@/home/.ssh/id_ed25519 was not copied to @/game/record0.wav: it is not a RIFF/WAVE sound file."),
        "game/record0.wav", "", QByteArray());
    Row("huge wave", "huge wave", transfer, kExitWarnings,
        wave + S("@/waves/huge.wav was not copied to @/game/record0.wav: it is larger than 16 MiB."),
        "game/record0.wav", "", QByteArray());
    Row("NUL inside a value", "nul in a value", transfer, kExitDone, S(""), "", "prefix/user.reg",
        QByteArray("\"PlayerName\"=\"Al\"\n"));
    Row("NUL inside a value, shown", "nul in a value", show + L({"@/profiles/duel.vpf"}), kExitDone, S(""), "", "",
        QByteArray());
    // Settings that cannot be read cannot be backed up: the transfer changes nothing.
    Row("truncated user.reg", "truncated user.reg", transfer, kExitError, notBackedUp, "prefix/user.reg", "",
        QByteArray());
    Row("truncated user.reg, read", "truncated user.reg", L({"game", "show"}), kExitWarnings,
        S("WARNING - Could not read the game's settings from @/prefix/user.reg."), "prefix/user.reg", "", QByteArray());
    Row("UTF-16 user.reg", "utf-16 user.reg", transfer, kExitError, notBackedUp, "prefix/user.reg", "", QByteArray());
    Row("huge user.reg", "huge user.reg", transfer, kExitError, notBackedUp, "", "", QByteArray());
    Row("user.reg is a pipe", "user.reg pipe", transfer, kExitError, notBackedUp, "", "", QByteArray());
    Row("unreadable user.reg", "unreadable user.reg", transfer, kExitError, notBackedUp, "", "", QByteArray());
}

void TestHostileInputs::inputs() { run(); }

void TestHostileInputs::outputs_data()
{
    columns();
    const QStringList transfer{QStringLiteral("transfer"), QStringLiteral("@/profiles/duel.vpf")};
    const QStringList filter{QStringLiteral("log"), QStringLiteral("filter"), QStringLiteral("@/logs/chat.log"),
                             QStringLiteral("--output")};
    const QStringList save{QStringLiteral("game"), QStringLiteral("save"), QStringLiteral("@/out/saved.vpf")};
    const QString notWritten =
        QStringLiteral("ERROR - The profile file '@/out/saved.vpf' could not be written. The file was left as it was.");
    Row("full disk: saved log", "full disk out", filter + L({"@/out/kept.log"}), kExitError,
        S("cannot write '@/out/kept.log': the disk is full"), "out/kept.log", "", QByteArray());
    Row("full disk: saved profile", "full disk out", save, kExitError, notWritten, "out/saved.vpf", "", QByteArray());
    Row("full disk: game folder", "full disk game", transfer, kExitWarnings,
        S("WARNING - Could not write the file @/game/ignore.txt."), "game/ignore.txt", "", QByteArray());
    Row("read-only profile", "read-only profile", save, kExitError, notWritten, "out/saved.vpf", "", QByteArray());
    Row("read-only user.reg", "read-only user.reg", transfer, kExitWarnings,
        S("WARNING - Could not write the game's settings into @/prefix/user.reg."), "prefix/user.reg",
        "game/ignore.txt", QByteArray("Alpha\r\nBob\r\n"));
    Row("read-only ignore.txt", "read-only ignore.txt", transfer, kExitWarnings,
        S("WARNING - Could not write the file @/game/ignore.txt."), "game/ignore.txt", "", QByteArray());
    Row("read-only game folder", "read-only game folder", transfer, kExitWarnings,
        S("WARNING - Could not write the file @/game/ignore.txt."), "game/ignore.txt", "", QByteArray());
    Row("output is a pipe", "output pipe", filter + L({"@/out/pipe.log"}), kExitError,
        S("cannot write '@/out/pipe.log': it is not a regular file"), "", "", QByteArray());
    Row("output is a device", "none", filter + L({"/dev/full"}), kExitError,
        S("cannot write '/dev/full': it is not a regular file"), "", "", QByteArray());
    Row("user.reg is a link", "linked user.reg", transfer, kExitDone, S(""), "", "elsewhere/user.reg",
        QByteArray("\"PlayerName\"=\"Duelist\"\n"));
    // A link in the game folder is replaced by a file of the game folder; the file it
    // named stays as it was.
    const QByteArray ignored("Alpha\r\nBob\r\n");
    Row("ignore.txt links out of the game folder", "linked ignore.txt", transfer, kExitDone, S(""), "home/.bashrc",
        "game/ignore.txt", ignored);
    Row("IGNORE.TXT links out of the game folder", "linked IGNORE.TXT", transfer, kExitDone, S(""),
        "home/.ssh/authorized_keys", "game/IGNORE.TXT", ignored);
    Row("record0.wav links out of the game folder", "linked record0.wav", transfer, kExitDone, S(""), "home/.bashrc",
        "game/record0.wav", QByteArray("new sound"));
    Row("ignore.txt is a hard link", "hard-linked ignore.txt", transfer, kExitDone, S(""), "home/.bashrc",
        "game/ignore.txt", ignored);
    Row("macro file links out of the game folder", "linked macro file", save, kExitDone, S(""), "home/.bashrc",
        "game/saved.ssm", QByteArray("\r\n"));
}

void TestHostileInputs::outputs() { run(); }

void TestHostileInputs::run()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(QString, kept);
    QFETCH(QString, changed);
    QFETCH(QByteArray, holds);
    TestContext t;
    Stage stage(t);
    stage.build();
    const QString cannot = stage.make(setup);
    if (!cannot.isEmpty())
        QSKIP(qPrintable(cannot));
    const QString root = t.dir.path() + u'/';
    for (QString& arg : args)
        arg.replace(QStringLiteral("@/"), root);
    if (args.first() == QLatin1String("transfer") || args.first() == QLatin1String("game"))
        args << QStringLiteral("--game-folder") << stage.p(QStringLiteral("game")) << QStringLiteral("--wine-prefix")
             << stage.p(QStringLiteral("prefix"));
    message.replace(QStringLiteral("@/"), root);
    const QMap<QString, QByteArray> before = FilesUnder(t.dir.path());

    const ToolRun r = RunTool(args, t.dir.path());
    stage.failing.reset();
    QVERIFY2(r.exitCode == status, qPrintable(QStringLiteral("exit %1, stderr: %2").arg(r.exitCode).arg(r.errText())));
    if (message.isEmpty())
        QVERIFY2(r.err.isEmpty(), qPrintable(r.errText()));
    else
        QVERIFY2(r.errText().contains(message), qPrintable(r.errText()));

    const QMap<QString, QByteArray> after = FilesUnder(t.dir.path());
    if (!kept.isEmpty())
        QCOMPARE(after.value(kept), before.value(kept));
    if (status == kExitError) // nothing was done: every earlier file as it was
        for (auto it = before.begin(); it != before.end(); ++it)
            if (!it.key().startsWith(QLatin1String("home/")) && !it.key().startsWith(QLatin1String("config/")))
                QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
    if (!changed.isEmpty())
        QVERIFY2(after.value(changed).contains(holds), after.value(changed).constData());
    if (QByteArray(QTest::currentDataTag()) == "NUL inside a value, shown")
        QVERIFY(r.outLines().contains(QStringLiteral("PlayerName=Al")));
    if (setup == QLatin1String("linked user.reg"))
        QVERIFY(QFileInfo(stage.p(QStringLiteral("prefix/user.reg"))).isSymLink());
    else if (setup.startsWith(QLatin1String("linked ")))
        QVERIFY(!QFileInfo(stage.p(changed)).isSymLink());
    QCOMPARE(TemporaryFilesUnder(t.dir.path()), QStringList());
}

QTEST_GUILESS_MAIN(TestHostileInputs)
#include "tst_hostileinputs.moc"
