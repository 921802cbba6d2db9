// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace vantrel {

// Sizes and positions of the design are in twips (1440 to the inch: 15 to a pixel at
// 96 dpi). Every conversion goes through these, using the logical dpi of the
// widget's screen (the primary screen when there is no widget).
int TwipsToPixels(int twips, const QWidget* widget = nullptr);
int PixelsToTwips(int pixels, const QWidget* widget = nullptr);
QRect TwipsRect(int left, int top, int width, int height, const QWidget* widget = nullptr);
QSize TwipsSize(int width, int height, const QWidget* widget = nullptr);
QPoint TwipsPoint(int x, int y, const QWidget* widget = nullptr);

} // namespace vantrel
