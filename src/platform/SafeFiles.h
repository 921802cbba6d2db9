// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Every path here is UTF-8, on Windows too, where it goes to the system's wide calls
// (at any length the system allows): a path may hold any letter.
namespace vantrel::platform {

// Why a file could not be read or written, for the user's message.
enum class FileFault {
    None,
    Missing,     // no such file
    NotRegular,  // a folder, device, pipe or socket
    TooLarge,    // larger than the caller allows
    Unreadable,  // no permission, or the read failed
    ReadOnly,    // the file is marked read-only, or its folder or disk takes no writes
    DiskFull,    // no room left
    WriteFailed, // any other failure while writing
};

// A short reason for a message: "it is not a regular file", "the disk is full", ...
std::string FileFaultText(FileFault fault);

// Reads a whole file named by a user or a profile. Only a regular file (links are
// followed) of at most maxBytes is read, through a bounded buffer: a device, a pipe
// or a huge file is refused at once instead of hanging or exhausting memory.
FileFault ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes);

// Opens a file named by a user or a profile for reading in pieces: only a regular
// file, opened without blocking on a pipe. A descriptor, or -1 with *fault set;
// the caller closes the descriptor. On Windows always -1 with FileFault::Unreadable:
// the caller opens the file its own way there.
int OpenRegularFile(const std::string& path, FileFault* fault);

// What a write does with a target that is a symbolic link.
enum class AtLink {
    // The file the link names is replaced: the user's own files, and Wine's user.reg
    // (Wine users link prefixes).
    WriteTarget,
    // The link itself is replaced by a regular file in its folder, and the file it
    // named is never touched: the files of a folder that others may write into (a game
    // folder shared by several players). Such a file never takes set-user or set-group
    // rights over from the file it replaces.
    ReplaceLink,
};

// True while the open file still has that name: nobody removed it or put another
// file in its place (POSIX only).
bool DescriptorHasName(int fd, const std::string& path);

// The one writer of every file the program writes. The new content goes into a
// temporary file beside the target (unnamed where the file system allows it), every
// write is checked, the data reaches the disk before the file takes the target's
// place in one rename, and a failure at any stage leaves the old file byte for byte
// as it was. A target that is a symbolic link is handled as atLink says; a hard link
// is never written through (the rename gives the name a file of its own); a target
// marked read-only is refused. A temporary file that a killed writer left behind
// carries a recognisable name and is removed by the next save beside it.
class AtomicFileWriter
{
public:
    explicit AtomicFileWriter(std::string path, AtLink atLink = AtLink::WriteTarget);
    ~AtomicFileWriter(); // an uncommitted write is thrown away
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool open();
    bool write(std::string_view bytes);
    bool commit();
    void cancel();

    FileFault fault() const { return m_fault; }

private:
    bool fail(FileFault fault);
    bool sendWrittenToDisk();

    std::string m_requested;
    std::string m_target;
    AtLink m_atLink;
    std::string m_tempName; // the temporary file's name while it has one
    FileFault m_fault = FileFault::None;
    bool m_unnamed = false;
    int m_mode = 0666;
#ifdef _WIN32
    void* m_handle = nullptr;
#else
    int m_fd = -1;
    long long m_written = 0; // bytes in the temporary file
    long long m_sent = 0;    // of which the disk has been asked to take
    bool m_sendEarly = true; // false where the system cannot start a write-back
#endif
};

// The writer for content held in memory.
FileFault WriteFileAtomically(const std::string& path, std::string_view bytes, AtLink atLink = AtLink::WriteTarget);

// Removes the temporary files that killed writers left beside the file (none that a
// running writer still holds). Every save does this; exposed for the tests.
void RemoveStaleTemporaries(const std::string& path);

// True for a name the writer gives its temporary files (and earlier versions gave them).
bool IsTemporaryFileName(std::string_view fileName);

} // namespace vantrel::platform
