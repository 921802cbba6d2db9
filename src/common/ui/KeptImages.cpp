// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/KeptImages.h"

#include "common/CacheFiles.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cstring>

namespace vantrel {

namespace {

// Stores drawn pictures as raw pixels in cache files, so that they can be loaded later instead of
// drawn again. A file is an eight-byte mark followed by the pixel rows, without width or height;
// KeepImage writes this layout and ReadKeptImage expects it, so the two must change together.
// KeptFileHash supplies a name part that follows the source file's contents.
constexpr char kCacheMagic[8] = {'V', 'N', 'T', 'P', 'I', 'C', '0', '1'};

QString KeptImagePath(const QString& name) { return CacheFilePath(QStringLiteral("pictures/") + name); }

} // namespace

QImage ReadKeptImage(const QString& name, const QSize& pixels)
{
    const QString path = KeptImagePath(name);
    QFile file(path);
    if (path.isEmpty() || pixels.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QImage();
    const qint64 bytes = qint64(pixels.width()) * pixels.height() * 4;
    const QByteArray data = file.readAll();
    // The length must match exactly: 16 by 16 pixels need 8 + 1024 = 1032 bytes. An 8 by 32
    // picture has the same length, so the name must tell such sizes apart.
    if (data.size() != qint64(sizeof kCacheMagic) + bytes
        || std::memcmp(data.constData(), kCacheMagic, sizeof kCacheMagic) != 0)
        return QImage();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // The rows of a 32-bit image follow each other without a gap.
    std::memcpy(image.bits(), data.constData() + sizeof kCacheMagic, size_t(bytes));
    return image;
}

void KeepImage(const QString& name, const QImage& image)
{
    // Brings any input to the format the reader assumes; argb must live until the bytes are joined
    // below, since fromRawData only points at its pixels.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    KeepCacheFile(KeptImagePath(name),
                  QByteArray(kCacheMagic, sizeof kCacheMagic)
                      + QByteArray::fromRawData(reinterpret_cast<const char*>(argb.constBits()), argb.sizeInBytes()));
}

QString KeptFileHash(const QString& path)
{
    struct Hashed
    {
        QDateTime modified;
        qint64 size = -1;
        QString hash;
    };
    static QHash<QString, Hashed> hashed;
    const QFileInfo info(path);
    // A path not seen before gets an entry of size -1, which no file has, so it cannot pass for
    // known.
    Hashed& known = hashed[path];
    if (known.size == info.size() && known.modified == info.lastModified() && !known.hash.isEmpty())
        return known.hash;
    QFile file(path);
    // The entry stays as it was on failure, so the next call tries the file again.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Every start hashes every picture it shows: BLAKE2b costs a tenth of SHA-256 here.
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    hash.addData(file.readAll());
    // Another Qt version may draw the same file differently, so it must lead to another name.
    hash.addData(QByteArrayView(QT_VERSION_STR));
    known = {info.lastModified(), info.size(), QString::fromLatin1(hash.result().toHex().left(24))};
    return known.hash;
}

} // namespace vantrel
