// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace vantrel::testing {

// The text of a roff line without its font changes and escapes.
inline QString PlainRoff(QString line)
{
    static const QRegularExpression fonts(QStringLiteral("\\\\f[BIRP]"));
    line.remove(fonts);
    line.replace(QLatin1String("\\-"), QLatin1String("-"));
    line.replace(QLatin1String("\\(dq"), QLatin1String("\""));
    return line;
}

// The lines of one section (".SH NAME" up to the next ".SH") of a manual page.
inline QStringList ManPageSection(const QString& path, const QString& name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    bool inside = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(QLatin1String(".SH "))) {
            inside = PlainRoff(line.mid(4)).remove(u'"') == name;
            continue;
        }
        if (inside)
            lines << line;
    }
    return lines;
}

} // namespace vantrel::testing
