// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/StderrMessageService.h"

#include "tool/ToolCommand.h"

#include <QRegularExpression>

namespace vantrel::tool {

// Prints each message on standard error, answers with its first button, and remembers warnings so
// that exitStatus can report them.
QStringList MessageLines(const QString& text)
{
    // CR LF stands first in the pattern; otherwise one such ending would split twice and leave an
    // empty line.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineEnd);
}

int StderrMessageService::exitStatus(bool done) const
{
    if (!done)
        return kExitError;
    return m_warned ? kExitWarnings : kExitDone;
}

MsgResult StderrMessageService::show(const QString& text, MsgIcon, MsgButtons buttons, const QString&)
{
    if (text.startsWith(QLatin1String("WARNING - ")))
        m_warned = true;
    for (const QString& line : MessageLines(text))
        PrintErr(line);
    return FirstButton(buttons);
}

} // namespace vantrel::tool
