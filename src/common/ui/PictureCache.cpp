// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/PictureCache.h"

#include "common/CacheFiles.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <cstring>
#include <optional>

namespace vantrel {

namespace {

// Drawing an SVG picture costs more than the rest of the start-up window (a picture
// with text has its fonts matched and its text shaped every time). So each picture
// is drawn once per size and kept in the user's cache folder, as its exact pixels
// (premultiplied ARGB, as drawn), under a name made from the SVG's bytes, the size
// and the Qt version: a changed picture or another Qt draws anew.
constexpr char kCacheMagic[8] = {'V', 'N', 'T', 'P', 'I', 'C', '0', '1'};

// The first 24 hex digits of the picture's hash. A picture is asked for in several
// sizes (an icon in four for each window): it is read and hashed again only when the
// file has changed since.
QString PictureHash(const QString& path)
{
    struct Hashed
    {
        QDateTime modified;
        qint64 size = -1;
        QString hash;
    };
    static QHash<QString, Hashed> hashed;
    const QFileInfo info(path);
    Hashed& known = hashed[path];
    if (known.size == info.size() && known.modified == info.lastModified() && !known.hash.isEmpty())
        return known.hash;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Every start hashes every picture it shows: BLAKE2b costs a tenth of SHA-256 here.
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    hash.addData(file.readAll());
    hash.addData(QByteArrayView(QT_VERSION_STR));
    known = {info.lastModified(), info.size(), QString::fromLatin1(hash.result().toHex().left(24))};
    return known.hash;
}

QString CacheFile(const QString& path, const QSize& pixels)
{
    const QString hash = PictureHash(path);
    if (hash.isEmpty())
        return QString();
    return CacheFilePath(QStringLiteral("pictures/") + QFileInfo(path).completeBaseName()
                         + QStringLiteral("-%1x%2-").arg(pixels.width()).arg(pixels.height()) + hash
                         + QStringLiteral(".argb"));
}

QImage ReadCached(const QString& cacheFile, const QSize& pixels)
{
    QFile file(cacheFile);
    if (cacheFile.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QImage();
    const qint64 bytes = qint64(pixels.width()) * pixels.height() * 4;
    const QByteArray data = file.readAll();
    if (data.size() != qint64(sizeof kCacheMagic) + bytes
        || std::memcmp(data.constData(), kCacheMagic, sizeof kCacheMagic) != 0)
        return QImage();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // The rows of a 32-bit image follow each other without a gap.
    std::memcpy(image.bits(), data.constData() + sizeof kCacheMagic, size_t(bytes));
    return image;
}

void WriteCached(const QString& cacheFile, const QImage& image)
{
    KeepCacheFile(cacheFile,
                  QByteArray(kCacheMagic, sizeof kCacheMagic)
                      + QByteArray::fromRawData(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
}

} // namespace

QImage DrawSvgKept(const QString& path, const QSize& pixels, QSvgRenderer* parsed)
{
    const QString cacheFile = CacheFile(path, pixels);
    QImage image = ReadCached(cacheFile, pixels);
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
    WriteCached(cacheFile, image);
    return image;
}

} // namespace vantrel
