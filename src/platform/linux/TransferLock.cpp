// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TransferLock.h"

#include "platform/linux/LockFile.h"
#include "platform/linux/RunFolders.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>

namespace vantrel::platform {

std::string TransferLock::Canonical(const std::string& folder)
{
    char resolved[PATH_MAX];
    return realpath(folder.c_str(), resolved) ? std::string(resolved) : folder;
}

struct TransferLock::Held
{
    LockFile file;
};

TransferLock::TransferLock() = default;
TransferLock::~TransferLock() = default;

TransferLock::Outcome TransferLock::take(const std::vector<std::string>& places, int waitMs, ProcessWaiter* waiter)
{
    m_held.clear();
    const std::string folder = UserRuntimeFolder();
    if (folder.empty())
        return Outcome::Unavailable;
    const std::vector<std::string> names = LockNames(places);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (const std::string& name : names) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        auto held = std::make_unique<Held>();
        const LockFile::Outcome outcome =
            held->file.take(folder + "/" + name + ".lock", static_cast<int>(std::max<long long>(left, 0)), waiter);
        if (outcome == LockFile::Outcome::HeldByAnother) {
            m_held.clear();
            return Outcome::Busy;
        }
        if (outcome == LockFile::Outcome::Failed) {
            m_held.clear();
            return Outcome::Unavailable;
        }
        m_held.push_back(std::move(held));
    }
    return Outcome::Held;
}

} // namespace vantrel::platform
