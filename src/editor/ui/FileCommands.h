// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

namespace vantrel {

struct AppContext;
class frmMain;

// The File menu of the editor window: New, Open, Save, Save As, Import of a game
// macro file, the restore of the game's settings from a backup and the comparison
// with the game, Print, the five recent files, Close and Exit, and the save prompt
// that guards unsaved changes (also asked before the window unloads and before a
// transfer).
class FileCommands : public QObject
{
    Q_OBJECT
public:
    // Connects the window's menu items and its two "Import SS Macro File" buttons.
    FileCommands(frmMain& window, AppContext& context);

    // Asks whether to save the changes: true when the caller may go on (saved, or the
    // changes given up), false for Cancel or a cancelled Save As.
    bool SavePrompt();
    // The save prompt, asked only when the profile holds unsaved changes.
    bool SavePromptIfModified();
    // Save As; true when the profile was saved.
    bool SaveProfileAs();

    // The menu commands.
    void FileNew();
    void FileOpen();
    void FileSave();
    void FileImport();
    // "Restore Game Settings...": the backups of the game's settings, to restore one
    // into the game (a window that shows the game's settings, unchanged, then shows
    // the restored ones) or open it here.
    void FileRestore();
    // "Compare With Game...": what a transfer of the window's fields would change.
    void FileCompare();
    void FilePrint();
    void OpenRecentFile(int index);
    // Opens the named profile: the save prompt when there are changes, then the load.
    void OpenProfileFile(const QString& path);

    // New's own work: clears the macros, wave files, chat name, pilot, password and
    // proxy in the current profile, then fills the window.
    void NewProfile();
    // Open's dialog and load.
    void OpenProfile();
    // The 16 macros of the current profile into the macro boxes.
    void ShowMacros();
    void AddRecentFile(const QString& path);

private:
    void connectControls();
    // The window into the profile, and the profile into the file; false after the
    // error was told.
    bool saveWindowTo(const QString& path);
    // After a successful load: the window shows the file and its flag is clear.
    void showLoadedFile(const QString& path);

    frmMain& m_window;
    AppContext& m_context;
};

} // namespace vantrel
