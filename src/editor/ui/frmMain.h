// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/RecentFiles.h"
#include "editor/ui/frmMainControls.h"

#include <QMainWindow>
#include <QString>

#include <memory>

namespace vantrel {

struct AppContext;
class FieldBehaviour;
class FileCommands;
class MacroEditing;
class MenuHelpDisplay;
class PageSizeKeeper;

// The profile editor window with its own behaviours: the file commands, the field
// behaviour, the macro aids and the menu help. The other areas reach its controls
// through controls() and hear of its steps through its signals.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMain(AppContext& context, QWidget* parent = nullptr);
    ~frmMain() override;

    // Places and sizes the window, reads the recent files, fills the zone list and the
    // window from the game's current settings, and hides it under the quiet switch.
    // False when the user chose to end the program instead (no zone list); the window
    // has then been unloaded.
    bool Load();
    // Asks about unsaved changes, writes the persisted settings and removes the tray
    // icon; false when the user cancelled. Ends the program's run when it goes on.
    bool Unload();

    // The entries of the fixed lists: the macro variables, the ship types and the
    // resolutions, each drop-down at its first entry.
    void ShowFixedLists();

    // The current profile into the controls and back.
    void FillWindow();
    void ReadWindow();

    AppContext& context() { return m_context; }
    const frmMainControls& controls() const { return m_controls; }
    FileCommands& fileCommands() { return *m_files; }
    MacroEditing& macroEditing() { return *m_macros; }

    // The first panel of the status bar.
    void setStatusText(const QString& text);
    QString statusText() const;

    // "<current SS settings>", "<untitled.vpf>" or the full path of the profile file.
    // Setting it also sets the caption: the versioned title, " - " and the name while
    // it begins with "<", else the file's name without its folder.
    QString currentFileName() const { return m_currentFileName; }
    void setCurrentFileName(const QString& name);

    // The recent-files list, entry 0 newest; shown by mnuFileMRU(0..4).
    RecentFileList& recentFiles() { return m_recentFiles; }
    // Shows every non-empty entry as "&<n> <path>" with the separator above "&Close".
    void RefreshRecentMenu();

    // Takes the window off the screen behind the tray icon (minimised where there is
    // no tray to bring it back). The close box and File > Close do this.
    void HideToTray();
    // Shows the window if it is hidden or minimised and activates it; a dialog open
    // over it stays in front of it.
    void RestoreMainWindow();

signals:
    // The zone list cannot be opened and the user wants to set the game's folder; the
    // list is read again once every receiver has returned.
    void gameFolderWanted();
    // "Transfer Profile And Run Subspace" has put the window into the current profile:
    // it is to go to the game now (the window asks the game area for it).
    void transferRequested();
    // After every FillWindow (the advanced settings code is shown from the boxes).
    void windowFilled();
    // During Load, when the favourites are due to be read and shown on the tray menu.
    void loadingFavourites();
    // At the end of Load, before the quiet start hides the window (the tray icon).
    void loaded();
    // While unloading, after the window's settings are written or, minimised, not
    // written: the favourites (only when not minimised) and the tray icon removal.
    void unloading(bool minimised);
    // The close box wants the window hidden; whoever knows the tray does it.
    void hideRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildControls();
    void BuildIdentityTab();
    void BuildOptionsTab();
    void BuildAdvancedTab();
    void BuildHiddenTab();
    void BuildMacroTab(std::size_t set);
    void BuildIgnoreListTab();
    void BuildOutsideTheTabs(QWidget* central);
    void BuildMenus();
    void BuildFileMenu();
    void BuildHelpMenu();
    void BuildTrayMenu();
    void AttachOwnBehaviours();
    void FollowLaunches();
    void PlaceWindow();
    void ApplyDesignSize();
    void WriteWindowSettings();

    AppContext& m_context;
    frmMainControls m_controls;
    QString m_currentFileName;
    RecentFileList m_recentFiles;
    QSize m_frameAllowance;
    bool m_sized = false;
    QPoint m_restoredPlace{1000, 1000}; // the place as stored, in twips
    bool m_unloading = false;
    bool m_hidForLaunch = false; // the running launch took the window off the screen
    QString m_workingText;       // what the status bar says while a transfer works; empty: none
    // The tab pages' sizes from the last run, measured again once the window is drawn.
    std::unique_ptr<PageSizeKeeper> m_pageSizes;
    bool m_pageSizesMeasured = false;
    // Destroyed before the controls they work on.
    std::unique_ptr<FileCommands> m_files;
    std::unique_ptr<FieldBehaviour> m_fields;
    std::unique_ptr<MacroEditing> m_macros;
    std::unique_ptr<MenuHelpDisplay> m_menuHelp;
};

} // namespace vantrel
