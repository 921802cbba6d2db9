#include "common/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vantrel {

QString ProgramFolder() { return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()); }

QString ProgramDataFolder()
{
    // On Windows the data files sit beside the executable.
    const QString beside = QCoreApplication::applicationDirPath();
    if (QFileInfo(beside + QStringLiteral("/readme.txt")).exists())
        return QDir::toNativeSeparators(beside);
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/vantrel");
    if (QFileInfo(installed + QStringLiteral("/readme.txt")).exists())
        return QDir::toNativeSeparators(QDir::cleanPath(installed));
    return QDir::toNativeSeparators(QStringLiteral(VANTREL_SOURCE_DATA_DIR));
}

QString DefaultProfilesFolder()
{
    const QString programFolder = ProgramFolder();
    if (QFileInfo(programFolder).isWritable())
        return programFolder;
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    return QDir::toNativeSeparators(documents + QStringLiteral("/Vantrel"));
}

QString WithoutTrailingSeparator(const QString& folder)
{
    QString f = folder;
    while (f.size() > 1 && (f.endsWith(u'/') || f.endsWith(u'\\'))) {
        if (f.size() == 3 && f.at(1) == u':')
            break;
        f.chop(1);
    }
    return f;
}

} // namespace vantrel
