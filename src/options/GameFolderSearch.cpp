// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/GameFolderSearch.h"

#include "platform/WinePrefix.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <utility>

namespace vantrel {

namespace {

// Looks for the folder that holds subspace.exe inside Wine prefixes. GameSearchRoots lists the
// existing places in order of preference, and FindGameFolder finishes one root before it turns to
// the next, so a deep match in an earlier root wins over a shallow one in a later root. One
// deadline and one set of searched folders serve all roots together. FindGameFolderOfThisUser
// joins the two and skips the search when the game does not run under Wine.
constexpr int kSearchDepth = 4;
constexpr int kSearchBudgetMs = 400;

// Folders of a Wine prefix that never hold a game but are large or lead out of it.
bool PassedOver(const QString& name)
{
    return name.compare(QLatin1String("dosdevices"), Qt::CaseInsensitive) == 0
           || name.compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0;
}

void AddIfFolder(QStringList& roots, const QString& path)
{
    // Compares spellings only; one folder listed under two different paths is caught later by its
    // real path in FindGameFolder.
    if (!path.isEmpty() && QFileInfo(path).isDir() && !roots.contains(path))
        roots << path;
}

// Each folder directly inside the folder, in name order.
void AddFoldersIn(QStringList& roots, const QString& folder)
{
    const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names)
        AddIfFolder(roots, QDir(folder).filePath(name));
}

} // namespace

QStringList GameSearchRoots(const QProcessEnvironment& environment, const QString& home)
{
    QStringList roots;
    AddIfFolder(roots, environment.value(QStringLiteral("WINEPREFIX")));
    // Without a home, QDir would stand for the current directory and the relative names below
    // would be looked up there.
    if (home.isEmpty())
        return roots;
    const QDir dir(home);
    AddIfFolder(roots, dir.filePath(QStringLiteral(".wine")));
    AddFoldersIn(roots, dir.filePath(QStringLiteral(".local/share/bottles/bottles")));
    AddFoldersIn(roots, dir.filePath(QStringLiteral(".var/app/com.usebottles.bottles/data/bottles/bottles")));
    AddFoldersIn(roots, dir.filePath(QStringLiteral("Games")));
    AddIfFolder(roots, dir.filePath(QStringLiteral(".local/share/lutris")));
    AddFoldersIn(roots, dir.filePath(QStringLiteral(".PlayOnLinux/wineprefix")));
    return roots;
}

QString FindGameFolder(const QStringList& roots, int depth, const QDeadlineTimer& deadline)
{
    QSet<QString> searched; // by the folder's real path, so a link loop ends
    for (const QString& root : roots) {
        QList<std::pair<QString, int>> level{{root, 0}};
        // Breadth first: a game near the prefix's top wins over one buried deeper.
        while (!level.isEmpty()) {
            // Checked once for each folder taken up, so a single slow listing can run past the
            // limit. The caller cannot tell a timeout from a game that is not there.
            if (deadline.hasExpired())
                return {};
            // Taking from the front and appending at the back keeps the folders in order of depth.
            const auto [folder, down] = level.takeFirst();
            const QString real = QFileInfo(folder).canonicalFilePath();
            // The real path is empty when the folder no longer exists or a link leads nowhere.
            if (real.isEmpty() || searched.contains(real))
                continue;
            searched.insert(real);
            const QDir dir(folder);
            if (!dir.isReadable())
                continue;
            const QFileInfoList entries =
                dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
            for (const QFileInfo& entry : entries) {
                // All files are tested before a subfolder is queued. The path returned is the one
                // walked, with its links, not the real path.
                if (entry.isFile() && entry.fileName().compare(QLatin1String("subspace.exe"), Qt::CaseInsensitive) == 0)
                    return QDir::toNativeSeparators(QDir::cleanPath(folder));
            }
            // The root counts as 0: SubSpace in drive_c/Program Files/SubSpace is at 3. A folder
            // at the full depth is still searched for the file, but its subfolders are not queued.
            if (down >= depth)
                continue;
            for (const QFileInfo& entry : entries)
                if (entry.isDir() && !PassedOver(entry.fileName()))
                    level.append({entry.filePath(), down + 1});
        }
    }
    return {};
}

QString FindGameFolderOfThisUser()
{
    if (!platform::GameRunsUnderWine())
        return {};
    return FindGameFolder(GameSearchRoots(QProcessEnvironment::systemEnvironment(), QDir::homePath()), kSearchDepth,
                          QDeadlineTimer(kSearchBudgetMs));
}

} // namespace vantrel
