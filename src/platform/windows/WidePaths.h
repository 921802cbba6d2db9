// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vantrel::platform {

// Paths reach the platform layer as UTF-8 and leave it for the system's wide
// (UTF-16) calls, so a path holds any letter whatever the system's 8-bit code page.
std::wstring WideText(const std::string& utf8);
std::string Utf8Text(const std::wstring& wide);

// The path as the wide file calls take it: backslashes only, and a whole path that
// is too long for the classic limit in its extended form ("\\?\C:\..." or
// "\\?\UNC\server\..."), which the calls accept at any length.
std::wstring WideFilePath(const std::string& utf8Path);

// The path without an extended-form prefix ("\\?\C:\..." gives "C:\...").
std::wstring WithoutExtendedPrefix(const std::wstring& path);

} // namespace vantrel::platform
