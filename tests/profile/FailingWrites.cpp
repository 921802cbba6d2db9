// SPDX-License-Identifier: GPL-3.0-or-later
#include "FailingWrites.h"

#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel::testing {

namespace {

// Provokes write failures for the length of a scope, by one of two routes. The folder route takes
// write permission away, tests the effect by creating a file, and falls back to the immutable flag
// if that still succeeds; the other route lowers the process's file size limit. The constructor
// keeps what it changed, so the destructor can undo it.
bool CanCreateIn(const QString& folder)
{
    QFile probe(folder + QStringLiteral("/probe"));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.remove();
    return true;
}

// Where permissions do not bind (root), an immutable folder still refuses new files.
bool SetImmutable(const QString& folder, bool on)
{
    const int fd = open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // The other inode flags read above go back unchanged.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return ok;
}

} // namespace

FailingWrites::FailingWrites(Kind kind, const QString& folder, long long fileLimit)
    : m_kind(kind)
    , m_folder(folder)
{
    if (kind == ReadOnlyFolder) {
        chmod(QFile::encodeName(folder).constData(), 0555);
        m_works = !CanCreateIn(folder);
        if (!m_works) {
            m_immutable = SetImmutable(folder, true);
            m_works = m_immutable && !CanCreateIn(folder);
        }
        return;
    }
    // By default SIGXFSZ ends the process; ignored, the oversized write fails with EFBIG instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_oldLimit[0] = limit.rlim_cur;
    m_oldLimit[1] = limit.rlim_max;
    // With the hard limit untouched, the destructor may raise this again without privileges.
    limit.rlim_cur = static_cast<rlim_t>(fileLimit);
    m_works = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FailingWrites::~FailingWrites()
{
    if (m_kind == ReadOnlyFolder) {
        // The flag goes first, because an immutable folder refuses chmod.
        if (m_immutable)
            SetImmutable(m_folder, false);
        chmod(QFile::encodeName(m_folder).constData(), 0755);
        return;
    }
    rlimit limit{};
    limit.rlim_cur = static_cast<rlim_t>(m_oldLimit[0]);
    limit.rlim_max = static_cast<rlim_t>(m_oldLimit[1]);
    setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace vantrel::testing
