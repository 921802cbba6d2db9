#pragma once

#include "editor/RecentFiles.h"

#include <QString>

class QMainWindow;

namespace vantrel {

// What the file commands and the field behaviour need of the editor window besides
// its controls: the binding, the current file name with its caption, the recent-files
// list and the status text. The editor window provides it; tests provide a small one.
class EditorWindowPort
{
public:
    virtual ~EditorWindowPort() = default;

    // The window whose controls carry the design's object names.
    virtual QMainWindow& window() = 0;

    virtual void FillWindow() = 0;
    virtual void ReadWindow() = 0;

    // Setting the current file name also sets the caption.
    virtual QString currentFileName() const = 0;
    virtual void setCurrentFileName(const QString& name) = 0;

    virtual RecentFileList& recentFiles() = 0;
    // Shows the recent-files list on mnuFileMRU(0..4).
    virtual void RefreshRecentMenu() = 0;

    // The first panel of the status bar.
    virtual void setStatusText(const QString& text) = 0;
    virtual QString statusText() const = 0;
};

} // namespace vantrel
