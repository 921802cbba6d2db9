// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/ui/LogFileCommands.h"

#include "common/AppContext.h"
#include "common/MessageService.h"
#include "common/VersionedTitle.h"
#include "common/ui/DialogService.h"
#include "common/ui/RecentFilesMenu.h"
#include "logutil/LogEdit.h"
#include "logutil/SavedLog.h"
#include "logutil/ui/LogFilterLists.h"
#include "logutil/ui/LogFollowing.h"
#include "logutil/ui/LogLinesModel.h"
#include "logutil/ui/frmLogEdit.h"
#include "platform/NativePaths.h"
#include "platform/SafeFiles.h"
#include "profile/PathHelpers.h"

#include <QAction>

namespace vantrel {

namespace {

// The dialogs' file types and the one preselected ("LOG Files (*.log)").
FileDialogRequest LogFileRequest(const QString& title, const AppContext& context)
{
    FileDialogRequest request;
    request.title = title;
    request.filter = LogFileCommands::tr("All Files (*.*)|*.*|LOG Files (*.log)|*.log|Text Files (*.txt)|*.txt");
    // The index counts from 1, so 2 is the second of the three entries, LOG Files.
    request.filterIndex = 2;
    request.startFolder = IsNoValue(context.gameFolder) ? QString() : context.gameFolder;
    return request;
}

} // namespace

LogFileCommands::LogFileCommands(frmLogEdit& window, AppContext& context, LogEdit& module)
    : m_window(window)
    , m_context(context)
    , m_module(module)
{
    setObjectName(QStringLiteral("LogFileCommands"));
    connectMenu();
}

void LogFileCommands::connectMenu()
{
    const frmLogEditControls& c = m_window.controls();
    connect(c.mnuFile_Open, &QAction::triggered, this, [this] { mnuFile_Open(); });
    connect(c.mnuFile_SaveAs, &QAction::triggered, this, [this] { mnuFile_SaveAs(); });
    // Each action keeps its place in the list, not a path, so a click opens whatever path stands
    // at that place at that moment.
    for (std::size_t i = 0; i < c.mnuFileMRU.size(); ++i) {
        // A copy: opening puts the path at the top of the list, over this entry.
        connect(c.mnuFileMRU[i], &QAction::triggered, this, [this, i] { OpenLogFile(QString(m_module.mru[i])); });
    }
    connect(c.mnuFile_Close, &QAction::triggered, this, [this] { m_window.close(); });
}

void LogFileCommands::mnuFile_Open()
{
    if (!m_context.dialogs)
        return;
    const std::optional<QString> path = m_context.dialogs->openFile(LogFileRequest(tr("Open"), m_context));
    if (!path)
        return;
    OpenLogFile(*path);
}

// Leaves the line view empty on success, since the reader clears it through the filter's
// clearLists; the caller has to run ApplyFilter to show lines.
bool LogFileCommands::ReadLog(const QString& path)
{
    LogFilterLists& filter = m_window.filter();
    LogFollowing& following = m_window.following();
    filter.BuildTypeMask();
    m_module.EmptyStoredLog();
    // Stop also forgets the exclusions kept by name, so LogFollowing::ReadAnew gathers them before
    // it calls this method and sets them again afterwards.
    following.Stop();
    // The read's progress lets timers run. While the window is busy FollowTick returns at once, so
    // it can't look at a log that is only partly read.
    m_window.setBusy(true);
    LogReadEnd end;
    const bool read = ReadLogFile(path, *m_module.log, *m_context.messages, m_window.progress(), &filter, &end);
    m_window.setBusy(false);
    if (!read) {
        m_window.setPanelText(1, tr("ERROR loading log file"));
        // Unlike Stop, this also disables the Follow Log item and, if it was checked, clears the
        // mark and gives the reason in panel 3.
        following.ReadFailed();
        return false;
    }
    following.Start(path, std::move(end));
    return true;
}

bool LogFileCommands::OpenLogFile(const QString& path)
{
    // After a failed read the title and the recent files stay as they were, and ReadLog has
    // already put the error in panel 1.
    if (!ReadLog(path))
        return false;
    AddToLogMRU(path);
    const PathParts parts = SplitPath(path);
    m_window.setWindowTitle(VersionedTitle() + QStringLiteral(" - ") + parts.baseName + u'.' + parts.extension);
    m_window.setPanelText(1, tr("Log file has been loaded"));
    // Comes last because it works on the log, the player lists and the type mask that ReadLog has
    // just set up.
    m_window.filter().ApplyFilter();
    return true;
}

void LogFileCommands::mnuFile_SaveAs()
{
    if (!m_context.dialogs)
        return;
    FileDialogRequest request = LogFileRequest(tr("Save As"), m_context);
    request.proposedName = QStringLiteral("save.log");
    request.overwritePrompt = true;
    const std::optional<QString> path = m_context.dialogs->saveFile(request);
    if (!path)
        return;
    platform::FileFault fault{};
    // The model's shown lines are written, not the stored log: lines the filter holds back or
    // Delete Selected took out of the view are missing from the file.
    if (!SaveLogFile(*path, m_window.logLines()->shown(), &fault)) {
        // An existing file stays as it was; nothing else changes.
        if (m_context.messages)
            ShowMessage(*m_context.messages,
                        tr("ERROR - The log file '%1' could not be saved: %2.").arg(*path, FileFaultReason(fault)));
        return;
    }
    // The saved file only joins the recent logs. The window title and Follow Log stay with the log
    // that was opened.
    AddToLogMRU(*path);
    m_window.setPanelText(1, tr("File has been saved"));
}

void LogFileCommands::AddToLogMRU(const QString& path)
{
    // Paths that differ in letter case name one file only where the system finds
    // files whatever the case of their names.
    AddRecentFile(m_module.mru, path, platform::FileNamesIgnoreCase() ? Qt::CaseInsensitive : Qt::CaseSensitive);
    RefreshLogMRUMenu();
}

void LogFileCommands::RefreshLogMRUMenu()
{
    const frmLogEditControls& c = m_window.controls();
    // Both sets of menu entries are filled from the one list, so they can't differ after a change.
    RefreshRecentMenu({c.mnuFileMRU, c.mnuFileBarMRU}, m_module.mru);
}

} // namespace vantrel
