// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows/WidePaths.h"

#include <windows.h>

#include <algorithm>

namespace vantrel::platform {

namespace {

// Longest whole path the classic calls take: a folder leaves room for an 8.3 file
// name in it, and every call is measured by it alike.
constexpr std::size_t kClassicPathLimit = MAX_PATH - 12;

const std::wstring kExtendedPrefix = L"\\\\?\\";
const std::wstring kExtendedUncPrefix = L"\\\\?\\UNC\\";

bool StartsWith(const std::wstring& text, const std::wstring& start)
{
    return text.compare(0, start.size(), start) == 0;
}

std::wstring FullPath(const std::wstring& path)
{
    DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    while (size > 0) {
        std::wstring full(size, L'\0');
        const DWORD written = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
        if (written == 0)
            break;
        if (written < size) {
            full.resize(written);
            return full;
        }
        size = written; // the working folder changed in between
    }
    return path;
}

} // namespace

std::wstring WideText(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

std::string Utf8Text(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::wstring WideFilePath(const std::string& utf8Path)
{
    std::wstring path = WideText(utf8Path);
    if (StartsWith(path, kExtendedPrefix))
        return path; // already in the extended form, taken as it stands
    std::replace(path.begin(), path.end(), L'/', L'\\');
    if (path.size() < kClassicPathLimit / 2 && path.size() >= 3 && path[1] == L':' && path[2] == L'\\')
        return path; // short and whole: nothing can make it too long
    const std::wstring full = FullPath(path);
    if (full.size() < kClassicPathLimit)
        return path;
    // The extended form takes the path as it is: "." and ".." are resolved above.
    if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\')
        return kExtendedPrefix + full;
    if (StartsWith(full, L"\\\\") && !StartsWith(full, L"\\\\.\\"))
        return kExtendedUncPrefix + full.substr(2);
    return path; // a device or another form: as given
}

std::wstring WithoutExtendedPrefix(const std::wstring& path)
{
    if (StartsWith(path, kExtendedUncPrefix))
        return L"\\\\" + path.substr(kExtendedUncPrefix.size());
    if (StartsWith(path, kExtendedPrefix))
        return path.substr(kExtendedPrefix.size());
    return path;
}

} // namespace vantrel::platform
