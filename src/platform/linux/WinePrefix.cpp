// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/WinePrefix.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel::platform {

// Finds the prefix a game belongs to and tells whether a wineserver runs for it. The overloads
// that take the variables as arguments hold the rules for prefix and program; the others only read
// the environment and pass it on. WineServerPlaces turns the prefix's device and inode numbers
// into candidate folders in order of preference. WineServerFolder takes the first of them, while
// RunningWineServer probes the lock file in each until it finds one held. Nothing is cached, so an
// answer holds only for the moment of the call.
std::string ResolveWinePrefix(const std::string& gameFolder)
{
    return ResolveWinePrefix(gameFolder, std::getenv("WINEPREFIX"), std::getenv("HOME"));
}

std::string ResolveWinePrefix(const std::string& gameFolder, const char* winePrefixVariable, const char* home)
{
    if (winePrefixVariable && *winePrefixVariable)
        return winePrefixVariable;
    // The last "drive_c" part of the game folder's path.
    size_t partStart = 0;
    std::string prefix;
    bool found = false;
    // Runs one step past the end so that the last part, which has no separator after it, is
    // compared too.
    for (size_t i = 0; i <= gameFolder.size(); ++i) {
        if (i == gameFolder.size() || gameFolder[i] == '/' || gameFolder[i] == '\\') {
            const std::string part = gameFolder.substr(partStart, i - partStart);
            // With "/home/u/.wine/drive_c/Games" the part starts at 14, so the first 13
            // characters, "/home/u/.wine", become the prefix. A relative path that begins with
            // drive_c has nothing above it and is passed over.
            if (strcasecmp(part.c_str(), "drive_c") == 0 && partStart > 0) {
                prefix = gameFolder.substr(0, partStart - 1);
                found = true;
            }
            partStart = i + 1;
        }
    }
    // An empty prefix is a real match here: "/drive_c/x" leaves nothing before the slash and means
    // the root folder. That is why found is kept apart from prefix.
    if (found)
        return prefix.empty() ? std::string("/") : prefix;
    return std::string(home && *home ? home : "") + "/.wine";
}

std::string WineProgram() { return WineProgram(std::getenv("WINE")); }

std::string WineProgram(const char* wineVariable)
{
    return wineVariable && *wineVariable ? std::string(wineVariable) : std::string("wine");
}

namespace {

// The first line of a small text file, without its line end; empty when it cannot
// be read. (A plain read: a file stream would set up a locale at every call.)
std::string FirstLine(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string line;
    char buffer[512];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        const std::string_view got(buffer, static_cast<size_t>(n));
        const size_t end = got.find('\n');
        // Without a newline in this block, end is npos and the whole block is added, so a line
        // longer than the buffer is put together over several reads.
        line.append(got.substr(0, end));
        if (end != std::string_view::npos)
            break;
    }
    close(fd);
    return line;
}

} // namespace

std::vector<WineServerPlace> WineServerPlaces(const std::string& prefix)
{
    struct stat info
    {};
    if (stat(prefix.c_str(), &info) != 0)
        return {};
    char server[64];
    std::snprintf(server, sizeof server, "/server-%llx-%llx", static_cast<unsigned long long>(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    std::vector<WineServerPlace> places;
    const std::string folderName = FirstLine(prefix + "/wineserver");
    // The name must be a single path component, because it is joined between the temporary folder
    // and the server folder.
    if (!folderName.empty() && folderName.find('/') == std::string::npos && folderName != "." && folderName != "..") {
        const char* tmp = std::getenv("TMPDIR");
        const std::string ownTmp = tmp && *tmp ? tmp : "/tmp";
        places.push_back({ownTmp + "/" + folderName + server, ownTmp});
        if (ownTmp != "/tmp")
            places.push_back({"/tmp/" + folderName + server, "/tmp"});
    }
    places.push_back({"/tmp/.wine-" + std::to_string(static_cast<unsigned long>(getuid())) + server, std::string()});
    return places;
}

std::string WineServerFolder(const std::string& prefix)
{
    const std::vector<WineServerPlace> places = WineServerPlaces(prefix);
    return places.empty() ? std::string() : places.front().folder;
}

std::optional<WineServerPlace> RunningWineServer(const std::string& prefix)
{
    for (const WineServerPlace& place : WineServerPlaces(prefix)) {
        const int fd = open((place.folder + "/lock").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        // F_GETLK overwrites this structure: l_type becomes F_UNLCK when nothing conflicts,
        // otherwise it describes the lock in the way. Asking as a writer makes read locks conflict
        // as well, and a length of 0 reaches to the end of the file.
        struct flock lock
        {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0;
        lock.l_len = 0;
        const bool held = fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
        close(fd);
        if (held)
            return place;
    }
    return std::nullopt;
}

} // namespace vantrel::platform
