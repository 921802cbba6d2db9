// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/RunFolders.h"

#include "platform/SafeFiles.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vantrel::platform {

namespace {

constexpr std::string_view kRunFolderPrefix = "vantrel-run-";

// What the end of the run removes, kept where a signal handler can reach it: fixed
// buffers, no allocation, nothing but system calls.
struct Slot
{
    std::atomic<bool> used{false};
    char path[PATH_MAX] = {};
};
Slot g_files[8];
char g_runFolder[PATH_MAX] = {};
int g_runFolderFd = -1;
pid_t g_owner = 0;
bool g_installed = false;

struct LinuxDirent64
{
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[1];
};

// Removes every entry of the open folder; only system calls, so that a signal
// handler may do it.
void RemoveEntries(int folderFd)
{
    alignas(LinuxDirent64) char buffer[4096];
    for (int pass = 0; pass < 8; ++pass) {
        if (lseek(folderFd, 0, SEEK_SET) != 0)
            return;
        bool removed = false;
        for (;;) {
            const long got = syscall(SYS_getdents64, folderFd, buffer, sizeof buffer);
            if (got <= 0)
                break;
            for (long at = 0; at < got;) {
                const auto* entry = reinterpret_cast<const LinuxDirent64*>(buffer + at);
                at += entry->d_reclen;
                const char* name = entry->d_name;
                if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                    continue;
                removed = unlinkat(folderFd, name, 0) == 0 || removed;
            }
        }
        if (!removed)
            return;
    }
}

void RemoveAtTheEnd()
{
    if (getpid() != g_owner)
        return; // a child between fork and exec
    for (Slot& slot : g_files)
        if (slot.used.load())
            unlink(slot.path);
    if (g_runFolderFd >= 0) {
        RemoveEntries(g_runFolderFd);
        rmdir(g_runFolder);
    }
}

void OnEndingSignal(int signalNumber)
{
    const int saved = errno;
    RemoveAtTheEnd();
    errno = saved;
    // The handler was reset as it ran: the signal now ends the program as it would have.
    raise(signalNumber);
}

void RemoveAtTheEndOnce()
{
    if (g_installed)
        return;
    g_installed = true;
    g_owner = getpid();
    std::atexit(RemoveAtTheEnd);
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction old
        {};
        // A signal the program ignores (nohup) or handles itself stays as it is.
        if (sigaction(signalNumber, nullptr, &old) != 0 || old.sa_handler != SIG_DFL)
            continue;
        struct sigaction ending
        {};
        ending.sa_handler = OnEndingSignal;
        ending.sa_flags = static_cast<int>(SA_RESETHAND);
        sigemptyset(&ending.sa_mask);
        sigaction(signalNumber, &ending, nullptr);
    }
}

bool IsAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// What earlier versions left in the temporary folder: "vantrel-XXXXXX.reg" files
// and "vantrel-export-XXXXXX" folders, which may hold the game's password.
bool EarlierVersionsName(std::string_view name)
{
    const auto random = [](std::string_view part) {
        for (const char c : part)
            if (!IsAlnum(c))
                return false;
        return part.size() == 6;
    };
    if (name.size() == 18 && name.substr(0, 8) == "vantrel-" && name.substr(14) == ".reg")
        return random(name.substr(8, 6));
    if (name.size() == 21 && name.substr(0, 15) == "vantrel-export-")
        return random(name.substr(15));
    return false;
}

std::string TemporaryBase()
{
    const char* tmp = std::getenv("TMPDIR");
    struct stat info
    {};
    if (tmp && *tmp == '/' && stat(tmp, &info) == 0 && S_ISDIR(info.st_mode) && access(tmp, W_OK | X_OK) == 0)
        return tmp;
    return "/tmp";
}

bool MadeForTheUser(const std::string& folder)
{
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    return FolderOfTheUsersOwn(folder, true);
}

} // namespace

bool FolderOfTheUsersOwn(const std::string& folder, bool fixIt)
{
    struct stat info
    {};
    if (folder.empty() || lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
        return false;
    if ((info.st_mode & 077) != 0 && (!fixIt || chmod(folder.c_str(), 0700) != 0))
        return false;
    return true;
}

std::string UserRuntimeFolder()
{
    return UserRuntimeFolder(std::getenv("XDG_RUNTIME_DIR"), "/tmp", std::getenv("XDG_CACHE_HOME"),
                             std::getenv("HOME"));
}

std::string UserRuntimeFolder(const char* xdgRuntimeDir, const std::string& sharedTemp, const char* cacheHome,
                              const char* home)
{
    if (xdgRuntimeDir && *xdgRuntimeDir == '/' && FolderOfTheUsersOwn(xdgRuntimeDir, false))
        return xdgRuntimeDir;
    // The shared temporary folder, not TMPDIR: every copy of the user's must find it.
    const std::string inTemp = sharedTemp + "/vantrel-" + std::to_string(static_cast<unsigned long>(geteuid()));
    if (MadeForTheUser(inTemp))
        return inTemp;
    std::string cache;
    if (cacheHome && *cacheHome == '/')
        cache = cacheHome;
    else if (home && *home == '/')
        cache = std::string(home) + "/.cache";
    if (cache.empty() || (mkdir(cache.c_str(), 0700) != 0 && errno != EEXIST))
        return {};
    // A home shared by several machines holds one folder per machine: a lock taken on
    // one says nothing of the others.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0 || !*host)
        std::strcpy(host, "localhost");
    const std::string inCache = cache + "/vantrel-runtime-" + host;
    return MadeForTheUser(inCache) ? inCache : std::string();
}

void RemoveLeftRunFolders(const std::string& base)
{
    DIR* folder = opendir(base.c_str());
    if (!folder)
        return;
    const time_t hourAgo = std::time(nullptr) - 3600;
    while (const dirent* entry = readdir(folder)) {
        const std::string_view name = entry->d_name;
        const bool ours = name.substr(0, kRunFolderPrefix.size()) == kRunFolderPrefix;
        if (!ours && !EarlierVersionsName(name))
            continue;
        const int fd = openat(dirfd(folder), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info
        {};
        if (fstat(fd, &info) == 0 && info.st_uid == geteuid()) {
            if (ours && S_ISDIR(info.st_mode)) {
                // A run that is still going holds the lock on its folder.
                if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
                    RemoveEntries(fd);
                    unlinkat(dirfd(folder), entry->d_name, AT_REMOVEDIR);
                }
            } else if (!ours && info.st_mtime < hourAgo) {
                // No lock told of their run: an hour is far beyond any transfer.
                if (S_ISDIR(info.st_mode)) {
                    RemoveEntries(fd);
                    unlinkat(dirfd(folder), entry->d_name, AT_REMOVEDIR);
                } else if (S_ISREG(info.st_mode)) {
                    unlinkat(dirfd(folder), entry->d_name, 0);
                }
            }
        }
        close(fd);
    }
    closedir(folder);
}

void RemoveLeftRunFolders()
{
    static bool done = false;
    if (!done)
        RemoveLeftRunFolders(TemporaryBase());
    done = true;
}

std::string RunTemporaryFolder()
{
    if (g_runFolderFd >= 0) {
        if (DescriptorHasName(g_runFolderFd, g_runFolder))
            return g_runFolder;
        // Taken away under the run (its TMPDIR was removed): a new one is made.
        const int gone = g_runFolderFd;
        g_runFolderFd = -1;
        close(gone);
    }
    const std::string base = TemporaryBase();
    RemoveLeftRunFolders();
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string folder = base + "/" + std::string(kRunFolderPrefix) + "XXXXXX";
        if (folder.size() >= sizeof g_runFolder || !mkdtemp(folder.data()))
            return {};
        const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // The lock says the run is here; a cleaner of another run that got in first
        // has taken the folder away, so start over with another.
        if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 && DescriptorHasName(fd, folder)) {
            std::memcpy(g_runFolder, folder.c_str(), folder.size() + 1);
            g_runFolderFd = fd;
            RemoveAtTheEndOnce();
            return folder;
        }
        if (fd >= 0)
            close(fd);
    }
    return {};
}

void RemoveWhenTheRunEnds(const std::string& path)
{
    if (path.empty() || path.size() >= PATH_MAX)
        return;
    RemoveAtTheEndOnce();
    for (Slot& slot : g_files) {
        if (slot.used.load())
            continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.used.store(true);
        return;
    }
}

void KeepWhenTheRunEnds(const std::string& path)
{
    for (Slot& slot : g_files)
        if (slot.used.load() && path == slot.path)
            slot.used.store(false);
}

} // namespace vantrel::platform
