// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TransferLock.h"

#include "platform/windows/WidePaths.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <chrono>

namespace vantrel::platform {

// The full path, in one letter case (the system's own folding, for every letter).
std::string TransferLock::Canonical(const std::string& folder)
{
    const std::wstring wide = WideFilePath(folder);
    std::wstring path(GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr), L'\0');
    const DWORD length =
        path.empty() ? 0 : GetFullPathNameW(wide.c_str(), static_cast<DWORD>(path.size()), path.data(), nullptr);
    if (length == 0 || length >= path.size())
        path = wide;
    else
        path.resize(length);
    path = WithoutExtendedPrefix(path);
    if (!path.empty())
        CharLowerBuffW(path.data(), static_cast<DWORD>(path.size()));
    while (path.size() > 3 && path.back() == L'\\')
        path.pop_back();
    return Utf8Text(path);
}

namespace {

// The user's own temporary folder, where the lock files live (any letters in its name).
std::wstring TemporaryFolder()
{
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    return length > 0 && length <= MAX_PATH ? std::wstring(folder, length) : std::wstring();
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
    const std::wstring folder = TemporaryFolder();
    if (folder.empty())
        return Outcome::Unavailable;
    const std::vector<std::string> names = LockNames(places);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (const std::string& name : names) {
        auto held = std::make_unique<Held>();
        held->file = CreateFileW((folder + WideText(name) + L".lock").c_str(), GENERIC_READ | GENERIC_WRITE,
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
