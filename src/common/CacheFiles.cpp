// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/CacheFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace vantrel {

QString CacheFilePath(const QString& name)
{
    // The program's name once: the organisation and the program are both "Vantrel",
    // which Qt's own cache location would name twice.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return folder.isEmpty() ? QString() : folder + u'/' + QCoreApplication::applicationName() + u'/' + name;
}

void KeepCacheFile(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).path()))
        return;
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        file.commit();
}

} // namespace vantrel
