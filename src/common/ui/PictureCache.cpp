// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/PictureCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>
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

QString CacheFile(const QString& path, const QSize& pixels)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Every start hashes every picture it shows: BLAKE2b costs a tenth of SHA-256 here.
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    hash.addData(file.readAll());
    hash.addData(QByteArrayView(QT_VERSION_STR));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (folder.isEmpty())
        return QString();
    return folder + QStringLiteral("/pictures/") + QFileInfo(path).completeBaseName()
           + QStringLiteral("-%1x%2-").arg(pixels.width()).arg(pixels.height())
           + QString::fromLatin1(hash.result().toHex().left(24)) + QStringLiteral(".argb");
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
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(image.scanLine(y), data.constData() + sizeof kCacheMagic + qint64(y) * pixels.width() * 4,
                    size_t(pixels.width()) * 4);
    return image;
}

void WriteCached(const QString& cacheFile, const QImage& image)
{
    if (cacheFile.isEmpty() || !QDir().mkpath(QFileInfo(cacheFile).path()))
        return;
    QSaveFile file(cacheFile);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(kCacheMagic, sizeof kCacheMagic);
    for (int y = 0; y < image.height(); ++y)
        file.write(reinterpret_cast<const char*>(image.constScanLine(y)), qint64(image.width()) * 4);
    file.commit(); // a cache: when it cannot be kept, the next start draws again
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
