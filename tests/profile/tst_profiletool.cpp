// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestContext.h"
#include "ToolRunner.h"
#include "platform/linux/SodiumDataProtector.h"
#include "profile/ProfileFiles.h"

#include <QProcess>
#include <QTest>

using namespace vantrel;
using namespace vantrel::testing;

// Drives the profile tool from outside and checks its exit codes and both output streams when it
// shows a profile file. A fresh context is built before each test; the tests write a file under
// it, either through SaveProfile or as raw bytes, then start the tool on that file and compare
// text lines. The password ties both sides together, since the test encrypts it while saving and
// the tool must decrypt it on its own. Exit code 0 means shown, kExitWarnings shown with warnings,
// 1 a refused load and 2 bad arguments.
class TestProfileTool : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void showsTheProfileInSaveOrder();
    void showsThePasswordOnlyWhenAsked();
    void warningsGoToStandardError();
    void refusedLoadExitsWithOne_data();
    void refusedLoadExitsWithOne();
    void badArguments();

private:
    ToolRun run(const QStringList& args);
    void saveSample(const QString& path);

    // Replaced by init() before every test function and every data row, so no file or setting
    // carries over.
    std::unique_ptr<TestContext> m_t;
};

void TestProfileTool::init()
{
    m_t = std::make_unique<TestContext>();
    // The tool's own protection must find the key this test saves with.
    std::vector<std::unique_ptr<platform::ProtectionKeyStore>> stores;
    // The key path has to stay where the tool looks for it when run() hands it the context's
    // directory; otherwise the saved password could not be opened.
    stores.push_back(std::make_unique<platform::KeyFileStore>(
        QFile::encodeName(m_t->path(QStringLiteral("config/Vantrel/profile-protection.key"))).toStdString()));
    m_t->context.protector = std::make_shared<platform::SodiumDataProtector>(std::move(stores));
}

ToolRun TestProfileTool::run(const QStringList& args) { return RunTool(args, m_t->dir.path()); }

// A failed check in here returns only from this helper, so the calling test still goes on.
void TestProfileTool::saveSample(const QString& path)
{
    SettingsCatalogue& c = m_t->context.profile.catalogue;
    // Each row holds its own number, row 3 the text "3", so values swapped within a section show
    // up in the comparison.
    for (Section section : SettingsCatalogue::Sections())
        for (int k = 1; k <= SettingsCatalogue::RowCount(section); ++k)
            c.value(section, k) = QString::number(k);
    // These must follow the loop, which would overwrite them. The euro sign lies outside Latin-1,
    // so a narrowing conversion on the way would be noticed.
    c.value(Section::Dialog, 1) = QStringLiteral("Ren\u00e9e");
    c.value(Section::Dialog, 2) = QStringLiteral("s\u00e9cret \u20ac");
    c.value(Section::Messages, 1) = QStringLiteral("hello \u20ac");
    m_t->context.profile.waveFiles = {NotSetText(), QStringLiteral("C:\\w.wav")};
    // Entry 0 stays empty and is not expected in the output, where numbering starts at Ignore1.
    m_t->context.profile.ignoreList = {QString(), QStringLiteral("bob"), QStringLiteral("eve")};
    SaveProfile(m_t->context, path);
    QCOMPARE(m_t->messages.texts(), QStringList());
}

void TestProfileTool::showsTheProfileInSaveOrder()
{
    const QString path = m_t->path(QStringLiteral("profiles/show.vpf"));
    saveSample(path);
    const ToolRun r = run({QStringLiteral("profile"), QStringLiteral("show"), path});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.errLines(), QStringList());

    QStringList expected;
    const SettingsCatalogue& c = m_t->context.profile.catalogue;
    // Builds a section's heading and rows from the catalogue, with Dialog row 2, the password,
    // masked as eight asterisks.
    auto rows = [&](Section section) {
        expected << u'[' + SettingsCatalogue::SectionName(section) + u']';
        for (int k = 1; k <= SettingsCatalogue::RowCount(section); ++k)
            expected << c.row(section, k).valueName + u'='
                            + (section == Section::Dialog && k == 2 ? QStringLiteral("********") : c.value(section, k));
    };
    rows(Section::Dialog);
    // The wave files belong to the Dialog section, so they come before the Messages heading.
    expected << QStringLiteral("WaveFileF11=<not set>") << QStringLiteral("WaveFileF12=C:\\w.wav");
    rows(Section::Messages);
    rows(Section::Options);
    rows(Section::Advanced);
    expected << QStringLiteral("[IgnoreList]") << QStringLiteral("Ignore1=bob") << QStringLiteral("Ignore2=eve");
    rows(Section::HiddenOptions);
    QCOMPARE(r.outLines(), expected);
    // The expected list shrinks along with the catalogue, so a lost row would pass the comparison
    // above. This fixed total, 132, catches it: 122 rows, six headings, two wave lines and two
    // ignore entries.
    QCOMPARE(r.outLines().size(), 1 + 9 + 1 + 17 + 1 + 39 + 1 + 56 + 3 + 1 + 3);
    QVERIFY(r.outLines().contains(QStringLiteral("PlayerName=Ren\u00e9e")));
}

void TestProfileTool::showsThePasswordOnlyWhenAsked()
{
    const QString path = m_t->path(QStringLiteral("profiles/pw.vpf"));
    saveSample(path);
    const ToolRun hidden = run({QStringLiteral("profile"), QStringLiteral("show"), path});
    QVERIFY(hidden.outLines().contains(QStringLiteral("PlayerPassword=********")));
    // Joining the lines searches for the text anywhere, whereas contains() on the list matches
    // whole lines only.
    QVERIFY(!hidden.outLines().join(u'\n').contains(QStringLiteral("s\u00e9cret")));
    const ToolRun shown =
        run({QStringLiteral("profile"), QStringLiteral("show"), path, QStringLiteral("--show-password")});
    QCOMPARE(shown.exitCode, 0);
    QVERIFY(shown.outLines().contains(QStringLiteral("PlayerPassword=s\u00e9cret \u20ac")));
}

void TestProfileTool::warningsGoToStandardError()
{
    const QString path = m_t->path(QStringLiteral("profiles/old.vpf"));
    QVERIFY(WriteFileBytes(path, "[Dialog]\r\nPlayerName=Bob\r\nPlayerPassword={protected}AAAA\r\n"));
    const ToolRun r = run({QStringLiteral("profile"), QStringLiteral("show"), path});
    QCOMPARE(r.exitCode, kExitWarnings); // shown, without what the warnings name
    QCOMPARE(r.errLines(),
             (QStringList{QStringLiteral("WARNING - The file '%1' was created with an earlier version.").arg(path),
                          QStringLiteral("It is recommended that you review the settings and re-save the file."),
                          QStringLiteral("WARNING - The password stored in the file '%1' could not be opened: it was "
                                         "saved by another user or on another computer.")
                              .arg(path),
                          QStringLiteral("Please enter the password again.")}));
    QVERIFY(r.outLines().contains(QStringLiteral("PlayerName=Bob")));
    // The file has no such row, so this value comes from the defaults.
    QVERIFY(r.outLines().contains(QStringLiteral("GammaPercent=100")));
    QVERIFY(!r.outLines().join(u'\n').contains(QStringLiteral("AAAA")));
}

void TestProfileTool::refusedLoadExitsWithOne_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray() << QStringLiteral("ERROR - Could not find profile named '%1'");
    QTest::newRow("not a profile") << QByteArray("[Dialog]\r\n[Options]\r\nShowStars=1\r\n")
                                   << QStringLiteral("ERROR - The file '%1' is not a valid VPF file.");
}

void TestProfileTool::refusedLoadExitsWithOne()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    // The "missing" row relies on init() having supplied a new directory in which nothing was
    // written.
    const QString path = m_t->path(QStringLiteral("profiles/refused.vpf"));
    if (!content.isEmpty())
        QVERIFY(WriteFileBytes(path, content));
    const ToolRun r = run({QStringLiteral("profile"), QStringLiteral("show"), path});
    QCOMPARE(r.exitCode, 1);
    // A refused file must print nothing, not even the part that could be read.
    QCOMPARE(r.outLines(), QStringList());
    QCOMPARE(r.errLines(), QStringList{message.arg(path)});
}

void TestProfileTool::badArguments()
{
    QCOMPARE(run({QStringLiteral("profile")}).exitCode, 2);
    QCOMPARE(run({QStringLiteral("profile"), QStringLiteral("show")}).exitCode, 2);
    // No x.vpf is created, so code 2 rather than 1 shows that the arguments are judged before the
    // file is looked for.
    QCOMPARE(run({QStringLiteral("profile"), QStringLiteral("nonsense"), QStringLiteral("x.vpf")}).exitCode, 2);
    const ToolRun r =
        run({QStringLiteral("profile"), QStringLiteral("show"), QStringLiteral("a.vpf"), QStringLiteral("--bad")});
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.errLines().join(u'\n').contains(QStringLiteral("profile show FILE.vpf")));
}

QTEST_GUILESS_MAIN(TestProfileTool)
#include "tst_profiletool.moc"
