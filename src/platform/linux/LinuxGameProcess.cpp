// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/LinuxGameProcess.h"

#include "platform/linux/WinePrefix.h"

#include <xcb/xcb.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vantrel::platform {

namespace {

constexpr char kWindowClass[] = "SubSpaceClass";

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsElf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    return in.read(magic, 4)
           && std::memcmp(magic,
                          "\x7f"
                          "ELF",
                          4)
                  == 0;
}

// Both names of a WM_CLASS ("instance\0class\0").
bool ClassMatches(xcb_connection_t* c, xcb_window_t window, const std::string& a, const std::string& b)
{
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr);
    if (!reply)
        return false;
    const int length = xcb_get_property_value_length(reply);
    const char* value = static_cast<const char*>(xcb_get_property_value(reply));
    bool match = false;
    int start = 0;
    for (int i = 0; i <= length && !match; ++i) {
        if (i == length || value[i] == '\0') {
            const std::string part(value + start, static_cast<size_t>(i - start));
            match = !part.empty() && (part == a || part == b);
            start = i + 1;
        }
    }
    free(reply);
    return match;
}

bool HasClassProperty(xcb_connection_t* c, xcb_window_t window)
{
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 0), nullptr);
    const bool has = reply && reply->type != XCB_NONE;
    free(reply);
    return has;
}

bool Viewable(xcb_connection_t* c, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);
    return viewable;
}

std::vector<xcb_window_t> Children(xcb_connection_t* c, xcb_window_t window)
{
    std::vector<xcb_window_t> out;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    if (!tree)
        return out;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    out.assign(children, children + xcb_query_tree_children_length(tree));
    free(tree);
    return out;
}

} // namespace

std::string FindGameExecutable(const std::string& gameFolder)
{
    struct stat info
    {};
    const std::string exact = gameFolder + "/subspace.exe";
    if (stat(exact.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        return "subspace.exe";
    DIR* folder = opendir(gameFolder.c_str());
    if (!folder)
        return {};
    std::string found;
    while (dirent* entry = readdir(folder)) {
        if (strcasecmp(entry->d_name, "subspace.exe") != 0)
            continue;
        const std::string path = gameFolder + "/" + entry->d_name;
        if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            found = entry->d_name;
            break;
        }
    }
    closedir(folder);
    return found;
}

std::optional<SpawnRequest> GameStartRequest(const std::string& gameFolder, const std::string& winePrefix)
{
    const std::string name = FindGameExecutable(gameFolder);
    if (name.empty())
        return std::nullopt;
    const std::string path = gameFolder + "/" + name;
    SpawnRequest request;
    request.workingFolder = gameFolder;
    if (IsElf(path)) {
        request.arguments = {path};
    } else {
        request.arguments = {WineProgram(), path};
        request.environment = {{"WINEPREFIX", winePrefix}};
    }
    return request;
}

bool X11WindowWithClassExists(xcb_connection_t* c, const std::string& executableClass, const std::string& windowClass)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return false;
    for (const xcb_window_t top : Children(c, screen->root)) {
        if (!Viewable(c, top))
            continue;
        if (HasClassProperty(c, top)) {
            if (ClassMatches(c, top, executableClass, windowClass))
                return true;
            continue;
        }
        // A window manager's frame holds the program's own window one level down.
        for (const xcb_window_t inner : Children(c, top))
            if (Viewable(c, inner) && ClassMatches(c, inner, executableClass, windowClass))
                return true;
    }
    return false;
}

LinuxGameProcess::LinuxGameProcess(std::function<std::string()> prefixSource)
    : m_prefixSource(std::move(prefixSource))
{
}

LinuxGameProcess::~LinuxGameProcess()
{
    forgetProcess();
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool LinuxGameProcess::start(const std::string& gameFolder)
{
    const std::optional<SpawnRequest> request =
        GameStartRequest(gameFolder, m_prefixSource ? m_prefixSource() : std::string());
    if (!request)
        return false;
    m_executableClass = Lower(FindGameExecutable(gameFolder));
    forgetProcess();
    return StartDetached(*request, nullptr, &m_processFd);
}

bool LinuxGameProcess::hasEnded() { return ProcessEnded(m_processFd); }

void LinuxGameProcess::forgetProcess()
{
    if (m_processFd >= 0)
        close(m_processFd);
    m_processFd = -1;
}

bool LinuxGameProcess::windowExists()
{
    if (m_connection && xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
    }
    if (!m_connection) {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection)) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
            return false;
        }
    }
    return X11WindowWithClassExists(m_connection, m_executableClass, kWindowClass);
}

} // namespace vantrel::platform
