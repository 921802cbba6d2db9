// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/ui/frmLogEdit.h"

#include "common/AppContext.h"
#include "common/MessageService.h"
#include "common/NameOrder.h"
#include "common/PersistedSettings.h"
#include "common/RecentFiles.h"
#include "common/VersionedTitle.h"
#include "common/ui/DialogService.h"
#include "common/ui/RecentFilesMenu.h"
#include "common/ui/Twips.h"
#include "common/ui/WindowFrame.h"
#include "editor/ui/EditorControls.h"
#include "logutil/LogEdit.h"
#include "logutil/LogFilter.h"
#include "logutil/LogFollower.h"
#include "logutil/LogUtilityState.h"
#include "logutil/SavedLog.h"
#include "logutil/ui/CaptionFrame.h"
#include "logutil/ui/LogLinesModel.h"
#include "logutil/ui/LogListView.h"
#include "logutil/ui/frmLogFind.h"
#include "platform/SafeFiles.h"
#include "profile/PathHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

#include <limits>
#include <type_traits>

namespace vantrel {

namespace {

// Design places in twips: left, top, width, height.
struct Place
{
    int left, top, width, height;
};
constexpr Place kLstLogPlace{108, 72, 8472, 2448};
constexpr Place kLblIncludePlace{144, 2772, 1488, 228};
constexpr Place kLstIncludePlace{108, 3024, 1524, 2352};
constexpr Place kCmdOutPlace{1728, 3060, 480, 444};
constexpr Place kCmdInPlace{1728, 3600, 480, 444};
constexpr Place kLblExcludePlace{2304, 2772, 1488, 228};
constexpr Place kLstExcludePlace{2268, 3024, 1524, 2352};
constexpr Place kFrame1Place{3924, 2772, 3072, 2604};
constexpr Place kCmdApplyFilterPlace{7128, 2880, 1416, 2496};
constexpr Place kFamProgFramePlace{360, 396, 4260, 984};
constexpr Place kProgBarPlace{252, 432, 3756, 180};
constexpr int kCheckBoxLeft = 252, kCheckBoxWidth = 2676, kCheckBoxHeight = 192, kCheckBoxStep = 216;

// The client area of the design below the menu bar (status bar included) and the
// outer size of the design window around it.
constexpr int kDesignClientWidth = 8688, kDesignClientHeight = 5772;
constexpr int kDesignOuterWidth = 8772, kDesignOuterHeight = 6476;
constexpr int kDesignStatusBarHeight = 300;
// The resize rules count from the outer height; the frame, title and menu of the
// design add this much to the client height.
constexpr int kDesignNonClientHeight = kDesignOuterHeight - kDesignClientHeight;
constexpr int kDesignNonClientWidth = kDesignOuterWidth - kDesignClientWidth;

constexpr int kMinimumWidthPixels = 730, kMinimumHeightPixels = 540, kMaximumPixels = 9999;
constexpr int kLogHorizontalExtentPixels = 3000;
// How often a followed log is looked at: appended lines show within a second.
constexpr int kFollowIntervalMs = 300;

const QString& fileTypes()
{
    static const QString types = QStringLiteral("All Files (*.*)|*.*|LOG Files (*.log)|*.log|Text Files (*.txt)|*.txt");
    return types;
}

QColor ColorFromValue(long long value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

long long ValueFromColor(const QColor& color) { return color.red() + 256LL * color.green() + 65536LL * color.blue(); }

QString BoolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

QFont DesignLogFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter); // where Courier New is missing, still a fixed pitch
    font.setPointSizeF(10.8);
    font.setBold(false);
    font.setItalic(false);
    return font;
}

// A player name carrying its number, in the order of names (letter case does not
// count; names that differ only in it keep one order).
class PlayerItem : public QListWidgetItem
{
public:
    PlayerItem(const QString& name, quint16 number)
        : QListWidgetItem(name)
        , m_key(NameSortKey(name))
    {
        setData(Qt::UserRole, int(number));
    }
    bool operator<(const QListWidgetItem& other) const override
    {
        const auto* player = dynamic_cast<const PlayerItem*>(&other);
        const int order = player ? m_key.compare(player->m_key) : CompareNames(text(), other.text());
        return order != 0 ? order < 0 : text() < other.text();
    }

private:
    QCollatorSortKey m_key;
};

std::vector<quint16> PlayerNumbers(const QListWidget& list)
{
    std::vector<quint16> numbers;
    numbers.reserve(static_cast<size_t>(list.count()));
    for (int row = 0; row < list.count(); ++row)
        numbers.push_back(static_cast<quint16>(list.item(row)->data(Qt::UserRole).toInt()));
    return numbers;
}

} // namespace

// The progress frame over the log list. Reading a large log takes a while: the
// frame repaints as the bar moves, and other windows keep repainting, but no user
// command runs until the work is done.
class frmLogEdit::Progress : public LogProgressSink
{
public:
    explicit Progress(frmLogEdit& window)
        : m_window(window)
    {
    }

    void showProgress(const QString& caption) override
    {
        CaptionFrame& frame = *m_window.m_famProgFrame;
        frame.setTitle(caption);
        QPalette palette = frame.palette();
        const QPalette logPalette = m_window.m_lstLog->palette();
        palette.setColor(QPalette::WindowText, logPalette.color(QPalette::Text));
        palette.setColor(QPalette::Window, logPalette.color(QPalette::Base));
        frame.setPalette(palette);
        frame.setAutoFillBackground(true);
        frame.setVisible(true);
        frame.raise();
        frame.repaint();
        m_clock.start();
    }

    void setProgressRange(qint64 maximum) override
    {
        m_scale = maximum / std::numeric_limits<int>::max() + 1;
        m_window.m_progBar->setRange(0, static_cast<int>(maximum / m_scale));
    }

    void setProgressValue(qint64 value) override
    {
        const int scaled = static_cast<int>(value / m_scale);
        if (scaled != m_window.m_progBar->value())
            m_window.m_progBar->setValue(scaled);
        if (m_clock.isValid() && m_clock.elapsed() >= 40) {
            keepWindowsPainted();
            m_clock.restart();
        }
    }

    void processPendingEvents() override { keepWindowsPainted(); }

    void hideProgress() override { m_window.m_famProgFrame->setVisible(false); }

private:
    static void keepWindowsPainted() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

    frmLogEdit& m_window;
    qint64 m_scale = 1;
    QElapsedTimer m_clock;
};

frmLogEdit::frmLogEdit(AppContext& context, LogEdit& module, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_module(module)
    , m_progress(std::make_unique<Progress>(*this))
    , m_sizeKeeper(new OuterSizeKeeper(*this))
{
    setObjectName(QStringLiteral("frmLogEdit"));
    setAttribute(Qt::WA_DeleteOnClose);
    createControls();
    createMenus();
    BuildTypeMask(); // every box checked: the mask starts anew with each window
    LoadSettings();
    setWindowTitle(VersionedTitle());
    // Settings are written when the window unloads, also when the program ends
    // with the window open.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QWidget::close);
    connect(&m_followTimer, &QTimer::timeout, this, [this] { FollowTick(); });
}

frmLogEdit::~frmLogEdit() = default;

void frmLogEdit::createControls()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("frmLogEditClient"));
    setCentralWidget(central);
    central->installEventFilter(this);
    // The design's controls use the small dialog font; only lstLog has a font of its own.
    QFont controlsFont = font();
    controlsFont.setPointSizeF(8.0);
    central->setFont(controlsFont);

    const auto place = [this](QWidget* widget, const Place& p) {
        widget->setGeometry(TwipsRect(p.left, p.top, p.width, p.height, this));
    };

    m_model = new LogLinesModel(this);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { m_module.lastFoundRow = -1; });
    m_lstLog = new LogListView(central);
    m_lstLog->setObjectName(QStringLiteral("lstLog"));
    m_lstLog->setAccessibleName(QStringLiteral("Log lines"));
    m_lstLog->setModel(m_model);
    m_lstLog->setItemDelegate(new WideRowDelegate(kLogHorizontalExtentPixels, m_lstLog));
    m_lstLog->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lstLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_lstLog->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_lstLog->setFont(DesignLogFont());
    setLogColors(QColor(0, 255, 0), QColor(0, 0, 0));
    place(m_lstLog, kLstLogPlace);
    m_lstLog->viewport()->installEventFilter(this);

    m_lblInclude = new QLabel(QStringLiteral("Include :"), central);
    m_lblInclude->setObjectName(QStringLiteral("lblInclude"));
    place(m_lblInclude, kLblIncludePlace);
    m_lblExclude = new QLabel(QStringLiteral("Exclude :"), central);
    m_lblExclude->setObjectName(QStringLiteral("lblExclude"));
    place(m_lblExclude, kLblExcludePlace);

    const auto makePlayerList = [&](const QString& name, const Place& p) {
        auto* list = new QListWidget(central);
        list->setObjectName(name);
        list->setSortingEnabled(true);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        place(list, p);
        list->viewport()->installEventFilter(this);
        return list;
    };
    m_lstInclude = makePlayerList(QStringLiteral("lstInclude"), kLstIncludePlace);
    m_lstExclude = makePlayerList(QStringLiteral("lstExclude"), kLstExcludePlace);
    m_lblInclude->setBuddy(m_lstInclude);
    m_lblExclude->setBuddy(m_lstExclude);
    connect(m_lstInclude, &QListWidget::itemDoubleClicked, this, [this] { MovePlayers(*m_lstInclude, *m_lstExclude); });
    connect(m_lstExclude, &QListWidget::itemDoubleClicked, this, [this] { MovePlayers(*m_lstExclude, *m_lstInclude); });

    m_cmdOut = new QPushButton(QStringLiteral("&>>"), central);
    m_cmdOut->setObjectName(QStringLiteral("cmdOut"));
    m_cmdOut->setAccessibleName(QStringLiteral("Move the chosen players to Exclude"));
    place(m_cmdOut, kCmdOutPlace);
    connect(m_cmdOut, &QPushButton::clicked, this, [this] { MovePlayers(*m_lstInclude, *m_lstExclude); });
    m_cmdIn = new QPushButton(QStringLiteral("&<<"), central);
    m_cmdIn->setObjectName(QStringLiteral("cmdIn"));
    m_cmdIn->setAccessibleName(QStringLiteral("Move the chosen players to Include"));
    place(m_cmdIn, kCmdInPlace);
    connect(m_cmdIn, &QPushButton::clicked, this, [this] { MovePlayers(*m_lstExclude, *m_lstInclude); });

    m_frame1 = new CaptionFrame(QStringLiteral("Include Message Types"), central);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    place(m_frame1, kFrame1Place);
    for (int i = 0; i < kFilterCheckBoxCount; ++i) {
        auto* box = new QCheckBox(QLatin1String(FilterCheckBoxes()[static_cast<size_t>(i)].caption), m_frame1);
        box->setObjectName(IndexedName("chkFilters", i));
        box->setChecked(true);
        place(box, Place{kCheckBoxLeft, kCheckBoxStep * (i + 1), kCheckBoxWidth, kCheckBoxHeight});
        connect(box, &QCheckBox::clicked, this, [this] {
            BuildTypeMask();
            if (m_mnuOptionsApply->isChecked())
                ApplyFilter();
        });
        m_chkFilters[static_cast<size_t>(i)] = box;
    }

    m_cmdApplyFilter = new QPushButton(QStringLiteral("Apply Filter"), central);
    m_cmdApplyFilter->setObjectName(QStringLiteral("cmdApplyFilter"));
    place(m_cmdApplyFilter, kCmdApplyFilterPlace);
    connect(m_cmdApplyFilter, &QPushButton::clicked, this, [this] { ApplyFilter(); });

    m_famProgFrame = new CaptionFrame(QStringLiteral("Reading log file..."), central);
    m_famProgFrame->setObjectName(QStringLiteral("famProgFrame"));
    QFont progressFont(QStringLiteral("MS Sans Serif"));
    progressFont.setStyleHint(QFont::SansSerif);
    progressFont.setPointSizeF(8.0);
    progressFont.setBold(true);
    m_famProgFrame->setFont(progressFont);
    place(m_famProgFrame, kFamProgFramePlace);
    m_progBar = new QProgressBar(m_famProgFrame);
    m_progBar->setObjectName(QStringLiteral("ProgBar"));
    m_progBar->setTextVisible(false);
    place(m_progBar, kProgBarPlace);
    m_famProgFrame->setVisible(false);

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    m_panel1 = new QLabel(bar);
    m_panel1->setObjectName(QStringLiteral("StatusBar1_Panel1"));
    m_panel2 = new QLabel(bar);
    m_panel2->setObjectName(QStringLiteral("StatusBar1_Panel2"));
    m_panel2->setMinimumWidth(TwipsToPixels(2000, this));
    bar->addWidget(m_panel1, 1);
    bar->addPermanentWidget(m_panel2);

    // However the border is dragged, the window stays within these.
    setMinimumSize(kMinimumWidthPixels, kMinimumHeightPixels);
    setMaximumSize(kMaximumPixels, kMaximumPixels);
}

void frmLogEdit::createMenus()
{
    const auto item = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    const auto menu = [this](QMenu* parentMenu, const char* name, const QString& caption) {
        QMenu* created = parentMenu ? parentMenu->addMenu(caption) : menuBar()->addMenu(caption);
        created->setObjectName(QLatin1String(name));
        created->menuAction()->setObjectName(QLatin1String(name));
        return created;
    };

    QMenu* file = menu(nullptr, "mnuFile", QStringLiteral("&File"));
    QAction* open = item(file, "mnuFile_Open", QStringLiteral("&Open..."));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(open, &QAction::triggered, this, [this] { mnuFile_Open(); });
    connect(item(file, "mnuFile_SaveAs", QStringLiteral("Save &As...")), &QAction::triggered, this,
            [this] { mnuFile_SaveAs(); });
    file->addSeparator()->setObjectName(QStringLiteral("mnuFileBar1"));
    for (std::size_t i = 0; i < m_mnuFileMRU.size(); ++i) {
        QAction* entry = file->addAction(QString());
        entry->setObjectName(IndexedName("mnuFileMRU", i));
        entry->setVisible(false);
        // A copy: opening puts the path at the top of the list, over this entry.
        connect(entry, &QAction::triggered, this, [this, i] { OpenLogFile(QString(m_module.mru[i])); });
        m_mnuFileMRU[i] = entry;
    }
    m_mnuFileBarMRU = file->addSeparator();
    m_mnuFileBarMRU->setObjectName(QStringLiteral("mnuFileBarMRU"));
    m_mnuFileBarMRU->setVisible(false);
    connect(item(file, "mnuFile_Close", QStringLiteral("Close")), &QAction::triggered, this, [this] { close(); });

    QMenu* options = menu(nullptr, "mnuOptions", QStringLiteral("&Options"));
    connect(item(options, "mnuOptions_Font", QStringLiteral("Change Font...")), &QAction::triggered, this,
            [this] { ChangeLogFont(); });
    QMenu* color = menu(options, "mnuOptions_Color", QStringLiteral("Change Color"));
    connect(item(color, "mnuOptions_Color_Foreground", QStringLiteral("Foreground Color...")), &QAction::triggered,
            this, [this] { ChangeLogColor(0); });
    connect(item(color, "mnuOptions_Color_Background", QStringLiteral("Background Color...")), &QAction::triggered,
            this, [this] { ChangeLogColor(1); });
    m_mnuOptionsApply = item(options, "mnuOptions_Apply", QStringLiteral("Apply Filter Immediately"));
    m_mnuOptionsApply->setCheckable(true);
    m_mnuOptionsLineNums = item(options, "mnuOptions_LineNums", QStringLiteral("Display Line Numbers"));
    m_mnuOptionsLineNums->setCheckable(true);
    connect(m_mnuOptionsLineNums, &QAction::triggered, this, [this] { ApplyFilter(); });
    m_mnuOptionsFollow = item(options, "mnuOptions_Follow", QStringLiteral("Follow Log"));
    m_mnuOptionsFollow->setCheckable(true);
    connect(m_mnuOptionsFollow, &QAction::toggled, this, [this](bool on) { FollowLog(on); });

    QMenu* search = menu(nullptr, "mnuSearch", QStringLiteral("&Search"));
    connect(item(search, "mnuSearch_Find", QStringLiteral("&Find...")), &QAction::triggered, this,
            [this] { ShowFindDialog(); });

    m_mnuLogEditPopup = new QMenu(QStringLiteral("LogEditPopup"), this);
    m_mnuLogEditPopup->setObjectName(QStringLiteral("mnuLogEditPopup"));
    connect(item(m_mnuLogEditPopup, "mnuLogEditPopup_Delete", QStringLiteral("Delete Selected")), &QAction::triggered,
            this, [this] { DeleteSelected(); });
    connect(item(m_mnuLogEditPopup, "mnuLogEditPopup_Font", QStringLiteral("Change Font...")), &QAction::triggered,
            this, [this] { ChangeLogFont(); });
    m_mnuInExPopup = new QMenu(QStringLiteral("InExPopup"), this);
    m_mnuInExPopup->setObjectName(QStringLiteral("mnuInExPopup"));
    connect(item(m_mnuInExPopup, "mnuInExPopup_All", QStringLiteral("Select All")), &QAction::triggered, this,
            [this] { SelectAllPlayers(); });
    connect(item(m_mnuInExPopup, "mnuInExPopup_Invert", QStringLiteral("Invert Selection")), &QAction::triggered, this,
            [this] { InvertPlayerSelection(); });

    // Menu help: the highlighted item's text in the first panel, cleared when the menu closes.
    connect(menuBar(), &QMenuBar::hovered, this, [this](QAction* action) { menuItemHighlighted(action); });
    for (QMenu* each : {file, options, color, search, m_mnuLogEditPopup, m_mnuInExPopup}) {
        connect(each, &QMenu::hovered, this, [this](QAction* action) { menuItemHighlighted(action); });
        connect(each, &QMenu::aboutToHide, this, [this] { setPanelText(1, QString()); });
    }
}

QString frmLogEdit::MenuHelpText(const QString& itemName)
{
    static const QHash<QString, QString> texts{
        {QStringLiteral("mnuFile_Open"), QStringLiteral("Opens an existing log file")},
        {QStringLiteral("mnuFile_SaveAs"), QStringLiteral("Save the current log file with a new name")},
        {QStringLiteral("mnuFile_Close"), QStringLiteral("Close the LogEdit window")},
        {QStringLiteral("mnuOptions_Font"), QStringLiteral("Change the font for the log edit window")},
        {QStringLiteral("mnuLogEditPopup_Font"), QStringLiteral("Change the font for the log edit window")},
        {QStringLiteral("mnuOptions_Color_Foreground"),
         QStringLiteral("Change the foreground color for the log edit window")},
        {QStringLiteral("mnuOptions_Color_Background"),
         QStringLiteral("Change the background color for the log edit window")},
        {QStringLiteral("mnuOptions_Apply"), QStringLiteral("Apply any filter changes immediately")},
        {QStringLiteral("mnuOptions_LineNums"), QStringLiteral("Display line numbers on log list")},
        {QStringLiteral("mnuOptions_Follow"),
         QStringLiteral("Show the lines the game adds to the log as it writes them")},
        {QStringLiteral("mnuSearch_Find"), QStringLiteral("Find text within the log")},
        {QStringLiteral("mnuLogEditPopup_Delete"), QStringLiteral("Delete the selected (highlighted) lines")},
        {QStringLiteral("mnuInExPopup_All"), QStringLiteral("Select (highlight) all items in this list")},
        {QStringLiteral("mnuInExPopup_Invert"), QStringLiteral("Invert all selected (highlighted) items in this list")},
    };
    return texts.value(itemName);
}

void frmLogEdit::menuItemHighlighted(QAction* action)
{
    setPanelText(1, action ? MenuHelpText(action->objectName()) : QString());
}

void frmLogEdit::setPanelText(int panel, const QString& text) { (panel == 1 ? m_panel1 : m_panel2)->setText(text); }

void frmLogEdit::setLogColors(const QColor& fore, const QColor& back)
{
    QPalette palette = m_lstLog->palette();
    palette.setColor(QPalette::Text, fore);
    palette.setColor(QPalette::Base, back);
    m_lstLog->setPalette(palette);
}

void frmLogEdit::LoadSettings()
{
    PersistedSettings* store = m_context.settings;
    const auto read = [store](const char* section, const char* key, const QString& fallback) {
        return store ? store->read(QLatin1String(section), QLatin1String(key), fallback) : fallback;
    };
    const auto number = [&](const char* key, long long fallback) {
        const QString text = read("Settings", key, QString::number(fallback));
        return static_cast<long long>(NumericValue(text));
    };

    m_restoredPlace = QPoint(int(number("LogEditLeft", 1000)), int(number("LogEditTop", 1000)));
    // A place on a screen that is gone would leave the window out of reach.
    if (!QGuiApplication::screenAt(TwipsPoint(m_restoredPlace.x(), m_restoredPlace.y(), this) + QPoint(16, 16)))
        m_restoredPlace = QPoint(1000, 1000);
    const int height = int(number("LogEditHeight", kDesignOuterHeight));
    const int width = int(number("LogEditWidth", kDesignOuterWidth));
    m_restoredSize = QSize(width > 0 ? width : kDesignOuterWidth, height > 0 ? height : kDesignOuterHeight);
    m_position = TwipsPoint(m_restoredPlace.x(), m_restoredPlace.y(), this);
    move(m_position);
    m_outerSize = TwipsSize(m_restoredSize.width(), m_restoredSize.height(), this);
    applyOuterSize();

    QFont logFont = m_lstLog->font();
    logFont.setFamily(read("Settings", "LogEditFontName", logFont.family()));
    const double size = NumericValue(read("Settings", "LogEditFontSize", QString::number(logFont.pointSizeF())));
    if (size > 0)
        logFont.setPointSizeF(size);
    logFont.setBold(read("Settings", "LogEditFontBold", BoolText(logFont.bold())).compare(u"True", Qt::CaseInsensitive)
                    == 0);
    logFont.setItalic(
        read("Settings", "LogEditFontItalic", BoolText(logFont.italic())).compare(u"True", Qt::CaseInsensitive) == 0);
    m_lstLog->setFont(logFont);
    const QPalette palette = m_lstLog->palette();
    const auto color = [&](const char* key, const QColor& fallback) {
        const long long value = number(key, ValueFromColor(fallback));
        return value >= 0 && value <= 0xFFFFFF ? ColorFromValue(value) : fallback;
    };
    setLogColors(color("LogEditForeColor", palette.color(QPalette::Text)),
                 color("LogEditBackColor", palette.color(QPalette::Base)));

    m_module.mru = store ? ReadRecentFiles(*store, QStringLiteral("LogMRU")) : RecentFileList{};
    RefreshLogMRUMenu();
}

void frmLogEdit::applyOuterSize() { m_sizeKeeper->setOuterSize(m_outerSize); }

void frmLogEdit::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_outerSizeApplied)
        return;
    m_outerSizeApplied = true;
    // The frame of a window is known only once it is on the screen; the stored place
    // and size are those of the frame.
    QTimer::singleShot(0, this, [this] {
        if (pos() != m_position)
            move(m_position);
        if (frameGeometry().size() != m_outerSize)
            applyOuterSize();
    });
}

void frmLogEdit::WriteSettings()
{
    PersistedSettings* store = m_context.settings;
    if (!store)
        return;
    const auto write = [store](const char* section, const QString& key, const QString& value) {
        store->write(QLatin1String(section), key, value);
    };
    // The place and the outer size, frame included, as they were restored while the
    // user left them.
    const QRect outer = frameGeometry();
    const auto twips = [this](int pixels, int restored) {
        return QString::number(TwipsToStore(pixels, restored, this));
    };
    write("Settings", QStringLiteral("LogEditLeft"), twips(pos().x(), m_restoredPlace.x()));
    write("Settings", QStringLiteral("LogEditTop"), twips(pos().y(), m_restoredPlace.y()));
    write("Settings", QStringLiteral("LogEditHeight"), twips(outer.height(), m_restoredSize.height()));
    write("Settings", QStringLiteral("LogEditWidth"), twips(outer.width(), m_restoredSize.width()));
    const QFont logFont = m_lstLog->font();
    write("Settings", QStringLiteral("LogEditFontName"), logFont.family());
    write("Settings", QStringLiteral("LogEditFontSize"), QString::number(logFont.pointSizeF()));
    write("Settings", QStringLiteral("LogEditFontBold"), BoolText(logFont.bold()));
    write("Settings", QStringLiteral("LogEditFontItalic"), BoolText(logFont.italic()));
    const QPalette palette = m_lstLog->palette();
    write("Settings", QStringLiteral("LogEditForeColor"),
          QString::number(ValueFromColor(palette.color(QPalette::Text))));
    write("Settings", QStringLiteral("LogEditBackColor"),
          QString::number(ValueFromColor(palette.color(QPalette::Base))));
    WriteRecentFiles(*store, QStringLiteral("LogMRU"), m_module.mru);
    store->sync();
}

void frmLogEdit::closeEvent(QCloseEvent* event)
{
    if (m_busy) {
        event->ignore();
        return;
    }
    if (!isMinimized())
        WriteSettings();
    if (m_find)
        m_find->close();
    m_followTimer.stop();
    // Unloaded: the next Log Utility command makes a new window, even before this
    // one is deleted.
    if (m_module.window == this)
        m_module.window = nullptr;
    event->accept();
}

// The lower controls keep their left edges and heights and follow the bottom edge;
// only lstLog grows with the window. Counted in twips from the client area below
// the menu bar, which is the design's outer height less its frame, title and menu.
void frmLogEdit::ArrangeControls()
{
    QWidget* client = centralWidget();
    const int clientHeight = PixelsToTwips(client->height(), this) + kDesignStatusBarHeight;
    const int clientWidth = PixelsToTwips(client->width(), this);
    const int h = clientHeight + kDesignNonClientHeight; // the design's outer height
    const int w = clientWidth + kDesignNonClientWidth;
    const int statusBar = kDesignStatusBarHeight;
    const auto setTop = [this](QWidget* widget, int top) { widget->move(widget->x(), TwipsToPixels(top, this)); };

    const int includeTop = h - kLstIncludePlace.height - statusBar - 800;
    setTop(m_lstInclude, includeTop);
    setTop(m_lstExclude, h - kLstExcludePlace.height - statusBar - 800);
    setTop(m_frame1, h - kFrame1Place.height - statusBar - 800);
    m_lstLog->resize(TwipsToPixels(std::max(0, w - 300), this),
                     TwipsToPixels(std::max(0, h - kLstIncludePlace.height - 1500), this));
    setTop(m_cmdOut, includeTop);
    setTop(m_cmdIn, includeTop + kCmdInPlace.height + 100);
    setTop(m_cmdApplyFilter, h - kCmdApplyFilterPlace.height - statusBar - 800);
    setTop(m_lblInclude, includeTop - kLblIncludePlace.height - 30);
    setTop(m_lblExclude, h - kLstExcludePlace.height - statusBar - 800 - kLblExcludePlace.height - 30);
    LimitDrawnText();
}

// A row never needs more characters than fit across the list's horizontal extent (or
// the list itself when it is wider) in the narrowest character of the font: a line
// of hundreds of kilobytes is drawn, paged and scrolled as fast as a short one.
void frmLogEdit::LimitDrawnText()
{
    const QFontMetrics metrics(m_lstLog->font());
    int narrowest = metrics.horizontalAdvance(QLatin1Char(' '));
    for (const QChar c : QStringLiteral("il.,'|!:;"))
        narrowest = std::min(narrowest, metrics.horizontalAdvance(c));
    const int across = std::max(kLogHorizontalExtentPixels, m_lstLog->viewport()->width());
    m_model->setDisplayLimit(across / std::max(1, narrowest) + 1);
}

bool frmLogEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        if (!isMinimized())
            ArrangeControls();
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        QWidget* viewport = qobject_cast<QWidget*>(watched);
        QAbstractItemView* list = nullptr;
        for (QAbstractItemView* each : std::initializer_list<QAbstractItemView*>{m_lstLog, m_lstInclude, m_lstExclude})
            if (viewport && each->viewport() == viewport)
                list = each;
        if (list) {
            list->setFocus(Qt::MouseFocusReason);
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                // The pop-up acts on the lines or players already selected.
                if (list == m_lstLog) {
                    m_mnuLogEditPopup->popup(mouse->globalPosition().toPoint());
                } else {
                    m_popupList = static_cast<QListWidget*>(list);
                    m_mnuInExPopup->popup(mouse->globalPosition().toPoint());
                }
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmLogEdit::mnuFile_Open()
{
    if (!m_context.dialogs)
        return;
    FileDialogRequest request;
    request.title = QStringLiteral("Open");
    request.filter = fileTypes();
    request.filterIndex = 2;
    request.startFolder = IsNoValue(m_context.gameFolder) ? QString() : m_context.gameFolder;
    const std::optional<QString> path = m_context.dialogs->openFile(request);
    if (!path)
        return;
    OpenLogFile(*path);
}

bool frmLogEdit::OpenLogFile(const QString& path)
{
    BuildTypeMask();
    m_module.EmptyStoredLog();
    m_follower.stop();
    m_busy = true;
    LogReadEnd end;
    const bool read = ReadLogFile(path, *m_module.log, *m_context.messages, m_progress.get(), this, &end);
    m_busy = false;
    if (!read) {
        setPanelText(1, QStringLiteral("ERROR loading log file"));
        return false;
    }
    // Followed from where the read ended, now or once the user asks for it.
    m_logPath = path;
    m_follower.start(path, m_module.log, std::move(end));
    AddToLogMRU(path);
    const PathParts parts = SplitPath(path);
    setWindowTitle(VersionedTitle() + QStringLiteral(" - ") + parts.baseName + u'.' + parts.extension);
    setPanelText(1, QStringLiteral("Log file has been loaded"));
    ApplyFilter();
    return true;
}

void frmLogEdit::mnuFile_SaveAs()
{
    if (!m_context.dialogs)
        return;
    FileDialogRequest request;
    request.title = QStringLiteral("Save As");
    request.filter = fileTypes();
    request.filterIndex = 2;
    request.startFolder = IsNoValue(m_context.gameFolder) ? QString() : m_context.gameFolder;
    request.proposedName = QStringLiteral("save.log");
    request.overwritePrompt = true;
    const std::optional<QString> path = m_context.dialogs->saveFile(request);
    if (!path)
        return;
    platform::FileFault fault{};
    if (!SaveLogFile(*path, m_model->shown(), &fault)) {
        // An existing file stays as it was; nothing else changes.
        if (m_context.messages)
            ShowMessage(*m_context.messages, QStringLiteral("ERROR - The log file '") + *path
                                                 + QStringLiteral("' could not be saved: ")
                                                 + QString::fromStdString(platform::FileFaultText(fault)) + u'.');
        return;
    }
    AddToLogMRU(*path);
    setPanelText(1, QStringLiteral("File has been saved"));
}

void frmLogEdit::BuildTypeMask()
{
    std::array<bool, kFilterCheckBoxCount> checked{};
    for (size_t i = 0; i < checked.size(); ++i)
        checked[i] = m_chkFilters[i]->isChecked();
    m_module.typeMask = vantrel::BuildTypeMask(checked);
}

void frmLogEdit::ApplyFilter()
{
    m_model->clear();
    const std::shared_ptr<const StoredLog> log = m_module.log;
    m_busy = true;
    const std::vector<quint16> excluded = PlayerNumbers(*m_lstExclude);
    const int tagWidth = m_mnuOptionsLineNums->isChecked() ? LineTagWidth(log->size()) : 0;
    ShownLines shown =
        FilterShownLines(log, m_module.typeMask, PlayerNumbers(*m_lstInclude), excluded, m_progress.get(), tagWidth);
    m_busy = false;
    // Lines the game appends later pass the same filter.
    m_appliedMask = m_module.typeMask;
    m_appliedExcluded.assign(kMaxPlayerNumber + 1, false);
    for (const quint16 number : excluded)
        if (number <= kMaxPlayerNumber)
            m_appliedExcluded[number] = true;
    m_model->setShown(std::move(shown));
    setPanelText(2, LogLinesText(m_model->rowCount()));
}

void frmLogEdit::UpdateListLabels()
{
    m_lblInclude->setText(QStringLiteral("Include : (%1)").arg(m_lstInclude->count()));
    m_lblExclude->setText(QStringLiteral("Exclude : (%1)").arg(m_lstExclude->count()));
}

// The log's recent files are kept and shown as the editor's are.

void frmLogEdit::AddToLogMRU(const QString& path)
{
    AddRecentFile(m_module.mru, path);
    RefreshLogMRUMenu();
}

void frmLogEdit::RefreshLogMRUMenu() { RefreshRecentMenu({m_mnuFileMRU, m_mnuFileBarMRU}, m_module.mru); }

void frmLogEdit::MovePlayers(QListWidget& source, QListWidget& target)
{
    for (int row = source.count() - 1; row >= 0; --row) {
        QListWidgetItem* item = source.item(row);
        if (!item->isSelected())
            continue;
        target.addItem(new PlayerItem(item->text(), static_cast<quint16>(item->data(Qt::UserRole).toInt())));
        delete source.takeItem(row);
    }
    UpdateListLabels();
    if (m_mnuOptionsApply->isChecked())
        ApplyFilter();
}

void frmLogEdit::DeleteSelected()
{
    const int rows = m_model->rowCount();
    std::vector<bool> marked(static_cast<size_t>(rows), false);
    bool any = false;
    for (const QItemSelectionRange& range : m_lstLog->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom() && row < rows; ++row)
            marked[static_cast<size_t>(row)] = true;
        any = true;
    }
    if (any) {
        const QModelIndex top = m_lstLog->indexAt(QPoint(0, 0));
        const int topRow = top.isValid() ? top.row() : 0;
        m_model->removeMarkedRows(marked);
        if (m_model->rowCount() > 0)
            m_lstLog->scrollTo(m_model->index(std::min(topRow, m_model->rowCount() - 1)),
                               QAbstractItemView::PositionAtTop);
    }
    setPanelText(2, LogLinesText(m_model->rowCount()));
}

QListWidget* frmLogEdit::playerListForCommand() const
{
    if (m_lstExclude->hasFocus())
        return m_lstExclude;
    if (m_lstInclude->hasFocus())
        return m_lstInclude;
    return m_popupList ? m_popupList.data() : m_lstInclude;
}

void frmLogEdit::SelectAllPlayers()
{
    QListWidget* list = playerListForCommand();
    const QModelIndex current = list->currentIndex();
    list->selectAll();
    list->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
}

void frmLogEdit::InvertPlayerSelection()
{
    QListWidget* list = playerListForCommand();
    if (list->count() == 0)
        return;
    const QModelIndex current = list->currentIndex();
    const QItemSelection all(list->model()->index(0, 0), list->model()->index(list->count() - 1, 0));
    list->selectionModel()->select(all, QItemSelectionModel::Toggle);
    list->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
}

void frmLogEdit::ChangeLogFont()
{
    if (!m_context.dialogs)
        return;
    // The dialog offers the font the list is drawn in: where the stored family is
    // missing, the one that stands in for it.
    QFont drawn = m_lstLog->font();
    drawn.setFamily(QFontInfo(drawn).family());
    const std::optional<QFont> chosen = m_context.dialogs->chooseFont(drawn, QStringLiteral("Font"));
    if (!chosen)
        return;
    QFont logFont = m_lstLog->font();
    logFont.setFamily(chosen->family());
    if (chosen->pointSizeF() > 0)
        logFont.setPointSizeF(chosen->pointSizeF());
    logFont.setBold(chosen->bold());
    logFont.setItalic(chosen->italic());
    m_lstLog->setFont(logFont);
    m_lstLog->doItemsLayout(); // every row takes the new height
    ArrangeControls();
}

void frmLogEdit::FollowLog(bool on)
{
    if (m_mnuOptionsFollow->isChecked() != on)
        m_mnuOptionsFollow->setChecked(on);
    if (!on) {
        m_followTimer.stop();
        return;
    }
    m_followTimer.start(kFollowIntervalMs);
    FollowTick(); // what the game wrote since the log was opened shows at once
}

void frmLogEdit::FollowTick()
{
    // Not while a read or a filter runs (their progress lets timers through), and
    // not on a log the editor's Log Utility command has emptied since.
    if (m_busy || !m_follower.following())
        return;
    if (m_follower.log() != m_module.log) {
        m_follower.stop();
        return;
    }
    const qsizetype firstNew = m_module.log->size();
    const qsizetype playersBefore = m_follower.players().count();
    switch (m_follower.poll()) {
    case LogFollower::Outcome::Unchanged: return;
    case LogFollower::Outcome::ReadAnew: {
        // Read anew, as the Open command would.
        OpenLogFile(QString(m_logPath));
        return;
    }
    case LogFollower::Outcome::Appended: break;
    }
    ShowAppendedLines(firstNew, playersBefore);
}

void frmLogEdit::ShowAppendedLines(qsizetype firstNew, qsizetype playersBefore)
{
    const PlayerTable& players = m_follower.players();
    if (players.count() > playersBefore) {
        for (qsizetype n = playersBefore + 1; n <= players.count(); ++n)
            m_lstInclude->addItem(new PlayerItem(players.name(static_cast<quint16>(n)), static_cast<quint16>(n)));
        UpdateListLabels();
    }
    const StoredLog& log = *m_module.log;
    // The list keeps to the end while the user reads the newest lines.
    QScrollBar* bar = m_lstLog->verticalScrollBar();
    const bool atEnd = bar->value() == bar->maximum();
    const int tagWidth = m_mnuOptionsLineNums->isChecked() ? LineTagWidth(log.size()) : 0;
    m_model->appendLines(ShownNewLines(log, firstNew, m_appliedMask, m_appliedExcluded), tagWidth);
    if (atEnd)
        m_lstLog->scrollToBottom();
    setPanelText(2, LogLinesText(m_model->rowCount()));
}

void frmLogEdit::ChangeLogColor(int which)
{
    if (!m_context.dialogs)
        return;
    const QPalette palette = m_lstLog->palette();
    const QColor current = palette.color(which == 0 ? QPalette::Text : QPalette::Base);
    const std::optional<QColor> chosen = m_context.dialogs->chooseColor(current, QStringLiteral("Color"));
    if (!chosen)
        return;
    if (which == 0)
        setLogColors(*chosen, palette.color(QPalette::Base));
    else
        setLogColors(palette.color(QPalette::Text), *chosen);
}

void frmLogEdit::ShowFindDialog()
{
    if (!m_find)
        m_find = new frmLogFind(*this);
    m_find->show();
    m_find->raise();
    m_find->activateWindow();
}

void frmLogEdit::clearLists()
{
    m_lstExclude->clear();
    m_lstInclude->clear();
    m_model->clear();
    // Filled unsorted and sorted once at the end: tens of thousands of names would
    // otherwise each be sorted into place.
    m_lstInclude->setSortingEnabled(false);
}

void frmLogEdit::addIncludedPlayer(const QString& name, quint16 number)
{
    m_lstInclude->addItem(new PlayerItem(name, number));
}

void frmLogEdit::playersDone()
{
    m_lstInclude->setSortingEnabled(true);
    m_lstInclude->sortItems();
    for (QListWidget* list : {m_lstInclude, m_lstExclude}) {
        list->clearSelection();
        list->selectionModel()->clearCurrentIndex();
    }
    UpdateListLabels();
}

void OpenLogUtility(AppContext& context)
{
    if (!LogEditOf(context))
        LogEditOf(context) = std::make_shared<LogEdit>();
    LogEdit& module = *LogEditOf(context);
    module.EmptyStoredLog();
    module.findOpen = false;
    module.lastSearchText.clear();
    auto* window = qobject_cast<frmLogEdit*>(module.window.data());
    if (!window) {
        window = new frmLogEdit(context, module);
        module.window = window;
    }
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace vantrel
