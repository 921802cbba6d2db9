// SPDX-License-Identifier: GPL-3.0-or-later
#include "auxiliary/ReleaseNotes.h"

#include "common/Text1252.h"
#include "profile/PathHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace vantrel {

// Locates the two note files and turns one into text for display, decoding it as code page 1252
// and giving its lines uniform endings.
QString ReadmePath(const QString& programFolder)
{
    return programFolder + QDir::separator() + QStringLiteral("readme.txt");
}

QString RevisionPath(const QString& programFolder)
{
    return programFolder + QDir::separator() + QStringLiteral("revision.txt");
}

QString ReleaseNotesText(const QString& path)
{
    const QString crlf = QStringLiteral("\r\n");
    QFile file(QDir::fromNativeSeparators(path));
    // A file that exists but cannot be opened gives the same error block as a missing one.
    if (!FileExists(path) || !file.open(QIODevice::ReadOnly))
        return QStringLiteral("----") + crlf
               + QCoreApplication::translate("ReleaseNotes", "ERROR - Could not find %1").arg(path) + crlf
               + QStringLiteral("----");
    QString text;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // LF goes before CR, as the CR is last only once the LF is gone. "a\r\n", "a\n" and a
        // final "a" all become "a\r\n"; an empty file gives empty text.
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        text += FromCp1252(line) + crlf;
    }
    return text;
}

} // namespace vantrel
