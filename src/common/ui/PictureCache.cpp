// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/PictureCache.h"

#include "common/ui/KeptImages.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

#include <optional>

namespace vantrel {

namespace {

// Drawing an SVG picture costs more than the rest of the start-up window (a picture
// with text has its fonts matched and its text shaped every time). So each picture
// is drawn once per size and kept, under a name made from the SVG's bytes, the size
// and the Qt version: a changed picture or another Qt draws anew.
QString KeptName(const QString& path, const QSize& pixels)
{
    const QString hash = KeptFileHash(path);
    if (hash.isEmpty())
        return QString();
    return QFileInfo(path).completeBaseName() + QStringLiteral("-%1x%2-").arg(pixels.width()).arg(pixels.height())
           + hash + QStringLiteral(".argb");
}

} // namespace

QImage DrawSvgKept(const QString& path, const QSize& pixels, QSvgRenderer* parsed)
{
    const QString name = KeptName(path, pixels);
    QImage image = name.isEmpty() ? QImage() : ReadKeptImage(name, pixels);
    if (!image.isNull())
        return image;
    image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    std::optional<QSvgRenderer> own;
    QSvgRenderer* renderer = parsed;
    if (!renderer)
        renderer = &own.emplace(path);
    if (!renderer->isValid())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer->render(&painter);
    painter.end();
    if (!name.isEmpty())
        KeepImage(name, image);
    return image;
}

} // namespace vantrel
