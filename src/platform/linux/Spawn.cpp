// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/Spawn.h"

#include "platform/ProcessWaiter.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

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

// Closes every descriptor from the given one up.
void CloseFrom(int first)
{
#ifdef SYS_close_range
    if (syscall(SYS_close_range, static_cast<unsigned>(first), ~0u, 0u) == 0)
        return;
#endif
    for (int fd = first; fd < 65536; ++fd)
        close(fd);
}

// The relay between the program's error output and ours: everything goes on to our
// error output, the first kErrorStartBytes also to the keep pipe. It runs in a child
// that holds nothing else of ours (no lock, no connection), until the program and
// whatever inherited its error output have closed it.
[[noreturn]] void RelayErrorOutput(int from, int keep)
{
    // Above the three standard ones first, so that neither overwrites the other.
    const int in = fcntl(from, F_DUPFD, 3);
    const int out = fcntl(keep, F_DUPFD, 3);
    if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0)
        _exit(1);
    CloseFrom(3);
    struct sigaction ignore
    {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, nullptr);
    char buffer[4096];
    std::size_t kept = 0;
    for (;;) {
        const ssize_t got = read(0, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        const auto size = static_cast<std::size_t>(got);
        for (std::size_t done = 0; done < size;) {
            const ssize_t put = write(2, buffer + done, size - done);
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                break;
            done += static_cast<std::size_t>(put);
        }
        if (kept < kErrorStartBytes) {
            const std::size_t part = std::min(size, kErrorStartBytes - kept);
            if (write(1, buffer, part) != static_cast<ssize_t>(part))
                kept = kErrorStartBytes; // the reader has gone, or its pipe is full
            else
                kept += part;
            if (kept >= kErrorStartBytes)
                close(1);
        }
    }
    _exit(0);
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

namespace {

void CloseFd(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

// The wait of a program without windows: a sleep in poll().
class SleepingWaiter : public ProcessWaiter
{
public:
    void waitForAny(const std::vector<Watch>& watches, int timeoutMs) override
    {
        std::vector<pollfd> fds;
        for (const Watch& w : watches)
            fds.push_back(pollfd{w.fd, static_cast<short>(w.forWriting ? POLLOUT : POLLIN), 0});
        (void)poll(fds.data(), fds.size(), timeoutMs);
    }
};

// A write into a pipe whose reader has gone fails with EPIPE instead of ending this
// program by SIGPIPE.
ssize_t WriteWithoutSigpipe(int fd, const char* data, std::size_t size)
{
    sigset_t pipeSignal;
    sigset_t old;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);
    const ssize_t written = write(fd, data, size);
    const int error = errno;
    if (written < 0 && error == EPIPE && !sigismember(&old, SIGPIPE)) {
        const timespec now{};
        while (sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {}
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    errno = error;
    return written;
}

int MillisecondsLeft(std::chrono::steady_clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
}

bool Reaped(pid_t pid, int& status, int flags)
{
    for (;;) {
        const pid_t got = waitpid(pid, &status, flags);
        if (got == pid)
            return true;
        if (got < 0 && errno == EINTR)
            continue;
        return false;
    }
}

} // namespace

RunResult RunToEnd(const SpawnRequest& request, const RunLimits& limits)
{
    RunResult result;
    Prepared p;
    if (!Prepare(request, p))
        return result;
    int input[2] = {-1, -1};
    int output[2] = {-1, -1};
    const auto closeAll = [&] {
        for (int* fds : {input, output})
            for (int i = 0; i < 2; ++i)
                CloseFd(fds[i]);
    };
    if (pipe2(input, O_CLOEXEC) != 0 || (limits.keepOutput && pipe2(output, O_CLOEXEC) != 0)) {
        closeAll();
        return result;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        closeAll();
        return result;
    }
    if (pid == 0) {
        // A group of its own, so that what it starts ends with it at the time limit;
        // and it ends with this program, however that ends, so that it does not go on
        // with files the next run removes.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        dup2(input[0], STDIN_FILENO);
        if (output[1] >= 0)
            dup2(output[1], STDOUT_FILENO);
        ExecChild(p, request.workingFolder, -1);
    }
    setpgid(pid, pid); // here too, so that the group exists before any end of it
    CloseFd(input[0]);
    CloseFd(output[1]);
    for (int fd : {input[1], output[0]})
        if (fd >= 0)
            (void)fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    std::size_t inputSent = 0;
    if (limits.input.empty())
        CloseFd(input[1]);
#ifdef SYS_pidfd_open
    int processFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    int processFd = -1;
#endif
    SleepingWaiter sleeping;
    ProcessWaiter& waiter = limits.waiter ? *limits.waiter : sleeping;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limits.timeLimitMs);
    int status = 0;
    bool ended = false;
    bool overflow = false;
    const auto readOutput = [&] {
        char chunk[16384];
        while (output[0] >= 0) {
            const ssize_t got = read(output[0], chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
                CloseFd(output[0]);
            if (got <= 0)
                return;
            if (result.output.size() + static_cast<std::size_t>(got) > limits.maxOutput) {
                overflow = true;
                return;
            }
            result.output.append(chunk, static_cast<std::size_t>(got));
        }
    };
    while (!overflow) {
        if (Reaped(pid, status, WNOHANG)) {
            ended = true;
            break;
        }
        const int left = MillisecondsLeft(deadline);
        if (left == 0)
            break;
        std::vector<ProcessWaiter::Watch> watches;
        if (processFd >= 0)
            watches.push_back({processFd, false});
        if (input[1] >= 0)
            watches.push_back({input[1], true});
        if (output[0] >= 0)
            watches.push_back({output[0], false});
        // Without a process descriptor the end is looked for every few milliseconds.
        waiter.waitForAny(watches, processFd >= 0 ? left : std::min(left, 10));
        while (input[1] >= 0) {
            const ssize_t sent =
                WriteWithoutSigpipe(input[1], limits.input.data() + inputSent, limits.input.size() - inputSent);
            if (sent < 0 && errno == EINTR)
                continue;
            if (sent > 0)
                inputSent += static_cast<std::size_t>(sent);
            if ((sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) || inputSent == limits.input.size())
                CloseFd(input[1]); // all of it, or the program took no more
            break;
        }
        readOutput();
    }
    if (!ended) {
        // Past its time (or its output past all bounds): it and what it started end here.
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
        Reaped(pid, status, 0);
        result.end = overflow ? RunResult::End::NotStarted : RunResult::End::TimedOut;
    } else {
        // What it wrote before it ended is in the pipe; what it started may hold the
        // pipe open for long after, so nothing is waited for.
        readOutput();
        if (WIFEXITED(status)) {
            result.end = RunResult::End::Exited;
            result.status = WEXITSTATUS(status);
        }
    }
    CloseFd(processFd);
    closeAll();
    if (overflow)
        result.output.clear();
    return result;
}

bool StartDetached(const SpawnRequest& request, int* error, int* processFd, int* errorStartFd)
{
    if (processFd)
        *processFd = -1;
    if (errorStartFd)
        *errorStartFd = -1;
    Prepared p;
    if (!Prepare(request, p)) {
        if (error)
            *error = ENOENT;
        return false;
    }
    // report: the exec's error number; pid: the game's process id, from the middle
    // process; go: closed by us once we hold the game's process descriptor.
    // errors: the program's error output into the relay; kept: the relay's first bytes
    // of it to us.
    int report[2];
    int pid[2] = {-1, -1};
    int go[2] = {-1, -1};
    int errors[2] = {-1, -1};
    int kept[2] = {-1, -1};
    const auto closeAll = [&] {
        for (int* fds : {report, pid, go, errors, kept})
            for (int i = 0; i < 2; ++i)
                if (fds[i] >= 0) {
                    close(fds[i]);
                    fds[i] = -1;
                }
    };
    if (pipe2(report, O_CLOEXEC) != 0 || (processFd && (pipe2(pid, O_CLOEXEC) != 0 || pipe2(go, O_CLOEXEC) != 0))
        || (errorStartFd && (pipe2(errors, O_CLOEXEC) != 0 || pipe2(kept, O_CLOEXEC | O_NONBLOCK) != 0))) {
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
        if (errorStartFd && fork() == 0)
            RelayErrorOutput(errors[0], kept[1]);
        const pid_t game = fork();
        if (game == 0) {
            if (errorStartFd && dup2(errors[1], 2) < 0)
                _exit(127);
            ExecChild(p, request.workingFolder, report[1]);
        }
        if (game > 0 && pid[1] >= 0) {
            close(pid[0]);
            close(go[1]);
            (void)!write(pid[1], &game, sizeof game);
            char c = 0;
            while (read(go[0], &c, 1) < 0 && errno == EINTR) {}
        }
        _exit(game < 0 ? 1 : 0);
    }
    close(report[1]);
    report[1] = -1;
    if (errorStartFd) {
        // Only the relay writes into the keep pipe and reads the program's output.
        close(errors[0]);
        close(errors[1]);
        close(kept[1]);
        errors[0] = errors[1] = kept[1] = -1;
    }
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
        close(go[1]);
        go[1] = -1;
    }
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {}
    int childError = 0;
    ssize_t got = 0;
    do {
        got = read(report[0], &childError, sizeof childError);
    } while (got < 0 && errno == EINTR);
    const int keptStart = std::exchange(kept[0], -1);
    closeAll();
    if (got > 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (keptStart >= 0)
            close(keptStart);
        if (error)
            *error = got > 0 ? childError : EAGAIN;
        if (processFd && *processFd >= 0) {
            close(*processFd);
            *processFd = -1;
        }
        return false;
    }
    if (errorStartFd)
        *errorStartFd = keptStart;
    return true;
}

void ReadErrorStart(int errorStartFd, std::string& text, int timeoutMs, const std::vector<std::string>& words)
{
    const auto found = [&] {
        for (const std::string& word : words)
            if (text.find(word) != std::string::npos)
                return true;
        return false;
    };
    while (errorStartFd >= 0 && !found() && text.size() < kErrorStartBytes) {
        pollfd ready{errorStartFd, POLLIN, 0};
        int result = 0;
        do
            result = poll(&ready, 1, timeoutMs);
        while (result < 0 && errno == EINTR);
        if (result <= 0)
            return; // nothing more in time
        char buffer[4096];
        const ssize_t got = read(errorStartFd, buffer, sizeof buffer);
        if (got <= 0)
            return; // the relay has ended: nothing more will come
        text.append(buffer, static_cast<std::size_t>(got));
    }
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
