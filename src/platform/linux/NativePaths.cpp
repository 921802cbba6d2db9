// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/NativePaths.h"

namespace vantrel::platform {

// Answers for Linux how file names and folders behave: case counts, and a backslash does not
// separate folders.
bool BackslashSeparatesFolders() { return false; }

bool FileNamesIgnoreCase() { return false; }

bool FileNamesDropTrailingDots() { return false; }

bool ProgramFolderMayHoldUserFiles() { return false; }

const char* BackupsFolderName() { return "backups"; }

} // namespace vantrel::platform
