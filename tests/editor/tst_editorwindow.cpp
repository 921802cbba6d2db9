// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestContext.h"
#include "VersionTexts.h"
#include "app/EditorWindow.h"
#include "common/ui/Twips.h"
#include "editor/ui/EditorWidgets.h"
#include "game/GameState.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabWidget>
#include <QTest>

using namespace vantrel;
using namespace vantrel::testing;

// Starts the editor's main window under a test context and checks what start-up, the close box,
// exit and the design of the controls leave behind. A test builds a TestContext, prepares its
// settings, folders and scripted message answers, and then constructs the window on it. Tests that
// call Load write a zone list first, unless the missing list is their subject, because Load asks
// about it in a message box. Tests of the bare design construct the window without Load, so they
// see the texts and places the controls were built with. Exit tests go on to compare the settings
// store with what the window held.
class TestEditorWindow : public QObject
{
    Q_OBJECT
private slots:
    void loadWithAnEmptySettingsStore();
    void loadShowsTheRecentFiles();
    void storedPosition_data();
    void storedPosition();
    void partlyOffTheScreenComesWhole();
    void numberFieldsShowTheirLongestValue();
    void codeButtonFitsTheWidestCode();
    void valueLabelsAreNotBoxes();
    void missingZoneListCancelEndsTheProgram();
    void missingZoneListAsksForTheGameFolder();
    void quietStartLoadsHidden();
    void closeBoxHidesAndKeepsTheProcess();
    void exitWritesTheWindowSettings();
    void exitWhileMinimisedWritesNothing();
    void exitAsksOnlyWithUnsavedChanges_data();
    void exitAsksOnlyWithUnsavedChanges();
    void printIsUnavailable();
    void controlsCarryTheirDesign_data();
    void controlsCarryTheirDesign();
    void boxesStandWhereTheyBelong();
    void paddedStyleClipsNoCaption();
    void spinnersStepTheirBox();
};

namespace {

// These two lines make one zone: the tests below find a single row in the zone box after loading
// them, so the line with the dash adds no zone of its own. The lines end in CR LF.
const QByteArray kZoneList = "SSCX Chaos,66.36.247.83,7000\r\n-The oldest zone\r\n";

// QVERIFY returns from this helper, not from the test that called it. A failed write is recorded
// as a failure, but the caller runs on and will then meet the missing-list question in Load.
void WriteZoneList(TestContext& t, const QString& folder = QStringLiteral("game"))
{
    QVERIFY(WriteFileBytes(t.path(folder + QStringLiteral("/favorite.lst")), kZoneList));
}

// The editor loaded, shown and on the screen.
bool LoadAndShow(EditorWindow& window)
{
    // Load reports a refused start by returning false, and the window must not be shown then.
    // Callers wrap this helper in QVERIFY so that the test stops there.
    if (!window.Load())
        return false;
    window.show();
    // Showing a window is asynchronous. Sizes, frame geometry and child visibility are reliable
    // once the window system has exposed it, so tests that measure wait here first.
    return QTest::qWaitForWindowExposed(&window);
}

// Gives the entries in menu order with a separator as "---", so one list comparison covers texts,
// order and grouping. QAction::isVisible is the action's own flag, which makes this work while the
// menu is closed.
QStringList VisibleMenu(const QMenu& menu)
{
    QStringList items;
    for (const QAction* item : menu.actions())
        if (item->isVisible())
            items << (item->isSeparator() ? QStringLiteral("---") : item->text());
    return items;
}

// A sample of what unloading may write, given as section and key with a slash between them. For
// the recent files it takes both ends of the list, MRU0 and MRU4.
const QStringList kWindowKeys{QStringLiteral("Settings/MainLeft"),
                              QStringLiteral("Settings/MainTop"),
                              QStringLiteral("File Locations/SubSpace"),
                              QStringLiteral("File Locations/VPF Files"),
                              QStringLiteral("MRUList/MRU0"),
                              QStringLiteral("MRUList/MRU4"),
                              QStringLiteral("Favourites/Fav1Name"),
                              QStringLiteral("Favourites/Fav5Path")};

// Zero means that none of the sampled keys has been written. The close box, the minimised exit and
// the cancelled exit are held to that.
int StoredKeys(const TestContext& t)
{
    int stored = 0;
    // The part before the first slash is the section and the rest is the key: "File Locations/VPF
    // Files" asks for "VPF Files" in "File Locations".
    for (const QString& key : kWindowKeys)
        stored += t.settings->contains(key.section(u'/', 0, 0), key.section(u'/', 1)) ? 1 : 0;
    return stored;
}

} // namespace

void TestEditorWindow::loadWithAnEmptySettingsStore()
{
    TestContext t;
    WriteZoneList(t);
    EditorWindow window(t.context);
    QVERIFY(window.Load());
    // Without stored values the window opens at 1000 twips from the left and the top. A twip is
    // 1/1440 inch, so at 96 dots per inch that is about 67 pixels. The expected point goes through
    // the same conversion, which keeps the comparison exact on other scales.
    QCOMPARE(window.pos(), TwipsPoint(1000, 1000, &window));
    QCOMPARE(window.windowTitle(), VersionedTitle() + QStringLiteral(" - <current SS settings>"));
    QCOMPARE(window.currentFileName(), QStringLiteral("<current SS settings>"));
    const frmMainControls& c = window.controls();
    // With no recent files their menu slots are hidden rather than removed, and so is the
    // separator that belongs to them. Otherwise two separators would follow each other above
    // Close.
    for (QAction* item : c.mnuFileMRU)
        QVERIFY(!item->isVisible());
    QVERIFY(!c.mnuFileBarMRU->isVisible());
    // Print's separator is the only one between Print and Close.
    const QStringList file = VisibleMenu(*c.mnuFile);
    QCOMPARE(file.mid(file.indexOf(QStringLiteral("&Print..."))),
             (QStringList{QStringLiteral("&Print..."), QStringLiteral("---"), QStringLiteral("&Close"),
                          QStringLiteral("E&xit")}));
    QCOMPARE(c.SSTab1->currentIndex(), 0);
    QCOMPARE(c.cmbShipType->count(), 9);
    QCOMPARE(c.cmbResolution->count(), 7);
    QCOMPARE(c.cmbZone->count(), 1);
    QCOMPARE(c.cmbZone->itemText(0), QStringLiteral("SSCX Chaos"));
    QCOMPARE(c.PopupList->count(), 17);
    QCOMPARE(c.PopupList->item(0)->text(), QStringLiteral("%area"));
    QCOMPARE(c.PopupList->item(16)->text(), QStringLiteral("%tickname"));
    QVERIFY(c.PopupList->isHidden());
    QVERIFY(!t.context.helpFilePath.isEmpty());
    // The outer size is fixed; it is the design's unless a larger font needs more.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    // expandedTo takes the larger value for width and height separately, so the result equals the
    // window's size only if neither is below the design. At 96 dots per inch the design is about
    // 583 by 430 pixels.
    QCOMPARE(window.size().expandedTo(TwipsSize(8748, 6456, &window)), window.size());
    QVERIFY(t.messages.shown.isEmpty());
}

void TestEditorWindow::loadShowsTheRecentFiles()
{
    TestContext t;
    WriteZoneList(t);
    // The stored list has a gap on purpose: MRU1 is not written and MRU3 holds just spaces. Both
    // must count as empty slots.
    t.settings->write(QStringLiteral("MRUList"), QStringLiteral("MRU0"), QStringLiteral("C:\\Profiles\\duel.vpf"));
    t.settings->write(QStringLiteral("MRUList"), QStringLiteral("MRU2"), QStringLiteral("/home/p/chaos.vpf"));
    t.settings->write(QStringLiteral("MRUList"), QStringLiteral("MRU3"), QStringLiteral("   "));
    EditorWindow window(t.context);
    QVERIFY(window.Load());
    const frmMainControls& c = window.controls();
    // The first eleven visible entries come before the recent files. The number in front of a file
    // is its slot plus one and does not close up over gaps, so MRU2 shows as 3 although it is the
    // second file listed.
    QCOMPARE(VisibleMenu(*c.mnuFile).mid(11),
             (QStringList{QStringLiteral("&1 C:\\Profiles\\duel.vpf"), QStringLiteral("&3 /home/p/chaos.vpf"),
                          QStringLiteral("---"), QStringLiteral("&Close"), QStringLiteral("E&xit")}));
    // The slot keeps the plain path. The ampersand and the number belong to the menu text alone.
    QCOMPARE(window.recentFiles()[2], QStringLiteral("/home/p/chaos.vpf"));
}

void TestEditorWindow::storedPosition_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<bool>("asStored");
    // At 96 dots per inch a pixel is 15 twips, so this row asks for the point 200,100, while the
    // next one lies 60000 pixels off in both directions.
    QTest::newRow("on the screen") << QStringLiteral("3000") << QStringLiteral("1500") << true;
    QTest::newRow("off every screen") << QStringLiteral("-900000") << QStringLiteral("900000") << false;
    // The top is a good value here and just the left is out of reach, so one bad coordinate is
    // enough for the stored place to be given up.
    QTest::newRow("far right") << QStringLiteral("9000000") << QStringLiteral("1000") << false;
}

void TestEditorWindow::storedPosition()
{
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(bool, asStored);
    TestContext t;
    WriteZoneList(t);
    t.settings->write(QStringLiteral("Settings"), QStringLiteral("MainLeft"), left);
    t.settings->write(QStringLiteral("Settings"), QStringLiteral("MainTop"), top);
    EditorWindow window(t.context);
    QVERIFY(window.Load());
    const QPoint stored = TwipsPoint(left.toInt(), top.toInt(), &window);
    if (asStored) {
        QCOMPARE(window.pos(), stored);
        return;
    }
    // For an unreachable place the test fixes no exact substitute. It asks that the stored point
    // was dropped and that the window's corner lies in the primary screen's usable area, which
    // leaves out task bars and docks.
    QVERIFY(window.pos() != stored);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(area.contains(window.pos()));
}

// A stored place from which the window would run over the screen's edge (another
// screen size, another scale) opens it as near as it fits, whole.
void TestEditorWindow::partlyOffTheScreenComesWhole()
{
    TestContext t;
    WriteZoneList(t);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The window has to exist first, because the conversion to twips takes it as an argument.
    // Writing the settings after construction still works, since the stored place is read by Load.
    EditorWindow window(t.context);
    // A corner 100 pixels short of the screen's right and bottom edges leaves far too little room
    // for a window several hundred pixels wide and high, so it must be moved on both axes.
    const int left = PixelsToTwips(area.right() - 100, &window);
    const int top = PixelsToTwips(area.bottom() - 100, &window);
    t.settings->write(QStringLiteral("Settings"), QStringLiteral("MainLeft"), QString::number(left));
    t.settings->write(QStringLiteral("Settings"), QStringLiteral("MainTop"), QString::number(top));
    QVERIFY(LoadAndShow(window));
    // frameGeometry includes the title bar and borders, which the window system adds when the
    // window is shown. That is why this is checked after LoadAndShow and not straight after Load.
    QVERIFY2(area.contains(window.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                   .arg(window.frameGeometry().x())
                                                                   .arg(window.frameGeometry().y())
                                                                   .arg(window.frameGeometry().width())
                                                                   .arg(window.frameGeometry().height())));
    // Moved in only as far as it must: it still stands at the lower right.
    QVERIFY(window.frameGeometry().right() > area.right() - 10);
    QVERIFY(window.frameGeometry().bottom() > area.bottom() - 10);
}

// A number field holds any 32-bit number a profile may bring: it shows it whole.
void TestEditorWindow::numberFieldsShowTheirLongestValue()
{
    TestContext t;
    WriteZoneList(t);
    EditorWindow window(t.context);
    QVERIFY(LoadAndShow(window));
    const frmMainControls& c = window.controls();
    for (QLineEdit* box : {c.txtMsgLines, c.txtBounty, c.txtMusicVolume, c.txtMsgNameLen, c.txtGamma}) {
        // This is 2 to the power of 32, less 1: ten digits, the largest unsigned 32-bit number.
        box->setText(QStringLiteral("4294967295"));
        // QLineEdit keeps its own way of filling this option protected, so the test builds it by
        // hand. initFrom sets the general widget state but no frame width. With that left at zero,
        // the contents rectangle would count the frame as room for text.
        QStyleOptionFrame frame;
        frame.initFrom(box);
        frame.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box);
        const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box);
        // The line keeps two pixels on each side of its text.
        QVERIFY2(contents.width() - 4 >= box->fontMetrics().horizontalAdvance(box->text()),
                 qPrintable(box->objectName()));
    }
}

// The code button is as wide as the widest code in its own fixed font and 24 pixels
// besides, however its page's layout asks, and in the font it has when asked.
void TestEditorWindow::codeButtonFitsTheWidestCode()
{
    TestContext t;
    WriteZoneList(t);
    EditorWindow window(t.context);
    QVERIFY(LoadAndShow(window));
    QPushButton* code = window.controls().cmdConfigCode;
    // The first test asks what the font requests, the second what the system really matched.
    // Either will do, since a platform may reach a fixed font by family name without the flag
    // being set.
    QVERIFY(code->font().fixedPitch() || QFontInfo(code->font()).fixedPitch());
    // Measured anew at each call from the font the button has then. After the font is doubled
    // below, the expected width therefore grows along with it.
    auto widest = [code] { return code->fontMetrics().horizontalAdvance(QStringLiteral("WWWW-WWWW-WWWW")) + 24; };
    // A page that is not in front has not necessarily been laid out, so the button's real width is
    // read after its tab is current and the button is visible.
    window.controls().SSTab1->setCurrentWidget(code->parentWidget());
    QTRY_VERIFY(code->isVisible());
    QCOMPARE(code->width(), widest());
    QCOMPARE(code->minimumSizeHint().width(), widest());
    QFont larger = code->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    code->setFont(larger);
    // The hints must follow the new font at once. A width worked out when the button was built and
    // then kept would still give the old number here.
    QCOMPARE(code->minimumSizeHint().width(), widest());
    QCOMPARE(code->sizeHint().width(), widest());
}

// The labels that show a zone's address, port and description and the wave files
// are text on the window, not boxes that look as if they took typing.
void TestEditorWindow::valueLabelsAreNotBoxes()
{
    TestContext t;
    WriteZoneList(t);
    EditorWindow window(t.context);
    QVERIFY(LoadAndShow(window));
    const frmMainControls& c = window.controls();
    const std::array<QLabel*, 5> labels{c.lblServerIP, c.lblServerPort, c.lblZoneDesc, c.lblWaveFileName[0],
                                        c.lblWaveFileName[1]};
    // A box would show as a border, so the test renders each label and looks at the outermost line
    // of pixels on its four sides. Every one of those pixels must have the plain window colour.
    // The text inside is not looked at.
    for (QLabel* label : labels) {
        const QImage image = label->grab().toImage();
        const QColor background = label->palette().color(QPalette::Window);
        const int w = image.width(), h = image.height();
        for (int x = 0; x < w; ++x)
            for (int y : {0, h - 1})
                QVERIFY2(image.pixelColor(x, y) == background, qPrintable(label->objectName()));
        for (int y = 0; y < h; ++y)
            for (int x : {0, w - 1})
                QVERIFY2(image.pixelColor(x, y) == background, qPrintable(label->objectName()));
    }
}

void TestEditorWindow::missingZoneListCancelEndsTheProgram()
{
    TestContext t;
    // The answer is queued before Load, because the question comes up inside Load. No zone list
    // has been written, so the first attempt to read it fails.
    t.messages.answerNext(MsgResult::Cancel);
    EditorWindow window(t.context);
    QVERIFY(!window.Load());
    QCOMPARE(t.messages.texts(),
             QStringList{QStringLiteral(
                 "Cannot find FAVORITE.LST, make sure the location of the subspace.exe is set correctly.")});
    QCOMPARE(t.messages.shown.at(0).icon, MsgIcon::Question);
    QCOMPARE(t.messages.shown.at(0).buttons, MsgButtons::OkCancel);
    QCOMPARE(t.messages.shown.at(0).title, QStringLiteral("Vantrel"));
    // The window was unloaded on the way out.
    QVERIFY(t.settings->contains(QStringLiteral("Settings"), QStringLiteral("MainLeft")));
}

void TestEditorWindow::missingZoneListAsksForTheGameFolder()
{
    TestContext t;
    // The list goes into a folder other than the game folder of the context, so Load cannot find
    // it until the handler below changes that folder.
    WriteZoneList(t, QStringLiteral("elsewhere"));
    EditorWindow window(t.context);
    // Each OK lets the user set the folder; the list is read again from the folder set.
    // The user's answer in the options dialog is scripted here instead.
    QObject::disconnect(&window, &frmMain::gameFolderWanted, nullptr, nullptr);
    int asked = 0;
    // The first request leaves the folder as it was, so reading fails again and the question
    // returns. The second sets the right folder and the next read succeeds. Load thus asks exactly
    // twice, and the two queued OK answers are both used.
    QObject::connect(&window, &frmMain::gameFolderWanted, &window, [&] {
        if (++asked == 2)
            t.context.gameFolder = t.path(QStringLiteral("elsewhere"));
    });
    t.messages.answerNext(MsgResult::Ok);
    t.messages.answerNext(MsgResult::Ok);
    QVERIFY(window.Load());
    QCOMPARE(asked, 2);
    QCOMPARE(t.messages.shown.size(), 2);
    QCOMPARE(window.controls().cmbZone->count(), 1);
    // The table starts with an entry that stands for no zone, so one zone in the list gives two
    // entries. Row 0 of the zone box belongs to zones[1].
    QCOMPARE(GameStateOf(t.context).zones.size(), size_t(2));
    QCOMPARE(GameStateOf(t.context).zones[1].name, QStringLiteral("SSCX Chaos"));
}

void TestEditorWindow::quietStartLoadsHidden()
{
    TestContext t;
    WriteZoneList(t);
    t.context.quiet = true;
    EditorWindow window(t.context);
    QVERIFY(window.Load());
    QVERIFY(!window.isVisible());
}

void TestEditorWindow::closeBoxHidesAndKeepsTheProcess()
{
    TestContext t;
    WriteZoneList(t);
    auto window = std::make_unique<EditorWindow>(t.context);
    QVERIFY(window->Load());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    bool unloaded = false;
    connect(window.get(), &frmMain::unloading, this, [&unloaded] { unloaded = true; });
    // close returns false when the window refuses the close event. The window leaves the screen by
    // being hidden or minimised instead, and the next check accepts either.
    QVERIFY(!window->close());
    QTRY_VERIFY(!window->isVisible() || window->isMinimized());
    QVERIFY(!unloaded);
    QCOMPARE(StoredKeys(t), 0);
    // With this attribute set, an accepted close would destroy the window, while the process goes
    // on and needs it again.
    QVERIFY(!window->testAttribute(Qt::WA_DeleteOnClose));
    // Still loaded: it comes back with everything it held.
    window->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->windowTitle(), VersionedTitle() + QStringLiteral(" - <current SS settings>"));
}

void TestEditorWindow::exitWritesTheWindowSettings()
{
    TestContext t;
    WriteZoneList(t);
    // Stored before Load, so that the path has to survive being read in and written back at exit.
    t.settings->write(QStringLiteral("MRUList"), QStringLiteral("MRU1"), QStringLiteral("/p/b.vpf"));
    EditorWindow window(t.context);
    QVERIFY(window.Load());
    t.context.modified = false; // as start-up leaves it
    // The place and the first recent file are changed after Load. What exit writes must therefore
    // come from the window's present state and not from what was read at the start.
    window.move(TwipsPoint(2400, 1800, &window));
    window.recentFiles()[0] = QStringLiteral("/p/a.vpf");
    t.context.profilesFolder = QStringLiteral("/p");
    window.controls().mnuFile_Exit->trigger();
    // The default text tells a key that was never written from one written as empty. MRU4 below
    // must come back empty and not as "<missing>", so unused slots are written too.
    auto read = [&t](const char* section, const char* key) {
        return t.settings->read(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<missing>"));
    };
    QCOMPARE(read("Settings", "MainLeft"), QString::number(PixelsToTwips(window.x(), &window)));
    QCOMPARE(read("Settings", "MainTop"), QString::number(PixelsToTwips(window.y(), &window)));
    // The window stands on whole pixels, so twips lose a little on the way: at 96 dots per inch
    // 2400 twips are 160 pixels, and one pixel is 15 twips. The margin allows just under two such
    // pixels.
    QVERIFY(std::abs(read("Settings", "MainLeft").toInt() - 2400) < 30);
    QCOMPARE(read("File Locations", "SubSpace"), t.context.gameFolder);
    QCOMPARE(read("File Locations", "VPF Files"), QStringLiteral("/p"));
    QCOMPARE(read("MRUList", "MRU0"), QStringLiteral("/p/a.vpf"));
    QCOMPARE(read("MRUList", "MRU1"), QStringLiteral("/p/b.vpf"));
    QCOMPARE(read("MRUList", "MRU4"), QString());
    QVERIFY(!window.isVisible());
}

void TestEditorWindow::exitWhileMinimisedWritesNothing()
{
    TestContext t;
    WriteZoneList(t);
    EditorWindow window(t.context);
    QVERIFY(LoadAndShow(window));
    window.showMinimized();
    // The window system minimises in its own time. Exiting before it has done so would take the
    // ordinary path, which writes the settings.
    QTRY_VERIFY(window.isMinimized());
    t.context.modified = false;
    bool reportedMinimised = false;
    connect(&window, &frmMain::unloading, this, [&reportedMinimised](bool m) { reportedMinimised = m; });
    window.controls().mnuFile_Exit->trigger();
    // The unloading signal carries whether the window was minimised. No sampled key is stored in
    // that case, neither the place nor the folders and recent files.
    QVERIFY(reportedMinimised);
    QCOMPARE(StoredKeys(t), 0);
}

void TestEditorWindow::exitAsksOnlyWithUnsavedChanges_data()
{
    QTest::addColumn<bool>("modified");
    QTest::newRow("no unsaved changes: no question") << false;
    QTest::newRow("unsaved changes: Cancel keeps the window, No goes on") << true;
}

void TestEditorWindow::exitAsksOnlyWithUnsavedChanges()
{
    QFETCH(bool, modified);
    TestContext t;
    WriteZoneList(t);
    EditorWindow window(t.context);
    QVERIFY(LoadAndShow(window));
    // Counts from the number of messages already shown when the lambda is made, so anything asked
    // during loading would not be taken for an exit question.
    const auto prompts = [&t, before = t.messages.shown.size()] { return t.messages.shown.size() - before; };
    t.context.modified = modified;
    if (modified) {
        t.messages.answerNext(MsgResult::Cancel);
        // Cancel must stop the exit before anything is written: the window stays visible and the
        // store stays empty.
        window.controls().mnuFile_Exit->trigger();
        QCOMPARE(prompts(), 1);
        QVERIFY(window.isVisible());
        QCOMPARE(StoredKeys(t), 0);
        // Asked again next time; going on unloads.
        t.messages.answerNext(MsgResult::No);
    }
    // Both rows end here. With unsaved changes this uses the queued No and makes the second
    // question, since the cancelled exit left the modified flag set. Without changes it must pass
    // unasked.
    QVERIFY(window.Unload());
    QCOMPARE(prompts(), modified ? 2 : 0);
    QVERIFY(!window.isVisible());
}

void TestEditorWindow::printIsUnavailable()
{
    TestContext t;
    WriteZoneList(t);
    EditorWindow window(t.context);
    QVERIFY(window.Load());
    // The command keeps its place in the menu and its Ctrl+P shortcut, but choosing it gives a
    // notice and nothing else is asked.
    window.controls().mnuFile_Print->trigger();
    QCOMPARE(t.messages.texts(), QStringList{QStringLiteral("Function unavailable in this version.")});
    QCOMPARE(t.messages.shown.at(0).icon, MsgIcon::Information);
    QCOMPARE(t.messages.shown.at(0).buttons, MsgButtons::Ok);
    QCOMPARE(t.messages.shown.at(0).title, QStringLiteral("Vantrel"));
    QCOMPARE(window.controls().mnuFile_Print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
}

void TestEditorWindow::controlsCarryTheirDesign_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // The control's object name serves as the row's name as well, so a failure says at once which
    // control it was. Members of a control array are named with their index in brackets, as in
    // "Frame1(4)".
    auto row = [](const char* name, const char* text) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(text);
    };
    row("Command3", "Transfer Profile And Run Subspace");
    row("Label4", "Pilot Name : ");
    row("txtPilotName", "User Name");
    row("Check1", "Show Password");
    row("Label8", "Zone to Start In : ");
    row("lblServerIP", "Server IP");
    row("chkUseProxy", "Use Proxy Address :");
    row("txtChatName", "chatname");
    row("Frame3", "Wave Messages");
    row("lblWaveFileName(1)", "Wave Filename");
    row("cmdWaveBrowse(0)", "Browse...");
    row("cmdWavePlay(1)", "Play");
    row("Frame1(4)", "Font");
    row("optEnergy(1)", "Subtle");
    row("optSound(1)", "Engines Off");
    row("Label5(3)", "Message Name Length : ");
    row("txtBounty", "30");
    row("chkSettings(12)", "3d Sound Effects");
    row("Frame2", "Force Into System Memory");
    row("chkAdvanced(41)", "Status Guage");
    row("chkAdvanced(54)", "Triple/System Buffer");
    row("txtGamma", "125");
    row("cmdConfigCode", "4000-000G-0ZW0");
    row("chkFlickSysMem", "Flick System Memory (your guess is as good as mine)");
    row("txtShift(7)", "Shift F8");
    row("Label1(7)", "Shift F8 -");
    // From here the label numbers run against the key numbers: Label1(8) belongs to F8 and
    // Label1(15) to F1.
    row("Label1(8)", "R-Shift F8 -");
    row("Label1(15)", "R-Shift F1 -");
    row("Command4", "Copy from Shift");
    row("Command5(1)", "Import SS Macro File");
    row("Command1", "<--- Add");
    row("Command2", "---> Remove");
    row("Label12", "Use this area to edit your IGNORE.TXT file.");
    row("mnuFile_Import", "&Import SS Macro file...");
    row("mnuFile_Restore", "&Restore Game Settings...");
    row("mnuFile_Compare", "Compare &With Game...");
    row("mnuOptions_Set", "Set &Options");
    row("mnuLog", "&Log Utility");
    row("mnuHelp_Revision", "&View Readme/Revision Notes...");
    row("mnuHelp_GotoSSWebSite", "Goto the SubSpace Web Site...");
    row("mnuPUTrayIcon_Open", "Open VANTREL");
    row("mnuPUTrayIcon_Exit", "E&xit");
}

void TestEditorWindow::controlsCarryTheirDesign()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    TestContext t;
    // There is no Load here, so the texts compared are those the controls were built with, before
    // a profile or the settings can replace them.
    EditorWindow window(t.context);
    // Searched as QObject because the rows name menu actions as well as widgets. findChild looks
    // through the whole tree below the window.
    QObject* control = window.findChild<QObject*>(name);
    QVERIFY2(control, qPrintable(name));
    QString shown;
    // Push buttons, check boxes and option buttons share the QAbstractButton branch. A control of
    // another type leaves the text empty and so fails, since no row expects an empty text.
    if (auto* action = qobject_cast<QAction*>(control))
        shown = action->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        shown = button->text();
    else if (auto* label = qobject_cast<QLabel*>(control))
        shown = label->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        shown = edit->text();
    else if (auto* frame = qobject_cast<QGroupBox*>(control))
        shown = frame->title();
    QCOMPARE(shown, text);
}

namespace {

// A style that puts room above and below the caption and the indicator of check boxes
// and option buttons, as some desktop styles do.
class PaddedStyle : public QProxyStyle
{
public:
    static constexpr int kPadding = 6;

    // The proxy style takes ownership of the Fusion style made here. A fixed base keeps the result
    // independent of the desktop the tests run on.
    PaddedStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }
    // Takes the padding out of the room for the caption and moves the indicator down by the same
    // amount. A contents rectangle 30 pixels high becomes 18 high and starts 6 lower.
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        const QRect rect = QProxyStyle::subElementRect(element, option, widget);
        switch (element) {
        case SE_CheckBoxContents:
        case SE_RadioButtonContents: return rect.adjusted(0, kPadding, 0, -kPadding);
        case SE_CheckBoxIndicator:
        case SE_RadioButtonIndicator: return rect.translated(0, kPadding);
        default: return rect;
        }
    }
    // The counterpart of subElementRect: it asks for the padding on top of the base style's size.
    // A box that needs 18 pixels then asks for 30, and a control given less than that loses part
    // of its caption.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        const QSize hint = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_CheckBox || type == CT_RadioButton)
            return hint + QSize(0, 2 * kPadding);
        return hint;
    }
};

} // namespace

// Under a style that pads check boxes and option buttons, each of them is as large as
// the style asks for, so no caption is cut; the window grows to hold them.
void TestEditorWindow::paddedStyleClipsNoCaption()
{
    const QString before = QApplication::style()->name();
    // The application owns the style and deletes the one it replaces, so the old one is kept by
    // name and created again afterwards. This has to happen before the window is built, so that
    // its layout is worked out under the padded style.
    QApplication::setStyle(new PaddedStyle);
    // Runs on every way out of the test, including the early return of a failed check. It is
    // declared before the window and so runs after the window is gone.
    const auto restore = qScopeGuard([&before] { QApplication::setStyle(QStyleFactory::create(before)); });
    TestContext t;
    WriteZoneList(t);
    EditorWindow window(t.context);
    QVERIFY(window.Load());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const frmMainControls& c = window.controls();
    QList<QAbstractButton*> boxes(c.chkSettings.begin(), c.chkSettings.end());
    boxes += QList<QAbstractButton*>(c.chkAdvanced.begin(), c.chkAdvanced.end());
    for (const auto* group : OptionGroups(c))
        boxes += QList<QAbstractButton*>(group->begin(), group->end());
    // Just the boxes of the front page are visible, so the test brings each page forward in turn
    // and handles pending events, which lets the page's layout settle before measuring.
    for (int page = 0; page < c.SSTab1->count(); ++page) {
        c.SSTab1->setCurrentIndex(page);
        QCoreApplication::processEvents();
        for (QAbstractButton* box : boxes) {
            if (!box->isVisible())
                continue;
            QVERIFY2(box->height() >= box->sizeHint().height(), qPrintable(box->objectName()));
            QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(box->objectName()));
        }
    }
}

void TestEditorWindow::boxesStandWhereTheyBelong()
{
    TestContext t;
    EditorWindow window(t.context);
    const frmMainControls& c = window.controls();
    // Gives the page on which a control stands directly. A control inside a frame has the frame as
    // its parent and yields -1.
    auto onTab = [&c](QWidget* w) {
        return c.SSTab1->indexOf(w->parentWidget()) >= 0 ? c.SSTab1->indexOf(w->parentWidget()) : -1;
    };
    for (std::size_t i = 0; i < c.chkSettings.size(); ++i) {
        QCOMPARE(c.chkSettings[i]->objectName(), QStringLiteral("chkSettings(%1)").arg(i));
        if (i != 17 && i != 26)
            QCOMPARE(c.chkSettings[i]->parentWidget(), c.Frame1[6]);
    }
    QCOMPARE(onTab(c.chkSettings[17]), 2);
    QCOMPARE(onTab(c.chkSettings[26]), 5);
    QCOMPARE(c.chkSettings[17]->property("Tag").toString(), QStringLiteral("Emulator"));
    // Compares two truth values, so it checks both directions: the boxes 0 to 51 are in the frame,
    // and none from 52 on is.
    for (std::size_t i = 0; i < c.chkAdvanced.size(); ++i)
        QCOMPARE(c.chkAdvanced[i]->parentWidget() == c.Frame2, i < 52);
    QCOMPARE(c.chkAdvanced[0]->property("Tag").toString(), QStringLiteral("A3:SystemFont"));
    QCOMPARE(c.chkAdvanced[52]->property("Tag").toString(), QStringLiteral("xx:SkipSplash"));
    QCOMPARE(onTab(c.chkAdvanced[53]), 2);
    // Each R-Shift label stands beside the box of its key.
    for (std::size_t k = 0; k < c.txtRShift.size(); ++k) {
        // The labels count down while the fields count up: k = 0 pairs Label1(15) with F1, and k =
        // 7 pairs Label1(8) with F8.
        QCOMPARE(c.Label1[15 - k]->text(), QStringLiteral("R-Shift F%1 -").arg(k + 1));
        QCOMPARE(c.txtRShift[k]->objectName(), QStringLiteral("txtRShift(%1)").arg(k));
        QVERIFY(c.txtRShift[k]->font().fixedPitch());
        QVERIFY(c.txtShift[k]->font().fixedPitch());
    }
    QCOMPARE(c.txtPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(c.txtPassword->maxLength(), 32);
    QCOMPARE(c.txtIgnoreAdd->maxLength(), 32);
    QCOMPARE(c.lstIgnoreList->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(c.Command3->toolTip(), QStringLiteral("Transfer current Profile to Subspace"));
    QCOMPARE(c.Command4->toolTip(), QStringLiteral("Copies macros from SHIFT set"));
    QCOMPARE(c.mnuFile_Open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    // The tray icon's menu is built with the window but must not appear in the menu bar.
    QVERIFY(!window.menuBar()->actions().contains(c.mnuPUTrayIcon->menuAction()));
    QCOMPARE(c.SSTab1->count(), 7);
    QCOMPARE(c.SSTab1->tabText(5), QStringLiteral("Macros R-Shift"));
    // Lowest and highest value of each spinner, in the order of the UpDown array. Row 1 is the
    // bounty spinner, which the next test drives to its upper end.
    const int ranges[5][2] = {{2, 32}, {1, 5000}, {0, 10}, {1, 24}, {0, 500}};
    for (std::size_t i = 0; i < c.UpDown.size(); ++i) {
        QCOMPARE(c.UpDown[i]->minimum(), ranges[i][0]);
        QCOMPARE(c.UpDown[i]->maximum(), ranges[i][1]);
    }
}

void TestEditorWindow::spinnersStepTheirBox()
{
    TestContext t;
    EditorWindow window(t.context);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const frmMainControls& c = window.controls();
    c.SSTab1->setCurrentIndex(1);
    UpDown* spinner = c.UpDown[1];
    QTRY_VERIFY(spinner->isVisible());
    // A click near the top edge steps up and one near the bottom edge steps down. Two pixels
    // inside keeps the point on the right half at different heights.
    const QPoint up(spinner->width() / 2, 2);
    const QPoint down(spinner->width() / 2, spinner->height() - 2);
    c.txtBounty->setText(QStringLiteral("4999"));
    QTest::mouseClick(spinner, Qt::LeftButton, {}, up);
    QCOMPARE(c.txtBounty->text(), QStringLiteral("5000"));
    // At the upper limit a further click changes nothing: the field neither passes 5000 nor wraps
    // round to 1.
    QTest::mouseClick(spinner, Qt::LeftButton, {}, up);
    QCOMPARE(c.txtBounty->text(), QStringLiteral("5000"));
    // The typed number is where the next step starts.
    c.txtBounty->setText(QStringLiteral("17"));
    QTest::mouseClick(spinner, Qt::LeftButton, {}, down);
    QCOMPARE(c.txtBounty->text(), QStringLiteral("16"));
    // Text that is no number does not bring back the earlier 16. The step down ends at the lower
    // limit, 1.
    c.txtBounty->setText(QStringLiteral("junk"));
    QTest::mouseClick(spinner, Qt::LeftButton, {}, down);
    QCOMPARE(c.txtBounty->text(), QStringLiteral("1"));
}

// Supplies main with a QApplication, which widgets need, and runs the private slots of the class.
// The moc output is included below because a class with Q_OBJECT is declared in a source file and
// not in a header.
QTEST_MAIN(TestEditorWindow)
#include "tst_editorwindow.moc"
