// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vantrel {

struct AppContext;

// Where the search for subspace.exe starts and the name it proposes. The program's
// own folder comes first when the game lies there (the usual install on Windows);
// otherwise the current game folder, then the drive_c of the user's Wine prefix.
struct GameBrowseStart
{
    QString folder;
    QString fileName; // "subspace.exe", spelt as the file in that folder is spelt
};
GameBrowseStart GameBrowseStartFor(const AppContext& context);

// The name of subspace.exe in the folder, found without regard to letter case;
// empty when the folder holds none.
QString FindGameExecutable(const QString& folder);

} // namespace vantrel
