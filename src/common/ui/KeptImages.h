// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace vantrel {

// Pictures that cost more to draw than to read (an SVG picture, a window's texts),
// kept in the user's cache folder as their exact pixels: premultiplied ARGB, as drawn.
// A picture's name is a file name under the cache's pictures folder, and is made by
// the caller from all that decides the drawing, so that another drawing has another
// name.

// The picture kept under the name at that size; null where there is none.
QImage ReadKeptImage(const QString& name, const QSize& pixels);

// Keeps the picture under the name, or leaves the cache as it was when it cannot.
void KeepImage(const QString& name, const QImage& image);

// The first 24 hex digits of a hash of a file's bytes and of the Qt version, for the
// name of a picture drawn from it; empty where it cannot be read. A file is read and
// hashed again only when its time or size changed since it was last asked about.
QString KeptFileHash(const QString& path);

} // namespace vantrel
