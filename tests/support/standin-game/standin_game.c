// SPDX-License-Identifier: GPL-3.0-or-later
/* A stand-in for the game client in tests. Placed as subspace.exe in a temporary
 * game folder, it writes how it was started (working folder, then one argument a
 * line) to $VANTREL_STANDIN_RECORD (default: standin-record.txt in its working
 * folder), waits $VANTREL_STANDIN_DELAY_MS, then opens an X11 window whose
 * WM_CLASS is "subspace.exe" as Wine names the game's window, and stays for
 * $VANTREL_STANDIN_LIFETIME_MS (default 20000) before it exits. When
 * $VANTREL_STANDIN_PIDFILE is set it writes its process id there first, so a test
 * can end it early. With $VANTREL_STANDIN_NO_WINDOW set it ends after the delay
 * without opening its window, as a game that fails at once. */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

static long env_ms(const char* name, long fallback)
{
    const char* v = getenv(name);
    return v && *v ? strtol(v, NULL, 10) : fallback;
}

static void sleep_ms(long ms)
{
    struct timespec ts = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0) {}
}

static void record(int argc, char** argv)
{
    const char* path = getenv("VANTREL_STANDIN_RECORD");
    FILE* f = fopen(path && *path ? path : "standin-record.txt", "w");
    if (!f)
        return;
    char cwd[4096];
    fprintf(f, "%s\n", getcwd(cwd, sizeof cwd) ? cwd : "");
    for (int i = 1; i < argc; ++i)
        fprintf(f, "%s\n", argv[i]);
    fclose(f);
}

static void set_property(xcb_connection_t* c, xcb_window_t w, const char* name, xcb_atom_t type, int format,
                         uint32_t len, const void* data)
{
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
    if (!r)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, r->atom, type, (uint8_t)format, len, data);
    free(r);
}

static void write_pid(void)
{
    const char* path = getenv("VANTREL_STANDIN_PIDFILE");
    if (!path || !*path)
        return;
    FILE* f = fopen(path, "w");
    if (!f)
        return;
    fprintf(f, "%ld\n", (long)getpid());
    fclose(f);
}

int main(int argc, char** argv)
{
    write_pid();
    record(argc, argv);
    sleep_ms(env_ms("VANTREL_STANDIN_DELAY_MS", 500));
    const char* no_window = getenv("VANTREL_STANDIN_NO_WINDOW");
    if (no_window && *no_window)
        return (int)env_ms("VANTREL_STANDIN_EXIT_CODE", 0);
    long lifetime = env_ms("VANTREL_STANDIN_LIFETIME_MS", 20000);

    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        sleep_ms(lifetime);
        return (int)env_ms("VANTREL_STANDIN_EXIT_CODE", 0);
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_window_t w = xcb_generate_id(c);
    uint32_t values[] = {screen->black_pixel};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 10, 10, 320, 240, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
    static const char klass[] = "subspace.exe\0subspace.exe";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof klass, klass);
    static const char title[] = "Subspace";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, sizeof title - 1, title);
    uint32_t pid = (uint32_t)getpid();
    set_property(c, w, "_NET_WM_PID", XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_map_window(c, w);
    xcb_flush(c);
    sleep_ms(lifetime);
    xcb_disconnect(c);
    return (int)env_ms("VANTREL_STANDIN_EXIT_CODE", 0);
}
