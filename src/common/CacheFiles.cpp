// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/CacheFiles.h"

#include "common/ProgramFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace vantrel {

QString CacheFilePath(const QString& name)
{
    // A portable copy leaves nothing on the computer it runs on.
    const QString portable = PortableFolder();
    const QString folder = portable.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                                              : QDir::fromNativeSeparators(portable) + QStringLiteral("/cache");
    return folder.isEmpty() ? QString() : folder + u'/' + name;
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
