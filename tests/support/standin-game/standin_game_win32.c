// SPDX-License-Identifier: GPL-3.0-or-later
/* A stand-in for the game client on Windows. Placed as subspace.exe in a game
 * folder, it writes how it was started and the game settings it finds, read
 * through the registry functions as the game reads them, to
 * %VANTREL_STANDIN_RECORD% (default: standin-record.txt in its working folder):
 *
 *   folder=<working folder>
 *   arg=<argument>                       one line per argument
 *   <Key>\<value name>=sz:<text>         every value of the game's five keys
 *   <Key>\<value name>=dword:<decimal>
 *
 * then waits %VANTREL_STANDIN_DELAY_MS% (default 500), opens its main window of
 * class SubSpaceClass and stays %VANTREL_STANDIN_LIFETIME_MS% (default 20000). */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char* const kGameKeys[] = {"Dialog", "Messages", "Options", "Advanced", "HiddenOptions"};

static long env_ms(const char* name, long fallback)
{
    const char* v = getenv(name);
    return v && *v ? strtol(v, NULL, 10) : fallback;
}

static void record_key(FILE* f, const char* key)
{
    char path[256];
    snprintf(path, sizeof path, "Software\\Virgin\\SubSpace\\%s", key);
    HKEY handle = NULL;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
        return;
    for (DWORD i = 0;; ++i) {
        char name[256];
        DWORD nameSize = sizeof name;
        BYTE data[4096];
        DWORD dataSize = sizeof data - 1;
        DWORD type = 0;
        if (RegEnumValueA(handle, i, name, &nameSize, NULL, &type, data, &dataSize) != ERROR_SUCCESS)
            break;
        if (type == REG_SZ) {
            data[dataSize] = 0;
            fprintf(f, "%s\\%s=sz:%s\n", key, name, (const char*)data);
        } else if (type == REG_DWORD && dataSize == 4) {
            DWORD number = 0;
            memcpy(&number, data, 4);
            fprintf(f, "%s\\%s=dword:%lu\n", key, name, (unsigned long)number);
        } else {
            fprintf(f, "%s\\%s=type%lu\n", key, name, (unsigned long)type);
        }
    }
    RegCloseKey(handle);
}

static void record(int argc, char** argv)
{
    const char* path = getenv("VANTREL_STANDIN_RECORD");
    FILE* f = fopen(path && *path ? path : "standin-record.txt", "wb");
    if (!f)
        return;
    char folder[MAX_PATH];
    fprintf(f, "folder=%s\n", GetCurrentDirectoryA(sizeof folder, folder) ? folder : "");
    /* The game reads its files from its working folder. */
    FILE* zones = fopen("favorite.lst", "rb");
    fprintf(f, "favorite.lst=%s\n", zones ? "found" : "missing");
    if (zones)
        fclose(zones);
    for (int i = 1; i < argc; ++i)
        fprintf(f, "arg=%s\n", argv[i]);
    for (size_t k = 0; k < sizeof kGameKeys / sizeof kGameKeys[0]; ++k)
        record_key(f, kGameKeys[k]);
    fclose(f);
}

static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, w, l);
}

int main(int argc, char** argv)
{
    record(argc, argv);
    Sleep((DWORD)env_ms("VANTREL_STANDIN_DELAY_MS", 500));
    const DWORD lifetime = (DWORD)env_ms("VANTREL_STANDIN_LIFETIME_MS", 20000);

    WNDCLASSA wc = {0};
    wc.lpfnWndProc = window_proc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    wc.lpszClassName = "SubSpaceClass";
    RegisterClassA(&wc);
    HWND window = CreateWindowA("SubSpaceClass", "Subspace", WS_OVERLAPPEDWINDOW, 10, 10, 320, 240, NULL, NULL,
                                wc.hInstance, NULL);
    ShowWindow(window, SW_SHOWNORMAL);
    SetTimer(window, 1, lifetime, NULL);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        if (msg.message == WM_TIMER)
            break;
        DispatchMessageA(&msg);
    }
    return (int)env_ms("VANTREL_STANDIN_EXIT_CODE", 0);
}
