// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vantrel::platform {

class ProcessWaiter;

// One transfer at a time into a game folder and into a Wine prefix, among all of the
// user's programs (the editor's button and a script's vantrel-tool): a lock for each
// place, held for the whole transfer. The locks are the user's own (lock files in the
// runtime folder on Linux, in the user's temporary folder on Windows), so no other
// user can hold them, and the system lets go of them however the holder ends.
class TransferLock
{
public:
    enum class Outcome {
        Held,       // every place is this transfer's until the object goes
        Busy,       // another transfer held one of them for the whole wait
        Unavailable // no lock can be had here (no runtime folder): the transfer goes on without
    };

    TransferLock();
    ~TransferLock();
    TransferLock(const TransferLock&) = delete;
    TransferLock& operator=(const TransferLock&) = delete;

    // Takes the locks of the places (folders; empty ones are passed over), in one
    // order whoever asks, waiting up to waitMs in all while another holds one.
    Outcome take(const std::vector<std::string>& places, int waitMs, ProcessWaiter* waiter = nullptr);

    // The lock's name for a place: the same for every spelling of the same folder
    // (for the tests' benefit).
    static std::string LockName(const std::string& place);
    // The lock names of the places, in the one order every transfer takes them: two
    // transfers never each hold what the other waits for.
    static std::vector<std::string> LockNames(const std::vector<std::string>& places);

private:
    // One spelling for every path of the same folder (each system's own).
    static std::string Canonical(const std::string& folder);

    struct Held;
    std::vector<std::unique_ptr<Held>> m_held;
};

// How long a transfer waits for another one into the same places: longer than one
// that waits for a Wine that does not answer.
inline constexpr int kTransferWaitMs = 25000;

} // namespace vantrel::platform
