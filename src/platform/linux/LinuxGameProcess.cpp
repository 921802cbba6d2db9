// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/LinuxGameProcess.h"

#include "platform/linux/WinePrefix.h"

#include <dlfcn.h>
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

// Starts the game and tells whether its window is up, whether it has ended and why. A start turns
// the game folder and the prefix into a spawn request and keeps two descriptors: one for the
// process and, under Wine, one for the beginning of its error output. The window check walks the X
// server's windows through functions loaded at run time, over a connection kept from call to call.
// A start that finds a game first drops the descriptors and text of the one before, so the later
// answers concern the newest game.
constexpr char kWindowClass[] = "SubSpaceClass";

// What Wine says when it cannot run a 32-bit program: its loader's own words, and
// those of a 64-bit Wine that tries the program in its new 32-bit mode without the
// 32-bit part installed.
const std::vector<std::string> kNo32BitWords{"Bad EXE format", "load_wow64_ntdll failed"};

// How long, once the game has ended, Wine's last words may take to come through.
constexpr int kLastWordsMs = 500;

// The X client library, loaded when a launch first looks for the game's window:
// the commands that never launch (and vantrel-tool's start) do without it and the
// libraries it brings. (The editor has it loaded already, through Qt.)
struct Xcb
{
    // Each pointer takes its type from the header's declaration; decltype only reads that, so the
    // program needs no link to the library.
    decltype(&xcb_connect) connect = nullptr;
    decltype(&xcb_connection_has_error) hasError = nullptr;
    decltype(&xcb_disconnect) disconnect = nullptr;
    decltype(&xcb_get_setup) getSetup = nullptr;
    decltype(&xcb_setup_roots_iterator) rootsIterator = nullptr;
    decltype(&xcb_get_property) getProperty = nullptr;
    decltype(&xcb_get_property_reply) getPropertyReply = nullptr;
    decltype(&xcb_get_property_value) propertyValue = nullptr;
    decltype(&xcb_get_property_value_length) propertyValueLength = nullptr;
    decltype(&xcb_get_window_attributes) getWindowAttributes = nullptr;
    decltype(&xcb_get_window_attributes_reply) getWindowAttributesReply = nullptr;
    decltype(&xcb_query_tree) queryTree = nullptr;
    decltype(&xcb_query_tree_reply) queryTreeReply = nullptr;
    decltype(&xcb_query_tree_children) treeChildren = nullptr;
    decltype(&xcb_query_tree_children_length) treeChildrenLength = nullptr;
};

// Looks up one symbol. A missing one turns complete false for good, so a single check after the
// whole list covers every lookup.
template <typename Function>
void Resolve(void* library, const char* name, Function& function, bool& complete)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    complete = complete && function;
}

// Null when the library is not on the system: then no window is ever found.
const Xcb* LoadXcb()
{
    // The initialiser of a local static runs once, so a failed load is remembered and not tried
    // again. The library stays open because the table's pointers lead into it.
    static const Xcb* const loaded = []() -> const Xcb* {
        void* library = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return nullptr;
        static Xcb x;
        bool complete = true;
        Resolve(library, "xcb_connect", x.connect, complete);
        Resolve(library, "xcb_connection_has_error", x.hasError, complete);
        Resolve(library, "xcb_disconnect", x.disconnect, complete);
        Resolve(library, "xcb_get_setup", x.getSetup, complete);
        Resolve(library, "xcb_setup_roots_iterator", x.rootsIterator, complete);
        Resolve(library, "xcb_get_property", x.getProperty, complete);
        Resolve(library, "xcb_get_property_reply", x.getPropertyReply, complete);
        Resolve(library, "xcb_get_property_value", x.propertyValue, complete);
        Resolve(library, "xcb_get_property_value_length", x.propertyValueLength, complete);
        Resolve(library, "xcb_get_window_attributes", x.getWindowAttributes, complete);
        Resolve(library, "xcb_get_window_attributes_reply", x.getWindowAttributesReply, complete);
        Resolve(library, "xcb_query_tree", x.queryTree, complete);
        Resolve(library, "xcb_query_tree_reply", x.queryTreeReply, complete);
        Resolve(library, "xcb_query_tree_children", x.treeChildren, complete);
        Resolve(library, "xcb_query_tree_children_length", x.treeChildrenLength, complete);
        // A table with a single gap is withheld, so whoever gets one may call its functions
        // without checking them.
        return complete ? &x : nullptr;
    }();
    return loaded;
}

std::string Lower(std::string text)
{
    // std::tolower takes only EOF and values that fit an unsigned char; a byte above 127 can be
    // negative as a plain char, hence the cast.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsElf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    // A file that cannot be opened or is shorter than four bytes fails the read and counts as not
    // ELF. The literal is split because \x takes in every hex digit after it, and E is one.
    return in.read(magic, 4)
           && std::memcmp(magic,
                          "\x7f"
                          "ELF",
                          4)
                  == 0;
}

// Both names of a WM_CLASS ("instance\0class\0").
bool ClassMatches(const Xcb& x, xcb_connection_t* c, xcb_window_t window, const std::string& a, const std::string& b)
{
    // The length is counted in units of four bytes, so 256 asks for at most 1024 bytes. The reply
    // is null when the request fails, for instance because the window has gone since it was
    // listed.
    xcb_get_property_reply_t* reply =
        x.getPropertyReply(c, x.getProperty(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr);
    if (!reply)
        return false;
    const int length = x.propertyValueLength(reply);
    const char* value = static_cast<const char*>(x.propertyValue(reply));
    bool match = false;
    int start = 0;
    // Runs one step past the last byte, so that a name without a closing zero is compared too.
    // With the five bytes "ab\0cd", i = 2 gives "ab" and i = 5 gives "cd". After a closing zero
    // the last part is empty, which never matches.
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

bool HasClassProperty(const Xcb& x, xcb_connection_t* c, xcb_window_t window)
{
    // A length of 0 asks for no data: the type in the reply is enough to tell whether the property
    // is there.
    xcb_get_property_reply_t* reply =
        x.getPropertyReply(c, x.getProperty(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 0), nullptr);
    const bool has = reply && reply->type != XCB_NONE;
    free(reply);
    return has;
}

bool Viewable(const Xcb& x, xcb_connection_t* c, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t* attributes =
        x.getWindowAttributesReply(c, x.getWindowAttributes(c, window), nullptr);
    // Viewable is more than mapped: every ancestor must be mapped as well.
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);
    return viewable;
}

std::vector<xcb_window_t> Children(const Xcb& x, xcb_connection_t* c, xcb_window_t window)
{
    std::vector<xcb_window_t> out;
    xcb_query_tree_reply_t* tree = x.queryTreeReply(c, x.queryTree(c, window), nullptr);
    if (!tree)
        return out;
    // The array lies inside the reply, so it is copied out before the reply is freed.
    const xcb_window_t* children = x.treeChildren(tree);
    out.assign(children, children + x.treeChildrenLength(tree));
    free(tree);
    return out;
}

} // namespace

GameEndCause WineOutputCause(const std::string& output)
{
    // A phrase counts wherever it stands in the output; empty output gives Unknown.
    for (const std::string& word : kNo32BitWords)
        if (output.find(word) != std::string::npos)
            return GameEndCause::No32BitWine;
    return GameEndCause::Unknown;
}

std::string FindGameExecutable(const std::string& gameFolder)
{
    struct stat info
    {};
    // Trying the exact name first saves reading the folder, and decides the choice when several
    // names differ only in case.
    const std::string exact = gameFolder + "/subspace.exe";
    if (stat(exact.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        return "subspace.exe";
    DIR* folder = opendir(gameFolder.c_str());
    if (!folder)
        return {};
    std::string found;
    while (dirent* entry = readdir(folder)) {
        // Without an exact match the first fitting entry wins, in whatever order readdir gives
        // them. stat follows links, so a link to a regular file will do, while a folder of that
        // name is passed over.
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
        // A native game gets neither WINEPREFIX nor TMPDIR added: winePrefix goes unused here.
        request.arguments = {path};
    } else {
        request.arguments = {WineProgram(), path};
        request.environment = {{"WINEPREFIX", winePrefix}};
        // A server that already runs for the prefix (another Wine program is open) is
        // found under the TMPDIR it was started with: any other starts a second
        // server on the same prefix, and the two overwrite each other's registry.
        if (const std::optional<WineServerPlace> server = RunningWineServer(winePrefix);
            server && !server->tmpDir.empty())
            request.environment.emplace_back("TMPDIR", server->tmpDir);
    }
    return request;
}

bool X11WindowWithClassExists(xcb_connection_t* c, const std::string& executableClass, const std::string& windowClass)
{
    const Xcb* loaded = LoadXcb();
    if (!loaded)
        return false;
    const Xcb& x = *loaded;
    // Only the first screen in the connection's setup is searched.
    const xcb_screen_t* screen = x.rootsIterator(x.getSetup(c)).data;
    if (!screen)
        return false;
    for (const xcb_window_t top : Children(x, c, screen->root)) {
        if (!Viewable(x, c, top))
            continue;
        // A top-level window with a class of its own is judged by that alone; its children are
        // looked at only when it has none.
        if (HasClassProperty(x, c, top)) {
            if (ClassMatches(x, c, top, executableClass, windowClass))
                return true;
            continue;
        }
        // A window manager's frame holds the program's own window one level down.
        for (const xcb_window_t inner : Children(x, c, top))
            if (Viewable(x, c, inner) && ClassMatches(x, c, inner, executableClass, windowClass))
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
        LoadXcb()->disconnect(m_connection); // made only where the library loaded
}

bool LinuxGameProcess::start(const std::string& gameFolder)
{
    // Calling an empty std::function would throw, so a missing source stands for an empty prefix.
    const std::optional<SpawnRequest> request =
        GameStartRequest(gameFolder, m_prefixSource ? m_prefixSource() : std::string());
    // Leaving here, before forgetProcess, keeps what is known of the previous game when the folder
    // holds none.
    if (!request)
        return false;
    m_executableClass = Lower(FindGameExecutable(gameFolder));
    // The old descriptors must be closed before StartDetached is given the two members to fill, or
    // their numbers would be lost and they would stay open.
    forgetProcess();
    // A native game (the stand-in of the tests) keeps our error output as it is.
    const bool throughWine = !IsElf(gameFolder + "/" + FindGameExecutable(gameFolder));
    return StartDetached(*request, nullptr, &m_processFd, throughWine ? &m_errorStartFd : nullptr);
}

GameEndCause LinuxGameProcess::endCause()
{
    // The output is gathered into m_errorStart before it is searched. For a native game the
    // descriptor is -1, as start gave StartDetached no place for one.
    ReadErrorStart(m_errorStartFd, m_errorStart, kLastWordsMs, kNo32BitWords);
    return WineOutputCause(m_errorStart);
}

bool LinuxGameProcess::hasEnded() { return ProcessEnded(m_processFd); }

void LinuxGameProcess::forgetProcess()
{
    // Descriptor 0 is a valid one, so -1 stands for none. Going back to -1 keeps a second call
    // from closing a number that the system has since given to another file.
    if (m_processFd >= 0)
        close(m_processFd);
    m_processFd = -1;
    if (m_errorStartFd >= 0)
        close(m_errorStartFd);
    m_errorStartFd = -1;
    m_errorStart.clear();
}

bool LinuxGameProcess::windowExists()
{
    const Xcb* x = LoadXcb();
    if (!x)
        return false;
    // A connection in error never recovers, so it is dropped and a new one made below; a later
    // call can thus reach an X server that was restarted.
    if (m_connection && x->hasError(m_connection)) {
        x->disconnect(m_connection);
        m_connection = nullptr;
    }
    if (!m_connection) {
        m_connection = x->connect(nullptr, nullptr);
        // xcb_connect does not return null: even a failed attempt gives an object, which must be
        // disconnected to be freed.
        if (x->hasError(m_connection)) {
            x->disconnect(m_connection);
            m_connection = nullptr;
            return false;
        }
    }
    return X11WindowWithClassExists(m_connection, m_executableClass, kWindowClass);
}

} // namespace vantrel::platform
