// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileFaults.h"

#include "platform/SafeFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <chrono>
#include <cstdio>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel::testing {

// Makes file operations fail or hang by real means of the kernel: a tiny tmpfs, a file size limit,
// withdrawn permissions, and pipes, folders or devices standing where files were. The classes set
// their fault up in the constructor and undo it in the destructor, so it lasts for their scope.
// Faults that may need root record whether they took hold, and a test has to ask before it relies
// on them. The functions that walk a folder then show what a failed write left behind.
SmallDisk::SmallDisk(const QString& folder, int kib)
    : m_folder(folder)
{
    QDir().mkpath(folder);
    const QByteArray options = "size=" + QByteArray::number(kib) + "k,mode=0755";
    m_mounted =
        geteuid() == 0
        && mount("vantrel-small-disk", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

bool SmallDisk::fill()
{
    // QFile buffers what it is given, so a write alone can succeed on a full disk; the flush after
    // each one is what meets the error and ends the loops.
    QFile filler(m_folder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {}
    // A last few bytes, so that not even a small file fits.
    while (filler.write("x", 1) == 1 && filler.flush()) {}
    return true;
}

bool MakeFifo(const QString& path) { return mkfifo(QFile::encodeName(path).constData(), 0644) == 0; }

bool PutInPlaceOf(const QString& path, NotAFile kind)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray beside = target + ".new";
    switch (kind) {
    // The pipe and the link are made beside the target and renamed over it, so the path is never
    // missing in between. A folder cannot be renamed over a file, so there the file has to go
    // first.
    case NotAFile::Fifo:
        return mkfifo(beside.constData(), 0644) == 0 && rename(beside.constData(), target.constData()) == 0;
    case NotAFile::Folder: return unlink(target.constData()) == 0 && mkdir(target.constData(), 0755) == 0;
    case NotAFile::Device:
        return symlink("/dev/zero", beside.constData()) == 0 && rename(beside.constData(), target.constData()) == 0;
    }
    return false;
}

void AddNotAFileRows()
{
    QTest::addColumn<NotAFile>("kind");
    QTest::newRow("named pipe") << NotAFile::Fifo;
    QTest::newRow("folder") << NotAFile::Folder;
    QTest::newRow("device") << NotAFile::Device;
}

PipeUnblocker::PipeUnblocker(const QString& path)
    : m_path(QFile::encodeName(path))
{
    // Started in the constructor's body, once the path and both flags the thread reads are set up.
    m_thread = std::thread([this] {
        while (!m_stop) {
            // Opened without blocking, a pipe opens for writing only while someone
            // holds it open for reading, or waits to. Nothing but a pipe is touched.
            struct stat info
            {};
            if (stat(m_path.constData(), &info) == 0 && S_ISFIFO(info.st_mode)) {
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    // Set before the close: a reader let in finds the pipe's end only when the
                    // last writer has gone, and by then the flag is already true.
                    m_letThrough = true;
                    close(fd);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
}

PipeUnblocker::~PipeUnblocker()
{
    // Has to come before the join, which otherwise waits forever; the thread sees it after its
    // pause of 50 ms at the latest.
    m_stop = true;
    m_thread.join();
}

bool MakeSparseFile(const QString& path, qint64 size, const QByteArray& start)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Growing the file by resize leaves a hole that reads as zeros; a size below that of the start
    // cuts the start short.
    return file.write(start) == start.size() && file.resize(size);
}

bool RunningAsRoot() { return geteuid() == 0; }

QMap<QString, QByteArray> FilesUnder(const QString& folder)
{
    QMap<QString, QByteArray> files;
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // Links and files above 1 MiB (1 << 20 bytes) are left out, so a huge sparse file is not
        // read into memory. A file that cannot be opened is missing from the map, not there with
        // empty bytes.
        if (!info.isFile() || info.isSymLink() || info.size() > (1 << 20))
            continue;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files.insert(root.relativeFilePath(path), file.readAll());
    }
    return files;
}

QStringList TemporaryFilesUnder(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Tries each ending that begins with a dot, the longest first: "a.b.c" is tried as ".b.c",
        // then as ".c". The first match ends the search, so a path is listed once.
        const QByteArray name = QFile::encodeName(it.fileName());
        // The writer's names end in its marker; other files are none of ours.
        for (qsizetype cut = 1; cut < name.size(); ++cut)
            if (name.at(cut) == '.'
                && platform::IsTemporaryFileName(
                    std::string_view(name.constData() + cut, static_cast<size_t>(name.size() - cut)))) {
                found << path;
                break;
            }
    }
    return found;
}

namespace {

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
        // The other flags of the folder are read first and written back unchanged.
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
        // Tried out by creating a file, not read from the mode, because root may write whatever
        // the mode says. Only then is the immutable flag tried, and tested the same way.
        m_works = !CanCreateIn(folder);
        if (!m_works) {
            m_immutable = SetImmutable(folder, true);
            m_works = m_immutable && !CanCreateIn(folder);
        }
        return;
    }
    // A write beyond the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with an error instead. The limit holds for the whole process, not
    // just for the folder.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_oldLimit[0] = limit.rlim_cur;
    m_oldLimit[1] = limit.rlim_max;
    // Only the soft limit goes down; the hard limit stays, so the destructor can raise the soft
    // one again without privileges.
    limit.rlim_cur = static_cast<rlim_t>(fileLimit);
    m_works = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FailingWrites::~FailingWrites()
{
    if (m_kind == ReadOnlyFolder) {
        // The flag comes off first, since an immutable folder refuses a change of mode too.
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
