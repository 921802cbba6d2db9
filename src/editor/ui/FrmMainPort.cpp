#include "editor/ui/FrmMainPort.h"

#include "editor/FileCommandRules.h"
#include "editor/ui/EditorControls.h"
#include "editor/ui/frmMain.h"

#include <QAction>
#include <QStatusBar>

namespace vantrel {

FrmMainPort::FrmMainPort(frmMain& window)
    : m_window(window)
{
}

QMainWindow& FrmMainPort::window() { return m_window; }

void FrmMainPort::FillWindow() { m_window.FillWindow(); }

void FrmMainPort::ReadWindow() { m_window.ReadWindow(); }

// The window keeps its own file name, recent files and status text; the port only
// passes them on, so there is one of each.
QString FrmMainPort::currentFileName() const { return m_window.currentFileName(); }

void FrmMainPort::setCurrentFileName(const QString& name) { m_window.setCurrentFileName(name); }

RecentFileList& FrmMainPort::recentFiles() { return m_window.recentFiles(); }

void FrmMainPort::RefreshRecentMenu() { m_window.RefreshRecentMenu(); }

void FrmMainPort::setStatusText(const QString& text) { m_window.setStatusText(text); }

QString FrmMainPort::statusText() const { return m_window.statusText(); }

} // namespace vantrel
