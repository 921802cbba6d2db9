// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vantrel::platform {

// The program of the desktop that opens a file or a web address with what the user
// chose for it, to be found on the PATH ("xdg-open" on Linux), or empty where the
// system's own call does that and answers for it (Windows).
std::string DesktopOpenerProgram();

} // namespace vantrel::platform
