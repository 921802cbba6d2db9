// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TransferLock.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <chrono>

namespace vantrel::platform {

namespace {

// One spelling for every path of the same folder: the full path, in one letter case.
std::string Canonical(const std::string& folder)
{
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(folder.c_str(), MAX_PATH, full, nullptr);
    std::string path = length > 0 && length < MAX_PATH ? std::string(full, length) : folder;
    for (char& c : path)
        c = c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    while (path.size() > 3 && path.back() == '\\')
        path.pop_back();
    return path;
}

// The user's own temporary folder, where the lock files live.
std::string TemporaryFolder()
{
    char folder[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof folder, folder);
    return length > 0 && length < sizeof folder ? std::string(folder, length) : std::string();
}

} // namespace

// A lock on a file of the user's temporary folder: held by its handle (not by the
// thread, so a second take in the same program waits like any other), and let go by
// the system when the holder ends.
struct TransferLock::Held
{
    HANDLE file = INVALID_HANDLE_VALUE;
    ~Held()
    {
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    }
};

TransferLock::TransferLock() = default;
TransferLock::~TransferLock() = default;

TransferLock::Outcome TransferLock::take(const std::vector<std::string>& places, int waitMs, ProcessWaiter*)
{
    m_held.clear();
    const std::string folder = TemporaryFolder();
    if (folder.empty())
        return Outcome::Unavailable;
    std::vector<std::string> names;
    for (const std::string& place : places)
        if (!place.empty())
            names.push_back(LockName(Canonical(place)));
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (const std::string& name : names) {
        auto held = std::make_unique<Held>();
        held->file = CreateFileA((folder + name + ".lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (held->file == INVALID_HANDLE_VALUE) {
            m_held.clear();
            return Outcome::Unavailable;
        }
        for (;;) {
            OVERLAPPED at{};
            if (LockFileEx(held->file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
                break;
            const DWORD error = GetLastError();
            if (error != ERROR_LOCK_VIOLATION || std::chrono::steady_clock::now() >= deadline) {
                m_held.clear();
                return error == ERROR_LOCK_VIOLATION ? Outcome::Busy : Outcome::Unavailable;
            }
            Sleep(20);
        }
        m_held.push_back(std::move(held));
    }
    return Outcome::Held;
}

} // namespace vantrel::platform
