// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ProgramFolders.h"

#include "common/Installation.h"
#include "platform/NativePaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace vantrel {

// Works out the program, data and profiles folders from the executable's location and the user's
// documents folder. Paths are joined with "/" as Qt does and turned to native separators on
// return, so a caller may compare them as text.
QString ProgramFolder() { return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()); }

QString ProgramDataFolder()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    // cleanPath resolves ".." in the text alone: /usr/bin/../share/vantrel becomes
    // /usr/share/vantrel.
    const QString installed = QDir::cleanPath(programFolder + u'/' + QString::fromLatin1(kDataFolderFromProgram));
    // A Windows installation and a build folder keep the data beside the program.
    if (!QFileInfo::exists(installed + QStringLiteral("/readme.txt"))
        && QFileInfo::exists(programFolder + QStringLiteral("/readme.txt")))
        return QDir::toNativeSeparators(programFolder);
    // Also the answer when neither place has a readme.txt, so the folder may not exist.
    return QDir::toNativeSeparators(installed);
}

namespace {

QString DocumentsProfilesFolder()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    return QDir::toNativeSeparators(documents + QStringLiteral("/Vantrel"));
}

} // namespace

bool FolderTakesNewFiles(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(QDir::fromNativeSeparators(folder)).isDir())
        return false;
    // Tried, not asked: the answer to "may I write here?" does not see every rule
    // (Windows' access lists in Program Files among them).
    QTemporaryFile probe(QDir(QDir::fromNativeSeparators(folder)).filePath(QStringLiteral("Vantrel-XXXXXX.tmp")));
    return probe.open();
}

QString ProfilesFolderBeside(const QString& programFolder)
{
    if (FolderTakesNewFiles(programFolder))
        return QDir::toNativeSeparators(programFolder);
    return DocumentsProfilesFolder();
}

QString DefaultProfilesFolder()
{
    if (platform::ProgramFolderMayHoldUserFiles())
        return ProfilesFolderBeside(ProgramFolder());
    return DocumentsProfilesFolder();
}

QString PortableFolder()
{
    if (!platform::ProgramFolderMayHoldUserFiles())
        return {};
    const QString folder = QCoreApplication::applicationDirPath();
    if (!QFileInfo(folder + u'/' + QLatin1String(kPortableMarker)).isFile())
        return {};
    return QDir::toNativeSeparators(folder);
}

QString CacheFolder()
{
    const QString portable = PortableFolder();
    if (!portable.isEmpty())
        return QDir::fromNativeSeparators(portable) + QStringLiteral("/cache");
    // The program's name once: the organisation and the program are both "Vantrel",
    // which Qt's own cache location would name twice.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return folder.isEmpty() ? QString() : folder + u'/' + QCoreApplication::applicationName();
}

bool MakeDefaultProfilesFolder(const QString& profilesFolder)
{
    // A folder the user chose is not checked or created; true here does not mean that it exists.
    if (profilesFolder != DefaultProfilesFolder())
        return true;
    const QString folder = QDir::fromNativeSeparators(profilesFolder);
    return QFileInfo(folder).isDir() || QDir().mkpath(folder);
}

QString WithoutTrailingSeparator(const QString& folder)
{
    QString f = folder;
    while (f.size() > 1 && (f.endsWith(u'/') || f.endsWith(u'\\'))) {
        // "C:\" stops here and "/" at the length test, while "C:\Games\\" loses both separators.
        if (f.size() == 3 && f.at(1) == u':')
            break;
        f.chop(1);
    }
    return f;
}

} // namespace vantrel
