// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/VersionedTitle.h"

#include "common/Version.h"

namespace vantrel {

// Builds the program's name and version texts from one title and three version numbers, the longer
// forms put together from the shorter.
QString ProductTitle() { return QStringLiteral("Vantrel"); }

QString VersionText()
{
    // No dot before the revision: 2, 0 and 3 give "2.03".
    return QString::number(kVersionMajor) + u'.' + QString::number(kVersionMinor) + QString::number(kVersionRevision);
}

QString VersionedTitle() { return ProductTitle() + QStringLiteral(" v") + VersionText(); }

QString PackageVersion()
{
    // Here each number stands apart, so the same 2, 0 and 3 give "2.0.3".
    return QString::number(kVersionMajor) + u'.' + QString::number(kVersionMinor) + u'.'
           + QString::number(kVersionRevision);
}

QStringList VersionNotice()
{
    // Each entry is one line of the notice and carries no line break of its own.
    return {VersionedTitle() + QStringLiteral(" (") + PackageVersion() + u')',
            QStringLiteral("Copyright 2026 The Vantrel developers"),
            QStringLiteral("License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>."),
            QStringLiteral("This is free software: you are free to change and redistribute it."),
            QStringLiteral("There is NO WARRANTY, to the extent permitted by law.")};
}

} // namespace vantrel
