// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/RecentFiles.h"
#include "logutil/LogTypes.h"

#include <array>

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace vantrel {

class CaptionFrame;
class LogListView;

// The outer size of the design window, frame, title and menu included, in twips.
constexpr int kLogEditDesignOuterWidth = 8772, kLogEditDesignOuterHeight = 6476;

// Every control of the log window, by its design name: the one way the window's
// parts reach them. Each one also carries that name as its object name ("lstLog",
// "chkFilters(3)", "mnuFile_Open") for tests and accessibility tools.
struct frmLogEditControls
{
    LogListView* lstLog = nullptr;
    QLabel* lblInclude = nullptr;
    QLabel* lblExclude = nullptr;
    QListWidget* lstInclude = nullptr;
    QListWidget* lstExclude = nullptr;
    QPushButton* cmdOut = nullptr;
    QPushButton* cmdIn = nullptr;
    CaptionFrame* Frame1 = nullptr;
    std::array<QCheckBox*, kFilterCheckBoxCount> chkFilters{};
    QPushButton* cmdApplyFilter = nullptr;
    // The progress of a read or a filter run, over lstLog; hidden otherwise.
    CaptionFrame* famProgFrame = nullptr;
    QProgressBar* ProgBar = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusBar1_Panel1 = nullptr; // what was done, and the menu help
    QLabel* StatusBar1_Panel2 = nullptr; // "Log Lines = "
    QLabel* StatusBar1_Panel3 = nullptr; // whether Follow Log is on, and why it ended; hidden when empty

    // Menus. Each top-level menu's own action carries the menu's name too.
    QMenu* mnuFile = nullptr;
    QAction* mnuFile_Open = nullptr;
    QAction* mnuFile_SaveAs = nullptr;
    QAction* mnuFileBar1 = nullptr;
    std::array<QAction*, kRecentFileCount> mnuFileMRU{};
    QAction* mnuFileBarMRU = nullptr;
    QAction* mnuFile_Close = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* mnuOptions_Font = nullptr;
    QMenu* mnuOptions_Color = nullptr;
    QAction* mnuOptions_Color_Foreground = nullptr;
    QAction* mnuOptions_Color_Background = nullptr;
    QAction* mnuOptions_Apply = nullptr;
    QAction* mnuOptions_LineNums = nullptr;
    QAction* mnuOptions_Follow = nullptr;
    QMenu* mnuSearch = nullptr;
    QAction* mnuSearch_Find = nullptr;
    QAction* mnuSearch_FindNext = nullptr;

    // The pop-up menus of lstLog and of the two player lists; never in the menu bar.
    QMenu* mnuLogEditPopup = nullptr;
    QAction* mnuLogEditPopup_Delete = nullptr;
    QAction* mnuLogEditPopup_Font = nullptr;
    QMenu* mnuInExPopup = nullptr;
    QAction* mnuInExPopup_All = nullptr;
    QAction* mnuInExPopup_Invert = nullptr;
};

} // namespace vantrel
