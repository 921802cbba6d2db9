// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace vantrel {

// A dialog owned by one of the program's windows blocks that window (and the windows
// above it) only, so the tray icon's menu with Open and Exit stays reachable while it
// is open. A dialog without an owner blocks the whole program. Call before showing.
void MakeModalToOwner(QWidget& dialog);

} // namespace vantrel
