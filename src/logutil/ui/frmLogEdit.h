// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/RecentFiles.h"
#include "logutil/LogFollower.h"
#include "logutil/LogReader.h"
#include "logutil/LogTypes.h"
#include "logutil/ui/LogListView.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <array>

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;

namespace vantrel {

struct AppContext;
class CaptionFrame;
class LogEdit;
class LogLinesModel;
class OuterSizeKeeper;
class frmLogFind;

// The log utility's window: opens a chat log, shows the lines that pass the filter,
// lets the user exclude players and hide message types, delete lines from the
// view, search, and save what is shown. Controls carry their design names
// ("lstLog", "chkFilters(3)", "mnuFile_Open").
class frmLogEdit : public QMainWindow, private LogPlayerListSink
{
    Q_OBJECT
public:
    frmLogEdit(AppContext& context, LogEdit& module, QWidget* parent = nullptr);
    ~frmLogEdit() override;

    // The commands of the menus, buttons and lists.
    void mnuFile_Open();
    // Reads the log and shows it; false (with the reader's message) when it failed.
    bool OpenLogFile(const QString& path);
    void mnuFile_SaveAs();
    void BuildTypeMask();
    void ApplyFilter();
    void UpdateListLabels();
    void AddToLogMRU(const QString& path);
    void RefreshLogMRUMenu();
    void MovePlayers(QListWidget& source, QListWidget& target);
    void DeleteSelected();
    void SelectAllPlayers();
    void InvertPlayerSelection();
    void ChangeLogFont();
    void ChangeLogColor(int which);
    void ShowFindDialog();
    // "Follow Log": while on, the lines the game appends to the open log show as it
    // writes them, through the filter last applied.
    void FollowLog(bool on);
    // One look at the followed log (the timer's, also called by the tests).
    void FollowTick();

    LogListView* lstLog() const { return m_lstLog; }
    LogLinesModel* logLines() const { return m_model; }
    LogEdit& module() { return m_module; }
    AppContext& context() { return m_context; }
    // The text a menu item shows in the status bar while it is highlighted.
    static QString MenuHelpText(const QString& itemName);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class Progress;

    void createControls();
    void createMenus();
    void LoadSettings();
    void WriteSettings();
    void ArrangeControls();
    void applyOuterSize();
    void LimitDrawnText();
    void ShowAppendedLines(qsizetype firstNew, qsizetype playersBefore);
    void setPanelText(int panel, const QString& text);
    void setLogColors(const QColor& fore, const QColor& back);
    QListWidget* playerListForCommand() const;
    void menuItemHighlighted(QAction* action);

    // The player-list sink of the reader.
    void clearLists() override;
    void addIncludedPlayer(const QString& name, quint16 number) override;
    void playersDone() override;

    AppContext& m_context;
    LogEdit& m_module;
    std::unique_ptr<Progress> m_progress;

    LogListView* m_lstLog = nullptr;
    LogLinesModel* m_model = nullptr;
    QLabel* m_lblInclude = nullptr;
    QLabel* m_lblExclude = nullptr;
    QListWidget* m_lstInclude = nullptr;
    QListWidget* m_lstExclude = nullptr;
    QPushButton* m_cmdOut = nullptr;
    QPushButton* m_cmdIn = nullptr;
    CaptionFrame* m_frame1 = nullptr;
    std::array<QCheckBox*, kFilterCheckBoxCount> m_chkFilters{};
    QPushButton* m_cmdApplyFilter = nullptr;
    CaptionFrame* m_famProgFrame = nullptr;
    QProgressBar* m_progBar = nullptr;
    QLabel* m_panel1 = nullptr;
    QLabel* m_panel2 = nullptr;

    QAction* m_mnuOptionsApply = nullptr;
    QAction* m_mnuOptionsLineNums = nullptr;
    QAction* m_mnuOptionsFollow = nullptr;
    std::array<QAction*, kRecentFileCount> m_mnuFileMRU{};
    QAction* m_mnuFileBarMRU = nullptr;
    QMenu* m_mnuLogEditPopup = nullptr;
    QMenu* m_mnuInExPopup = nullptr;
    QPointer<QListWidget> m_popupList;
    QPointer<frmLogFind> m_find;

    OuterSizeKeeper* m_sizeKeeper = nullptr;
    QPoint m_position; // the outer place and size to restore, in pixels
    QSize m_outerSize;
    QPoint m_restoredPlace; // the same as stored, in twips
    QSize m_restoredSize;

    QString m_logPath; // of the last log read
    LogFollower m_follower;
    QTimer m_followTimer;
    quint16 m_appliedMask = 0; // the filter last applied
    std::vector<bool> m_appliedExcluded;
    bool m_outerSizeApplied = false;
    bool m_busy = false; // reading or filtering: the window cannot close
};

// The editor's "&Log Utility": empties the stored log, forgets the last search and
// shows the log window, loading it first when it is not open.
void OpenLogUtility(AppContext& context);

} // namespace vantrel
