#pragma once

#include "editor/ui/EditorWindowPort.h"

namespace vantrel {

class frmMain;

// The editor window as the file commands and field behaviour see it.
class FrmMainPort : public EditorWindowPort
{
public:
    explicit FrmMainPort(frmMain& window);

    QMainWindow& window() override;
    void FillWindow() override;
    void ReadWindow() override;
    QString currentFileName() const override;
    void setCurrentFileName(const QString& name) override;
    RecentFileList& recentFiles() override;
    void RefreshRecentMenu() override;
    void setStatusText(const QString& text) override;
    QString statusText() const override;

private:
    frmMain& m_window;
};

} // namespace vantrel
