// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::platform {

class ProcessWaiter;

// A program to start: an argument vector (never a shell), variables to set on top
// of the program's own environment, and the working folder.
struct SpawnRequest
{
    std::vector<std::string> arguments; // [0] is the program: a path, or a name looked up in PATH
    std::vector<std::pair<std::string, std::string>> environment;
    std::string workingFolder;
};

// The program's path: arguments[0] itself when it holds a "/", else the first
// executable of that name in PATH; empty when there is none.
std::string FindProgram(const std::string& name);

// How a program run to its end is run: every such run has a time limit.
struct RunLimits
{
    int timeLimitMs = 20000;
    std::string input;                 // handed to its standard input (else it reads nothing)
    bool keepOutput = false;           // its standard output is kept (else it is the caller's)
    std::size_t maxOutput = 64u << 20; // more than this ends it as failed
    ProcessWaiter* waiter = nullptr;   // how to wait meanwhile; none: sleep
};

// How a program run to its end went.
struct RunResult
{
    enum class End {
        Exited,     // it ended by itself; status holds its exit status
        NotStarted, // it could not be started, or was ended by a signal of someone else's
        TimedOut,   // it did not end within the time limit and was ended (with what it started)
    };
    End end = End::NotStarted;
    int status = -1;
    std::string output;

    bool succeeded() const { return end == End::Exited && status == 0; }
};

// Runs the program and waits for it, for no longer than its time limit: a program
// that passes it is ended, together with every process it started.
RunResult RunToEnd(const SpawnRequest& request, const RunLimits& limits = RunLimits());

// Starts the program on its own (it outlives us and is never left a zombie); false
// with the system's error number when it could not be started. With processFd, that
// receives a process descriptor of the started program (pidfd, readable once it has
// ended; -1 where the system has none), which the caller closes. With errorStartFd,
// that receives a descriptor (non-blocking) from which the first kErrorStartBytes of
// the program's error output can be read, which the caller closes; the output goes
// on to this program's own error output as before.
bool StartDetached(const SpawnRequest& request, int* error = nullptr, int* processFd = nullptr,
                   int* errorStartFd = nullptr);
inline constexpr std::size_t kErrorStartBytes = 16384;

// Reads what a descriptor from StartDetached's errorStartFd holds, for at most the
// given time or until the text contains one of the words; appended to text.
void ReadErrorStart(int errorStartFd, std::string& text, int timeoutMs, const std::vector<std::string>& words);

// True once the program of a process descriptor from StartDetached has ended.
bool ProcessEnded(int processFd);

} // namespace vantrel::platform
