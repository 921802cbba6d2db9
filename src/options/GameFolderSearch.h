// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace vantrel {

// Where SubSpace is looked for when no game folder is set: the Wine prefix named by
// WINEPREFIX, the default prefix ~/.wine, and the prefixes the common Wine managers
// keep under the home folder (Bottles, Lutris and its ~/Games, PlayOnLinux), in this
// order. Only folders that exist are given.
QStringList GameSearchRoots(const QProcessEnvironment& environment, const QString& home);

// The folder of the first subspace.exe (in any letter case) found below the roots,
// shallowest first within each root, at most `depth` folders down; empty when there
// is none or the deadline passes first. A folder reached again through a link is not
// searched again, Wine's drive links (dosdevices) and its own windows folder not at
// all, and a folder that cannot be read is passed over.
QString FindGameFolder(const QStringList& roots, int depth, const QDeadlineTimer& deadline);

// The search the options dialog makes: the roots of this user, four folders deep,
// given less than half a second.
QString FindGameFolderOfThisUser();

} // namespace vantrel
