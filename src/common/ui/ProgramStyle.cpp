// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/ProgramStyle.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStringList>
#include <QStyleOption>
#include <QWidget>

namespace vantrel {

namespace {

const QString kStylePictures = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");

// A picture of the toolkit's styles read as the PNG it is (see below).
QImage ReadStylePicture(const QString& name)
{
    QImageReader reader(kStylePictures + name, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// Every menu bar makes its extension button (shown only when the menus do not fit)
// with the style's arrow icon at once. The toolkit reads that icon's PNG pictures
// without naming their format, and a picture of unnamed format is offered to every
// image plugin first: the JPEG, GIF, icon and SVG plugins and their libraries were
// loaded on every start just for that. The same pictures read as PNG make the same
// icon.
class ProgramStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        if (which != SP_ToolBarHorizontalExtensionButton)
            return QProxyStyle::standardIcon(which, option, widget);
        // The direction as the common style takes it.
        const bool rightToLeft = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        const QString stem = rightToLeft ? QStringLiteral("toolbar-ext-h-rtl-") : QStringLiteral("toolbar-ext-h-");
        QIcon icon;
        for (const int size : {8, 16, 32}) {
            const QImage image = ReadStylePicture(stem + QString::number(size) + QStringLiteral(".png"));
            if (image.isNull()) // another toolkit's pictures: its own way
                return QProxyStyle::standardIcon(which, option, widget);
            icon.addPixmap(QPixmap::fromImage(image));
        }
        return icon;
    }
};

// The toolkit's own form of a number in a pixmap's cache key: its bytes in memory
// order, each as two hex digits, the low one first.
template <typename Number>
QString CacheKeyHex(Number value)
{
    static const char digits[] = "0123456789abcdef";
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    QString hex;
    for (size_t i = 0; i < sizeof value; ++i) {
        hex += QLatin1Char(digits[bytes[i] & 0xf]);
        hex += QLatin1Char(digits[bytes[i] >> 4]);
    }
    return hex;
}

// The Fusion style draws every group box's frame from a picture that it loads by
// file name, the way any QPixmap is loaded: the first paint would offer it to every
// image plugin too. A pixmap loaded by file name is kept in the pixmap cache under
// the file's path, time and size; the frame read as PNG is put there under that key
// beforehand. (Should the key ever differ, the style loads the picture itself.)
void KeepGroupBoxFrame()
{
    const QString name = QStringLiteral("fusion_groupbox.png");
    const QFileInfo file(kStylePictures + name);
    const QString key = QStringLiteral("qt_pixmap") + file.absoluteFilePath()
                        + CacheKeyHex(uint(file.lastModified().toSecsSinceEpoch())) + CacheKeyHex(quint64(file.size()))
                        + CacheKeyHex(uint(0)); // a raster pixmap
    QPixmap kept;
    if (QPixmapCache::find(key, &kept))
        return;
    const QImage frame = ReadStylePicture(name);
    if (!frame.isNull())
        QPixmapCache::insert(key, QPixmap::fromImage(frame));
}

} // namespace

void UseProgramStyle()
{
    // Only the Fusion style is known to draw from these very pictures; any other
    // style of the desktop is left alone. The proxy takes the style the application
    // chose (and its ownership).
    QStyle* chosen = QApplication::style();
    if (chosen->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return;
    QApplication::setStyle(new ProgramStyle(chosen));
    KeepGroupBoxFrame();
}

QString DesktopStyleName(const QWidget& widget)
{
    const QStyle* style = widget.style();
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(style))
        style = proxy->baseStyle();
    return style->name();
}

} // namespace vantrel
