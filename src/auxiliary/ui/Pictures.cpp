// SPDX-License-Identifier: GPL-3.0-or-later
#include "auxiliary/ui/Pictures.h"

#include <QFileInfo>
#include <QPainter>
#ifdef VANTREL_HAVE_QT_SVG
#include <QSvgRenderer>
#endif
#include <QWidget>

namespace vantrel {

QPixmap RenderPicture(const QString& path, const QSize& size, const QWidget* widget)
{
    const qreal ratio = widget ? widget->devicePixelRatioF() : 1.0;
    QPixmap pixmap(size * ratio);
    pixmap.fill(Qt::transparent);
    if (!QFileInfo(path).isFile()) {
        // Nothing to draw: an empty picture keeps the window's layout.
#ifdef VANTREL_HAVE_QT_SVG
    } else if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(path);
        if (renderer.isValid()) {
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter);
        }
#endif
    } else {
        QPixmap loaded(path);
        if (!loaded.isNull())
            pixmap = loaded.scaled(size * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace vantrel
