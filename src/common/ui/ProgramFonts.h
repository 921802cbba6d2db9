// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace vantrel {

// The kinds of face the program's windows ask for by family name.
enum class FontKind { Monospace, SansSerif };

// The font families the program names, each with its kind: "Courier New" and
// "Courier" monospace, "Arial", "Arial Black" and "MS Sans Serif" sans serif.
struct NamedFontFamily
{
    QString family;
    FontKind kind;
};
const QList<NamedFontFamily>& NamedFontFamilies();

// The families that stand in for one of that kind where it is missing, the closest
// first (the faces made to its measures, then the common ones of Windows and Linux).
QStringList FontFallbacks(const NamedFontFamily& named);

// Gives every named family its fallbacks, so that where one is missing (Windows
// without its core fonts, Wine, a bare Linux) text keeps its kind instead of taking
// whatever face the system offers first, a serif one among them. Called once, before
// the first window is made.
void UseFontFallbacks();

} // namespace vantrel
