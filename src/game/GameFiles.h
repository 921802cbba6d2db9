// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "profile/PathHelpers.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vantrel {

// The path of a file of the game folder, found without regard to letter case (the
// game under Wine may write "Favorite.lst"). An exact match wins; when no file of
// that name exists, the path of the name as given (where a new file is created).
QString GameFilePath(const QString& gameFolder, const QString& name);

// The lines of a text file in the game's 8-bit character set; CR LF and LF both end
// a line, and a last line without an end still counts.
QStringList SplitTextLines(const QByteArray& bytes);

} // namespace vantrel
