// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vantrel::platform {

// The folder of the user's runtime files (the one-copy lock and socket, the
// transfer locks): XDG_RUNTIME_DIR when it is a folder of the user's alone, else
// "vantrel-UID" in /tmp, else "vantrel-runtime-HOST" in the user's cache folder,
// each made for the user (rights for the user alone) when it is missing. A folder
// that someone else owns, that is a link, or that others may enter is passed over,
// so no other user can take these names first. Empty when none can be had.
std::string UserRuntimeFolder();
std::string UserRuntimeFolder(const char* xdgRuntimeDir, const std::string& sharedTemp, const char* cacheHome,
                              const char* home);

// True when the folder is one of the user's alone: a real folder (no link), owned by
// the user, that nobody else may enter. A folder of the user's with wider rights is
// given the user's alone when fixIt is set.
bool FolderOfTheUsersOwn(const std::string& folder, bool fixIt);

// The run's own folder for the temporary files it hands to other programs (Wine's
// regedit): made in TMPDIR (else /tmp) on first use, for the user alone, and
// removed with everything in it when the program ends: at exit, and on SIGTERM,
// SIGINT and SIGHUP. Its first use also removes the folders of earlier runs that
// were killed outright (their process is gone). Empty when it cannot be made.
std::string RunTemporaryFolder();

// The file is removed when the program ends, as the run's temporary folder is
// (until KeepWhenTheRunEnds). For files that say "this run is here" (a lock, a
// socket), which must not outlive the run. At most a few at a time.
void RemoveWhenTheRunEnds(const std::string& path);
void KeepWhenTheRunEnds(const std::string& path);

// Removes the folders of earlier runs whose process is gone, and what earlier
// versions left, from TMPDIR (else /tmp): once a run, at the first call or the first
// RunTemporaryFolder. A run that talks to Wine calls it even when it needs no folder
// of its own, so that nothing a killed run left waits for a run that does.
void RemoveLeftRunFolders();
// The same in the given folder, every time (for the tests).
void RemoveLeftRunFolders(const std::string& base);

} // namespace vantrel::platform
