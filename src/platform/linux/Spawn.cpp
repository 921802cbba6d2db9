// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/Spawn.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts programs with fork and execve, never through a shell. Both ways to start let Prepare
// resolve the program and build argv and envp, then fork, and the child ends in ExecChild.
// RunAndWait waits for its direct child. StartDetached forks twice and learns over a pipe whether
// the exec worked; on request it also gets the process id from the middle process and opens a
// descriptor that ProcessEnded can poll.
extern char** environ;

namespace vantrel::platform {

namespace {

// Everything the child needs, made before fork: between fork and exec only
// async-signal-safe calls are allowed.
struct Prepared
{
    std::string program;
    std::vector<std::string> argumentStore;
    std::vector<std::string> environmentStore;
    std::vector<char*> argv;
    std::vector<char*> envp;
};

bool Prepare(const SpawnRequest& request, Prepared& p)
{
    if (request.arguments.empty())
        return false;
    p.program = FindProgram(request.arguments.front());
    if (p.program.empty())
        return false;
    p.argumentStore = request.arguments;
    // A variable that the request sets is dropped from the inherited list, so with HOME=/a
    // inherited and HOME=/b requested the child sees HOME=/b once.
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto& [key, value] : request.environment)
            replaced = replaced || key == name;
        if (!replaced)
            p.environmentStore.push_back(entry);
    }
    for (const auto& [key, value] : request.environment)
        p.environmentStore.push_back(key + "=" + value);
    // argv and envp point into the strings of the two stores, so the pointers are taken once the
    // stores have stopped growing; a later push_back could move the strings.
    for (std::string& a : p.argumentStore)
        p.argv.push_back(a.data());
    p.argv.push_back(nullptr);
    for (std::string& e : p.environmentStore)
        p.envp.push_back(e.data());
    p.envp.push_back(nullptr);
    return true;
}

[[noreturn]] void ExecChild(const Prepared& p, const std::string& folder, int reportFd)
{
    if (!folder.empty() && chdir(folder.c_str()) != 0) {
        // errno is copied first, because the write may change it.
        const int e = errno;
        if (reportFd >= 0)
            (void)!write(reportFd, &e, sizeof e);
        _exit(127);
    }
    // Returns only on failure; a successful exec closes the report pipe through O_CLOEXEC.
    execve(p.program.c_str(), p.argv.data(), p.envp.data());
    const int e = errno;
    if (reportFd >= 0)
        (void)!write(reportFd, &e, sizeof e);
    // _exit rather than exit, so the child does not run the parent's exit handlers or flush its
    // copied stdio buffers.
    _exit(127);
}

} // namespace

std::string FindProgram(const std::string& name)
{
    if (name.empty())
        return {};
    if (name.find('/') != std::string::npos)
        return access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string folders = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // "<=" lets a trailing empty entry count: for "/bin:" the second round starts at 5, the size,
    // and searches the current folder.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        struct stat info
        {};
        // Folders can pass the X_OK test too, hence the check for a regular file.
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

int RunAndWait(const SpawnRequest& request)
{
    Prepared p;
    if (!Prepare(request, p))
        return -1;
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0)
        ExecChild(p, request.workingFolder, -1);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    // A program ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool StartDetached(const SpawnRequest& request, int* error, int* processFd)
{
    if (processFd)
        *processFd = -1;
    Prepared p;
    if (!Prepare(request, p)) {
        if (error)
            *error = ENOENT;
        return false;
    }
    // report: the exec's error number; pid: the game's process id, from the middle
    // process; go: closed by us once we hold the game's process descriptor.
    int report[2];
    int pid[2] = {-1, -1};
    int go[2] = {-1, -1};
    const auto closeAll = [&] {
        for (int* fds : {report, pid, go})
            for (int i = 0; i < 2; ++i)
                if (fds[i] >= 0) {
                    close(fds[i]);
                    fds[i] = -1;
                }
    };
    if (pipe2(report, O_CLOEXEC) != 0 || (processFd && (pipe2(pid, O_CLOEXEC) != 0 || pipe2(go, O_CLOEXEC) != 0))) {
        if (error)
            *error = errno;
        closeAll();
        return false;
    }
    const pid_t middle = fork();
    if (middle < 0) {
        if (error)
            *error = errno;
        closeAll();
        return false;
    }
    if (middle == 0) {
        // The game is the grandchild: init adopts it, so nobody has to wait for it.
        // Until we are told to go, the game cannot be reaped, so its process id
        // names it and no other process when our parent opens its descriptor.
        close(report[0]);
        const pid_t game = fork();
        if (game == 0)
            ExecChild(p, request.workingFolder, report[1]);
        // pid[1] stays -1 when no descriptor is wanted, and the middle process then exits without
        // this handshake.
        if (game > 0 && pid[1] >= 0) {
            close(pid[0]);
            // With its own copy of the write end open, the read below would never see the end of
            // the pipe.
            close(go[1]);
            (void)!write(pid[1], &game, sizeof game);
            char c = 0;
            while (read(go[0], &c, 1) < 0 && errno == EINTR) {}
        }
        _exit(game < 0 ? 1 : 0);
    }
    // Our copy must go before report is read, or that read would not end after a successful exec.
    close(report[1]);
    report[1] = -1;
    if (processFd) {
        close(pid[1]);
        close(go[0]);
        pid[1] = go[0] = -1;
        pid_t game = 0;
        ssize_t got = 0;
        do {
            got = read(pid[0], &game, sizeof game);
        } while (got < 0 && errno == EINTR);
        if (got == static_cast<ssize_t>(sizeof game) && game > 0) {
#ifdef SYS_pidfd_open
            *processFd = static_cast<int>(syscall(SYS_pidfd_open, game, 0));
#endif
        }
        // Must come after the descriptor is opened and before waitpid: the middle process exits
        // only once this end is closed.
        close(go[1]);
        go[1] = -1;
    }
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {}
    int childError = 0;
    ssize_t got = 0;
    do {
        // Blocks until the exec closes the last write end (0 bytes read) or the error number
        // arrives.
        got = read(report[0], &childError, sizeof childError);
    } while (got < 0 && errno == EINTR);
    closeAll();
    if (got > 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // Without a reported number the middle process failed, for instance at its own fork, and
        // EAGAIN stands for that.
        if (error)
            *error = got > 0 ? childError : EAGAIN;
        if (processFd && *processFd >= 0) {
            close(*processFd);
            *processFd = -1;
        }
        return false;
    }
    return true;
}

bool ProcessEnded(int processFd)
{
    if (processFd < 0)
        return false;
    pollfd ready{processFd, POLLIN, 0};
    int result = 0;
    do {
        // A timeout of 0 asks for the state without waiting.
        result = poll(&ready, 1, 0);
    } while (result < 0 && errno == EINTR);
    return result > 0 && (ready.revents & (POLLIN | POLLHUP)) != 0;
}

} // namespace vantrel::platform
