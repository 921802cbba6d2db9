// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace vantrel {

// The contrast ratio of two colours as the web's accessibility guidelines define it:
// 1 for equal colours, 21 for black on white.
double ContrastRatio(const QColor& a, const QColor& b);

// The preferred colour when it reads well enough on the background; else the same
// colour moved towards black or white (whichever reads better there) just as far as
// needed for the minimum contrast.
QColor ReadableColour(const QColor& preferred, const QColor& background, double minimumContrast = 4.5);

// The colours of the program's own accents, picked for the palette they appear in,
// so they read under a light and a dark desktop alike.
QColor WarningTextColour(const QPalette& palette);    // red, on the window colour
QColor DisclaimerTextColour(const QPalette& palette); // muted grey, on the window colour
QColor LinkTextColour(const QPalette& palette);       // the palette's link colour, on the window colour

// The macro variables list: blue text on the tool-tip colour.
void UseVariableListColours(QWidget& list);

} // namespace vantrel
