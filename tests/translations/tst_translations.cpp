// SPDX-License-Identifier: GPL-3.0-or-later
// The language the windows speak: the desktop's where the program has a translation
// for it, with Qt's own buttons and dialogs in it too, and English otherwise.
#include "common/MessageService.h"
#include "common/ui/Translations.h"
#include "platform/SafeFiles.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

using namespace vantrel;

namespace {

// The build hands the path in as a string literal, which QStringLiteral needs, so the folder is
// fixed when the test is compiled. The cases that install a translation read it from here.
const QString kDataFolder = QStringLiteral(VANTREL_PROGRAM_DATA_DIR);

// A QTranslator takes itself out of the application when it is destroyed, so deleting these
// children turns the texts back to English. Direct children only: a deeper search could also list
// an object that its parent's deletion has already freed. With none installed this does nothing.
void RemoveTranslations()
{
    qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly));
}

} // namespace

// Qt Test runs each slot once for every row of the "_data" slot of the same name. Installed
// translators belong to the application object, which all rows share, so every row has to leave it
// without any.
class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every row, also when a failed QCOMPARE has left the test early.
    void cleanup() { RemoveTranslations(); }
    void candidates_data();
    void candidates();
    void germanWithQtsOwnButtons_data();
    void germanWithQtsOwnButtons();
    void englishWhereNothingFits_data();
    void englishWhereNothingFits();
    void messageIconsInEitherLanguage_data();
    void messageIconsInEitherLanguage();
    void fileFaultsInEnglishAreThePlatformsOwn();
};

// The expected lists are in the order in which translations are to be tried, so a row fails on a
// wrong order as well as on a wrong name.
void TestTranslations::candidates_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<bool>("cLocale");
    QTest::addColumn<QStringList>("expected");
    // As Qt reports them from LANGUAGE, LC_ALL, LC_MESSAGES and LANG, and on Windows.
    QTest::newRow("German desktop") << QStringList{QStringLiteral("de-DE"), QStringLiteral("de-Latn-DE"),
                                                   QStringLiteral("de")}
                                    << false << QStringList{QStringLiteral("de_DE"), QStringLiteral("de")};
    // "de-AT" gives "de_AT" and then the bare "de"; the form with the script, "de-Latn-AT", adds
    // no entry.
    QTest::newRow("a region the program has no translation for")
        << QStringList{QStringLiteral("de-AT"), QStringLiteral("de-Latn-AT")} << false
        << QStringList{QStringLiteral("de_AT"), QStringLiteral("de")};
    // The encoding after the dot and the modifier after the "@" are dropped.
    QTest::newRow("the locale's own form") << QStringList{QStringLiteral("de_CH.UTF-8@euro")} << false
                                           << QStringList{QStringLiteral("de_CH"), QStringLiteral("de")};
    // The user's order is kept, and "fr-FR" after "fr" adds "fr_FR" without a second "fr".
    QTest::newRow("French, else German") << QStringList{QStringLiteral("fr"), QStringLiteral("fr-FR"),
                                                        QStringLiteral("de"), QStringLiteral("de-DE")}
                                         << false
                                         << QStringList{QStringLiteral("fr"), QStringLiteral("fr_FR"),
                                                        QStringLiteral("de"), QStringLiteral("de_DE")};
    // The program's texts are English already, so English ends the list: the "de" behind it must
    // not win.
    QTest::newRow("English first: no translation")
        << QStringList{QStringLiteral("en-US"), QStringLiteral("de")} << false << QStringList{};
    // The same cut in the middle: "de" stays, "fr" after "en" goes.
    QTest::newRow("German, else English, else French")
        << QStringList{QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("fr")} << false
        << QStringList{QStringLiteral("de")};
    // LANGUAGE is not heard in the C locale (LANG=C LANGUAGE=de), as gettext has it.
    QTest::newRow("C locale") << QStringList{QStringLiteral("de")} << true << QStringList{};
    // Here cLocale is false, so the name alone has to give the empty list.
    QTest::newRow("C") << QStringList{QStringLiteral("C")} << false << QStringList{};
    QTest::newRow("POSIX") << QStringList{QStringLiteral("POSIX")} << false << QStringList{};
    QTest::newRow("nothing") << QStringList{} << false << QStringList{};
}

void TestTranslations::candidates()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(bool, cLocale);
    QFETCH(QStringList, expected);
    QCOMPARE(TranslationCandidates(uiLanguages, cLocale), expected);
}

void TestTranslations::germanWithQtsOwnButtons_data()
{
    QTest::addColumn<QStringList>("candidates");
    // The answer expected is "de", the translation found, and not "de_DE", the first one asked
    // for.
    QTest::newRow("German") << QStringList{QStringLiteral("de_DE"), QStringLiteral("de")};
    QTest::newRow("Austrian German") << QStringList{QStringLiteral("de_AT"), QStringLiteral("de")};
    // A candidate without a translation of the program is passed over, not taken as the end of the
    // search.
    QTest::newRow("French, else German") << QStringList{QStringLiteral("fr"), QStringLiteral("de")};
}

void TestTranslations::germanWithQtsOwnButtons()
{
    QFETCH(QStringList, candidates);
    QCOMPARE(InstallTranslations(kDataFolder, candidates), QStringLiteral("de"));
    // One translator for the program's texts and one for Qt's. If either is not found, the count
    // fails before any text is compared.
    QCOMPARE(QCoreApplication::instance()->findChildren<QTranslator*>().size(), 2);
    QCOMPARE(QCoreApplication::translate("Startup", "%1 is already running."), QStringLiteral("%1 läuft bereits."));
    // Qt's own, from its translations beside the program's (Windows) or the system's.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));

    // Shows that the German came from the translators just installed, and that the removal
    // cleanup() relies on works.
    RemoveTranslations();
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
}

void TestTranslations::englishWhereNothingFits_data()
{
    QTest::addColumn<QStringList>("candidates");
    // An empty list is what candidates() expects for an English desktop.
    QTest::newRow("English") << QStringList{};
    QTest::newRow("French only") << QStringList{QStringLiteral("fr_FR"), QStringLiteral("fr")};
}

void TestTranslations::englishWhereNothingFits()
{
    QFETCH(QStringList, candidates);
    // QString compares null and empty as equal, so either passes.
    QCOMPARE(InstallTranslations(kDataFolder, candidates), QString());
    // Not even a French translation of Qt's may be installed alone, or French buttons would stand
    // in English windows.
    QVERIFY(QCoreApplication::instance()->findChildren<QTranslator*>().isEmpty());
    QCOMPARE(QCoreApplication::translate("Startup", "%1 is already running."),
             QStringLiteral("%1 is already running."));
}

void TestTranslations::messageIconsInEitherLanguage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    QTest::newRow("English error") << QStringLiteral("ERROR - Could not find profile named 'a.vpf'")
                                   << int(MsgIcon::Critical);
    QTest::newRow("German error") << QStringLiteral("FEHLER - Das Profil 'a.vpf' wurde nicht gefunden")
                                  << int(MsgIcon::Critical);
    QTest::newRow("German warning") << QStringLiteral(
        "WARNUNG - Die Makrodatei 'a.ssm' konnte nicht geschrieben werden.")
                                    << int(MsgIcon::Exclamation);
    // "Fehler" begins this text too, but not as the "FEHLER - " of the errors above, so the icon
    // stays the one passed in.
    QTest::newRow("a notice") << QStringLiteral("Fehler sind menschlich") << int(MsgIcon::Information);
}

void TestTranslations::messageIconsInEitherLanguage()
{
    QFETCH(QString, text);
    QFETCH(int, icon);
    // German is installed for the English row as well: an English "ERROR - " must still be known
    // while the program speaks German.
    QCOMPARE(InstallTranslations(kDataFolder, {QStringLiteral("de")}), QStringLiteral("de"));
    QCOMPARE(int(IconForText(text, MsgIcon::Information)), icon);
}

// Installs nothing, so FileFaultReason() answers in English. The faults are listed by hand: a new
// one is compared only once it is added here.
void TestTranslations::fileFaultsInEnglishAreThePlatformsOwn()
{
    using platform::FileFault;
    for (const FileFault fault :
         {FileFault::None, FileFault::Missing, FileFault::NotRegular, FileFault::TooLarge, FileFault::Unreadable,
          FileFault::ReadOnly, FileFault::DiskFull, FileFault::WriteFailed})
        QCOMPARE(FileFaultReason(fault), QString::fromStdString(platform::FileFaultText(fault)));
}

// Starts a QCoreApplication, so the test needs no display, but no widget can be made in it.
QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
