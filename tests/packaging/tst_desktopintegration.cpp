// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's side of the program: the file type of profiles as a desktop detects
// it, and one application id across desktop entry, icon, metainfo and MIME package.
#include "ManPages.h"
#include "VersionTexts.h"
#include "common/Installation.h"
#include "common/Version.h"
#include "common/VersionedTitle.h"

#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TestDesktopIntegration : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void profileFileType_data();
    void profileFileType();
    void desktopEntryOpensProfiles();
    void metainfoNamesTheProgram();
    void programManualNamesWhatItWritesAndHowItEnds();
    void germanDesktopTexts();

private:
    static QString appId() { return QString::fromLatin1(vantrel::kApplicationId); }
    static QString sourceFile(const QString& relative) { return QStringLiteral(VANTREL_SOURCE_DIR "/") + relative; }
    // A file that cannot be opened gives an empty array, so the caller's contains() check fails
    // instead of a separate error being reported.
    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

// A MIME database built from the system's types and ours, the way an installed
// package's trigger builds it, and the only one this test sees.
void TestDesktopIntegration::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString share = m_dir.filePath(QStringLiteral("share"));
    const QString packages = share + QStringLiteral("/mime/packages");
    QVERIFY(QDir().mkpath(packages));
    QVERIFY(QFile::copy(QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml"),
                        packages + QStringLiteral("/freedesktop.org.xml")));
    QVERIFY(QFile::copy(sourceFile(QStringLiteral("data/desktop/") + appId() + QStringLiteral(".xml")),
                        packages + u'/' + appId() + QStringLiteral(".xml")));
    // Both variables name the same private folder, so a type installed on the host cannot make a
    // test pass. They must be set before profileFileType first asks QMimeDatabase.
    qputenv("XDG_DATA_HOME", share.toLocal8Bit());
    qputenv("XDG_DATA_DIRS", share.toLocal8Bit());
    QProcess update;
    // The tool is given the mime folder, the parent of packages, and writes the built database
    // there.
    update.start(QStringLiteral(VANTREL_UPDATE_MIME_DATABASE), {share + QStringLiteral("/mime")});
    QVERIFY(update.waitForFinished(60000));
    QCOMPARE(update.exitCode(), 0);
    // An exit code of 0 is not enough: a package the tool accepts but complains about on standard
    // error fails here too.
    QCOMPARE(update.readAllStandardError(), QByteArray());
}

void TestDesktopIntegration::profileFileType_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("isProfile");
    const QByteArray profile("[VANTREL]\r\nVersion=" + vantrel::testing::VersionBytes() + "\r\nModified=1\r\n");
    QTest::newRow("extension") << QStringLiteral("duel.vpf") << profile << true;
    QTest::newRow("extension in capitals") << QStringLiteral("DUEL.VPF") << profile << true;
    QTest::newRow("extension in mixed case") << QStringLiteral("Duel.Vpf") << profile << true;
    QTest::newRow("first line without the extension") << QStringLiteral("duel-backup") << profile << true;
    QTest::newRow("other text") << QStringLiteral("notes.txt") << QByteArray("[Other]\r\nx=1\r\n") << false;
}

void TestDesktopIntegration::profileFileType()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, isProfile);
    const QString path = m_dir.filePath(name);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    // The negative row accepts whatever other type is found; the type is printed if it turns out
    // to be the profile type.
    if (isProfile)
        QCOMPARE(type, QStringLiteral("application/x-vantrel-profile"));
    else
        QVERIFY2(type != QStringLiteral("application/x-vantrel-profile"), qPrintable(type));
}

void TestDesktopIntegration::desktopEntryOpensProfiles()
{
    const QString path = sourceFile(QStringLiteral("data/desktop/") + appId() + QStringLiteral(".desktop"));
    QVERIFY(QFile::exists(path));
    QSettings entry(path, QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    QCOMPARE(entry.value(QStringLiteral("Icon")).toString(), appId());
    QCOMPARE(entry.value(QStringLiteral("Exec")).toString(), QStringLiteral("vantrel %f"));
    QVERIFY(
        entry.value(QStringLiteral("MimeType")).toString().contains(QStringLiteral("application/x-vantrel-profile")));
    // On X11 a desktop ties the program's windows to the entry by the class of their
    // WM_CLASS, which Qt takes from the application name the program gives itself.
    QCOMPARE(entry.value(QStringLiteral("StartupWMClass")).toString(), vantrel::ProductTitle());

    const QByteArray mime = readAll(sourceFile(QStringLiteral("data/desktop/") + appId() + QStringLiteral(".xml")));
    QVERIFY(mime.contains("<icon name=\"" + appId().toLatin1() + "\"/>"));
}

void TestDesktopIntegration::metainfoNamesTheProgram()
{
    const QByteArray metainfo = readAll(QStringLiteral(VANTREL_METAINFO));
    QVERIFY(metainfo.contains("<id>" + appId().toLatin1() + "</id>"));
    QVERIFY(metainfo.contains("<launchable type=\"desktop-id\">" + appId().toLatin1() + ".desktop</launchable>"));
    // The parts are joined with dots, so 2, 0 and 5 would give "2.0.5".
    const QByteArray version = QByteArray::number(vantrel::kVersionMajor) + '.'
                               + QByteArray::number(vantrel::kVersionMinor) + '.'
                               + QByteArray::number(vantrel::kVersionRevision);
    // The newest release comes first and is this version.
    const QRegularExpression first(QStringLiteral("<release version=\"([^\"]+)\" date=\"\\d{4}-\\d\\d-\\d\\d\">"));
    // The match stops at the first release element in file order, so an older entry placed on top
    // is captured and fails the comparison. The pattern expects the version, then the date, then
    // the end of the tag; an element with further attributes is passed over.
    const QRegularExpressionMatch match = first.match(QString::fromUtf8(metainfo));
    QVERIFY(match.hasMatch());
    QCOMPARE(match.captured(1).toLatin1(), version);
}

// vantrel(1) tells where each file the program writes is, that it only reads the
// zone list, and the exit status of a quick launch that did not start the game.
void TestDesktopIntegration::programManualNamesWhatItWritesAndHowItEnds()
{
    const QString page = sourceFile(QStringLiteral("man/vantrel.1"));
    // The entries of FILES, one text each.
    QStringList entries;
    for (const QString& line : vantrel::testing::ManPageSection(page, QStringLiteral("FILES"))) {
        if (line == QLatin1String(".TP"))
            entries << QString();
        else if (!entries.isEmpty())
            entries.last() += vantrel::testing::PlainRoff(line) + u' ';
    }
    const auto entry = [&entries](const QString& name) {
        for (const QString& e : entries)
            if (e.contains(name))
                return e;
        return QString();
    };
    for (const char* written : {"Vantrel.conf", "profile-protection.key", ".cache/Vantrel", "Documents/Vantrel",
                                ".lock", ".ssm", "user.reg", "ignore.txt", "record0.wav", "record1.wav"})
        QVERIFY2(!entry(QString::fromLatin1(written)).isEmpty(), written);
    QVERIFY(entry(QStringLiteral(".lock")).contains(QStringLiteral("socket")));
    const QString zones = entry(QStringLiteral("favorite.lst"));
    QVERIFY2(zones.contains(QStringLiteral("never written")) && !zones.contains(QStringLiteral("ignore.txt")),
             qPrintable(zones));
    const QString status = vantrel::testing::ManPageSection(page, QStringLiteral("EXIT STATUS")).join(u' ');
    QVERIFY2(status.contains(QStringLiteral("1 after a quick launch that did not get the game started")),
             qPrintable(status));
}

// A German desktop shows the program's entry, its software centre page and the file
// type of profiles in German: each English text has its German one beside it.
void TestDesktopIntegration::germanDesktopTexts()
{
    const QString entry =
        QString::fromUtf8(readAll(sourceFile(QStringLiteral("data/desktop/") + appId() + QStringLiteral(".desktop"))));
    for (const char* key : {"Name", "GenericName", "Comment", "Keywords"}) {
        QVERIFY2(entry.contains(u'\n' + QLatin1String(key) + u'='), key);
        QVERIFY2(entry.contains(u'\n' + QLatin1String(key) + QStringLiteral("[de]=")), key);
    }
    QVERIFY(entry.contains(QStringLiteral("Comment[de]=SubSpace-Konfigurationen als Profile")));

    // The release notes (from NEWS) stay English.
    QString metainfo = QString::fromUtf8(readAll(QStringLiteral(VANTREL_METAINFO)));
    metainfo.truncate(metainfo.indexOf(QStringLiteral("<releases>")));
    for (const char* element : {"name", "summary", "p", "li", "caption"}) {
        const QRegularExpression english(QStringLiteral("<%1>").arg(QLatin1String(element)));
        const QRegularExpression german(QStringLiteral("<%1 xml:lang=\"de\">").arg(QLatin1String(element)));
        QVERIFY2(metainfo.count(english) > 0, element);
        QCOMPARE(metainfo.count(german), metainfo.count(english));
    }

    const QString mime =
        QString::fromUtf8(readAll(sourceFile(QStringLiteral("data/desktop/") + appId() + QStringLiteral(".xml"))));
    QVERIFY(mime.contains(QStringLiteral("<comment xml:lang=\"de\">Vantrel-Profil</comment>")));
}

QTEST_GUILESS_MAIN(TestDesktopIntegration)
#include "tst_desktopintegration.moc"
