// SPDX-License-Identifier: GPL-3.0-or-later
#include "auxiliary/ui/Pictures.h"

#ifdef VANTREL_HAVE_QT_SVG
#include "common/ui/StartUpMeasures.h"
#endif

#include <QFileInfo>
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
        // As drawn, alpha kept even where every pixel is opaque (as painting on the
        // pixmap itself gave).
        pixmap = QPixmap::fromImage(DrawSvgKept(path, size * ratio), Qt::NoOpaqueDetection);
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
