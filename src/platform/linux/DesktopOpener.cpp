// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DesktopOpener.h"

namespace vantrel::platform {

std::string DesktopOpenerProgram() { return "xdg-open"; }

} // namespace vantrel::platform
