// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logutil/LogFilter.h"

#include <QString>

class QIODevice;

namespace vantrel::platform {
enum class FileFault;
}

namespace vantrel {

// "[~ Filtered by Vantrel v1.61 ~]": the first line of a saved log, which the
// reader skips when the log is opened again.
QString SavedLogHeader();

// The header and then every shown line as shown, each ended by CR LF, in the
// Windows 8-bit character set. False when a write fails.
bool WriteSavedLog(QIODevice& out, const ShownLines& shown);

// Creates or replaces the file through the program's one file writer; a failed
// write leaves an existing file whole and says why in *fault.
bool SaveLogFile(const QString& path, const ShownLines& shown, platform::FileFault* fault = nullptr);

} // namespace vantrel
