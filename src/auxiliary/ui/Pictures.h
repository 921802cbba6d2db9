// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

class QWidget;

namespace vantrel {

// A picture of the data folder (SVG or PNG) drawn at the given size in the widget's
// pixels, sharp on screens with more than one device pixel per pixel. A missing file
// gives an empty picture of that size.
QPixmap RenderPicture(const QString& path, const QSize& size, const QWidget* widget);

} // namespace vantrel
