// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the log window with the places, captions and fonts of the design,
// its menus, and how the controls follow the window when it is resized.
#include "logutil/ui/frmLogEdit.h"

#include "common/ui/IndexedName.h"
#include "common/ui/Twips.h"
#include "logutil/ui/CaptionFrame.h"
#include "logutil/ui/LogLinesModel.h"
#include "logutil/ui/LogListView.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>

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
constexpr int kDesignStatusBarHeight = 300;
// The resize rules count from the outer height; the frame, title and menu of the
// design add this much to the client height.
constexpr int kDesignNonClientHeight = kLogEditDesignOuterHeight - kDesignClientHeight;
constexpr int kDesignNonClientWidth = kLogEditDesignOuterWidth - kDesignClientWidth;

constexpr int kMinimumWidthPixels = 730, kMinimumHeightPixels = 540, kMaximumPixels = 9999;
constexpr int kLogHorizontalExtentPixels = 3000;

void PlaceAt(QWidget* widget, const Place& p, const QWidget* window)
{
    widget->setGeometry(TwipsRect(p.left, p.top, p.width, p.height, window));
}

template <typename W>
W* Placed(W* widget, const char* name, const Place& p, const QWidget* window)
{
    widget->setObjectName(QLatin1String(name));
    PlaceAt(widget, p, window);
    return widget;
}

QFont DesignLogFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter); // where Courier New is missing, still a fixed pitch
    font.setPointSizeF(10.8);
    font.setBold(false);
    font.setItalic(false);
    return font;
}

QFont ProgressFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.0);
    font.setBold(true);
    return font;
}

QAction* MenuItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

QAction* CheckItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = MenuItem(menu, name, caption);
    action->setCheckable(true);
    return action;
}

QMenu* NamedMenu(QMenu* menu, const char* name)
{
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

void frmLogEdit::BuildControls()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("frmLogEditClient"));
    setCentralWidget(central);
    central->installEventFilter(this);
    // The design's controls use the small dialog font; only lstLog has a font of its own.
    QFont controlsFont = font();
    controlsFont.setPointSizeF(8.0);
    central->setFont(controlsFont);

    frmLogEditControls& c = m_controls;
    c.lstLog = new LogListView(central);
    c.lstLog->setObjectName(QStringLiteral("lstLog"));
    c.lstLog->setAccessibleName(tr("Log lines"));
    c.lstLog->setModel(m_model);
    c.lstLog->setItemDelegate(new WideRowDelegate(kLogHorizontalExtentPixels, c.lstLog));
    c.lstLog->setSelectionMode(QAbstractItemView::ExtendedSelection);
    c.lstLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c.lstLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    c.lstLog->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    c.lstLog->setFont(DesignLogFont());
    setLogColors(QColor(0, 255, 0), QColor(0, 0, 0));
    PlaceAt(c.lstLog, kLstLogPlace, this);
    c.lstLog->viewport()->installEventFilter(this);

    BuildPlayerLists(central);
    BuildFilterBoxes(central);
    BuildProgressAndStatus(central);

    // However the border is dragged, the window stays within these.
    setMinimumSize(kMinimumWidthPixels, kMinimumHeightPixels);
    setMaximumSize(kMaximumPixels, kMaximumPixels);
}

void frmLogEdit::BuildPlayerLists(QWidget* central)
{
    frmLogEditControls& c = m_controls;
    c.lblInclude = Placed(new QLabel(tr("Include :"), central), "lblInclude", kLblIncludePlace, this);
    c.lblExclude = Placed(new QLabel(tr("Exclude :"), central), "lblExclude", kLblExcludePlace, this);
    const auto playerList = [&](const char* name, const Place& p) {
        auto* list = Placed(new QListWidget(central), name, p, this);
        list->setSortingEnabled(true);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        return list;
    };
    c.lstInclude = playerList("lstInclude", kLstIncludePlace);
    c.lstExclude = playerList("lstExclude", kLstExcludePlace);
    c.lblInclude->setBuddy(c.lstInclude);
    c.lblExclude->setBuddy(c.lstExclude);
    // A list is read by its own name, not by the label beside it.
    c.lstInclude->setAccessibleName(tr("Included players"));
    c.lstExclude->setAccessibleName(tr("Excluded players"));

    c.cmdOut = Placed(new QPushButton(tr("&>>"), central), "cmdOut", kCmdOutPlace, this);
    c.cmdOut->setAccessibleName(tr("Move the chosen players to Exclude"));
    c.cmdIn = Placed(new QPushButton(tr("&<<"), central), "cmdIn", kCmdInPlace, this);
    c.cmdIn->setAccessibleName(tr("Move the chosen players to Include"));
}

void frmLogEdit::BuildFilterBoxes(QWidget* central)
{
    frmLogEditControls& c = m_controls;
    c.Frame1 = Placed(new CaptionFrame(tr("Include Message Types"), central), "Frame1", kFrame1Place, this);
    for (int i = 0; i < kFilterCheckBoxCount; ++i) {
        auto* box = new QCheckBox(FilterCheckBoxCaption(FilterCheckBoxes()[static_cast<size_t>(i)]), c.Frame1);
        box->setObjectName(IndexedName("chkFilters", i));
        box->setChecked(true);
        PlaceAt(box, Place{kCheckBoxLeft, kCheckBoxStep * (i + 1), kCheckBoxWidth, kCheckBoxHeight}, this);
        c.chkFilters[static_cast<size_t>(i)] = box;
    }
    c.cmdApplyFilter =
        Placed(new QPushButton(tr("Apply Filter"), central), "cmdApplyFilter", kCmdApplyFilterPlace, this);
}

void frmLogEdit::BuildProgressAndStatus(QWidget* central)
{
    frmLogEditControls& c = m_controls;
    c.famProgFrame = new CaptionFrame(tr("Reading log file..."), central);
    c.famProgFrame->setFont(ProgressFont());
    Placed(c.famProgFrame, "famProgFrame", kFamProgFramePlace, this);
    c.ProgBar = Placed(new QProgressBar(c.famProgFrame), "ProgBar", kProgBarPlace, this);
    c.ProgBar->setTextVisible(false);
    c.famProgFrame->setVisible(false);

    c.StatusBar1 = statusBar();
    c.StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    c.StatusBar1->setSizeGripEnabled(true);
    c.StatusBar1_Panel1 = new QLabel(c.StatusBar1);
    c.StatusBar1_Panel1->setObjectName(QStringLiteral("StatusBar1_Panel1"));
    c.StatusBar1_Panel2 = new QLabel(c.StatusBar1);
    c.StatusBar1_Panel2->setObjectName(QStringLiteral("StatusBar1_Panel2"));
    c.StatusBar1_Panel2->setMinimumWidth(TwipsToPixels(2000, this));
    c.StatusBar1_Panel3 = new QLabel(c.StatusBar1);
    c.StatusBar1_Panel3->setObjectName(QStringLiteral("StatusBar1_Panel3"));
    c.StatusBar1_Panel3->setVisible(false);
    c.StatusBar1->addWidget(c.StatusBar1_Panel1, 1);
    c.StatusBar1->addPermanentWidget(c.StatusBar1_Panel3);
    c.StatusBar1->addPermanentWidget(c.StatusBar1_Panel2);
}

void frmLogEdit::BuildMenus()
{
    frmLogEditControls& c = m_controls;
    QMenuBar* bar = menuBar();
    c.mnuFile = NamedMenu(bar->addMenu(tr("&File")), "mnuFile");
    c.mnuFile_Open = MenuItem(c.mnuFile, "mnuFile_Open", tr("&Open..."));
    c.mnuFile_Open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    c.mnuFile_SaveAs = MenuItem(c.mnuFile, "mnuFile_SaveAs", tr("Save &As..."));
    c.mnuFileBar1 = c.mnuFile->addSeparator();
    c.mnuFileBar1->setObjectName(QStringLiteral("mnuFileBar1"));
    for (std::size_t i = 0; i < c.mnuFileMRU.size(); ++i) {
        c.mnuFileMRU[i] = c.mnuFile->addAction(QString());
        c.mnuFileMRU[i]->setObjectName(IndexedName("mnuFileMRU", i));
        c.mnuFileMRU[i]->setVisible(false);
    }
    c.mnuFileBarMRU = c.mnuFile->addSeparator();
    c.mnuFileBarMRU->setObjectName(QStringLiteral("mnuFileBarMRU"));
    c.mnuFileBarMRU->setVisible(false);
    c.mnuFile_Close = MenuItem(c.mnuFile, "mnuFile_Close", tr("Close"));

    c.mnuOptions = NamedMenu(bar->addMenu(tr("&Options")), "mnuOptions");
    c.mnuOptions_Font = MenuItem(c.mnuOptions, "mnuOptions_Font", tr("Change Font..."));
    c.mnuOptions_Color = NamedMenu(c.mnuOptions->addMenu(tr("Change Color")), "mnuOptions_Color");
    c.mnuOptions_Color_Foreground =
        MenuItem(c.mnuOptions_Color, "mnuOptions_Color_Foreground", tr("Foreground Color..."));
    c.mnuOptions_Color_Background =
        MenuItem(c.mnuOptions_Color, "mnuOptions_Color_Background", tr("Background Color..."));
    c.mnuOptions_Apply = CheckItem(c.mnuOptions, "mnuOptions_Apply", tr("Apply Filter Immediately"));
    c.mnuOptions_LineNums = CheckItem(c.mnuOptions, "mnuOptions_LineNums", tr("Display Line Numbers"));
    c.mnuOptions_Follow = CheckItem(c.mnuOptions, "mnuOptions_Follow", tr("Follow Log"));
    // Clashes with none of the program's other shortcuts (New, Open, Save, Print, Find).
    c.mnuOptions_Follow->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    c.mnuOptions_Follow->setEnabled(false); // until a log is read

    c.mnuSearch = NamedMenu(bar->addMenu(tr("&Search")), "mnuSearch");
    c.mnuSearch_Find = MenuItem(c.mnuSearch, "mnuSearch_Find", tr("&Find..."));
    c.mnuSearch_Find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    c.mnuSearch_FindNext = MenuItem(c.mnuSearch, "mnuSearch_FindNext", tr("Find &Next"));
    c.mnuSearch_FindNext->setShortcut(QKeySequence(Qt::Key_F3));

    c.mnuLogEditPopup = new QMenu(QStringLiteral("LogEditPopup"), this);
    c.mnuLogEditPopup->setObjectName(QStringLiteral("mnuLogEditPopup"));
    c.mnuLogEditPopup_Delete = MenuItem(c.mnuLogEditPopup, "mnuLogEditPopup_Delete", tr("Delete Selected"));
    c.mnuLogEditPopup_Font = MenuItem(c.mnuLogEditPopup, "mnuLogEditPopup_Font", tr("Change Font..."));
    c.mnuInExPopup = new QMenu(QStringLiteral("InExPopup"), this);
    c.mnuInExPopup->setObjectName(QStringLiteral("mnuInExPopup"));
    c.mnuInExPopup_All = MenuItem(c.mnuInExPopup, "mnuInExPopup_All", tr("Select All"));
    c.mnuInExPopup_Invert = MenuItem(c.mnuInExPopup, "mnuInExPopup_Invert", tr("Invert Selection"));
}

// The lower controls keep their left edges and heights and follow the bottom edge;
// only lstLog grows with the window. Counted in twips from the client area below
// the menu bar, which is the design's outer height less its frame, title and menu.
void frmLogEdit::ArrangeControls()
{
    const frmLogEditControls& c = m_controls;
    QWidget* client = centralWidget();
    const int clientHeight = PixelsToTwips(client->height(), this) + kDesignStatusBarHeight;
    const int clientWidth = PixelsToTwips(client->width(), this);
    const int h = clientHeight + kDesignNonClientHeight; // the design's outer height
    const int w = clientWidth + kDesignNonClientWidth;
    const int statusBar = kDesignStatusBarHeight;
    const auto setTop = [this](QWidget* widget, int top) { widget->move(widget->x(), TwipsToPixels(top, this)); };

    const int includeTop = h - kLstIncludePlace.height - statusBar - 800;
    setTop(c.lstInclude, includeTop);
    setTop(c.lstExclude, h - kLstExcludePlace.height - statusBar - 800);
    setTop(c.Frame1, h - kFrame1Place.height - statusBar - 800);
    c.lstLog->resize(TwipsToPixels(std::max(0, w - 300), this),
                     TwipsToPixels(std::max(0, h - kLstIncludePlace.height - 1500), this));
    setTop(c.cmdOut, includeTop);
    setTop(c.cmdIn, includeTop + kCmdInPlace.height + 100);
    setTop(c.cmdApplyFilter, h - kCmdApplyFilterPlace.height - statusBar - 800);
    setTop(c.lblInclude, includeTop - kLblIncludePlace.height - 30);
    setTop(c.lblExclude, h - kLstExcludePlace.height - statusBar - 800 - kLblExcludePlace.height - 30);
    LimitDrawnText();
}

// A row never needs more characters than fit across the list's horizontal extent (or
// the list itself when it is wider) in the narrowest character of the font: a line
// of hundreds of kilobytes is drawn, paged and scrolled as fast as a short one.
void frmLogEdit::LimitDrawnText()
{
    const LogListView& list = *m_controls.lstLog;
    const QFontMetrics metrics(list.font());
    int narrowest = metrics.horizontalAdvance(QLatin1Char(' '));
    for (const QChar c : QStringLiteral("il.,'|!:;"))
        narrowest = std::min(narrowest, metrics.horizontalAdvance(c));
    const int across = std::max(kLogHorizontalExtentPixels, list.viewport()->width());
    m_model->setDisplayLimit(across / std::max(1, narrowest) + 1);
}

} // namespace vantrel
