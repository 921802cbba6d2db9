// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/RecentFiles.h"
#include "logutil/StoredLog.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <memory>

namespace vantrel {

// The state the log utility keeps while the program runs, beside its window: the
// stored log of the last read, the type mask, the log recent-file list, and what
// the find dialog remembers. The stored log outlives the window.
class LogEdit
{
public:
    // Replaced, never changed in place, so the shown lines of the window can keep
    // the log they were made from while another is read.
    std::shared_ptr<StoredLog> log = std::make_shared<StoredLog>();
    quint16 typeMask = 0;
    RecentFileList mru;
    bool findOpen = false;
    QString lastSearchText;
    // The row of lstLog that the last search found (-1 when the rows changed since),
    // so that a search can move on from a match that could not scroll to the top.
    int lastFoundRow = -1;
    // The log window while it is loaded.
    QPointer<QObject> window;

    void EmptyStoredLog() { log = std::make_shared<StoredLog>(); }
};

} // namespace vantrel
