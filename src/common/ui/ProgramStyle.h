// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace vantrel {

// Puts the desktop's own style, where it is Fusion, behind one that draws everything
// the same way but reads its own pictures as the PNGs they are, so that a start does
// not load every image plugin for them (see ProgramStyle.cpp). Called once, before
// the first window is made.
void UseProgramStyle();

// The name of the style a widget is drawn in: the desktop's, behind the program's.
QString DesktopStyleName(const QWidget& widget);

} // namespace vantrel
