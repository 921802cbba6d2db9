// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/PaletteColours.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace {

// Picks text colours that stay readable on a given background. The accent functions pass a
// preferred colour and a palette background to ReadableColour, which measures with ContrastRatio
// and, where that falls short, blends towards black or white with Mix. Luminance is summed from
// linear light, so each sRGB channel is first freed of its gamma curve here.
double Channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double RelativeLuminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * Channel(rgb.redF()) + 0.7152 * Channel(rgb.greenF()) + 0.0722 * Channel(rgb.blueF());
}

QColor Mix(const QColor& from, const QColor& to, double amount)
{
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    // An amount of 0 gives the first colour and 1 the second; the result is opaque, as alpha is
    // not carried over.
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * amount),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * amount),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * amount));
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The lighter colour goes on top, so the argument order does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableColour(const QColor& preferred, const QColor& background, double minimumContrast)
{
    if (ContrastRatio(preferred, background) >= minimumContrast)
        return preferred;
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor target = ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
    // Black or white reaches at least 4.58:1 on any background; a mix on the way
    // reaches less, so take the first step that is enough.
    for (int step = 1; step <= 20; ++step) {
        // Moves in steps of 5 percent; step 20 is the target itself.
        const QColor mixed = Mix(preferred, target, step / 20.0);
        if (ContrastRatio(mixed, background) >= minimumContrast)
            return mixed;
    }
    // Reached only when the minimum is more than even black or white can give on this background.
    return target;
}

QColor WarningTextColour(const QPalette& palette)
{
    // On a black window this red reaches only about 2.5:1, so it is lightened there.
    return ReadableColour(QColor(0xA0, 0, 0), palette.color(QPalette::Window));
}

QColor DisclaimerTextColour(const QPalette& palette)
{
    return ReadableColour(QColor(0x60, 0x66, 0x70), palette.color(QPalette::Window));
}

QColor LinkTextColour(const QPalette& palette)
{
    return ReadableColour(palette.color(QPalette::Link), palette.color(QPalette::Window));
}

void UseVariableListColours(QWidget& list)
{
    QPalette colours = list.palette();
    const QColor base = colours.color(QPalette::ToolTipBase);
    // Set for all colour groups, so an inactive or disabled list looks the same.
    colours.setColor(QPalette::Base, base);
    colours.setColor(QPalette::Text, ReadableColour(QColor(0, 0, 0xFF), base));
    list.setPalette(colours);
}

} // namespace vantrel
