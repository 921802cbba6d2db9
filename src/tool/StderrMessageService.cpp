#include "tool/StderrMessageService.h"

#include "tool/ToolCommand.h"

#include <QRegularExpression>

namespace vantrel::tool {

QStringList MessageLines(const QString& text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineEnd);
}

MsgResult StderrMessageService::show(const QString& text, MsgIcon, MsgButtons buttons, const QString&)
{
    ++m_shown;
    for (const QString& line : MessageLines(text))
        PrintErr(line);
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel: return MsgResult::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgResult::Yes;
    case MsgButtons::RetryCancel: return MsgResult::Retry;
    case MsgButtons::AbortRetryIgnore: return MsgResult::Abort;
    }
    return MsgResult::Ok;
}

} // namespace vantrel::tool
