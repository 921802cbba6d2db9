// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string_view>

namespace vantrel::platform {

// From now on standard output and standard error carry the bytes written to them as
// they are. A saved log already ends its lines with CR LF, which the Windows C
// runtime's text mode would turn into CR CR LF; elsewhere they always do.
void WriteStandardStreamsAsBytes();

// Writes UTF-8 text to standard output or standard error. A file or a pipe gets the
// UTF-8 bytes; Windows' console gets the text itself (UTF-16), so it shows every
// letter whatever the console's code page. False when the write failed.
bool WriteText(std::FILE* stream, std::string_view utf8);

} // namespace vantrel::platform
