// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/RecentFiles.h"
#include "editor/EditorTables.h"

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QWidget;

namespace vantrel {

class UpDown;
class PathLabel;

// Every control of the editor window, by its design name: the one way the program
// reaches them. Each one also carries that name as its object name ("chkSettings(3)",
// "mnuFile_Open") for tests and accessibility tools. Check boxes that stand for a
// setting hold their Tag in the dynamic property "Tag".
struct frmMainControls
{
    // Outside the tabs.
    QTabWidget* SSTab1 = nullptr;
    QPushButton* Command3 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* statusPanel = nullptr; // the first panel of StatusBar1
    QListWidget* PopupList = nullptr;
    QLabel* imgIcon = nullptr;

    // Tab 0 "Identity".
    QLabel* Label4 = nullptr;
    QLineEdit* txtPilotName = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* txtPassword = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label7 = nullptr;
    QComboBox* cmbShipType = nullptr;
    QLabel* Label8 = nullptr;
    QComboBox* cmbZone = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* lblServerIP = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* lblServerPort = nullptr;
    QLabel* lblZoneDesc = nullptr;
    QCheckBox* chkUseProxy = nullptr;
    std::array<QLineEdit*, 4> mskProxyAddress{};
    QLabel* Label3 = nullptr;
    QComboBox* cmbResolution = nullptr;
    QLabel* Label13 = nullptr;
    QLineEdit* txtChatName = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label9 = nullptr;
    std::array<PathLabel*, 2> lblWaveFileName{};
    std::array<QPushButton*, 2> cmdWaveBrowse{};
    std::array<QPushButton*, 2> cmdWavePlay{};

    // Tab 1 "Options".
    std::array<QGroupBox*, 7> Frame1{};
    std::array<QRadioButton*, 3> optWeapon{};
    std::array<QRadioButton*, 3> optStatus{};
    std::array<QRadioButton*, 3> optEnergy{};
    std::array<QRadioButton*, 3> optRadar{};
    std::array<QRadioButton*, 3> optFont{};
    std::array<QRadioButton*, 3> optSound{};
    std::array<QLabel*, 4> Label5{};
    QLineEdit* txtMsgLines = nullptr;
    QLineEdit* txtBounty = nullptr;
    QLineEdit* txtMusicVolume = nullptr;
    QLineEdit* txtMsgNameLen = nullptr;
    std::array<vantrel::UpDown*, 5> UpDown{};
    std::array<QCheckBox*, kSettingsBoxCount> chkSettings{};

    // Tab 2 "Advanced".
    QGroupBox* Frame2 = nullptr;
    std::array<QCheckBox*, kAdvancedBoxCount> chkAdvanced{};
    QLabel* Label15 = nullptr;
    QLineEdit* txtGamma = nullptr;
    QLabel* Label16 = nullptr;
    QPushButton* cmdConfigCode = nullptr;

    // Tab 3 "Hidden".
    QCheckBox* chkShowFrameRate = nullptr;
    QCheckBox* chkForce60 = nullptr;
    QCheckBox* chkFlickSysMem = nullptr;
    QLabel* Label14 = nullptr;

    // Tabs 4 and 5, the macros. Label1(0..7) stand beside txtShift(0..7);
    // Label1(15) down to Label1(8) beside txtRShift(0..7).
    std::array<QLineEdit*, 8> txtShift{};
    std::array<QLineEdit*, 8> txtRShift{};
    std::array<QLabel*, 16> Label1{};
    std::array<QPushButton*, 2> Command5{};
    QPushButton* Command4 = nullptr;

    // Tab 6 "Ignore List".
    QListWidget* lstIgnoreList = nullptr;
    QLineEdit* txtIgnoreAdd = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* Label12 = nullptr;

    // Menus. Each top-level menu's own action carries the menu's name too.
    QMenu* mnuFile = nullptr;
    QAction* mnuFile_New = nullptr;
    QAction* mnuFile_Open = nullptr;
    QAction* mnuFile_Save = nullptr;
    QAction* mnuFile_SaveAs = nullptr;
    QAction* mnuFileBar1 = nullptr;
    QAction* mnuFile_Import = nullptr;
    QAction* mnuFile_Restore = nullptr;
    QAction* mnuFile_Compare = nullptr;
    QAction* mnuFileBar4 = nullptr;
    QAction* mnuFile_Print = nullptr;
    QAction* mnuFileBar3 = nullptr;
    std::array<QAction*, kRecentFileCount> mnuFileMRU{};
    QAction* mnuFileBarMRU = nullptr;
    QAction* mnuFile_Close = nullptr;
    QAction* mnuFile_Exit = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* mnuOptions_Set = nullptr;
    // The tray menu's favourites, in the menu bar where no tray shows the icon.
    QMenu* mnuFavourites = nullptr;
    QAction* mnuLog = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelp_Contents = nullptr;
    QAction* mnuHelp_Revision = nullptr;
    QAction* mnuHelpBar1 = nullptr;
    QAction* mnuHelp_GotoVANTRELWebSite = nullptr;
    QAction* mnuHelp_GotoSSWebSite = nullptr;
    QAction* mnuHelpBar2 = nullptr;
    QAction* mnuHelp_About = nullptr;

    // The tray icon's pop-up menu; never in the menu bar.
    QMenu* mnuPUTrayIcon = nullptr;
    QAction* mnuPUTrayIcon_Open = nullptr;
    QAction* mnuPUTrayIcon_FB1 = nullptr;
    std::array<QAction*, 5> mnuPUTrayIcon_Fav{};
    QAction* mnuPUTrayIcon_FB2 = nullptr;
    QAction* mnuPUTrayIcon_Exit = nullptr;
};

// The six groups of three option buttons in the order of their settings
// (WeaponsState, StatusState, EnergyBarState, RadarState, FontState, SoundState).
std::array<const std::array<QRadioButton*, 3>*, 6> OptionGroups(const frmMainControls& c);
std::array<std::array<QRadioButton*, 3>*, 6> OptionGroups(frmMainControls& c);

} // namespace vantrel
