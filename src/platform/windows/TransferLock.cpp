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
    while (path.size() > 3 && (path.back() == '\\' || path.back() == '/'))
        path.pop_back();
    for (char& c : path)
        c = c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return path;
}

} // namespace

// A mutex of the user's session: the system lets go of it when its holder ends.
struct TransferLock::Held
{
    HANDLE mutex = nullptr;
    ~Held()
    {
        if (mutex) {
            ReleaseMutex(mutex);
            CloseHandle(mutex);
        }
    }
};

TransferLock::TransferLock() = default;
TransferLock::~TransferLock() = default;

TransferLock::Outcome TransferLock::take(const std::vector<std::string>& places, int waitMs, ProcessWaiter*)
{
    m_held.clear();
    std::vector<std::string> names;
    for (const std::string& place : places)
        if (!place.empty())
            names.push_back("Local\\" + LockName(Canonical(place)));
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (const std::string& name : names) {
        auto held = std::make_unique<Held>();
        held->mutex = CreateMutexA(nullptr, FALSE, name.c_str());
        if (!held->mutex) {
            m_held.clear();
            return Outcome::Unavailable;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        const DWORD waited = WaitForSingleObject(held->mutex, static_cast<DWORD>(std::max<long long>(left, 0)));
        if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
            CloseHandle(held->mutex);
            held->mutex = nullptr;
            m_held.clear();
            return waited == WAIT_TIMEOUT ? Outcome::Busy : Outcome::Unavailable;
        }
        m_held.push_back(std::move(held));
    }
    return Outcome::Held;
}

} // namespace vantrel::platform
