// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tool/ExitCodes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vantrel::testing {

using tool::kExitDone;
using tool::kExitError;
using tool::kExitUsage;
using tool::kExitWarnings;

// What one run of vantrel-tool gave back.
struct ToolRun
{
    int exitCode = -1; // -1 when it crashed or did not end in time
    QByteArray out;
    QByteArray err;

    QString outText() const { return QString::fromUtf8(out); }
    QString errText() const { return QString::fromUtf8(err); }
    // One entry a line; the break after the last line makes no entry of its own.
    QStringList outLines() const;
    QStringList errLines() const;
};

// Runs the real vantrel-tool in a UTF-8 locale, never with the user's keyring, Wine
// prefix or display. With a folder, the tool gets its home ("home"), settings store
// ("config") and data folder ("data", where the game's backups go) inside it;
// without, it inherits the test's own. The environment's "NAME=value" entries come
// last ("LC_ALL=", "LANG=de_DE.UTF-8": another language).
ToolRun RunTool(const QStringList& arguments, const QString& ownFolder = QString(),
                const QStringList& environment = {});

} // namespace vantrel::testing
