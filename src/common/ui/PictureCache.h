// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QSvgRenderer;

namespace vantrel {

// An SVG picture of the data folder drawn at a size in device pixels (premultiplied
// ARGB, transparent where the picture leaves it), taken from the user's cache folder
// when it was drawn there before. The renderer, when given, is the picture already
// parsed; it is only used when the picture has to be drawn.
QImage DrawSvgKept(const QString& path, const QSize& pixels, QSvgRenderer* parsed = nullptr);

} // namespace vantrel
