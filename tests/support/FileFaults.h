// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace vantrel::testing {

// A folder on a file system of its own that holds only a few KiB (a tmpfs), where
// any write soon meets a full disk. Needs root; works() says whether it could be made.
class SmallDisk
{
public:
    explicit SmallDisk(const QString& folder, int kib = 64);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool works() const { return m_mounted; }
    // Fills what is left with one file, so that the next write fails.
    bool fill();

private:
    QString m_folder;
    bool m_mounted = false;
};

// A named pipe nobody writes to: a read that waits for it never ends.
bool MakeFifo(const QString& path);
// A file of that size that takes no room (a sparse file), starting with the bytes.
bool MakeSparseFile(const QString& path, qint64 size, const QByteArray& start = QByteArray());
// True where the test runs as root, for whom permissions do not bind.
bool RunningAsRoot();

// Every regular file under the folder and its bytes, by path relative to it.
QMap<QString, QByteArray> FilesUnder(const QString& folder);
// The temporary files of the program's file writer anywhere under the folder.
QStringList TemporaryFilesUnder(const QString& folder);

} // namespace vantrel::testing
