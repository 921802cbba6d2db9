// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

namespace vantrel {

struct AppContext;

// The program's icon (window and tray) and pictures, from the data folder.
QIcon ProgramIcon(const AppContext& context);
QString ArtworkPath(const AppContext& context, const QString& name);

} // namespace vantrel
