// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/NativePaths.h"

namespace vantrel::platform {

// Fixed answers for Windows path rules: "Save.txt" and "save.txt." count as one name, so
// comparisons must fold both.
bool BackslashSeparatesFolders() { return true; }

bool FileNamesIgnoreCase() { return true; }

bool FileNamesDropTrailingDots() { return true; }

bool ProgramFolderMayHoldUserFiles() { return true; }

const char* BackupsFolderName() { return "Backups"; }

} // namespace vantrel::platform
