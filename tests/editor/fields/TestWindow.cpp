/*
 * Builds a main window for field tests whose controls carry design names such as "txtShift(3)", so
 * code that looks controls up by name can run against it. The constructor creates the menus, tabs
 * and fields first, then joins them to the file commands, the field behaviour and the menu help.
 * The file commands reach the window through a port object, which passes fill and read requests
 * back to it. FillWindow copies part of the profile into the controls and ReadWindow copies the
 * same part back, both working on the profile in the shared test context. Calls made by a transfer
 * are logged in order in transferSteps.
 */
#include "TestWindow.h"
#include "game/GameState.h"

#include "editor/FileCommandRules.h"
#include "editor/ui/EditorControls.h"
#include "editor/ui/FieldBehaviour.h"
#include "editor/ui/FileCommands.h"
#include "editor/ui/MenuHelpDisplay.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>

namespace vantrel::testing {

namespace {

// Joins the file commands to the test window. Filling, reading and status texts are forwarded to
// the window, while the current file name and the recent file list live here.
class TestPort : public EditorWindowPort
{
public:
    explicit TestPort(TestWindow& window) : m_window(window) {}
    QMainWindow& window() override { return m_window; }
    void FillWindow() override { m_window.FillWindow(); }
    void ReadWindow() override { m_window.ReadWindow(); }
    QString currentFileName() const override { return m_name; }
    // Name and caption change together here. The starting value of m_name sets no caption, so the
    // title follows the name from the first call on.
    void setCurrentFileName(const QString& name) override
    {
        m_name = name;
        m_window.setWindowTitle(EditorCaption(name));
    }
    RecentFileList& recentFiles() override { return m_recent; }
    // Turns items on without turning any off: an entry that is not shown is skipped and its item
    // stays as it was. The constructor creates the items hidden, with indexes 0 to 4, so a shown
    // entry needs an index in that range.
    void RefreshRecentMenu() override
    {
        for (int i = 0; i < kRecentFileCount; ++i) {
            const QString& entry = m_recent[static_cast<std::size_t>(i)];
            if (!IsShownRecentEntry(entry))
                continue;
            QAction* item = m_window.control<QAction>(IndexedName("mnuFileMRU", i));
            item->setText(RecentFileCaption(i, entry));
            item->setVisible(true);
            // The separator starts hidden as well and appears with the first shown entry, so an
            // empty list leaves no stray line in the menu.
            m_window.control<QAction>("mnuFileBarMRU")->setVisible(true);
        }
    }
    // Shown without a timeout, so the text stays readable through statusText until another message
    // replaces it or it is cleared.
    void setStatusText(const QString& text) override { m_window.statusBar()->showMessage(text); }
    QString statusText() const override { return m_window.statusBar()->currentMessage(); }

private:
    TestWindow& m_window;
    QString m_name = CurrentSettingsName();
    RecentFileList m_recent;
};

// Creates a control under its lookup name and places it six to a row. The position comes from the
// count before adding: with 7 items present the next goes to row 1, column 1.
template <class T>
T* Named(QWidget* parent, QGridLayout* grid, const QString& name, const QString& text = {})
{
    auto* w = new T(parent);
    w->setObjectName(name);
    // Decided at compile time because types such as QComboBox have no setText. For those types a
    // given text is ignored.
    if constexpr (std::is_base_of_v<QAbstractButton, T> || std::is_base_of_v<QLabel, T> ||
                  std::is_base_of_v<QLineEdit, T>)
        w->setText(text);
    grid->addWidget(w, grid->count() / 6, grid->count() % 6);
    return w;
}

template <class T>
T* Named(QWidget* parent, QGridLayout* grid, const char* name, const QString& text = {})
{
    return Named<T>(parent, grid, QString::fromLatin1(name), text);
}

QAction* Item(QMenu* menu, const char* name, const char* caption)
{
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// Returns the separator so that the caller can hide it, as is done for the one below the recent
// files.
QAction* Bar(QMenu* menu, const QString& name)
{
    QAction* bar = menu->addSeparator();
    bar->setObjectName(name);
    return bar;
}

} // namespace

TestWindow::TestWindow(TestContext& context)
    : t(context)
{
    setObjectName(QStringLiteral("frmMain"));
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // A QMenu and the QAction that opens it are separate objects. Both get the name, so a search
    // by either type finds its match.
    file->menuAction()->setObjectName(QStringLiteral("mnuFile"));
    Item(file, "mnuFile_New", "&New");
    Item(file, "mnuFile_Open", "&Open...");
    Item(file, "mnuFile_Save", "&Save");
    Item(file, "mnuFile_SaveAs", "Save &As...");
    Bar(file, QStringLiteral("mnuFileBar1"));
    Item(file, "mnuFile_Import", "&Import SS Macro file...");
    Bar(file, QStringLiteral("mnuFileBar4"));
    Item(file, "mnuFile_Print", "&Print...");
    Bar(file, QStringLiteral("mnuFileBar3"));
    // Five empty, hidden items, which RefreshRecentMenu later fills and shows by index.
    for (int i = 0; i < 5; ++i) {
        QAction* mru = file->addAction(QString());
        mru->setObjectName(IndexedName("mnuFileMRU", i));
        mru->setVisible(false);
    }
    Bar(file, QStringLiteral("mnuFileBarMRU"))->setVisible(false);
    Item(file, "mnuFile_Close", "&Close");
    Item(file, "mnuFile_Exit", "E&xit");
    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    Item(options, "mnuOptions_Set", "Set &Options");
    QAction* log = menuBar()->addAction(QStringLiteral("&Log Utility"));
    log->setObjectName(QStringLiteral("mnuLog"));
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    Item(help, "mnuHelp_Contents", "&Contents");
    Item(help, "mnuHelp_About", "&About...");
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    setCentralWidget(tabs);
    QWidget* pages[7];
    QGridLayout* grids[7];
    for (int i = 0; i < 7; ++i) {
        pages[i] = new QWidget(tabs);
        grids[i] = new QGridLayout(pages[i]);
        tabs->addTab(pages[i], QString::number(i));
    }
    QWidget* id = pages[0];
    QGridLayout* g = grids[0];
    Named<QLineEdit>(id, g, "txtPilotName");
    Named<QLineEdit>(id, g, "txtPassword")->setEchoMode(QLineEdit::Password);
    Named<QCheckBox>(id, g, "Check1", QStringLiteral("Show Password"));
    Named<QComboBox>(id, g, "cmbShipType")->addItems({QStringLiteral("Warbird"), QStringLiteral("Javelin")});
    auto* zone = Named<QComboBox>(id, g, "cmbZone");
    // Starts at 1 because row 0 of the zone table is not offered. Combo position p therefore
    // stands for table row p + 1.
    for (std::size_t row = 1; row < GameStateOf(t.context).zones.size(); ++row)
        zone->addItem(GameStateOf(t.context).zones[row].name);
    Named<QLabel>(id, g, "lblServerIP");
    Named<QLabel>(id, g, "lblServerPort");
    Named<QLabel>(id, g, "lblZoneDesc");
    Named<QCheckBox>(id, g, "chkUseProxy");
    for (int i = 0; i < 4; ++i)
        Named<QLineEdit>(id, g, IndexedName("mskProxyAddress", i));
    Named<QComboBox>(id, g, "cmbResolution")->addItems({QStringLiteral("640 x 480"), QStringLiteral("800 x 600")});
    Named<QLineEdit>(id, g, "txtChatName");
    for (int i = 0; i < 2; ++i) {
        Named<QLabel>(id, g, IndexedName("lblWaveFileName", i), NotSetText());
        Named<QPushButton>(id, g, IndexedName("cmdWaveBrowse", i), QStringLiteral("Browse..."));
        Named<QPushButton>(id, g, IndexedName("cmdWavePlay", i), QStringLiteral("Play"));
    }

    QWidget* opt = pages[1];
    g = grids[1];
    for (const char* group : {"optWeapon", "optStatus", "optEnergy", "optRadar", "optFont", "optSound"}) {
        auto* frame = new QWidget(opt); // each group its own exclusive set
        auto* inner = new QGridLayout(frame);
        for (int i = 0; i < 3; ++i)
            Named<QRadioButton>(frame, inner, IndexedName(group, i), QString::number(i));
        g->addWidget(frame);
    }
    // These names and starting texts run in parallel by index, and the first four spinners below
    // use the same order.
    const char* numbers[] = {"txtMsgLines", "txtBounty", "txtMusicVolume", "txtMsgNameLen"};
    const char* designs[] = {"4", "30", "10", "8"};
    for (int i = 0; i < 4; ++i)
        Named<QLineEdit>(opt, g, numbers[i], QString::fromLatin1(designs[i]));
    // The 27 boxes here and the 55 on the next page match the numbers of distinct rows that the
    // binding rules test expects from the two tag tables.
    for (int i = 0; i < 27; ++i)
        Named<QCheckBox>(opt, g, IndexedName("chkSettings", i));
    QWidget* adv = pages[2];
    for (int i = 0; i < 55; ++i)
        Named<QCheckBox>(adv, grids[2], IndexedName("chkAdvanced", i));
    Named<QLineEdit>(adv, grids[2], "txtGamma", QStringLiteral("125"));
    // A stand-in spinner: any slider beside its text box, which follows its value.
    const char* boxes[] = {"txtMsgLines", "txtBounty", "txtMusicVolume", "txtMsgNameLen", "txtGamma"};
    // Lowest and highest value for the box at the same index in boxes. The starting texts lie
    // inside them, such as 125 within 0 to 500 for gamma.
    const int ranges[5][2] = {{2, 32}, {1, 5000}, {0, 10}, {1, 24}, {0, 500}};
    for (int i = 0; i < 5; ++i) {
        // The first four spinners sit on the page at index 1, beside their boxes, and the gamma
        // spinner on the page at index 2.
        auto* spinner = Named<QScrollBar>(i < 4 ? opt : adv, i < 4 ? g : grids[2], IndexedName("UpDown", i));
        // The range comes before the connection. A new scroll bar stands at 0, so a minimum of 2
        // moves it to 2 and signals the change, which would overwrite the starting "4" in
        // txtMsgLines.
        spinner->setRange(ranges[i][0], ranges[i][1]);
        // Found by name, so the text boxes must have been created before this loop.
        auto* buddy = control<QLineEdit>(boxes[i]);
        // One way: moving the spinner rewrites the box, but this connection does not move the
        // spinner when the box is edited. With the box as context, the connection ends when the
        // box is destroyed.
        connect(spinner, &QAbstractSlider::valueChanged, buddy, [buddy](int v) { buddy->setText(QString::number(v)); });
    }
    for (const char* hidden : {"chkShowFrameRate", "chkForce60", "chkFlickSysMem"})
        Named<QCheckBox>(pages[3], grids[3], hidden);
    for (int i = 0; i < 8; ++i) {
        Named<QLineEdit>(pages[4], grids[4], IndexedName("txtShift", i));
        Named<QLineEdit>(pages[5], grids[5], IndexedName("txtRShift", i));
    }
    Named<QPushButton>(pages[4], grids[4], "Command5(0)", QStringLiteral("Import SS Macro File"));
    Named<QPushButton>(pages[5], grids[5], "Command5(1)", QStringLiteral("Import SS Macro File"));
    auto* list = Named<QListWidget>(pages[6], grids[6], "lstIgnoreList");
    // Lets several names be selected together, with Ctrl or Shift.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Named<QLineEdit>(pages[6], grids[6], "txtIgnoreAdd");
    Named<QPushButton>(pages[6], grids[6], "Command1", QStringLiteral("<--- Add"));
    Named<QPushButton>(pages[6], grids[6], "Command2", QStringLiteral("---> Remove"));
    auto* transfer = new QPushButton(QStringLiteral("Transfer Profile And Run Subspace"), this);
    transfer->setObjectName(QStringLiteral("Command3"));
    // A permanent widget stays visible while status messages come and go.
    statusBar()->addPermanentWidget(transfer);

    auto portOwned = std::make_unique<TestPort>(*this);
    // The plain pointer is kept before ownership passes to the file commands, since the tests and
    // the menu help still use the port.
    port = portOwned.get();
    files = new FileCommands(std::move(portOwned), t.context, this);
    // Each step logs its name before doing anything, so a test can check both which steps ran and
    // their order. Prompt and read do their real work. Write and launch just log, so no settings
    // are written and no game starts, and launch reports success.
    TransferSteps steps;
    steps.savePromptIfModified = [this] {
        transferSteps << QStringLiteral("prompt");
        return files->SavePromptIfModified();
    };
    steps.readWindow = [this] {
        transferSteps << QStringLiteral("read");
        ReadWindow();
    };
    steps.writeGameSettings = [this](AppContext&) { transferSteps << QStringLiteral("write"); };
    steps.launchGame = [this](AppContext&) {
        transferSteps << QStringLiteral("launch");
        return true;
    };
    // FillWindow calls into this object at its end, so the window must not be filled before this
    // point.
    fields = new FieldBehaviour(*this, t.context, steps);
    new MenuHelpDisplay(*this, [this](const QString& text) { port->setStatusText(text); });
}

// Macro n runs from 1 to 16 across two control arrays that count from 0: 8 is txtShift(7) and 9 is
// txtRShift(0).
QString TestWindow::macroBox(int n) const
{
    return control<QLineEdit>(n <= 8 ? IndexedName("txtShift", n - 1) : IndexedName("txtRShift", n - 9))->text();
}

// Binds the fields the file commands clear or import: the identity texts, the macros,
// the chat name and the wave files.
void TestWindow::FillWindow()
{
    // Counted at the start, so a test can tell how often a command refilled the window.
    ++fills;
    const SettingsCatalogue& c = t.context.profile.catalogue;
    control<QLineEdit>("txtPilotName")->setText(c.value(Section::Dialog, 1));
    control<QLineEdit>("txtPassword")->setText(c.value(Section::Dialog, 2));
    // Rows 1 to 16 of the Messages section hold the macros in macroBox order, and row 17 holds the
    // chat name.
    for (int n = 1; n <= 16; ++n)
        control<QLineEdit>(n <= 8 ? IndexedName("txtShift", n - 1) : IndexedName("txtRShift", n - 9))
            ->setText(c.value(Section::Messages, n));
    control<QLineEdit>("txtChatName")->setText(c.value(Section::Messages, 17));
    for (int i = 0; i < 2; ++i)
        control<QLabel>(IndexedName("lblWaveFileName", i))->setText(t.context.profile.waveFiles[static_cast<std::size_t>(i)]);
    // Comes last, so the field behaviour is told once the new texts are in place.
    fields->windowFilled();
}

// The reverse of FillWindow, over the same rows. Profile values without a binding here, such as
// the check boxes, keep what they had. The wave labels are stored exactly as displayed.
void TestWindow::ReadWindow()
{
    SettingsCatalogue& c = t.context.profile.catalogue;
    c.value(Section::Dialog, 1) = control<QLineEdit>("txtPilotName")->text();
    c.value(Section::Dialog, 2) = control<QLineEdit>("txtPassword")->text();
    for (int n = 1; n <= 16; ++n)
        c.value(Section::Messages, n) = macroBox(n);
    c.value(Section::Messages, 17) = control<QLineEdit>("txtChatName")->text();
    for (int i = 0; i < 2; ++i)
        t.context.profile.waveFiles[static_cast<std::size_t>(i)] = control<QLabel>(IndexedName("lblWaveFileName", i))->text();
}

} // namespace vantrel::testing
