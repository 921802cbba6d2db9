// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

namespace vantrel {

// Where a window's frame goes so that it lies wholly in the area: moved in from each
// edge it runs over, and to the area's top left corner where it is larger than the
// area (so its title bar stays in reach).
QRect FrameInsideArea(const QRect& frame, const QRect& area);

// The available area of the screen a window is on (or would be, at its place).
QRect AvailableAreaFor(const QWidget& window);

// Moves a top-level window so that its frame sits in the middle of the available area
// of its owner's screen (a dialog's), else of the screen it is on.
void CentreOnScreen(QWidget& window);

// Moves a dialog so that its frame sits in the middle of its owner's, within the
// available area of the owner's screen; a dialog whose owner is not on the screen
// (hidden behind the tray, minimised) or that has none is centred on the screen.
void CentreOverOwner(QWidget& dialog);

// Moves a top-level window so that its frame lies wholly on its screen's available
// area. A window that may be resized is first made no larger than that area, below
// its least size where the screen is smaller; one of a fixed size keeps it.
void KeepWholeOnScreen(QWidget& window);

// The width a window needs so that a window manager's title bar shows its whole
// caption: the caption in a bold title font, with room for the window's icon and its
// three buttons.
int CaptionWidth(const QWidget& window);

// From now on every top-level window of the program is kept whole on its screen when
// it is shown, and once more when the window manager has put its frame round it.
// A window the user moves later is left where it is put. Installed once.
void KeepWindowsWholeOnScreen();

// Where a window's frame was once it had first been opened: placed by the window
// manager and kept whole on its screen. A window still there has not been moved by
// the user, whatever place it was asked for. Nothing before it has been opened.
std::optional<QPoint> OpenedPlace(const QWidget& window);

} // namespace vantrel
