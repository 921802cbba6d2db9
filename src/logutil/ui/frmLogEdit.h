// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logutil/ui/LogListView.h"
#include "logutil/ui/frmLogEditControls.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

namespace vantrel {

struct AppContext;
class LogEdit;
class LogFileCommands;
class LogFilterLists;
class LogFollowing;
class LogLinesModel;
class LogMenuHelpDisplay;
class LogProgressFrame;
class LogProgressSink;
class OuterSizeKeeper;
class frmLogFind;

// The log utility's window: opens a chat log, shows the lines that pass the filter,
// lets the user exclude players and hide message types, delete lines from the
// view, search, and save what is shown. The window itself places and sizes itself,
// keeps its settings, font and colours, and opens the find dialog; its parts do the
// rest: the File menu and the recent logs (LogFileCommands), the filter and the
// player lists (LogFilterLists), Follow Log (LogFollowing) and the menu help
// (LogMenuHelpDisplay). The controls are built in frmLogEditLayout.cpp.
class frmLogEdit : public QMainWindow
{
    Q_OBJECT
public:
    frmLogEdit(AppContext& context, LogEdit& module, QWidget* parent = nullptr);
    ~frmLogEdit() override;

    // The File menu's Open of a path: reads the log and shows it; false (with the
    // reader's message) when it failed.
    bool OpenLogFile(const QString& path);
    // The File menu's Save As.
    void mnuFile_SaveAs();
    void ChangeLogFont();
    // The text colour when `which` is 0, the background colour otherwise.
    void ChangeLogColor(int which);
    void ShowFindDialog();
    // The next line with the last search text (F3), or the find dialog when nothing
    // was searched for yet.
    void FindNext();

    const frmLogEditControls& controls() const { return m_controls; }
    LogListView* lstLog() const { return m_controls.lstLog; }
    LogLinesModel* logLines() const { return m_model; }
    LogEdit& module() { return m_module; }
    AppContext& context() { return m_context; }
    LogFileCommands& files() { return *m_files; }
    LogFilterLists& filter() { return *m_filter; }
    LogFollowing& following() { return *m_following; }

    // Panel 1, 2 or 3 (Follow Log's state) of the status bar.
    void setPanelText(int panel, const QString& text);
    // The progress frame that a read or a filter run shows.
    LogProgressSink* progress();
    // While a read or a filter runs (their progress lets events through), the window
    // cannot close and no log is followed.
    bool busy() const { return m_busy; }
    void setBusy(bool busy) { m_busy = busy; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void BuildPlayerLists(QWidget* central);
    void BuildFilterBoxes(QWidget* central);
    void BuildProgressAndStatus(QWidget* central);
    void BuildMenus();
    void ConnectOwnCommands();
    void ArrangeControls();
    void LimitDrawnText();
    void LoadSettings();
    void LoadPlaceAndSize();
    void LoadFontAndColors();
    void WriteSettings();
    void applyOuterSize();
    void setLogColors(const QColor& fore, const QColor& back);

    AppContext& m_context;
    LogEdit& m_module;
    frmLogEditControls m_controls;
    LogLinesModel* m_model = nullptr;
    std::unique_ptr<LogProgressFrame> m_progress;
    QPointer<frmLogFind> m_find;

    OuterSizeKeeper* m_sizeKeeper = nullptr;
    QPoint m_position; // the outer place and size to restore, in pixels
    QSize m_outerSize;
    QPoint m_restoredPlace; // the same as stored, in twips
    QSize m_restoredSize;
    bool m_outerSizeApplied = false;
    bool m_busy = false;

    // Destroyed before the controls they work on.
    std::unique_ptr<LogFileCommands> m_files;
    std::unique_ptr<LogFilterLists> m_filter;
    std::unique_ptr<LogFollowing> m_following;
    std::unique_ptr<LogMenuHelpDisplay> m_menuHelp;
};

// The editor's "&Log Utility": empties the stored log, forgets the last search and
// shows the log window, loading it first when it is not open.
void OpenLogUtility(AppContext& context);

} // namespace vantrel
