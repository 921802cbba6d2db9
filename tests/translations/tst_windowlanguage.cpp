// SPDX-License-Identifier: GPL-3.0-or-later
// Every window in the desktop's language: on a German desktop (this test runs with
// LANG=de_DE.UTF-8) a screen reader's walk of each window finds German names and no
// English text that has a German one, Qt's own buttons among them; in English and in
// German no caption, label or button is cut short, and the menus' access keys stay
// apart.
#include "ProgramWindows.h"
#include "app/EditorWindow.h"
#include "auxiliary/AboutDiversion.h"
#include "auxiliary/ui/frmAbout.h"
#include "common/ui/TextFit.h"
#include "common/ui/Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

#include <map>
#include <set>

using namespace vantrel;
using namespace vantrel::testing;

namespace {

const QString kDataFolder = QStringLiteral(VANTREL_PROGRAM_DATA_DIR);
// A QTranslator cannot list the texts it holds, so they are read from the source of the
// translation.
const QString kGermanSource = QStringLiteral(VANTREL_SOURCE_DIR "/translations/vantrel_de.ts");

void RemoveTranslations()
{
    qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly));
}

// A text as it reads: without the access key's "&" and the blanks at its ends.
QString Read(const QString& text) { return ReadCaption(text).trimmed(); }

// The texts of a language as patterns a shown text is matched against: "%1" stands
// for any value put in.
QRegularExpression Pattern(const QString& text)
{
    // Escaped, so that a "?" or a bracket in a text stands for itself in the pattern.
    QString pattern = QRegularExpression::escape(Read(text));
    pattern.replace(QRegularExpression(QStringLiteral("%(?:L)?\\d")), QStringLiteral(".*"));
    // Anchored, the pattern has to cover the whole text: "Yes" does not match "Yes to all".
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::DotMatchesEverythingOption);
}

// The English texts that have another German one, and the German texts, from the
// German translation's source.
struct Translation
{
    // A text that reads the same in both languages is left out, since showing it is no mistake.
    std::vector<QRegularExpression> english;
    // Every German text, those that equal their English ones included.
    std::vector<QRegularExpression> german;
};

// Walks the XML once, keeping the latest source text until its translation follows. A file that
// cannot be opened gives two empty lists, which the caller has to check for.
Translation ReadGermanTranslation()
{
    Translation translation;
    QFile file(kGermanSource);
    if (!file.open(QIODevice::ReadOnly))
        return translation;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            const QString german = xml.readElementText();
            translation.german.push_back(Pattern(german));
            // Compared as read, so a pair that differs only in the place of its "&" counts as the
            // same text.
            if (Read(german) != Read(source))
                translation.english.push_back(Pattern(source));
        }
    }
    return translation;
}

// False for an empty list.
bool MatchesAny(const std::vector<QRegularExpression>& patterns, const QString& text)
{
    return std::any_of(patterns.begin(), patterns.end(),
                       [&text](const QRegularExpression& pattern) { return pattern.match(text).hasMatch(); });
}

// The access keys of a menu that two of its items share.
QStringList SharedAccessKeys(const QString& where, const QList<QAction*>& actions)
{
    QStringList problems;
    std::map<QChar, QString> taken;
    for (const QAction* action : actions) {
        // A submenu is checked by a call of its own with its own set of keys, since keys have to
        // differ only within one menu. Its path grows with it, as in "editor-tab0 > Datei".
        if (action->menu())
            problems << SharedAccessKeys(where + QStringLiteral(" > ") + Read(action->text()),
                                         action->menu()->actions());
        const QRegularExpressionMatch key = QRegularExpression(QStringLiteral("&([^&])")).match(action->text());
        // Separators and items without an access key cannot clash.
        if (!key.hasMatch())
            continue;
        // Case does not tell keys apart: "&Datei" and "&drucken" both take "d".
        const QChar letter = key.captured(1).at(0).toLower();
        // The first item keeps the letter, so a third one sharing it is reported against the
        // first, not the second.
        if (const auto found = taken.find(letter); found != taken.end())
            problems << where + QStringLiteral(": \"") + found->second + QStringLiteral("\" and \"") + action->text()
                            + QStringLiteral("\" share ") + letter;
        else
            taken.emplace(letter, action->text());
    }
    return problems;
}

} // namespace

// The tests that walk windows hand ShowEveryWindow() a callback, gather what is wrong in a list,
// print it and assert once at the end, so that a single run names every fault and not just the
// first. Translators are shared by the whole process; cleanup() removes them so that an English
// row never runs with German left over.
class TestWindowLanguage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { RemoveTranslations(); }
    void germanDesktop();
    void nothingCutShort_data();
    void nothingCutShort();
    void germanWindowsSpeakGerman();
    void everyFortuneFits_data();
    void everyFortuneFits();
    void menuAccessKeysDiffer();

private:
    void installGerman();
};

// A failure here makes Qt Test skip all the other tests. LC_ALL has to be empty because it
// outranks LANG.
void TestWindowLanguage::initTestCase()
{
    QVERIFY2(qEnvironmentVariable("LANG") == QLatin1String("de_DE.UTF-8") && qEnvironmentVariableIsEmpty("LC_ALL"),
             "the test runs on a German desktop (CTest sets LANG=de_DE.UTF-8)");
}

// On failure QCOMPARE returns from this helper only: the calling test runs on, but is counted as
// failed.
void TestWindowLanguage::installGerman()
{
    QCOMPARE(InstallTranslations(kDataFolder, {QStringLiteral("de")}), QStringLiteral("de"));
}

// The other tests name German themselves; this one takes it from the environment that
// initTestCase() has checked.
void TestWindowLanguage::germanDesktop()
{
    // The desktop's language, as a start of the program chooses it.
    QCOMPARE(InstallDesktopTranslations(kDataFolder), QStringLiteral("de"));
    QCOMPARE(QCoreApplication::translate("vantrel::frmMain", "&File"), QStringLiteral("&Datei"));
}

void TestWindowLanguage::nothingCutShort_data()
{
    QTest::addColumn<bool>("german");
    QTest::newRow("English") << false;
    QTest::newRow("German") << true;
}

void TestWindowLanguage::nothingCutShort()
{
    QFETCH(bool, german);
    // Before any window is built, because a text is looked up at the moment it is asked for.
    if (german)
        installGerman();
    TestContext t;
    QStringList problems;
    int windows = 0;
    ShowEveryWindow(t, [&](const QString& name, QWidget& window) {
        ++windows;
        for (const QString& clipped : ClippedTexts(window))
            problems << name + QStringLiteral(": ") + clipped;
    });
    for (const QString& problem : problems)
        qWarning("%s", qPrintable(problem));
    // A walk that showed few windows would find few faults and pass, so the number has a floor.
    // More windows are fine; raise it when windows are added.
    QVERIFY2(windows >= 19, qPrintable(QStringLiteral("only %1 windows shown").arg(windows)));
    QVERIFY2(problems.isEmpty(), "texts cut short (listed above)");
}

void TestWindowLanguage::germanWindowsSpeakGerman()
{
    installGerman();
    const Translation translation = ReadGermanTranslation();
    // With nothing read, MatchesAny() would be false for every text and the search for English
    // would pass unseen.
    QVERIFY2(translation.english.size() > 300, "the German translation's source was not read");
    // What a German user finds in each window, Qt's own buttons among them.
    const std::map<QString, QStringList> expected{
        {QStringLiteral("editor-tab0"),
         {QStringLiteral("Datei"), QStringLiteral("Identität"), QStringLiteral("Pilotenname :"),
          QStringLiteral("Profil übertragen und Subspace starten"),
          QStringLiteral("Wave-Datei für Shift-F11 abspielen")}},
        {QStringLiteral("editor-tab1"), {QStringLiteral("Waffenanzeige"), QStringLiteral("Uhr anzeigen")}},
        {QStringLiteral("editor-tab6"), {QStringLiteral("Ignorierte Spieler"), QStringLiteral("<--- Hinzufügen")}},
        {QStringLiteral("options-locations"),
         {QStringLiteral("Optionen"), QStringLiteral("Speicherorte"), QStringLiteral("Übernehmen")}},
        {QStringLiteral("log"),
         {QStringLiteral("Suchen"), QStringLiteral("Nachrichtentypen"), QStringLiteral("Filter anwenden")}},
        {QStringLiteral("log-find"), {QStringLiteral("Suchen nach:"), QStringLiteral("Weitersuchen")}},
        {QStringLiteral("code"), {QStringLiteral("Abbrechen")}},
        {QStringLiteral("about"), {QStringLiteral("Über Vantrel"), QStringLiteral("Systeminfo...")}},
        {QStringLiteral("message-save-prompt"),
         {QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("Abbrechen")}},
    };
    TestContext t;
    QStringList problems;
    ShowEveryWindow(t, [&](const QString& name, QWidget& window) {
        QStringList shown = ShownTexts(window);
        // Put in the form of the patterns and of the expected names: a button "&Ja" is compared as
        // "Ja".
        for (QString& text : shown)
            text = Read(text);
        // A text can be English in one place and the right German in another, so it is reported
        // only if no German text matches it.
        for (const QString& text : std::as_const(shown))
            if (MatchesAny(translation.english, text) && !MatchesAny(translation.german, text))
                problems << name + QStringLiteral(": English \"") + text + u'"';
        // The keys have to be the names ShowEveryWindow() passes. A window without an entry is
        // searched for English texts only.
        if (const auto wanted = expected.find(name); wanted != expected.end())
            for (const QString& text : wanted->second)
                if (!shown.contains(text))
                    problems << name + QStringLiteral(": no \"") + text + u'"';
    });
    // The same text can stand several times in one window.
    problems.removeDuplicates();
    for (const QString& problem : problems)
        qWarning("%s", qPrintable(problem));
    QVERIFY2(problems.isEmpty(), "English texts in German windows, or German names missing (listed above)");
}

// The same two rows, English and German.
void TestWindowLanguage::everyFortuneFits_data() { nothingCutShort_data(); }

// One window serves for all the quotations: only the label's text changes, while its size stays as
// laid out.
void TestWindowLanguage::everyFortuneFits()
{
    QFETCH(bool, german);
    if (german)
        installGerman();
    TestContext t;
    frmAbout about(t.context);
    about.RevealCookie();
    about.show();
    // The label is measured at the size it has on screen, so the window has to be shown first.
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    auto* quote = about.findChild<QLabel*>(QStringLiteral("lblQuote"));
    // Stops here if the label's object name has changed, before the pointer is used.
    QVERIFY(quote);
    QStringList problems;
    for (const QString& fortune : AboutQuotes()) {
        // Each carriage return becomes a line feed, at which the label starts a new line, so the
        // height measured counts those lines.
        quote->setText(QuoteDisplayText(fortune).replace(u'\r', u'\n'));
        // The height the wrapped text needs at the label's width: 60 in a label 48 high is
        // reported, exactly 48 fits.
        if (quote->heightForWidth(quote->width()) > quote->height())
            problems << fortune;
    }
    for (const QString& problem : problems)
        qWarning("does not fit: %s", qPrintable(problem));
    QVERIFY2(problems.isEmpty(), "fortunes cut short (listed above)");
}

void TestWindowLanguage::menuAccessKeysDiffer()
{
    installGerman();
    TestContext t;
    QStringList problems;
    ShowEveryWindow(t, [&](const QString& name, QWidget& window) {
        if (auto* bar = window.findChild<QMenuBar*>())
            problems << SharedAccessKeys(name, bar->actions());
        // Menus that hang on the window itself and not in its bar, such as context menus, are
        // reported under their object names.
        for (const QMenu* menu : window.findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
            problems << SharedAccessKeys(name + QStringLiteral(" ") + menu->objectName(), menu->actions());
    });
    problems.removeDuplicates();
    for (const QString& problem : problems)
        qWarning("%s", qPrintable(problem));
    QVERIFY2(problems.isEmpty(), "access keys shared in a menu (listed above)");
}

// Starts a full application, which the widgets need.
QTEST_MAIN(TestWindowLanguage)
#include "tst_windowlanguage.moc"
