// SPDX-License-Identifier: GPL-3.0-or-later
// What scripts and the game read never changes with the language: vantrel-tool's
// output and messages, and every file it writes (profiles, saved logs with their
// header, the game's registry, ignore.txt, macro files) are the same bytes on an
// English and on a German desktop.
#include "GameFixtures.h"
#include "TestContext.h"
#include "ToolRunner.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

using namespace vantrel;
using namespace vantrel::testing;

namespace {

const QStringList kEnglish{QStringLiteral("LC_ALL=C"), QStringLiteral("LANG=C"), QStringLiteral("LANGUAGE=")};
const QStringList kGerman{QStringLiteral("LC_ALL="), QStringLiteral("LC_MESSAGES="), QStringLiteral("LANG=de_DE.UTF-8"),
                          QStringLiteral("LANGUAGE=de_DE:de")};

const QByteArray kChatLog = "  Ann> hello\r\nP Ben> psst\r\n  Welcome\r\nT (Ben)> squad\r\n  V(1) killed by: Ann\r\n";

// The place a tool call works in, made afresh: a game folder with its zone list, a
// Wine prefix where the game has run, a profile with a wave file that is missing, a
// chat log. Every file under it is compared afterwards, the settings store's too.
void MakeFixture(const QString& dir)
{
    QDir(dir).removeRecursively();
    QVERIFY(WriteFileBytes(dir + QStringLiteral("/game/favorite.lst"),
                           "Duel Zone,10.0.0.5,5000\r\n-1v1 arena\r\nbroken\r\n-x\r\n"));
    QVERIFY(WriteFileBytes(dir + QStringLiteral("/prefix/user.reg"), UserRegWithGameKeys()));
    QVERIFY(WriteFileBytes(dir + QStringLiteral("/chat.log"), kChatLog));
    QVERIFY(QDir(dir).mkpath(QStringLiteral("profiles")));
    WriteDuelProfile(dir + QStringLiteral("/profiles/duel.vpf"), dir + QStringLiteral("/waves/gone.wav"),
                     QStringLiteral("1"));
    QVERIFY(QFileInfo::exists(dir + QStringLiteral("/profiles/duel.vpf")));
}

// A profile's Modified stamp is the time of its save in the desktop's date form, the
// one value of a file that is not the program's own to choose: it is left out.
QByteArray WithoutModifiedStamp(QByteArray bytes)
{
    const qsizetype at = bytes.indexOf("\r\nModified=");
    if (at >= 0)
        bytes.remove(at, bytes.indexOf("\r\n", at + 2) - at);
    return bytes;
}

// The times Wine's user.reg keeps of each key it changed, and the time in a backup's
// name: when the run happened, not what the language chose.
QByteArray WithoutKeyTimes(const QByteArray& bytes)
{
    static const QRegularExpression times(QStringLiteral("(\\] )\\d+$|^#time=[0-9a-f]+$"),
                                          QRegularExpression::MultilineOption);
    return QString::fromUtf8(bytes).replace(times, QStringLiteral("\\1")).toUtf8();
}

QString WithoutBackupTime(const QString& path)
{
    static const QRegularExpression time(QStringLiteral("/\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d(-\\d+)? before "));
    return QString(path).replace(time, QStringLiteral("/(time) before "));
}

struct Outcome
{
    ToolRun run;
    QMap<QString, QByteArray> files;
};

Outcome RunIn(const QString& dir, const QStringList& arguments, const QStringList& language)
{
    MakeFixture(dir);
    QStringList args = arguments;
    for (QString& arg : args)
        arg.replace(QStringLiteral("@DIR@"), dir);
    Outcome outcome;
    outcome.run = RunTool(args, dir + QStringLiteral("/own"), language);
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray bytes = ReadFileBytes(path);
        const QByteArray kept = path.endsWith(QLatin1String(".vpf"))       ? WithoutModifiedStamp(bytes)
                                : path.endsWith(QLatin1String("user.reg")) ? WithoutKeyTimes(bytes)
                                                                           : bytes;
        outcome.files.insert(WithoutBackupTime(QDir(dir).relativeFilePath(path)), kept);
    }
    return outcome;
}

} // namespace

class TestToolLanguage : public QObject
{
    Q_OBJECT
private slots:
    void sameBytesInEveryLanguage_data();
    void sameBytesInEveryLanguage();
};

void TestToolLanguage::sameBytesInEveryLanguage_data()
{
    QTest::addColumn<QStringList>("arguments");
    const QStringList where{QStringLiteral("--game-folder"), QStringLiteral("@DIR@/game"),
                            QStringLiteral("--wine-prefix"), QStringLiteral("@DIR@/prefix")};
    const QString profile = QStringLiteral("@DIR@/profiles/duel.vpf");
    QTest::newRow("help") << QStringList{QStringLiteral("--help")};
    QTest::newRow("version") << QStringList{QStringLiteral("--version")};
    for (const char* command : {"profile", "code", "game", "transfer", "launch", "zones", "log"})
        QTest::addRow("%s --help", command) << QStringList{QString::fromLatin1(command), QStringLiteral("--help")};
    QTest::newRow("an unknown command") << QStringList{QStringLiteral("nonsense")};
    QTest::newRow("profile show") << QStringList{QStringLiteral("profile"), QStringLiteral("show"), profile};
    QTest::newRow("a missing profile") << QStringList{QStringLiteral("profile"), QStringLiteral("show"),
                                                      QStringLiteral("@DIR@/profiles/none.vpf")};
    QTest::newRow("a file that is no profile")
        << QStringList{QStringLiteral("profile"), QStringLiteral("show"), QStringLiteral("@DIR@/chat.log")};
    QTest::newRow("code profile") << QStringList{QStringLiteral("code"), QStringLiteral("profile"), profile};
    QTest::newRow("code decode") << QStringList{QStringLiteral("code"), QStringLiteral("decode"),
                                                QStringLiteral("4000-000G-0ZW0")};
    QTest::newRow("a wrong code") << QStringList{QStringLiteral("code"), QStringLiteral("decode"),
                                                 QStringLiteral("4000-000G-0ZW_")};
    QTest::newRow("zones") << QStringList{QStringLiteral("zones")} + where;
    QTest::newRow("zones of a folder without a list")
        << QStringList{QStringLiteral("zones"), QStringLiteral("--game-folder"), QStringLiteral("@DIR@/profiles")};
    QTest::newRow("log classify") << QStringList{QStringLiteral("log"), QStringLiteral("classify"),
                                                 QStringLiteral("@DIR@/chat.log")};
    QTest::newRow("log filter saved with its header") << QStringList{QStringLiteral("log"),
                                                                     QStringLiteral("filter"),
                                                                     QStringLiteral("@DIR@/chat.log"),
                                                                     QStringLiteral("--exclude"),
                                                                     QStringLiteral("Zed"),
                                                                     QStringLiteral("--line-numbers"),
                                                                     QStringLiteral("--output"),
                                                                     QStringLiteral("@DIR@/saved.log")};
    QTest::newRow("a missing log") << QStringList{QStringLiteral("log"), QStringLiteral("players"),
                                                  QStringLiteral("@DIR@/none.log")};
    // The registry, ignore.txt and the macro file; the wave file is missing: a warning.
    QTest::newRow("transfer") << QStringList{QStringLiteral("transfer"), profile} + where;
    QTest::newRow("game show") << QStringList{QStringLiteral("game"), QStringLiteral("show")} + where;
    QTest::newRow("game save") << QStringList{QStringLiteral("game"), QStringLiteral("save"),
                                              QStringLiteral("@DIR@/saved.vpf")}
                                      + where;
    QTest::newRow("launch without a game") << QStringList{
        QStringLiteral("launch"), profile, QStringLiteral("--game-folder"), QStringLiteral("@DIR@/none")};
}

void TestToolLanguage::sameBytesInEveryLanguage()
{
    QFETCH(QStringList, arguments);
    TestContext t;
    const QString dir = t.path(QStringLiteral("work"));
    const Outcome english = RunIn(dir, arguments, kEnglish);
    const Outcome german = RunIn(dir, arguments, kGerman);
    QVERIFY2(english.run.exitCode >= 0, "the tool did not end");
    QCOMPARE(german.run.exitCode, english.run.exitCode);
    QCOMPARE(german.run.out, english.run.out);
    QCOMPARE(german.run.err, english.run.err);
    QCOMPARE(german.files.keys(), english.files.keys());
    for (auto it = english.files.cbegin(); it != english.files.cend(); ++it)
        QVERIFY2(german.files.value(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(" differs")));
}

QTEST_GUILESS_MAIN(TestToolLanguage)
#include "tst_toollanguage.moc"
