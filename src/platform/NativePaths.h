// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Paths cross the platform layer as UTF-8 byte strings on every system; the
// contents of the game's files keep the Windows 8-bit character set.
namespace vantrel::platform {

// True where "\" separates the folders of a path (Windows); elsewhere a "\" in a
// path stored by the game or by Windows users stands for "/".
bool BackslashSeparatesFolders();

// True where the system finds a file whatever the letter case of its name, and
// drops dots at the end of a name ("duel." opens "duel"): Windows.
bool FileNamesIgnoreCase();
bool FileNamesDropTrailingDots();

// True where a program's own folder is a fit place for its user's files when the user
// may write there (Windows, where a program is often unpacked into a folder of the
// user's own); elsewhere a program's folder belongs to the system (/usr/bin).
bool ProgramFolderMayHoldUserFiles();

// The name of the folder of the game's settings backups inside the program's folder
// of the user's data, spelled as the system spells its own folders: "Backups" on
// Windows (under the local application data), "backups" elsewhere (under
// XDG_DATA_HOME).
const char* BackupsFolderName();

} // namespace vantrel::platform
