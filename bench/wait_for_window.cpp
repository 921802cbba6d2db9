// SPDX-License-Identifier: GPL-3.0-or-later
// wait_for_window [--linger MS] NEEDLE PROGRAM [ARGS...]
// Starts the program and waits until one of its top-level windows whose title holds
// NEEDLE is mapped on the X server of DISPLAY (by then the window manager has framed
// it). Prints the seconds from the start to that moment and the program's resident
// memory then, in kB ("0.412 61234"); then ends the program, after MS milliseconds
// more with --linger (a start that runs on as a user's would, for what it keeps).
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Times a program's start by X events. main selects events on the root window, starts the program
// with this process's environment, and asks matches() again at each creation, map or property
// change, because title and mapping may come in either order. Once a window fits, it takes the
// time and the memory, in that order, and only then ends the child. The exit status is 2 when the
// wait could not begin and 1 when no window was found.
extern char** environ;

namespace {

// The 0 asks the server to create the atom if it does not exist yet; a failed request gives
// XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The length 1024 counts units of four bytes, so at most 4096 bytes are read. A missing property,
// one of another type or a window already gone gives an empty string.
std::string Property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type)
{
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 1024), nullptr);
    std::string value;
    if (reply) {
        value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                     static_cast<size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
    }
    return value;
}

// Viewable means that the window and all its ancestors are mapped, so a window inside a frame
// counts only once the frame is mapped too.
bool Mapped(xcb_connection_t* c, xcb_window_t w)
{
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

// Skips the six characters of "VmRSS:"; strtol then passes the blanks and stops before " kB".
// Gives -1 when the process has no such line.
long ResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    int lingerMs = 0;
    if (argc > 2 && std::strcmp(argv[1], "--linger") == 0) {
        lingerMs = std::atoi(argv[2]);
        argc -= 2;
        argv += 2;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: wait_for_window [--linger MS] NEEDLE PROGRAM [ARGS...]\n");
        return 2;
    }
    const std::string needle = argv[1];
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "wait_for_window: no X server\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t netName = Atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
    // Every window made on the root from now on, then each one's own map and title.
    const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &rootEvents);
    // The selection is in place before the program starts.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    pid_t child = 0;
    const auto start = std::chrono::steady_clock::now();
    if (posix_spawnp(&child, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
        std::fprintf(stderr, "wait_for_window: cannot start %s\n", argv[2]);
        return 2;
    }
    auto matches = [&](xcb_window_t w) {
        const std::string title =
            Property(c, w, netName, utf8) + '\n' + Property(c, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        return title.find(needle) != std::string::npos && Mapped(c, w);
    };
    std::set<xcb_window_t> watched;
    bool found = false;
    const int fd = xcb_get_file_descriptor(c);
    while (!found) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (!event) {
            if (xcb_connection_has_error(c))
                break;
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                std::fprintf(stderr, "wait_for_window: %s ended before its window showed\n", argv[2]);
                return 1;
            }
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, 50);
            continue;
        }
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const xcb_window_t w = reinterpret_cast<xcb_create_notify_event_t*>(event)->window;
            const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(c, w, XCB_CW_EVENT_MASK, &events);
            watched.insert(w);
            found = matches(w); // it may have been mapped before we listened
        } else if (type == XCB_MAP_NOTIFY) {
            const xcb_window_t w = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            found = watched.count(w) && matches(w);
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const xcb_window_t w = reinterpret_cast<xcb_property_notify_event_t*>(event)->window;
            found = watched.count(w) && matches(w);
        }
        std::free(event);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long kb = ResidentKb(child);
    if (found && lingerMs > 0)
        usleep(static_cast<useconds_t>(lingerMs) * 1000);
    kill(child, SIGTERM);
    int status = 0;
    for (int i = 0; i < 100 && waitpid(child, &status, WNOHANG) == 0; ++i)
        usleep(20000);
    if (waitpid(child, &status, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    xcb_disconnect(c);
    if (!found)
        return 1;
    std::printf("%.4f %ld\n", seconds, kb);
    return 0;
}
