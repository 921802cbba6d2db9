// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/FileLocations.h"

#include "common/AppContext.h"
#include "common/Catalogue.h"
#include "platform/WinePrefix.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

namespace vantrel {

namespace {

// Works out where browsing for the game starts and which file name is proposed. Each folder is
// checked on disk before it replaces the program's own, and the name is looked up in whichever
// folder is left at the end.
bool IsFolder(const QString& path)
{
    return !path.isEmpty() && !IsNoValue(path) && QFileInfo(QDir::fromNativeSeparators(path)).isDir();
}

QString WinePrefixDriveC()
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString prefix = env.value(QStringLiteral("WINEPREFIX"));
    if (prefix.isEmpty())
        prefix = QDir::home().filePath(QStringLiteral(".wine"));
    return QDir::toNativeSeparators(QDir(prefix).filePath(QStringLiteral("drive_c")));
}

} // namespace

QString FindGameExecutable(const QString& folder)
{
    // An empty path has to stop here, because QDir would take it for the current directory.
    if (!IsFolder(folder))
        return {};
    const QStringList names = QDir(QDir::fromNativeSeparators(folder)).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names)
        if (name.compare(QLatin1String("subspace.exe"), Qt::CaseInsensitive) == 0)
            return name;
    return {};
}

GameBrowseStart GameBrowseStartFor(const AppContext& context)
{
    // This stays the answer when no later candidate is an existing folder.
    QString folder = context.programFolder;
    // Under Wine the game lives in a Wine prefix: start in its folder, else the prefix's drive C.
    if (FindGameExecutable(folder).isEmpty() && platform::GameRunsUnderWine()) {
        if (IsFolder(context.gameFolder))
            folder = context.gameFolder;
        else if (IsFolder(WinePrefixDriveC()))
            folder = WinePrefixDriveC();
    }
    // Looked up again because the folder may have changed; a file spelt "SubSpace.EXE" is proposed
    // in that spelling.
    QString name = FindGameExecutable(folder);
    if (name.isEmpty())
        name = QStringLiteral("subspace.exe");
    return {folder, name};
}

} // namespace vantrel
