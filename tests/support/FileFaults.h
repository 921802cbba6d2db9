// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The file faults tests make (writes that fail, a full disk, a read that never
// ends, a huge file) and the looks at what a failed write left behind.
#include <QByteArray>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <atomic>
#include <thread>

namespace vantrel::testing {

// Makes writes fail for as long as it lives: "readOnlyFolder" takes the write
// permission of a folder (no use where the test runs as root, see works()),
// "fullDisk" lets no file grow beyond a few bytes (or beyond fileLimit bytes), as a
// full disk would.
class FailingWrites
{
public:
    enum Kind { ReadOnlyFolder, FullDisk };
    FailingWrites(Kind kind, const QString& folder, long long fileLimit = 16);
    ~FailingWrites();
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

    // False when this kind of failure cannot be made here.
    bool works() const { return m_works; }

private:
    Kind m_kind;
    QString m_folder;
    bool m_works = false;
    bool m_immutable = false;
    unsigned long long m_oldLimit[2] = {0, 0};
};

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

// What can come to stand where a file was without being a regular file.
enum class NotAFile { Fifo, Folder, Device };
// Puts one in the file's place, as `mkfifo f && mv f path` would: a named pipe, a
// folder (after the file is removed) or a link to the device /dev/zero.
bool PutInPlaceOf(const QString& path, NotAFile kind);
// For a test's _data(): the column "kind" with a row for each of them.
void AddNotAFileRows();

// While it lives, opens the named pipe for writing again and again and closes it at
// once, so that a reader blocked in opening the pipe gets through and finds it
// empty: code that waits for a pipe fails its test instead of hanging it.
class PipeUnblocker
{
public:
    explicit PipeUnblocker(const QString& path);
    ~PipeUnblocker();
    PipeUnblocker(const PipeUnblocker&) = delete;
    PipeUnblocker& operator=(const PipeUnblocker&) = delete;
    // True once a reader had to be let through.
    bool letAReaderThrough() const { return m_letThrough; }

private:
    QByteArray m_path;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_letThrough{false};
    std::thread m_thread;
};
// A file of that size that takes no room (a sparse file), starting with the bytes.
bool MakeSparseFile(const QString& path, qint64 size, const QByteArray& start = QByteArray());
// True where the test runs as root, for whom permissions do not bind.
bool RunningAsRoot();

// Every regular file under the folder and its bytes, by path relative to it.
QMap<QString, QByteArray> FilesUnder(const QString& folder);
// The temporary files of the program's file writer anywhere under the folder.
QStringList TemporaryFilesUnder(const QString& folder);

} // namespace vantrel::testing

Q_DECLARE_METATYPE(vantrel::testing::NotAFile)
