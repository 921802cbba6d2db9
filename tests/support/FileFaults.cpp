// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileFaults.h"

#include "platform/SafeFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel::testing {

// Makes the files and disks that tests need to provoke faults, and searches folders for what a
// test left behind. SmallDisk mounts a tmpfs when built and detaches it when destroyed; m_mounted
// records whether there is anything to detach. The makers return false on failure. Of the two
// searches, FilesUnder gives contents by relative path, while TemporaryFilesUnder gives the paths
// as the iterator reports them.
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
    // MNT_DETACH takes the mount out of the tree even while a file on it is still open.
    if (m_mounted)
        umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

bool SmallDisk::fill()
{
    QFile filler(m_folder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray block(4096, 'x');
    // The flush sends each block to the disk at once; without it the data would wait in QFile's
    // buffer and the full disk would show late.
    while (filler.write(block) == block.size() && filler.flush()) {}
    // A last few bytes, so that not even a small file fits.
    while (filler.write("x", 1) == 1 && filler.flush()) {}
    return true;
}

bool MakeFifo(const QString& path) { return mkfifo(QFile::encodeName(path).constData(), 0644) == 0; }

bool MakeSparseFile(const QString& path, qint64 size, const QByteArray& start)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Growing the file past the written bytes leaves a hole that reads as zeros.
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
        // Links and files above 1 MiB (1048576 bytes) are left out, as are files that cannot be
        // opened below.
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
        // Each dot after the first byte is tried as the start of the suffix: for duel.vpf.bak that
        // is .vpf.bak, then .bak.
        const QByteArray name = QFile::encodeName(it.fileName());
        // The writer's names end in its marker; other files are none of ours.
        for (qsizetype cut = 1; cut < name.size(); ++cut)
            if (name.at(cut) == '.'
                && platform::IsTemporaryFileName(
                    std::string_view(name.constData() + cut, static_cast<size_t>(name.size() - cut)))) {
                // Leaving at the first match keeps a path from being listed twice.
                found << path;
                break;
            }
    }
    return found;
}

} // namespace vantrel::testing
