// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

namespace vantrel {

struct AppContext;
class LogEdit;
class frmLogEdit;

// The File menu of the log window: Open, Save As of the lines shown, the five
// recent logs and Close.
class LogFileCommands : public QObject
{
    Q_OBJECT
public:
    // Connects the window's File menu.
    LogFileCommands(frmLogEdit& window, AppContext& context, LogEdit& module);

    void mnuFile_Open();
    // Reads the log and shows it through the filter: the caption names it, the
    // recent logs put it first and Follow Log continues it from where the read
    // ended. False (with the reader's message) when it failed.
    bool OpenLogFile(const QString& path);
    // The read of OpenLogFile alone: the stored log and the player lists, with
    // every player included, and Follow Log told where the read ended (or that it
    // failed). The caller applies the filter.
    bool ReadLog(const QString& path);
    void mnuFile_SaveAs();

    // The log's recent files are kept and shown as the editor's are.
    void AddToLogMRU(const QString& path);
    void RefreshLogMRUMenu();

private:
    void connectMenu();

    frmLogEdit& m_window;
    AppContext& m_context;
    LogEdit& m_module;
};

} // namespace vantrel
