// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vantrel::platform {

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

// Runs the program and waits for it; its exit status, or -1 when it could not run.
int RunAndWait(const SpawnRequest& request);

// Starts the program on its own (it outlives us and is never left a zombie); false
// with the system's error number when it could not be started. With processFd, that
// receives a process descriptor of the started program (pidfd, readable once it has
// ended; -1 where the system has none), which the caller closes.
bool StartDetached(const SpawnRequest& request, int* error = nullptr, int* processFd = nullptr);

// True once the program of a process descriptor from StartDetached has ended.
bool ProcessEnded(int processFd);

} // namespace vantrel::platform
