// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>

class QWidget;

namespace vantrel {

// The frame of a small dialog: a title with the system menu and Close, and no
// minimise or maximise button.
inline constexpr Qt::WindowFlags kSmallDialogFrame =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// A dialog owned by one of the program's windows blocks that window (and the windows
// above it) only, so the tray icon's menu with Open and Exit stays reachable while it
// is open. A dialog without an owner blocks the whole program. Call before showing.
// While it is open, a click on a window it blocks keeps the keyboard in the dialog.
void MakeModalToOwner(QWidget& dialog);

// The window a message or a common dialog belongs to, so that it appears over it: an
// open dialog, else the active window, else the window of the program that was active
// last and is still on the screen (right after a file dialog has closed, the window
// manager has not given the focus back yet). None when no window of the program is
// on the screen.
QWidget* DialogOwner();
// From now on the program's windows are followed as they become active, for
// DialogOwner. Installed once; the message and dialog services do it when made.
void WatchActiveWindows();

} // namespace vantrel
