// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile/PathHelpers.h"

#include "platform/NativePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace vantrel {

// Splits from the outside in: trims, takes off the drive, then cuts at the last separator and the
// first dot. "C:\Games\my.profile.vpf" gives "C:", "\Games", "my" and "profile.vpf". "C:a.vpf" and
// "C:\a.vpf" both give an empty folder.
PathParts SplitPath(const QString& path)
{
    PathParts parts;
    QString rest = path.trimmed();
    if (rest.size() >= 2 && rest.at(1) == u':' && rest.at(0).isLetter()) {
        parts.drive = rest.left(2);
        rest = rest.mid(2);
    }
    // lastIndexOf() gives -1 for a separator that is absent, so the larger index is the last
    // separator of either kind, and -1 means there is none.
    const qsizetype lastSeparator = std::max(rest.lastIndexOf(u'\\'), rest.lastIndexOf(u'/'));
    QString file = rest;
    if (lastSeparator >= 0) {
        parts.folder = rest.left(lastSeparator);
        file = rest.mid(lastSeparator + 1);
    }
    // MacroFilePath() builds on this base name, so "a.b.vpf" and "a.c.vpf" share one macro file,
    // "a.ssm".
    const qsizetype dot = file.indexOf(u'.');
    if (dot >= 0) {
        parts.baseName = file.left(dot);
        parts.extension = file.mid(dot + 1);
    } else {
        parts.baseName = file;
    }
    return parts;
}

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(QDir::fromNativeSeparators(path));
    return info.exists() && !info.isDir();
}

double NumericValue(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+'))
        ++i;
    bool digits = false;
    // isDigit() also accepts digits of other scripts; the bound keeps to ASCII.
    while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < n && text.at(i) == u'.') {
        ++i;
        while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    // An exponent counts only when digits follow it.
    if (i < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
        // j looks ahead and i follows only once a digit is found, so "5e+" reads as 5.
        qsizetype j = i + 1;
        if (j < n && (text.at(j) == u'-' || text.at(j) == u'+'))
            ++j;
        if (j < n && text.at(j).isDigit() && text.at(j).unicode() < 128) {
            while (j < n && text.at(j).isDigit() && text.at(j).unicode() < 128)
                ++j;
            i = j;
        }
    }
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// 2.5 gives 2 and 3.5 gives 4; NaN and infinities give 0.
long long RoundHalfEven(double value)
{
    if (!std::isfinite(value))
        return 0;
    return static_cast<long long>(std::nearbyint(value)); // default rounding mode: half to even
}

QString TrimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

QString JoinPath(const QString& folder, const QString& name)
{
    // Without this an empty folder would turn a relative name into a path from the root.
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(u'\\') || folder.endsWith(u'/'))
        return folder + name;
    return folder + QDir::separator() + name;
}

} // namespace vantrel

namespace vantrel {

std::string SystemFilePath(const QString& path)
{
    // On Windows the second conversion turns "\" into "/"; elsewhere LocalFilePath() has already
    // done so.
    return QDir::fromNativeSeparators(LocalFilePath(path)).toUtf8().toStdString();
}

QString LocalFilePath(const QString& path)
{
    if (platform::BackslashSeparatesFolders())
        return path;
    QString local = path;
    local.replace(u'\\', u'/');
    return local;
}

} // namespace vantrel
