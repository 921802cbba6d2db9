// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace vantrel {

namespace {
// Converts between twips and pixels through one dpi lookup, where the widget's own dpi goes before
// the primary screen's and 96 serves without either. The horizontal dpi scales heights too.
double LogicalDpi(const QWidget* widget)
{
    if (widget)
        return widget->logicalDpiX();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchX();
    return 96.0;
}
} // namespace

int TwipsToPixels(int twips, const QWidget* widget)
{
    // Rounds to the nearest pixel, so a round trip can drift: 1000 twips at 96 dpi give 67 pixels,
    // which go back as 1005.
    return static_cast<int>(std::lround(twips * LogicalDpi(widget) / 1440.0));
}

int PixelsToTwips(int pixels, const QWidget* widget)
{
    return static_cast<int>(std::lround(pixels * 1440.0 / LogicalDpi(widget)));
}

QRect TwipsRect(int left, int top, int width, int height, const QWidget* widget)
{
    return {TwipsToPixels(left, widget), TwipsToPixels(top, widget), TwipsToPixels(width, widget),
            TwipsToPixels(height, widget)};
}

QSize TwipsSize(int width, int height, const QWidget* widget)
{
    return {TwipsToPixels(width, widget), TwipsToPixels(height, widget)};
}

QPoint TwipsPoint(int x, int y, const QWidget* widget) { return {TwipsToPixels(x, widget), TwipsToPixels(y, widget)}; }

} // namespace vantrel
