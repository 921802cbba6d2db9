// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DesktopOpener.h"

namespace vantrel::platform {

std::string DesktopOpenerProgram() { return {}; }

} // namespace vantrel::platform
