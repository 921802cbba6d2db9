// SPDX-License-Identifier: GPL-3.0-or-later
#include "Control.h"
#include "TestContext.h"
#include "VersionTexts.h"
#include "app/EditorWindow.h"
#include "auxiliary/AboutDiversion.h"
#include "auxiliary/HelpLinks.h"
#include "auxiliary/ReleaseNotes.h"
#include "auxiliary/ui/HelpMenu.h"
#include "auxiliary/ui/Pictures.h"
#include "auxiliary/ui/URLLink.h"
#include "auxiliary/ui/frmAbout.h"
#include "auxiliary/ui/frmRelNotes.h"
#include "auxiliary/ui/frmSplash.h"
#include "common/VersionedTitle.h"
#include "common/ui/Artwork.h"
#include "common/ui/QtServices.h"
#include "common/ui/ScreenFit.h"
#include "common/ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

using namespace vantrel;
using namespace vantrel::testing;

namespace {

// Types text the way a user does: into whatever has the focus of the window.
void typeInto(QWidget& window, const QString& text)
{
    // Asks for the focus anew before each key, as a key can hide the focused control. Characters
    // must be in Latin-1, since toLatin1 gives 0 for others; upper and lower case arrive as
    // written.
    for (const QChar c : text) {
        QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
        QTest::keyClick(target, c.toLatin1());
    }
}

// Sends a left click to the middle of the widget itself. The widget must exist: its size is read
// at once.
void clickOn(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, widget->height() / 2));
}

// Shows a frmAbout for one test, with an empty SysInfoEnvironment in place of its own, so a click
// on cmdSysInfo starts no real program. The tests declare their TestContext before this, so that
// the box, built on that context, is destroyed first.
struct AboutBox
{
    explicit AboutBox(TestContext& t)
        : box(std::make_unique<frmAbout>(t.context))
    {
        box->setSysInfoEnvironment(SysInfoEnvironment{});
        box->show();
        box->activateWindow();
        (void)QTest::qWaitForWindowExposed(box.get());
    }
    std::unique_ptr<frmAbout> box;
};

} // namespace

// Shows the real about box, release notes viewer, splash, editor window and URL link, sends them
// clicks and keys, and checks the result on their named child controls. Each test has its own
// objects, mostly around a TestContext that supplies folders and settings and records opened
// addresses, played sounds and messages. The opener tests go further and run a shell script in
// place of xdg-open. Tests that change the application's font or the environment put it back,
// because all slots share one process.
class TestAuxWindows : public QObject
{
    Q_OBJECT
private slots:
    void aboutBoxControls();
    void aboutBoxShowsItsTextsWhole_data();
    void aboutBoxShowsItsTextsWhole();
    void typingWithoutArmingRevealsNothing();
    void armingThenTypingReveals_data();
    void armingThenTypingReveals();
    void fiftyOneCharactersEmptyTheBuffer();
    void quotesFollowClicksAndPlayTheSound();
    void leaveButtonClosesTheBox();
    void sysInfoButton();

    void releaseNotesViewer();
    void releaseNotesMissingRevisionFile();
    void releaseNotesCloseStaysBottomRight();

    void splashClosesOnAnyKey();
    void splashGivesWayToOtherWindows_data();
    void splashGivesWayToOtherWindows();
    void picturesAreDrawnOnceAndKept();
    void programIconIsParsedOnce();
    void programIconSizesAreKept();
    void splashIsDrawnWithItsTexts();
    void nothingIsKeptWithKeepingOff();
    void splashKeyThenEditorOpensWithItsHelpMenu();

    void helpContentsOpensTheManual();
    void helpContentsMissingFile();
    void webSitesFromTheSettings();
    void webSiteThatCannotBeOpened();
    void desktopOpenerAnswer_data();
    void desktopOpenerAnswer();
    void failingDesktopOpenerIsReported();
    void helpLinkDoesNotWaitForTheBrowser();
    void helpMenuWiredOnTheEditor();

    void urlLinkClick();
    void urlLinkCancelAndRedirect();
    void urlLinkProperties();

    void windowsOpenInTheMiddleOfTheScreen();
};

void TestAuxWindows::aboutBoxControls()
{
    TestContext t;
    AboutBox a(t);
    frmAbout& box = *a.box;
    QCOMPARE(box.windowTitle(), QStringLiteral("About Vantrel"));
    QCOMPARE(Control<QLabel>(box, "lblVersion")->text(), QStringLiteral("Version ") + VersionText());
    QCOMPARE(Control<QLabel>(box, "lblDescription")->text().split(u'\n').size(), 3);
    QCOMPARE(Control<QPushButton>(box, "cmdOK")->text(), QStringLiteral("OK"));
    QCOMPARE(Control<QPushButton>(box, "cmdSysInfo")->text(), QStringLiteral("&Sys Info..."));
    auto* link = Control<URLLink>(box, "URLLink1");
    QCOMPARE(link->Text(), QStringLiteral("Click here to visit the VANTREL Web Site"));
    QCOMPARE(link->URL(), AboutLinkAddress(*t.settings));
    QVERIFY(!link->ShowToolTip());
    // isVisible is false here although the box is shown, so these three are hidden on purpose
    // until the word is typed. The timer has its interval of 3200 ms already but does not run.
    QVERIFY(!Control<QLabel>(box, "pctCookie")->isVisible());
    QVERIFY(!Control<QLabel>(box, "lblQuote")->isVisible());
    QVERIFY(!Control<QPushButton>(box, "cmdCookie")->isVisible());
    QVERIFY(!Control<QTimer>(box, "tmrCookie")->isActive());
    QCOMPARE(Control<QTimer>(box, "tmrCookie")->interval(), 3200);
    // Quote 0 is on the label from the start.
    QCOMPARE(Control<QLabel>(box, "lblQuote")->text(), QuoteDisplayText(AboutQuotes().at(0)).replace(u'\r', u'\n'));
    // The link opens the configured address.
    clickOn(link->label());
    QCOMPARE(t.urls.opened, QStringList{AboutLinkAddress(*t.settings)});
}

void TestAuxWindows::aboutBoxShowsItsTextsWhole_data()
{
    QTest::addColumn<qreal>("fontScale");
    QTest::newRow("the desktop's font") << 1.0;
    QTest::newRow("a larger font") << 1.5;
}

// Every text of the about box is shown whole, in the box and clear of the others,
// whatever font the desktop gives it; so is the leave button of the cookie.
void TestAuxWindows::aboutBoxShowsItsTextsWhole()
{
    QFETCH(qreal, fontScale);
    const QFont before = QApplication::font();
    QFont font = before;
    font.setPointSizeF(before.pointSizeF() * fontScale);
    // The font is set before the box is built, so the box is laid out with it. For the second row
    // a 10 point font becomes 15 points.
    QApplication::setFont(font);
    // A failing QVERIFY2 returns from the slot, so the font is restored by a guard. It is declared
    // before t and a and therefore runs after both are gone.
    const auto restore = qScopeGuard([before] { QApplication::setFont(before); });
    TestContext t;
    AboutBox a(t);
    frmAbout& box = *a.box;
    // Returns the faults as one text, empty when there are none, so that a failure names the
    // control and its sizes.
    const auto cut = [&box](const QList<QWidget*>& shown) {
        QStringList faults;
        QList<QRect> places;
        for (QWidget* w : shown) {
            const QRect place = w->geometry();
            QSize needed = w->sizeHint();
            // A wrapping label has no single needed width: its height depends on the width it got.
            // So the height is asked for that width, and the 0 leaves the width unchecked.
            if (const auto* label = qobject_cast<QLabel*>(w); label && label->wordWrap())
                needed = QSize(0, label->heightForWidth(place.width()));
            if (place.width() < needed.width() || place.height() < needed.height())
                faults << QStringLiteral("%1 %2x%3 < %4x%5")
                              .arg(w->objectName())
                              .arg(place.width())
                              .arg(place.height())
                              .arg(needed.width())
                              .arg(needed.height());
            // geometry is relative to the parent and rect to the box itself, so the two can be
            // compared for direct children of the box.
            if (!box.rect().contains(place))
                faults << w->objectName() + QStringLiteral(" outside the box");
            // Compares with the places before it, which covers each pair once. Edges that merely
            // touch are no overlap: a control ending at pixel 9 and the next starting at 10 pass.
            for (const QRect& other : std::as_const(places))
                if (other.intersects(place))
                    faults << w->objectName() + QStringLiteral(" over another");
            places << place;
        }
        return faults.join(QStringLiteral(", "));
    };
    const QList<QWidget*> texts{Control<QLabel>(box, "Image1"),         Control<QLabel>(box, "lblVersion"),
                                Control<QLabel>(box, "lblDescription"), Control<URLLink>(box, "URLLink1"),
                                Control<QLabel>(box, "lblDisclaimer"),  Control<QPushButton>(box, "cmdSysInfo"),
                                Control<QPushButton>(box, "cmdOK")};
    QVERIFY2(cut(texts).isEmpty(), qPrintable(cut(texts)));
    // Reveals the cookie by a direct call, without arming or typing. This hides the controls of
    // the first list, which is why they are checked before.
    box.RevealCookie();
    const QList<QWidget*> cookie{Control<QLabel>(box, "pctCookie"), Control<QPushButton>(box, "cmdCookie")};
    QVERIFY2(cut(cookie).isEmpty(), qPrintable(cut(cookie)));
}

void TestAuxWindows::typingWithoutArmingRevealsNothing()
{
    TestContext t;
    AboutBox a(t);
    typeInto(*a.box, QStringLiteral("ZEPHYR"));
    // The buffer fills whether or not the diversion is armed; arming decides whether the word is
    // acted on.
    QVERIFY(!a.box->diversion().armed());
    QCOMPARE(a.box->diversion().typedBuffer(), QStringLiteral("ZEPHYR"));
    QVERIFY(Control<QPushButton>(*a.box, "cmdOK")->isVisible());
    QVERIFY(!Control<QLabel>(*a.box, "pctCookie")->isVisible());
    // Arming afterwards does not reveal on its own: the word must be typed again.
    clickOn(Control<QLabel>(*a.box, "Image1"));
    QVERIFY(a.box->diversion().armed());
    QVERIFY(!Control<QLabel>(*a.box, "pctCookie")->isVisible());
}

// Either the picture or the version label arms the box, and the case of the letters does not
// matter.
void TestAuxWindows::armingThenTypingReveals_data()
{
    QTest::addColumn<QString>("armedBy");
    QTest::addColumn<QString>("typed");
    QTest::newRow("picture, lower case") << QStringLiteral("Image1") << QStringLiteral("zephyr");
    QTest::newRow("version, upper case") << QStringLiteral("lblVersion") << QStringLiteral("ZEPHYR");
    QTest::newRow("picture, mixed case after other keys") << QStringLiteral("Image1") << QStringLiteral("hello-zEpHyR");
}

void TestAuxWindows::armingThenTypingReveals()
{
    QFETCH(QString, armedBy);
    QFETCH(QString, typed);
    TestContext t;
    AboutBox a(t);
    frmAbout& box = *a.box;
    clickOn(box.findChild<QWidget*>(armedBy));
    QVERIFY(box.diversion().armed());
    typeInto(box, typed);
    // Each key counts once, though it travels from the focused control up to the box.
    QCOMPARE(box.diversion().typedBuffer(), typed);
    for (const char* name :
         {"Image1", "lblDescription", "lblVersion", "lblDisclaimer", "URLLink1", "cmdOK", "cmdSysInfo"})
        QVERIFY2(!Control<QWidget>(box, name)->isVisible(), name);
    auto* cookie = Control<QLabel>(box, "pctCookie");
    auto* quote = Control<QLabel>(box, "lblQuote");
    auto* leave = Control<QPushButton>(box, "cmdCookie");
    QVERIFY(cookie->isVisible() && quote->isVisible() && leave->isVisible());
    // Positions are in twips, 1440 to the inch, and converted for the box. At 96 pixels per inch a
    // pixel is 15 twips, so the leave button's 45 come to 3 pixels from the left.
    QCOMPARE(cookie->pos(), TwipsPoint(640, 100, &box));
    QCOMPARE(quote->pos(), TwipsPoint(2970, 350, &box));
    QCOMPARE(leave->pos(), TwipsPoint(45, 2150, &box));
    QCOMPARE(leave->text(), QStringLiteral("Press me to leave this horrible excuse for a cookie..."));
    QVERIFY(Control<QTimer>(box, "tmrCookie")->isActive());
}

void TestAuxWindows::fiftyOneCharactersEmptyTheBuffer()
{
    TestContext t;
    AboutBox a(t);
    clickOn(Control<QLabel>(*a.box, "lblVersion"));
    // 48 letters plus z and e make 50; p is the 51st and clears the buffer, so hyr is left and the
    // armed box stays as it was. This is the limit of the diversion class again, here reached by
    // key events.
    typeInto(*a.box, QString(48, u'q') + QStringLiteral("zephyr"));
    QCOMPARE(a.box->diversion().typedBuffer(), QStringLiteral("hyr"));
    QVERIFY(!Control<QLabel>(*a.box, "pctCookie")->isVisible());
    QVERIFY(Control<QPushButton>(*a.box, "cmdOK")->isVisible());
}

void TestAuxWindows::quotesFollowClicksAndPlayTheSound()
{
    TestContext t;
    AboutBox a(t);
    frmAbout& box = *a.box;
    clickOn(Control<QLabel>(box, "Image1"));
    typeInto(box, QStringLiteral("zephyr"));
    auto* quote = Control<QLabel>(box, "lblQuote");
    auto* cookie = Control<QLabel>(box, "pctCookie");
    QVERIFY(quote->isVisible());
    const QString sound = DiversionSoundPath(t.context.programFolder);
    // Each click moves one quote on, and the index is step % 34: step 33 shows quote 33, step 34
    // quote 0 and step 35 quote 1. Odd steps click the quote and even steps the cookie, as both
    // must react.
    for (int step = 1; step <= 35; ++step) {
        clickOn(step % 2 ? quote : cookie);
        const int expected = step % 34;
        QCOMPARE(box.diversion().quoteIndex(), expected);
        // QuoteDisplayText puts a carriage return before a short quote, and the label has a line
        // feed in its place, so the expected text is converted before the two are compared.
        QCOMPARE(quote->text(), QuoteDisplayText(AboutQuotes().at(expected)).replace(u'\r', u'\n'));
        // The sound belongs to step 32 and plays once; the count stays at 1 through the wrap and
        // the step after it.
        QCOMPARE(t.sound.played.size(), step >= 32 ? 1 : 0);
        // A click restarts the timer: it keeps running.
        QVERIFY(Control<QTimer>(box, "tmrCookie")->isActive());
    }
    QCOMPARE(t.sound.played, QStringList{sound});
    // The name ends in .dll, but the shipped file under it holds wave data, as
    // shippedFilesArePresent in the other test program checks.
    QVERIFY(sound.endsWith(QLatin1String("thwfih.dll")));
    // The timer's tick moves on the same way.
    box.NextQuote();
    // NextQuote is called directly to spare a wait of 3200 ms. Step 35 had left quote 1, so it
    // leads to 2.
    QCOMPARE(box.diversion().quoteIndex(), 2);
}

void TestAuxWindows::leaveButtonClosesTheBox()
{
    TestContext t;
    AboutBox a(t);
    clickOn(Control<QLabel>(*a.box, "Image1"));
    typeInto(*a.box, QStringLiteral("zephyr"));
    QVERIFY(a.box->isVisible());
    clickOn(Control<QPushButton>(*a.box, "cmdCookie"));
    QVERIFY(!a.box->isVisible());
    // The button hides the dialog without destroying it, so the result can still be read
    // afterwards.
    QCOMPARE(a.box->result(), int(QDialog::Accepted));
}

void TestAuxWindows::sysInfoButton()
{
    TestContext t;
    AboutBox a(t);
    // The first click meets the empty environment from AboutBox, with no lookup and no start
    // function, hence the message.
    clickOn(Control<QPushButton>(*a.box, "cmdSysInfo"));
    QCOMPARE(t.messages.texts(), QStringList{QStringLiteral("System Information Is Unavailable At This Time")});
    QCOMPARE(t.messages.shown.first().icon, MsgIcon::Critical);

    SysInfoEnvironment environment;
    environment.lookup = [](const QString&, const QString& name) -> std::optional<QString> {
        if (name == QLatin1String("PATH"))
            return QStringLiteral("C:\\Program Files\\msinfo32.exe");
        return std::nullopt;
    };
    QStringList started;
    environment.start = [&](const ProgramCommand& command) {
        started << command.program;
        return true;
    };
    a.box->setSysInfoEnvironment(environment);
    clickOn(Control<QPushButton>(*a.box, "cmdSysInfo"));
    QCOMPARE(started, QStringList{QStringLiteral("C:\\Program Files\\msinfo32.exe")});
    // Still the one message from before: a successful start adds none, and it leaves the box open.
    QCOMPARE(t.messages.shown.size(), 1);
    QVERIFY(a.box->isVisible());
}

void TestAuxWindows::releaseNotesViewer()
{
    TestContext t;
    // Both files are written before the viewer exists, because it shows the readme as soon as it
    // opens. Command3 switches to the revision notes, Command2 back to the readme, and Command1
    // closes the window.
    QVERIFY(WriteFileBytes(ReadmePath(t.context.programFolder), "About Vantrel\r\nline two\r\n"));
    QVERIFY(WriteFileBytes(RevisionPath(t.context.programFolder), "v" + VersionBytes() + "\r\n"));
    frmRelNotes viewer(t.context);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QCOMPARE(viewer.windowTitle(), VersionedTitle() + QStringLiteral(" Readme/Revision Notes"));
    QCOMPARE(viewer.minimumSize(), QSize(721, 506));
    QCOMPARE(viewer.maximumSize(), QSize(9999, 9999));
    QVERIFY(viewer.width() >= 721 && viewer.height() >= 506);
    viewer.resize(300, 200);
    QCOMPARE(viewer.size(), QSize(721, 506));

    auto* text = Control<QPlainTextEdit>(viewer, "txtRelNotes");
    QVERIFY(text->isReadOnly());
    // family gives the name that was asked for, so this holds on a desktop without that font too.
    QCOMPARE(text->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(text->font().pointSize(), 9);
    // The edit control gives its line ends as single line feeds, so the CR LF of the file is not
    // seen in toPlainText.
    QCOMPARE(text->toPlainText(), QStringLiteral("About Vantrel\nline two\n"));
    clickOn(Control<QPushButton>(viewer, "Command3"));
    QCOMPARE(text->toPlainText(), QStringLiteral("v") + VersionText() + u'\n');
    clickOn(Control<QPushButton>(viewer, "Command2"));
    QCOMPARE(text->toPlainText(), QStringLiteral("About Vantrel\nline two\n"));
    clickOn(Control<QPushButton>(viewer, "Command1"));
    QVERIFY(!viewer.isVisible());
}

void TestAuxWindows::releaseNotesMissingRevisionFile()
{
    TestContext t;
    QVERIFY(WriteFileBytes(ReadmePath(t.context.programFolder), "readme\r\n"));
    frmRelNotes viewer(t.context);
    viewer.show();
    clickOn(Control<QPushButton>(viewer, "Command3"));
    const QString path = RevisionPath(t.context.programFolder);
    // A missing file brings no message box: the viewer shows the error block in place of the text,
    // again with line feeds only.
    QCOMPARE(Control<QPlainTextEdit>(viewer, "txtRelNotes")->toPlainText(),
             QStringLiteral("----\nERROR - Could not find ") + path + QStringLiteral("\n----"));
    QVERIFY(t.messages.shown.isEmpty());
}

void TestAuxWindows::releaseNotesCloseStaysBottomRight()
{
    TestContext t;
    frmRelNotes viewer(t.context);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    auto* close = Control<QPushButton>(viewer, "Command1");
    auto* text = Control<QPlainTextEdit>(viewer, "txtRelNotes");
    // Measures the gaps that must not change. QRect::right and bottom name the last pixel inside,
    // so each value is one more than the free pixels between: edges that touch give 1. The
    // comparison only needs the values to stay equal.
    auto margins = [&] {
        return QList<int>{viewer.width() - close->geometry().right(), viewer.height() - close->geometry().bottom(),
                          viewer.width() - text->geometry().right(),
                          close->geometry().top() - text->geometry().bottom()};
    };
    const QList<int> before = margins();
    // Larger both ways, then wide and low, then the smallest size allowed. Each is within the
    // viewer's limits, so the window has to take it exactly.
    for (const QSize size : {QSize(900, 700), QSize(1400, 520), QSize(721, 506)}) {
        viewer.resize(size);
        QCOMPARE(viewer.size(), size);
        QCOMPARE(margins(), before);
    }
    for (const int m : before)
        QVERIFY(m > 0);
}

void TestAuxWindows::splashClosesOnAnyKey()
{
    TestContext t;
    // Held by a pointer so that the test can destroy the splash while the editor is open.
    auto splash = std::make_unique<frmSplash>(t.context);
    splash->show();
    splash->repaint();
    QVERIFY(QTest::qWaitForWindowExposed(splash.get()));
    QCOMPARE(Control<QLabel>(*splash, "lblInfo(0)")->text(), QStringLiteral("v") + VersionText());
    QVERIFY(!Control<QLabel>(*splash, "lblInfo(1)")->text().isEmpty());
    QCOMPARE(splash->size(), Control<QLabel>(*splash, "Picture1")->size());
    QCOMPARE(Control<QLabel>(*splash, "Picture1")->pos(), QPoint(0, 0));
    // A second copy looks for the versioned title: it must find the editor, not the splash.
    QVERIFY(!splash->windowTitle().contains(VersionedTitle(), Qt::CaseInsensitive));
    QTest::keyClick(splash.get(), Qt::Key_Space);
    QVERIFY(!splash->isVisible());
    // Start-up goes on as usual: the editor loads, then the splash is discarded.
    QMainWindow editor;
    editor.show();
    splash.reset();
    QVERIFY(editor.isVisible());
}

void TestAuxWindows::splashGivesWayToOtherWindows_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("splashStays");
    QTest::newRow("a question") << int(Qt::Dialog) << false;
    QTest::newRow("a window") << int(Qt::Window) << false;
    QTest::newRow("a tool window") << int(Qt::Tool) << false;
    // The tray icon's own window, or a menu: they come and go without covering anything.
    QTest::newRow("a frameless window") << int(Qt::Window | Qt::FramelessWindowHint) << true;
    QTest::newRow("a menu") << int(Qt::Popup) << true;
}

// The splash stays above every window, unmanaged: whatever window the start shows
// (the zone list's question, the options dialog) takes its place instead of lying
// under it.
void TestAuxWindows::splashGivesWayToOtherWindows()
{
    QFETCH(int, flags);
    QFETCH(bool, splashStays);
    TestContext t;
    frmSplash splash(t.context);
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QWidget other(nullptr, Qt::WindowFlags(flags));
    other.resize(100, 50);
    other.show();
    // No event loop is run between showing the other window and this check, so the splash must
    // react while that window is being shown.
    QCOMPARE(splash.isVisible(), splashStays);
}

void TestAuxWindows::splashKeyThenEditorOpensWithItsHelpMenu()
{
    // Start-up's order: the splash is shown, the user presses a key while the editor
    // is still to load, the editor loads, the splash is discarded, the editor shows.
    TestContext t;
    // The zone list and the manual are put in place first, as the test expects start-up to show no
    // message at all.
    QVERIFY(WriteFileBytes(t.path(QStringLiteral("game/favorite.lst")), "Duel Zone,10.0.0.5,5000\r\n-1v1 arena\r\n"));
    QVERIFY(WriteFileBytes(HelpFilePath(t.context.programFolder), "<html></html>"));
    auto splash = std::make_unique<frmSplash>(t.context);
    splash->show();
    splash->repaint();
    QTest::keyClick(splash.get(), Qt::Key_Escape);
    QVERIFY(!splash->isVisible());

    EditorWindow editor(t.context);
    // Loading and the end of the splash fall into a stretch with no visible window: the splash is
    // hidden already and the editor is not yet shown.
    editor.Load();
    splash.reset();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QVERIFY(t.messages.shown.isEmpty());

    // The editor's Help menu reaches the manual and the web sites.
    QCOMPARE(t.context.helpFilePath, HelpFilePath(t.context.programFolder));
    // The test did not set helpFilePath itself; start-up filled it in. The actions are found by
    // object name and triggered in the order in which the addresses are compared below.
    for (const char* name : {"mnuHelp_Contents", "mnuHelp_GotoVANTRELWebSite", "mnuHelp_GotoSSWebSite"}) {
        QAction* action = editor.findChild<QAction*>(QString::fromLatin1(name));
        QVERIFY2(action, name);
        action->trigger();
    }
    QCOMPARE(t.urls.opened,
             (QStringList{t.context.helpFilePath, ProductWebAddress(*t.settings), GameWebAddress(*t.settings)}));
    QVERIFY(editor.findChild<QAction*>(QStringLiteral("mnuHelp_About")));
    QVERIFY(editor.findChild<QAction*>(QStringLiteral("mnuHelp_Revision")));
}

void TestAuxWindows::helpContentsOpensTheManual()
{
    TestContext t;
    t.context.helpFilePath = HelpFilePath(t.context.programFolder);
    QVERIFY(WriteFileBytes(t.context.helpFilePath, "<html></html>"));
    OpenHelpContents(t.context);
    QCOMPARE(t.urls.opened, QStringList{t.context.helpFilePath});
    QVERIFY(t.messages.shown.isEmpty());

    // The manual shipped with the program is where the help file path points.
    QVERIFY(QFileInfo::exists(HelpFilePath(QStringLiteral(VANTREL_SOURCE_DATA_DIR))));
}

void TestAuxWindows::helpContentsMissingFile()
{
    TestContext t;
    t.context.helpFilePath = HelpFilePath(t.context.programFolder);
    // With no file at that path the opener is not asked at all, and the message names the full
    // path.
    OpenHelpContents(t.context);
    QVERIFY(t.urls.opened.isEmpty());
    QCOMPARE(t.messages.texts(),
             QStringList{QStringLiteral("ERROR - Could not find the help file '") + t.context.helpFilePath + u'\''});
    QCOMPARE(t.messages.shown.first().icon, MsgIcon::Critical);
}

void TestAuxWindows::webSitesFromTheSettings()
{
    TestContext t;
    OpenProductWebSite(t.context);
    OpenGameWebSite(t.context);
    QCOMPARE(t.urls.opened, (QStringList{ProductWebAddress(*t.settings), GameWebAddress(*t.settings)}));
    // The address is read from the settings at each call: the new value counts without any reload.
    t.settings->write(QStringLiteral("Links"), QStringLiteral("SubSpaceWebSite"),
                      QStringLiteral("https://ss.example/"));
    OpenGameWebSite(t.context);
    QCOMPARE(t.urls.opened.last(), QStringLiteral("https://ss.example/"));
    QVERIFY(t.messages.shown.isEmpty());
}

void TestAuxWindows::webSiteThatCannotBeOpened()
{
    TestContext t;
    t.urls.succeed = false;
    OpenWebAddress(t.context, QStringLiteral("https://ss.example/"));
    QCOMPARE(t.messages.shown.size(), 1);
    QCOMPARE(t.messages.shown.first().text,
             QStringLiteral("Unable to load 'https://ss.example/' : No program of the desktop could open the "
                            "address (Error 31)"));
    QCOMPARE(t.messages.shown.first().icon, MsgIcon::Critical);
    QCOMPARE(t.messages.shown.first().title, QStringLiteral("Vantrel"));
    // No override cursor, such as a busy one, may be left behind, on failure either.
    QVERIFY(!QApplication::overrideCursor());
}

// A stand-in for the desktop's opener: a shell script that records its argument and
// then runs the given lines.
QString WriteOpener(const QString& folder, const QString& lines)
{
    // Returns an empty path if the script cannot be created, which is how OpenerOnPath knows that
    // it has no opener.
    const QString path = QDir(folder).filePath(QStringLiteral("xdg-open"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    // The argument is recorded before the given lines run, so it is there even if they exit or
    // kill the script. It goes to the file asked beside the script, without a newline, so that the
    // bytes can be compared exactly.
    script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/asked\"\n");
    script.write(lines.toUtf8());
    script.write("\n");
    // The file must be closed before it is run: closing flushes it, and Linux refuses to execute a
    // file that is open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// The program's own opener of web addresses, with a stand-in for xdg-open first in
// PATH for as long as it lives.
struct OpenerOnPath
{
    explicit OpenerOnPath(const QString& lines)
        : path(qgetenv("PATH"))
    {
        ok = !WriteOpener(folder.path(), lines).isEmpty();
        // The folder goes in front of the old PATH and does not replace it: the script itself
        // needs dirname and sleep from there.
        qputenv("PATH", QFile::encodeName(folder.path()) + ':' + path);
        // Puts the real opener in place of the recorder, so opening an address in these tests
        // starts the script and t.urls records nothing.
        t.context.urls = &desktop;
    }
    ~OpenerOnPath() { qputenv("PATH", path); }
    // A copy would restore PATH a second time, and its context would point to the opener of the
    // first object.
    OpenerOnPath(const OpenerOnPath&) = delete;
    OpenerOnPath& operator=(const OpenerOnPath&) = delete;
    QString file(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder;
    QByteArray path;
    // Tells whether the script was written. The constructor cannot stop the test itself, so each
    // test checks this first.
    bool ok = false;
    TestContext t;
    QtUrlOpener desktop;
};

// Each script makes the file done just before it ends, so that the test knows when to look. Exit
// codes 3 and 4 are xdg-open's own for a missing tool and a failed action; kill -9 $$ ends the
// script by a signal, with no exit code.
void TestAuxWindows::desktopOpenerAnswer_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<bool>("failed");
    QTest::newRow("opened") << QStringLiteral(": > \"$(dirname \"$0\")/done\"; exit 0") << false;
    QTest::newRow("no browser") << QStringLiteral(": > \"$(dirname \"$0\")/done\"; exit 3") << true;
    QTest::newRow("action failed") << QStringLiteral(": > \"$(dirname \"$0\")/done\"; exit 4") << true;
    QTest::newRow("crashed") << QStringLiteral(": > \"$(dirname \"$0\")/done\"; kill -9 $$") << true;
    // Still waiting for the browser it started when the patience runs out.
    QTest::newRow("browser in front") << QStringLiteral("sleep 1; : > \"$(dirname \"$0\")/done\"; exit 4") << false;
}

void TestAuxWindows::desktopOpenerAnswer()
{
    QFETCH(QString, lines);
    QFETCH(bool, failed);
    QTemporaryDir folder;
    const QString opener = WriteOpener(folder.path(), lines);
    bool told = false;
    // Gives the opener 300 ms to fail. The row that sleeps for a second outlasts this, so its exit
    // code 4 no longer counts as a failure. The address has a space in it and must still arrive as
    // one argument.
    QVERIFY(StartDesktopOpener(opener, QStringLiteral("https://ss.example/a b"), 300, [&told] { told = true; }));
    QFile asked(folder.filePath(QStringLiteral("asked")));
    QTRY_VERIFY(asked.exists());
    QVERIFY(asked.open(QIODevice::ReadOnly));
    QCOMPARE(asked.readAll(), QByteArray("https://ss.example/a b"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder.filePath(QStringLiteral("done"))), 10000);
    if (failed) {
        QTRY_VERIFY(told);
    } else {
        // done is written before the exit, so a report could still follow it; the wait gives it
        // time to arrive. In the failing rows QTRY_VERIFY waits for the report itself.
        QTest::qWait(300); // its end has been heard
        QVERIFY(!told);
    }
    // A program that cannot be started is told by the return value.
    QVERIFY(!StartDesktopOpener(folder.filePath(QStringLiteral("missing")), QStringLiteral("https://ss.example/"), 300,
                                [] {}));
}

// A plain xdg-open runs the browser in the foreground: a help link hands the address
// over and the program goes on at once, its windows taking input meanwhile.
void TestAuxWindows::helpLinkDoesNotWaitForTheBrowser()
{
    // The script takes a second and then ends with success. If the link waited for it, done would
    // exist by the time OpenWebAddress returns.
    OpenerOnPath o(QStringLiteral("sleep 1; : > \"$(dirname \"$0\")/done\""));
    QVERIFY(o.ok);
    OpenWebAddress(o.t.context, QStringLiteral("https://ss.example/"));
    QVERIFY(!QFile::exists(o.file("done"))); // the browser still runs
    QVERIFY(!QApplication::overrideCursor());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(o.file("done")), 10000);
    // Leaves time for a late message to show up, which would be wrong after a success.
    QTest::qWait(100);
    QVERIFY(o.t.messages.shown.isEmpty());
}

// An opener that is there but finds no browser: the Help menu's links and the manual
// say so instead of doing nothing.
void TestAuxWindows::failingDesktopOpenerIsReported()
{
    OpenerOnPath o(QStringLiteral("exit 3"));
    QVERIFY(o.ok);
    TestContext& t = o.t;
    OpenWebAddress(t.context, QStringLiteral("https://ss.example/"));
    // Told once the opener has answered.
    QTRY_COMPARE(t.messages.shown.size(), 1);
    QCOMPARE(t.messages.shown.first().text,
             QStringLiteral("Unable to load 'https://ss.example/' : No program of the desktop could open the "
                            "address (Error 31)"));
    QCOMPARE(t.messages.shown.first().icon, MsgIcon::Critical);
    QVERIFY(!QApplication::overrideCursor());

    t.context.helpFilePath = HelpFilePath(t.context.programFolder);
    QVERIFY(WriteFileBytes(t.context.helpFilePath, "<html></html>"));
    OpenHelpContents(t.context);
    // The manual has a message text of its own, and the first message is still in the list, hence
    // 2.
    QTRY_COMPARE(t.messages.shown.size(), 2);
    QCOMPARE(t.messages.shown.last().text, HelpFileNotOpenedText(t.context.helpFilePath));
    // The second call wrote over this file, so it now holds the manual's address. A local file is
    // handed over as an encoded file URL; a space in the path, for one, would be %20.
    QFile asked(o.file("asked"));
    QVERIFY(asked.open(QIODevice::ReadOnly));
    QCOMPARE(asked.readAll(), QUrl::fromLocalFile(t.context.helpFilePath).toString(QUrl::FullyEncoded).toUtf8());
}

void TestAuxWindows::helpMenuWiredOnTheEditor()
{
    TestContext t;
    t.context.helpFilePath = HelpFilePath(t.context.programFolder);
    QVERIFY(WriteFileBytes(t.context.helpFilePath, "<html></html>"));
    // The editor window comes with its Help menu wired.
    EditorWindow window(t.context);
    // Neither Load nor show has been called: the menu works from construction on. The actions are
    // reached through controls() here, not by name.
    window.controls().mnuHelp_Contents->trigger();
    window.controls().mnuHelp_GotoVANTRELWebSite->trigger();
    window.controls().mnuHelp_GotoSSWebSite->trigger();
    QCOMPARE(t.urls.opened,
             (QStringList{t.context.helpFilePath, ProductWebAddress(*t.settings), GameWebAddress(*t.settings)}));
}

void TestAuxWindows::urlLinkClick()
{
    TestContext t;
    URLLink link;
    link.setServices(&t.urls, &t.messages);
    link.setURL(QStringLiteral("https://vantrel.example/"));
    int notified = 0;
    // The signal comes before the address is opened and lends both values as pointers, so a
    // handler can stop or redirect the opening. Here they have their initial values: not
    // cancelled, and the link's own URL.
    connect(&link, &URLLink::clicked, this, [&](bool* cancel, QString* address) {
        ++notified;
        QVERIFY(!*cancel);
        QCOMPARE(*address, QStringLiteral("https://vantrel.example/"));
    });
    link.show();
    clickOn(link.label());
    QCOMPARE(notified, 1);
    QCOMPARE(t.urls.opened, QStringList{QStringLiteral("https://vantrel.example/")});
    // The right button does nothing.
    QTest::mouseClick(link.label(), Qt::RightButton);
    QCOMPARE(notified, 1);

    t.urls.succeed = false;
    clickOn(link.label());
    QCOMPARE(t.messages.shown.size(), 1);
    QCOMPARE(t.messages.shown.first().text,
             QStringLiteral("Unable to load 'https://vantrel.example/' : No program of the desktop could open the "
                            "address (Error 31)"));
    // A link reports a failure in the same words as the Help menu but without the critical icon.
    QCOMPARE(t.messages.shown.first().icon, MsgIcon::None);
    QCOMPARE(t.messages.shown.first().buttons, MsgButtons::Ok);
}

void TestAuxWindows::urlLinkCancelAndRedirect()
{
    TestContext t;
    URLLink link;
    link.setServices(&t.urls, &t.messages);
    link.setURL(QStringLiteral("https://vantrel.example/"));
    bool cancel = true;
    auto connection = connect(&link, &URLLink::clicked, this, [&](bool* c, QString*) { *c = cancel; });
    link.Click();
    QVERIFY(t.urls.opened.isEmpty());
    // The first handler would go on cancelling, so it has to be removed before redirecting is
    // tried.
    disconnect(connection);
    connect(&link, &URLLink::clicked, this,
            [](bool*, QString* address) { *address = QStringLiteral("https://elsewhere.example/"); });
    link.Click();
    QCOMPARE(t.urls.opened, QStringList{QStringLiteral("https://elsewhere.example/")});
    // The redirect changes the address of one click, not the URL of the link.
    QCOMPARE(link.URL(), QStringLiteral("https://vantrel.example/"));
}

void TestAuxWindows::urlLinkProperties()
{
    URLLink link;
    link.move(20, 30);
    link.setText(QStringLiteral("short"));
    // The link takes its size from its text while its corner stays put, and the label inside,
    // which receives the clicks, fills it.
    const QSize shortSize = link.size();
    link.setText(QStringLiteral("a much longer text for the same link"));
    QVERIFY(link.width() > shortSize.width());
    QCOMPARE(link.pos(), QPoint(20, 30));
    QCOMPARE(link.label()->size(), link.size());
    QCOMPARE(link.property("Text").toString(), QStringLiteral("a much longer text for the same link"));

    link.setURL(QStringLiteral("https://vantrel.example/"));
    QVERIFY(link.label()->toolTip().isEmpty());
    // setProperty reaches the setter only for a declared property; with an unknown name it would
    // store a dynamic value and leave the tooltip as it was. The same goes for URL below.
    link.setProperty("ShowToolTip", true);
    QCOMPARE(link.label()->toolTip(), QStringLiteral("https://vantrel.example/"));
    link.setProperty("URL", QStringLiteral("https://b.example/"));
    QCOMPARE(link.label()->toolTip(), QStringLiteral("https://b.example/"));
    link.setShowToolTip(false);
    QVERIFY(link.label()->toolTip().isEmpty());
}

void TestAuxWindows::picturesAreDrawnOnceAndKept()
{
    TestContext t;
    t.context.programFolder = QStringLiteral(VANTREL_SOURCE_DATA_DIR); // the shipped pictures
    QTemporaryDir cache;
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    // Sends the cache to a temporary folder, so the test finds it empty and leaves the user's own
    // files alone. It must be set before the first RenderPicture.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    const QString svg = ArtworkPath(t.context, QStringLiteral("splash.svg"));
    QVERIFY(QFileInfo::exists(svg));
    const QSize size(240, 150);
    // What Qt's renderer draws of the picture at that size.
    QImage expected(size, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
        QSvgRenderer renderer(svg);
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    const QImage drawn = RenderPicture(svg, size, nullptr).toImage();
    QStringList kept;
    for (QDirIterator it(cache.path(), {QStringLiteral("*.argb")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        kept << it.next();
    const QImage fromCache = RenderPicture(svg, size, nullptr).toImage();
    // A damaged cache file is drawn anew.
    if (kept.size() == 1) {
        // The file object goes out of scope before the next RenderPicture, so the cut is on the
        // disk by then. 100 bytes are far too few for 240 x 150 pixels of 4 bytes, 144000 in all.
        QFile damaged(kept.first());
        QVERIFY(damaged.open(QIODevice::ReadWrite));
        QVERIFY(damaged.resize(100));
    }
    const QImage redrawn = RenderPicture(svg, size, nullptr).toImage();
    // qgetenv gives an empty value for an unset variable as well, so empty is put back as unset.
    // The pictures are compared after this, because a failing QCOMPARE returns at once and the
    // variable would stay changed.
    if (oldCache.isEmpty())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", oldCache);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(drawn, expected);
    QCOMPARE(fromCache, expected);
    QCOMPARE(redrawn, expected);
}

void TestAuxWindows::programIconIsParsedOnce()
{
    TestContext t;
    t.context.programFolder = QStringLiteral(VANTREL_SOURCE_DATA_DIR);
    const QIcon first = ProgramIcon(t.context);
    const QIcon second = ProgramIcon(t.context);
    QVERIFY(!first.isNull());
    // One icon for the run: every window shares its drawn sizes.
    QCOMPARE(first.cacheKey(), second.cacheKey());
    const QImage small = first.pixmap(QSize(16, 16)).toImage();
    QCOMPARE(small.size(), QSize(16, 16));
    // Drawn as Qt's own SVG icons draw it.
    const QIcon fromFile(ArtworkPath(t.context, QStringLiteral("vantrel.svg")));
    // Both images are brought to one format first, as images of different formats do not compare
    // equal.
    QCOMPARE(small.convertToFormat(QImage::Format_ARGB32_Premultiplied),
             fromFile.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    QCOMPARE(first.pixmap(QSize(64, 64)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
             fromFile.pixmap(QSize(64, 64)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// The icon's sizes are drawn once and kept for the next runs, as the pictures are.
void TestAuxWindows::programIconSizesAreKept()
{
    TestContext t;
    QTemporaryDir cache;
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    // Puts the variable back however the slot ends, also when a check fails halfway. Being
    // declared after cache, the guard runs before that folder is removed.
    const auto restore = qScopeGuard([&oldCache] {
        if (oldCache.isEmpty())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", oldCache);
    });
    // A program folder of its own: an icon not yet made in this run.
    QVERIFY(QDir().mkpath(t.path(QStringLiteral("program/images"))));
    QVERIFY(QFile::copy(QStringLiteral(VANTREL_SOURCE_DATA_DIR "/images/vantrel.svg"),
                        t.path(QStringLiteral("program/images/vantrel.svg"))));
    t.context.programFolder = t.path(QStringLiteral("program"));
    const QImage drawn = ProgramIcon(t.context).pixmap(QSize(32, 32)).toImage();
    QStringList kept;
    // The size is part of the file name, so one match means one kept file for 32 x 32.
    for (QDirIterator it(cache.path(), {QStringLiteral("vantrel-32x32-*.argb")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        kept << it.next();
    QCOMPARE(kept.size(), 1);
    // What is kept is what was drawn.
    QImage expected(QSize(32, 32), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
        QSvgRenderer renderer(t.context.programFolder + QStringLiteral("/images/vantrel.svg"));
        QPainter painter(&expected);
        renderer.render(&painter);
    }
    QCOMPARE(drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
}

// The splash is drawn from its parts, texts and all, on every start: the same each
// time, with its labels on the picture.
void TestAuxWindows::splashIsDrawnWithItsTexts()
{
    TestContext t;
    t.context.programFolder = QStringLiteral(VANTREL_SOURCE_DATA_DIR);
    // What one start showed. It is copied out because the splash is gone when showSplash returns.
    struct Shown
    {
        QImage picture;
        bool labelsShown = false;
        QString version;
    };
    auto showSplash = [&t] {
        frmSplash splash(t.context);
        splash.showDrawn();
        const auto* version = Control<QLabel>(splash, "lblInfo(0)");
        return Shown{splash.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     version->isVisible() && Control<QLabel>(splash, "lblInfo(1)")->isVisible(), version->text()};
    };
    const Shown drawn = showSplash();
    QVERIFY(drawn.labelsShown);
    // The second start must not differ by a pixel; the grab takes in the labels as well as the
    // picture.
    const Shown again = showSplash();
    QVERIFY(again.labelsShown);
    QCOMPARE(again.version, drawn.version);
    QCOMPARE(again.picture, drawn.picture);
}

// With keeping off, the pictures, the icon's sizes and the splash are drawn every time
// and the cache folder is left alone.
void TestAuxWindows::nothingIsKeptWithKeepingOff()
{
    TestContext t;
    QTemporaryDir cache;
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    qputenv("VANTREL_NO_CACHE", "1");
    // Removes the switch as well, or the caching tests that run later in the same process would
    // find nothing kept.
    const auto restore = qScopeGuard([&oldCache] {
        qunsetenv("VANTREL_NO_CACHE");
        if (oldCache.isEmpty())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", oldCache);
    });
    // A program folder of this test's own, because an icon made earlier in the run would be handed
    // out again and nothing would be drawn here.
    QVERIFY(QDir().mkpath(t.path(QStringLiteral("program/images"))));
    for (const char* name : {"vantrel.svg", "splash.svg"})
        QVERIFY(QFile::copy(QStringLiteral(VANTREL_SOURCE_DATA_DIR "/images/") + QLatin1String(name),
                            t.path(QStringLiteral("program/images/")) + QLatin1String(name)));
    t.context.programFolder = t.path(QStringLiteral("program"));
    QVERIFY(!ProgramIcon(t.context).pixmap(QSize(32, 32)).isNull());
    QVERIFY(!RenderPicture(ArtworkPath(t.context, QStringLiteral("splash.svg")), QSize(240, 150), nullptr).isNull());
    // Two starts, so that the second one would meet anything the first had kept.
    for (int start = 0; start < 2; ++start) {
        frmSplash splash(t.context);
        splash.showDrawn();
        QVERIFY(Control<QLabel>(splash, "lblInfo(0)")->isVisible());
    }
    // Hidden entries and folders count as well: not even an empty cache folder may be left.
    QVERIFY(QDir(cache.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// The about box and the splash open in the middle of the screen's free area, frame and
// all; a dialog in the middle of its owner's screen.
void TestAuxWindows::windowsOpenInTheMiddleOfTheScreen()
{
    TestContext t;
    const auto inTheMiddle = [](const QWidget& window, const QScreen& screen) {
        // Compares the centres with the frame included. One pixel of difference is allowed for
        // rounding: for a start at 0, QRect puts the centre of 10 pixels at 4 and that of 11 at 5.
        const QPoint off = window.frameGeometry().center() - screen.availableGeometry().center();
        return qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1;
    };
    AboutBox about(t);
    QVERIFY(inTheMiddle(*about.box, *about.box->screen()));

    frmSplash splash(t.context);
    splash.showDrawn();
    QVERIFY(inTheMiddle(splash, *splash.screen()));

    QWidget owner;
    // The owner sits near the corner with its centre at about 110, 60, so a dialog centred on the
    // owner would miss the middle of any screen of usual size.
    owner.setGeometry(10, 10, 200, 100);
    owner.show();
    QDialog dialog(&owner);
    dialog.resize(300, 150);
    CentreOnScreen(dialog);
    QVERIFY(inTheMiddle(dialog, *owner.screen()));
}

// Creates a QApplication, which widgets need, where the other test program has a core application
// only.
QTEST_MAIN(TestAuxWindows)
#include "tst_auxwindows.moc"
