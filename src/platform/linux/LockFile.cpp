// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/LockFile.h"

#include "platform/ProcessWaiter.h"
#include "platform/SafeFiles.h"
#include "platform/linux/RunFolders.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel::platform {

// Holds an flock on a file that is there only while needed. take opens or creates the file, checks
// that it is a regular one of the user's, tries the lock without blocking, and counts it as held
// only if the name still leads to the locked file. release removes the name before it closes the
// descriptor, and that order is what the name check relies on.
LockFile::Outcome LockFile::take(const std::string& path, int waitMs, ProcessWaiter* waiter)
{
    release();
    m_error = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0) {
            m_error = errno;
            return Outcome::Failed;
        }
        struct stat info
        {};
        if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
            m_error = EPERM;
            close(fd);
            return Outcome::Failed;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (DescriptorHasName(fd, path)) {
                m_path = path;
                m_fd = fd;
                RemoveWhenTheRunEnds(m_path);
                return Outcome::Held;
            }
            close(fd); // removed by the holder that just let go: try the new one
            continue;
        }
        // Saved first, since close may overwrite errno.
        const int error = errno;
        close(fd);
        if (error != EWOULDBLOCK && error != EINTR) {
            m_error = error;
            return Outcome::Failed;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return Outcome::HeldByAnother;
        // Steps last 20 ms at most: with 50 ms left, about 20, 20 and 10.
        const int step = static_cast<int>(std::min<long long>(left, 20));
        if (waiter)
            waiter->waitForAny({}, step);
        else
            usleep(static_cast<useconds_t>(step) * 1000);
    }
}

void LockFile::release()
{
    if (m_fd < 0)
        return;
    // Removed while still locked: a waiter that opened it meanwhile finds it gone.
    unlink(m_path.c_str());
    // Struck off the list only after the unlink: until then an ending signal must still remove the
    // file.
    KeepWhenTheRunEnds(m_path);
    close(m_fd);
    m_fd = -1;
    m_path.clear();
}

} // namespace vantrel::platform
