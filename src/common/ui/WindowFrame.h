// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

class QWidget;

namespace vantrel {

// What the window manager's frame adds to a top-level window's size; nothing until
// the window has been framed.
QSize FrameAllowance(const QWidget& window);

// The size of the window's inside that gives it this outer size (a size of the design
// or a stored one, both of the frame) with its frame as it now is.
QSize InsideSizeFor(const QWidget& window, const QSize& outer);

} // namespace vantrel
