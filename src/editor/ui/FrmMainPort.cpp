#include "editor/ui/FrmMainPort.h"

#include "editor/FileCommandRules.h"
#include "editor/ui/EditorControls.h"
#include "editor/ui/frmMain.h"

#include <QAction>
#include <QStatusBar>

namespace vantrel {

FrmMainPort::FrmMainPort(frmMain& window)
    : m_window(window)
    , m_currentFileName(CurrentSettingsName())
{
}

QMainWindow& FrmMainPort::window() { return m_window; }

void FrmMainPort::FillWindow() { m_window.FillWindow(); }

void FrmMainPort::ReadWindow() { m_window.ReadWindow(); }

QString FrmMainPort::currentFileName() const { return m_currentFileName; }

void FrmMainPort::setCurrentFileName(const QString& name)
{
    m_currentFileName = name;
    m_window.setWindowTitle(EditorCaption(name));
}

RecentFileList& FrmMainPort::recentFiles() { return m_recentFiles; }

void FrmMainPort::RefreshRecentMenu()
{
    for (int i = 0; i < kRecentFileCount; ++i) {
        const QString& entry = m_recentFiles[static_cast<std::size_t>(i)];
        if (!IsShownRecentEntry(entry))
            continue;
        if (QAction* item = FindControl<QAction>(m_window, IndexedName("mnuFileMRU", i))) {
            item->setText(RecentFileCaption(i, entry));
            item->setVisible(true);
        }
        if (QAction* bar = FindControl<QAction>(m_window, "mnuFileBarMRU"))
            bar->setVisible(true);
    }
}

void FrmMainPort::setStatusText(const QString& text) { m_window.statusBar()->showMessage(text); }

QString FrmMainPort::statusText() const { return m_window.statusBar()->currentMessage(); }

} // namespace vantrel
