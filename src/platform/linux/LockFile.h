// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vantrel::platform {

class ProcessWaiter;

// A lock file held while the object holds it (flock: the system lets go of the lock
// however the program ends, so a lock is never stale) and removed when it is let go,
// so that nothing of it stays behind. Whoever waits on a file that its holder removes
// sees that the name has gone and tries again with the new file.
class LockFile
{
public:
    enum class Outcome {
        Held,          // this object holds it now
        HeldByAnother, // someone else held it for the whole wait
        Failed,        // it could not be made or locked (error() says why)
    };

    LockFile() = default;
    ~LockFile() { release(); }
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Takes the lock of the file (made for the user alone when missing), waiting up to
    // waitMs while another holds it. A file that is no regular file of the user's is
    // never taken.
    Outcome take(const std::string& path, int waitMs, ProcessWaiter* waiter = nullptr);
    // Removes the file and lets go of the lock.
    void release();

    bool held() const { return m_fd >= 0; }
    int error() const { return m_error; }

private:
    std::string m_path;
    int m_fd = -1;
    int m_error = 0;
};

} // namespace vantrel::platform
