// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vantrel {

// The two text files of the release-notes viewer, among the program's data files.
QString ReadmePath(const QString& programFolder);
QString RevisionPath(const QString& programFolder);

// The text the viewer shows for a file: its lines, each ended by CR LF, or, when the
// file is missing, a block of four dashes around an error line naming the path.
QString ReleaseNotesText(const QString& path);

} // namespace vantrel
