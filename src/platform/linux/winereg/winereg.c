/* SPDX-License-Identifier: GPL-3.0-or-later */
/*
 * vantrel-winereg.exe: the game's registry keys read and written inside Wine, in one
 * Wine program, while a wineserver owns the prefix's registry. Vantrel's Linux side
 * (platform/linux/WineRegistry.cpp) hands it a request on standard input and takes
 * the answer from standard output; nothing is written to a file. Every text is
 * UTF-16LE as the registry's wide calls take it, in hexadecimal; numbers are decimal.
 *
 *   request                               answer
 *   vantrel-winereg 1                      vantrel-winereg 1
 *   read KEY                               key KEY            (the key and each key below it)
 *   set KEY NAME TYPE DATA                 value NAME TYPE DATA   (the values of the key before)
 *   end                                    missing KEY        (a key read or written that is not there)
 *                                          failed KEY NAME CODE   (a value that could not be set)
 *                                          end
 *
 * Nothing is done unless the request ends with "end" (a writer that was killed
 * half-way changes nothing). A key that is missing is never made: its values are
 * not written. Keys are under HKEY_CURRENT_USER.
 */
#include <windows.h>

#include <stdlib.h>
#include <string.h>

#define SIGNATURE "vantrel-winereg 1"
#define MAX_REQUEST (16u << 20)
#define MAX_DEPTH 32

typedef struct {
    char* data;
    size_t size;
    size_t room;
} Buffer;

static int Append(Buffer* b, const char* text, size_t length)
{
    if (b->size + length + 1 > b->room) {
        size_t room = b->room ? b->room * 2 : 65536;
        while (room < b->size + length + 1)
            room *= 2;
        char* grown = (char*)realloc(b->data, room);
        if (!grown)
            return 0;
        b->data = grown;
        b->room = room;
    }
    memcpy(b->data + b->size, text, length);
    b->size += length;
    b->data[b->size] = 0;
    return 1;
}

static int AppendText(Buffer* b, const char* text) { return Append(b, text, strlen(text)); }

static int AppendHex(Buffer* b, const unsigned char* bytes, size_t size)
{
    static const char digits[] = "0123456789abcdef";
    for (size_t i = 0; i < size; ++i) {
        const char pair[2] = {digits[bytes[i] >> 4], digits[bytes[i] & 15]};
        if (!Append(b, pair, 2))
            return 0;
    }
    return 1;
}

static int AppendNumber(Buffer* b, unsigned long number)
{
    char text[24];
    int at = (int)sizeof text;
    text[--at] = 0;
    do {
        text[--at] = (char)('0' + number % 10);
        number /= 10;
    } while (number);
    return AppendText(b, text + at);
}

static int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/* One hexadecimal field into bytes (allocated, with two NULs after them). */
static unsigned char* FromHex(const char* text, size_t length, size_t* size)
{
    if (length % 2)
        return NULL;
    unsigned char* bytes = (unsigned char*)malloc(length / 2 + 2);
    if (!bytes)
        return NULL;
    for (size_t i = 0; i < length / 2; ++i) {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            free(bytes);
            return NULL;
        }
        bytes[i] = (unsigned char)(high * 16 + low);
    }
    bytes[length / 2] = bytes[length / 2 + 1] = 0;
    *size = length / 2;
    return bytes;
}

/* A key path or value name: UTF-16LE bytes, NUL-ended, as a wide string. */
static WCHAR* FromHexText(const char* text, size_t length)
{
    size_t size = 0;
    unsigned char* bytes = FromHex(text, length, &size);
    if (bytes && size % 2) {
        free(bytes);
        return NULL;
    }
    return (WCHAR*)bytes;
}

static int AppendWide(Buffer* b, const WCHAR* text, size_t count)
{
    return AppendHex(b, (const unsigned char*)text, count * sizeof(WCHAR));
}

static int ReadKey(Buffer* out, HKEY parent, const WCHAR* path, size_t pathLength, int depth)
{
    HKEY key;
    if (RegOpenKeyExW(parent, path, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        if (depth == 0)
            return AppendText(out, "missing ") && AppendWide(out, path, pathLength) && AppendText(out, "\n");
        return 1; /* gone while we read */
    }
    DWORD subkeys = 0, longestSubkey = 0, values = 0, longestName = 0, longestData = 0;
    int ok = RegQueryInfoKeyW(key, NULL, NULL, NULL, &subkeys, &longestSubkey, NULL, &values, &longestName,
                              &longestData, NULL, NULL)
             == ERROR_SUCCESS;
    ok = ok && AppendText(out, "key ") && AppendWide(out, path, pathLength) && AppendText(out, "\n");
    WCHAR* name = (WCHAR*)malloc((longestName + 2) * sizeof(WCHAR));
    BYTE* data = (BYTE*)malloc(longestData + 2);
    for (DWORD i = 0; ok && name && data && i < values; ++i) {
        DWORD nameLength = longestName + 1, type = 0, dataSize = longestData;
        if (RegEnumValueW(key, i, name, &nameLength, NULL, &type, data, &dataSize) != ERROR_SUCCESS)
            continue;
        ok = AppendText(out, "value ") && AppendWide(out, name, nameLength) && AppendText(out, " ")
             && AppendNumber(out, type) && AppendText(out, " ") && AppendHex(out, data, dataSize)
             && AppendText(out, "\n");
    }
    free(name);
    free(data);
    WCHAR* child = (WCHAR*)malloc((longestSubkey + 2) * sizeof(WCHAR));
    for (DWORD i = 0; ok && child && depth < MAX_DEPTH && i < subkeys; ++i) {
        DWORD childLength = longestSubkey + 1;
        if (RegEnumKeyExW(key, i, child, &childLength, NULL, NULL, NULL, NULL) != ERROR_SUCCESS)
            continue;
        const size_t length = pathLength + 1 + childLength;
        WCHAR* full = (WCHAR*)malloc((length + 1) * sizeof(WCHAR));
        if (!full) {
            ok = 0;
            break;
        }
        memcpy(full, path, pathLength * sizeof(WCHAR));
        full[pathLength] = L'\\';
        memcpy(full + pathLength + 1, child, childLength * sizeof(WCHAR));
        full[length] = 0;
        ok = ReadKey(out, HKEY_CURRENT_USER, full, length, depth + 1);
        free(full);
    }
    free(child);
    RegCloseKey(key);
    return ok;
}

/* The fields of one line, separated by single blanks. */
static int Fields(char* line, char** fields, size_t* lengths, int most)
{
    int count = 0;
    char* at = line;
    while (count < most) {
        fields[count] = at;
        char* blank = strchr(at, ' ');
        lengths[count] = blank ? (size_t)(blank - at) : strlen(at);
        ++count;
        if (!blank)
            break;
        at = blank + 1;
    }
    return count;
}

static int SetValue(Buffer* out, char** f, size_t* n)
{
    WCHAR* path = FromHexText(f[1], n[1]);
    WCHAR* name = FromHexText(f[2], n[2]);
    size_t size = 0;
    unsigned char* data = FromHex(f[4], n[4], &size);
    char* end = NULL;
    const unsigned long type = strtoul(f[3], &end, 10);
    int ok = path && name && data && end == f[3] + n[3] && n[3] > 0;
    if (ok) {
        HKEY key;
        /* Opened, never made: a key that is missing takes no writes. */
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) {
            ok = AppendText(out, "missing ") && Append(out, f[1], n[1]) && AppendText(out, "\n");
        } else {
            const LONG result = RegSetValueExW(key, name, 0, type, data, (DWORD)size);
            RegCloseKey(key);
            if (result != ERROR_SUCCESS)
                ok = AppendText(out, "failed ") && Append(out, f[1], n[1]) && AppendText(out, " ")
                     && Append(out, f[2], n[2]) && AppendText(out, " ") && AppendNumber(out, (unsigned long)result)
                     && AppendText(out, "\n");
        }
    }
    free(path);
    free(name);
    free(data);
    return ok;
}

static int WriteAll(HANDLE handle, const char* data, size_t size)
{
    while (size) {
        DWORD written = 0;
        if (!WriteFile(handle, data, size > (1u << 20) ? (1u << 20) : (DWORD)size, &written, NULL) || !written)
            return 0;
        data += written;
        size -= written;
    }
    return 1;
}

int main(void)
{
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    Buffer request = {0};
    char chunk[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(input, chunk, sizeof chunk, &got, NULL) || got == 0)
            break;
        if (request.size + got > MAX_REQUEST || !Append(&request, chunk, got))
            return 2;
    }
    if (!request.data)
        return 2;
    /* The whole request first: it must begin and end as it should. */
    const size_t signature = strlen(SIGNATURE);
    if (request.size < signature + 1 || memcmp(request.data, SIGNATURE "\n", signature + 1) != 0)
        return 2;
    if (request.size < 5 || memcmp(request.data + request.size - 5, "\nend\n", 5) != 0)
        return 2;

    Buffer answer = {0};
    int ok = AppendText(&answer, SIGNATURE "\n");
    char* line = request.data + signature + 1;
    while (ok && *line) {
        char* feed = strchr(line, '\n');
        *feed = 0;
        char* f[5];
        size_t n[5];
        const int count = Fields(line, f, n, 5);
        if (count == 1 && strcmp(line, "end") == 0)
            break;
        if (count == 2 && n[0] == 4 && memcmp(f[0], "read", 4) == 0) {
            WCHAR* path = FromHexText(f[1], n[1]);
            ok = path && ReadKey(&answer, HKEY_CURRENT_USER, path, n[1] / 4, 0);
            free(path);
        } else if (count == 5 && n[0] == 3 && memcmp(f[0], "set", 3) == 0) {
            ok = SetValue(&answer, f, n);
        } else {
            return 2;
        }
        line = feed + 1;
    }
    ok = ok && AppendText(&answer, "end\n");
    if (!ok)
        return 1;
    return WriteAll(output, answer.data, answer.size) ? 0 : 1;
}
