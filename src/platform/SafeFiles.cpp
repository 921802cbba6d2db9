// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SafeFiles.h"

#include <algorithm>
#include <cstdio>
#include <random>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/windows/WidePaths.h"
#else
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vantrel::platform {

namespace {

// Reads regular files whole under a size limit, and replaces files so that their name leads to the
// old content or the new, not to a half-written mix. A writer goes through open, write and commit:
// the bytes land in a temporary file in the target's folder, are flushed, and a rename puts them
// in place. The first failure is kept as the fault and drops the temporary file. Once the target
// passes its checks, open also clears temporaries left by earlier writers. The Windows and POSIX
// halves implement the same operations separately.
constexpr std::size_t kReadChunk = 64 * 1024;
// TemporaryName writes these two and IsTemporaryFileName looks for them; after a change here,
// leftovers with the old marker would no longer be recognised.
constexpr std::string_view kTempMarker = ".vantrel-";
constexpr std::string_view kTempEnd = ".tmp";

std::string RandomHex()
{
    static std::mt19937_64 generator{std::random_device{}()};
    char text[24];
    // Padded to 16 lower-case digits (255 gives 00000000000000ff), because IsTemporaryFileName
    // counts exactly 16 and accepts no capitals.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(generator()));
    return text;
}

std::string TemporaryName(const std::string& target)
{
    // Beginning with the target's path keeps the file in the same folder, so the rename stays
    // within one file system, and lets the cleanup find it by its prefix.
    return target + std::string(kTempMarker) + RandomHex() + std::string(kTempEnd);
}

// True for an empty text, so callers check the length themselves.
bool AllOf(std::string_view text, bool (*test)(char)) { return std::all_of(text.begin(), text.end(), test); }

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool IsAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Gives folder and name: "a/b.txt" becomes "a" and "b.txt", a bare "b.txt" becomes "." and
// "b.txt".
std::pair<std::string, std::string> SplitFolder(const std::string& path)
{
#ifdef _WIN32
    const std::size_t slash = path.find_last_of("\\/");
#else
    const std::size_t slash = path.rfind('/');
#endif
    if (slash == std::string::npos)
        return {".", path};
    // A slash at the very start is the root and is kept: "/b.txt" gives "/", where cutting before
    // it would leave an empty folder name.
    return {slash == 0 ? path.substr(0, 1) : path.substr(0, slash), path.substr(slash + 1)};
}

} // namespace

std::string FileFaultText(FileFault fault)
{
    switch (fault) {
    case FileFault::None: return "no fault";
    case FileFault::Missing: return "it or its folder does not exist";
    case FileFault::NotRegular: return "it is not a regular file";
    case FileFault::TooLarge: return "it is too large";
    case FileFault::Unreadable: return "the system refused to read it";
    case FileFault::ReadOnly: return "it is read-only";
    case FileFault::DiskFull: return "the disk is full";
    case FileFault::WriteFailed: return "the write failed";
    }
    return "unknown fault";
}

// Accepts a whole name or just what follows the target's name, which is what the cleanup passes.
// The last marker counts, so a target whose own name holds the marker is still judged by its end.
// The form without the marker needs 21 characters: a dot, 16 digits and the 4 of ".tmp".
bool IsTemporaryFileName(std::string_view name)
{
    // Ours: NAME.vantrel-<16 hex digits>.tmp
    const std::size_t marker = name.rfind(kTempMarker);
    if (marker != std::string_view::npos) {
        std::string_view rest = name.substr(marker + kTempMarker.size());
        if (rest.size() == 16 + kTempEnd.size() && rest.substr(16) == kTempEnd && AllOf(rest.substr(0, 16), IsHexDigit))
            return true;
        // Earlier versions: NAME.vantrel-XXXXXX (user.reg).
        if (rest.size() == 6 && AllOf(rest, IsAlnum))
            return true;
    }
    // Earlier versions: NAME.<16 hex digits>.tmp (profiles).
    if (name.size() >= 21 && name.substr(name.size() - 4) == kTempEnd && name[name.size() - 21] == '.'
        && AllOf(name.substr(name.size() - 20, 16), IsHexDigit))
        return true;
    return false;
}

FileFault WriteFileAtomically(const std::string& path, std::string_view bytes, AtLink atLink)
{
    AtomicFileWriter writer(path, atLink);
    // Stops at the first step that fails; the writer's destructor then finds nothing left to drop,
    // as fail has already cancelled.
    if (writer.open() && writer.write(bytes) && writer.commit())
        return FileFault::None;
    // A failure must not come back as None, which callers read as success.
    return writer.fault() == FileFault::None ? FileFault::WriteFailed : writer.fault();
}

AtomicFileWriter::AtomicFileWriter(std::string path, AtLink atLink)
    : m_requested(std::move(path))
    , m_target(m_requested)
    , m_atLink(atLink)
{
}

// A writer destroyed before its commit leaves the target as it was; after a successful commit
// there is nothing left to cancel.
AtomicFileWriter::~AtomicFileWriter() { cancel(); }

bool AtomicFileWriter::fail(FileFault fault)
{
    // The first fault is the cause and later ones only follow from it, so it is not overwritten.
    // Callers work out the argument before cancel runs, so its system calls cannot disturb the
    // error code they read.
    if (m_fault == FileFault::None)
        m_fault = fault;
    cancel();
    return false;
}

#ifdef _WIN32

FileFault ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    const std::wstring widePath = WideFilePath(path);
    // Asked before the open, since a folder cannot be opened this way and would otherwise be
    // reported as unreadable.
    const DWORD attributes = GetFileAttributesW(widePath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return FileFault::Missing;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return FileFault::NotRegular;
    // Other programs may read and write the file meanwhile, but without FILE_SHARE_DELETE they
    // cannot delete it or rename another over it until the handle is closed.
    HANDLE file = CreateFileW(widePath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FileFault::Unreadable;
    FileFault fault = FileFault::None;
    // A path can also name a device or a pipe, which has no end to read up to.
    if (GetFileType(file) != FILE_TYPE_DISK)
        fault = FileFault::NotRegular;
    char chunk[kReadChunk];
    while (fault == FileFault::None) {
        DWORD got = 0;
        if (!ReadFile(file, chunk, sizeof chunk, &got, nullptr)) {
            fault = FileFault::Unreadable;
            break;
        }
        if (got == 0)
            break;
        // Tested before appending, so bytes never grows past maxBytes; a file of exactly maxBytes
        // still passes.
        if (bytes.size() + got > maxBytes)
            fault = FileFault::TooLarge;
        else
            bytes.append(chunk, got);
    }
    CloseHandle(file);
    // The caller gets the whole content or none of it.
    if (fault != FileFault::None)
        bytes.clear();
    return fault;
}

int OpenRegularFile(const std::string&, FileFault* fault)
{
    // Windows hands out no descriptor here: the call fails for any path, and the fault is stored
    // only if the caller gave a place for it.
    if (fault)
        *fault = FileFault::Unreadable;
    return -1;
}

bool AtomicFileWriter::open()
{
    const DWORD attributes = GetFileAttributesW(WideFilePath(m_target).c_str());
    // A target that does not exist is fine: the commit creates it.
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            return fail(FileFault::NotRegular);
        if (attributes & FILE_ATTRIBUTE_READONLY)
            return fail(FileFault::ReadOnly);
    }
    // Done before this writer has a temporary file of its own.
    RemoveStaleTemporaries(m_target);
    for (int attempt = 0; attempt < 8; ++attempt) {
        m_tempName = TemporaryName(m_target);
        // CREATE_NEW refuses a name already in use, and sharing nothing keeps a cleaner in another
        // process from deleting the file while it is being written.
        HANDLE file = CreateFileW(WideFilePath(m_tempName).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            m_handle = file;
            return true;
        }
        const DWORD error = GetLastError();
        // Forgotten before fail can run: the name may belong to another writer's file, which
        // cancel would delete.
        m_tempName.clear();
        // Only a name clash is worth another random name; other errors would come back the same.
        if (error == ERROR_FILE_EXISTS)
            continue;
        return fail(error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT ? FileFault::ReadOnly
                    : error == ERROR_DISK_FULL                                   ? FileFault::DiskFull
                                                                                 : FileFault::WriteFailed);
    }
    return fail(FileFault::WriteFailed);
}

bool AtomicFileWriter::write(std::string_view bytes)
{
    if (!m_handle)
        return fail(FileFault::WriteFailed);
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        // WriteFile takes a 32-bit count, so large data goes in pieces of at most 1 MiB: 2.5 MiB
        // takes at least three calls.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        // A call that writes nothing counts as a failure, or the loop would not end.
        if (!WriteFile(static_cast<HANDLE>(m_handle), bytes.data() + done, chunk, &written, nullptr) || written == 0)
            return fail(GetLastError() == ERROR_DISK_FULL ? FileFault::DiskFull : FileFault::WriteFailed);
        done += written;
    }
    return true;
}

bool AtomicFileWriter::commit()
{
    if (!m_handle)
        return fail(FileFault::WriteFailed);
    // The content must reach the disk before the rename, or a power cut could leave the target's
    // name on unwritten data.
    const bool flushed = FlushFileBuffers(static_cast<HANDLE>(m_handle));
    // The handle shares nothing, so the file could not be moved while it is open.
    CloseHandle(static_cast<HANDLE>(m_handle));
    m_handle = nullptr;
    if (!flushed)
        return fail(GetLastError() == ERROR_DISK_FULL ? FileFault::DiskFull : FileFault::WriteFailed);
    // Replaces the target in one step and returns only once the move is on disk.
    if (!MoveFileExW(WideFilePath(m_tempName).c_str(), WideFilePath(m_target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return fail(FileFault::WriteFailed);
    m_tempName.clear();
    return true;
}

void AtomicFileWriter::cancel()
{
    // Closed before the delete, which the unshared handle would block. A second call finds both
    // members empty and does nothing.
    if (m_handle)
        CloseHandle(static_cast<HANDLE>(m_handle));
    m_handle = nullptr;
    if (!m_tempName.empty())
        DeleteFileW(WideFilePath(m_tempName).c_str());
    m_tempName.clear();
}

void RemoveStaleTemporaries(const std::string& path)
{
    // A file another writer still has open cannot be deleted here, which keeps it.
    const auto [folder, name] = SplitFolder(path);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(WideFilePath(path + ".*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string entry = Utf8Text(found.cFileName);
        // The search pattern ignores letter case and may match short names too, so the prefix is
        // compared again byte by byte.
        if (entry.size() > name.size() && entry.compare(0, name.size(), name) == 0
            && IsTemporaryFileName(std::string_view(entry).substr(name.size()))
            && !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteFileW(WideFilePath(folder + "\\" + entry).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

#else

namespace {

FileFault ReadFault(int error)
{
    // A path that runs through a file as if it were a folder (ENOTDIR) counts as missing.
    switch (error) {
    case ENOENT:
    case ENOTDIR: return FileFault::Missing;
    default: return FileFault::Unreadable;
    }
}

// How much of a large file is handed to the disk at a time while it is written.
constexpr long long kWriteBackStep = 1 << 20;

FileFault WriteFault(int error)
{
    // A used-up quota and a file over the size limit are reported as a full disk, since both mean
    // there is no more room for the data.
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileFault::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return FileFault::ReadOnly;
    case ENOENT:
    case ENOTDIR: return FileFault::Missing;
    default: return FileFault::WriteFailed;
    }
}

// The file a symbolic link names, however many links lead there; the path itself
// when it is no link.
std::string FollowLinks(const std::string& path)
{
    std::string current = path;
    // The bound ends a circle such as a -> b -> a.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info
        {};
        // A missing file ends the walk too, so a link to a file that does not exist yet gives the
        // place where it is to be created.
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        char buffer[PATH_MAX];
        // readlink adds no terminating NUL; the text is built from the returned length.
        const ssize_t length = readlink(current.c_str(), buffer, sizeof buffer - 1);
        if (length <= 0)
            return current;
        std::string next(buffer, static_cast<std::size_t>(length));
        // A relative link counts from the folder of the link itself: "/etc/a" naming "../b" gives
        // "/etc/../b".
        if (next.front() != '/')
            next = SplitFolder(current).first + '/' + next;
        current = next;
    }
    return current;
}

void SyncFolder(const std::string& folder)
{
    // The rename is an entry in the folder, so the folder is flushed for it to last. The content
    // is already in place by then, so a failure here is not reported.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)fsync(fd);
        close(fd);
    }
}

} // namespace

bool DescriptorHasName(int fd, const std::string& path)
{
    struct stat open
    {};
    struct stat named
    {};
    // Compares device and inode, so it is false once the file was unlinked or another has taken
    // its name. lstat keeps a symbolic link that leads to the file from counting as its name.
    return fstat(fd, &open) == 0 && open.st_nlink > 0 && lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev
           && open.st_ino == named.st_ino;
}

int OpenRegularFile(const std::string& path, FileFault* fault)
{
    auto failWith = [fault](FileFault f) {
        if (fault)
            *fault = f;
        return -1;
    };
    struct stat info
    {};
    // Checked before the open, as opening a device can itself have effects. stat follows links, so
    // a link to a regular file is accepted.
    if (stat(path.c_str(), &info) != 0)
        return failWith(ReadFault(errno));
    if (!S_ISREG(info.st_mode))
        return failWith(FileFault::NotRegular);
    // Without blocking: a pipe swapped in since the check must not hang the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return failWith(ReadFault(errno));
    // Asked again of the descriptor, since the name may have come to mean another file after the
    // first check.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return failWith(FileFault::NotRegular);
    }
    // O_NONBLOCK served only the open; the caller gets an ordinary blocking descriptor, which it
    // must close.
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        (void)fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (fault)
        *fault = FileFault::None;
    return fd;
}

FileFault ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    FileFault fault = FileFault::None;
    const int fd = OpenRegularFile(path, &fault);
    if (fd < 0)
        return fault;
    struct stat info
    {};
    // Refuses a large file before reading any of it.
    if (fstat(fd, &info) == 0 && static_cast<unsigned long long>(info.st_size) > maxBytes) {
        close(fd);
        return FileFault::TooLarge;
    }
    // Only a hint for the memory: files under /proc report size 0 and are still read to their end.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[kReadChunk];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            fault = FileFault::Unreadable;
            break;
        }
        if (got == 0)
            break;
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            fault = FileFault::TooLarge; // it grew while we read
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    close(fd);
    if (fault != FileFault::None)
        bytes.clear();
    return fault;
}

bool AtomicFileWriter::open()
{
    const bool replaceLink = m_atLink == AtLink::ReplaceLink;
    // With links followed, the rename replaces the file at their end and the link stays; the
    // temporary file then also lies in that file's folder.
    m_target = replaceLink ? m_requested : FollowLinks(m_requested);
    struct stat old
    {};
    // A link that is replaced counts as no file: the new one gets the usual permissions.
    const bool exists =
        (replaceLink ? lstat(m_target.c_str(), &old) : stat(m_target.c_str(), &old)) == 0 && !S_ISLNK(old.st_mode);
    if (exists) {
        if (!S_ISREG(old.st_mode))
            return fail(FileFault::NotRegular);
        // Marked read-only by its owner: kept, even where permissions do not bind (root).
        if ((old.st_mode & 0222) == 0)
            return fail(FileFault::ReadOnly);
        // When links are replaced, the setuid, setgid and sticky bits are dropped: 04755 becomes
        // 0755. Otherwise they are kept.
        m_mode = static_cast<int>(old.st_mode & (replaceLink ? 0777 : 07777));
    } else {
        m_mode = -1; // a new file gets the usual permissions
    }
    RemoveStaleTemporaries(m_target);
    m_written = m_sent = 0;

    const std::string folder = SplitFolder(m_target).first;
#ifdef O_TMPFILE
    // A file without a name disappears by itself if the program dies before the commit, leaving
    // nothing to clean up.
    m_fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (m_fd >= 0) {
        // The lock taken next matters once the commit gives the file a name, when a cleaner could
        // take it for a leftover.
        m_unnamed = true;
        (void)flock(m_fd, LOCK_EX | LOCK_NB);
        return true;
    }
    // These errors can mean that the kernel or file system has no unnamed files, so a named one is
    // tried. If the folder itself is missing, that attempt reports it.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT)
        return fail(WriteFault(errno));
#endif
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string name = TemporaryName(m_target);
        m_fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0) {
            if (errno == EEXIST)
                continue;
            return fail(WriteFault(errno));
        }
        // The lock marks the file as in use; a cleaner that got in before it took
        // the name away, so start over with another.
        if (flock(m_fd, LOCK_EX | LOCK_NB) == 0 && DescriptorHasName(m_fd, name)) {
            // Recorded only once the file is known to be ours, as cancel deletes whatever name
            // stands here.
            m_tempName = name;
            return true;
        }
        close(m_fd);
        m_fd = -1;
    }
    return fail(FileFault::WriteFailed);
}

bool AtomicFileWriter::write(std::string_view bytes)
{
    if (m_fd < 0)
        return fail(FileFault::WriteFailed);
    std::size_t done = 0;
    while (done < bytes.size()) {
        // No more than up to the next write-back step at once.
        const std::size_t left = bytes.size() - done;
        // With 700000 bytes written and none sent, room is 1048576 - 700000 = 348576, so the write
        // ends exactly on a step.
        const std::size_t room = m_sendEarly ? static_cast<std::size_t>(m_sent + kWriteBackStep - m_written) : left;
        const ssize_t n = ::write(m_fd, bytes.data() + done, std::min(left, room));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(WriteFault(errno));
        if (n == 0)
            return fail(FileFault::DiskFull);
        // A write may take fewer bytes than asked for; the loop goes on from there.
        done += static_cast<std::size_t>(n);
        m_written += n;
        if (!sendWrittenToDisk())
            return false;
    }
    return true;
}

// A large file goes to the disk while it is still being written, a step at a time:
// each full step is handed to the disk as soon as it is written, and the step before
// it is waited for. The flush at the commit then finds at most two steps left instead
// of the whole file, and no more than that ever waits in memory. This only starts the
// work early; the commit's flush still is what the file's safety rests on.
bool AtomicFileWriter::sendWrittenToDisk()
{
#ifdef SYNC_FILE_RANGE_WRITE
    // After 1 MiB the step at 0 is started and nothing is waited for; after 2 MiB the step at 1
    // MiB is started and the one at 0 waited for.
    while (m_sendEarly && m_written - m_sent >= kWriteBackStep) {
        const off_t step = m_sent;
        int status = sync_file_range(m_fd, step, kWriteBackStep, SYNC_FILE_RANGE_WRITE);
        if (status == 0 && step >= kWriteBackStep)
            status = sync_file_range(m_fd, step - kWriteBackStep, kWriteBackStep,
                                     SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
        if (status != 0) {
            // A failed write-back is reported once, here and not to the later flush.
            if (errno == EIO || errno == ENOSPC || errno == EDQUOT)
                return fail(WriteFault(errno));
            m_sendEarly = false; // not supported here: the commit's flush does it all
        }
        m_sent += kWriteBackStep;
    }
#endif
    return true;
}

bool AtomicFileWriter::commit()
{
    if (m_fd < 0)
        return fail(FileFault::WriteFailed);
    // fchmod is not subject to the umask, so the old permissions return exactly; at -1 the file
    // keeps 0666 less the umask.
    if (m_mode >= 0)
        (void)fchmod(m_fd, static_cast<mode_t>(m_mode));
    // fsync, not fdatasync: the permissions just set must last with the content (on a
    // new file both flush the same journal entry, so this costs nothing measurable).
    if (fsync(m_fd) != 0)
        return fail(WriteFault(errno));
    if (m_unnamed) {
        // An unnamed file gets a name only once it is complete, for the moment
        // before the rename.
        const std::string name = TemporaryName(m_target);
        // Linking through /proc needs no privilege; the second form serves where /proc is not
        // mounted, but may need one. Neither can replace an existing name, hence the temporary
        // name and the rename.
        const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0
            && linkat(m_fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) != 0)
            return fail(WriteFault(errno));
        // Set once the link exists, so that cancel removes it if the rename fails.
        m_tempName = name;
    }
    if (rename(m_tempName.c_str(), m_target.c_str()) != 0)
        return fail(WriteFault(errno));
    m_tempName.clear();
    // Closed after the rename, so the lock holds for as long as the temporary name exists.
    const bool closed = close(m_fd) == 0;
    m_fd = -1;
    SyncFolder(SplitFolder(m_target).first);
    // If the close fails, the call reports failure although the target already has the new
    // content.
    return closed || fail(FileFault::WriteFailed);
}

void AtomicFileWriter::cancel()
{
    // The name goes while the lock is still held; an unnamed file is freed by the close alone.
    if (!m_tempName.empty())
        unlink(m_tempName.c_str());
    m_tempName.clear();
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
}

void RemoveStaleTemporaries(const std::string& path)
{
    const auto [folder, name] = SplitFolder(path);
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view entryName = entry->d_name;
        if (entryName.size() <= name.size() || entryName.substr(0, name.size()) != name
            || !IsTemporaryFileName(entryName.substr(name.size())))
            continue;
        const std::string full = folder + '/' + std::string(entryName);
        // Does not follow a link and does not hang on a pipe that happens to bear such a name.
        const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        // Between the open and the lock a writer may have renamed its file over the target.
        // DescriptorHasName then finds the old name gone, and nothing is deleted.
        struct stat info
        {};
        // A writer that still runs holds its lock; only a dead one's file goes.
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0
            && DescriptorHasName(fd, full))
            unlink(full.c_str());
        // Also lets go of the lock, if it was taken.
        close(fd);
    }
    closedir(dir);
}

#endif

} // namespace vantrel::platform
