// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/MessageService.h"

#include "common/VersionedTitle.h"

namespace vantrel {

// Settles the answer, icon and title of message boxes, while the MessageService passed in does the
// showing. Both ShowMessage overloads end in its show() and return that answer unchanged; they
// differ in whether IconForText or the caller picks the icon.
MsgResult FirstButton(MsgButtons buttons)
{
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

MsgIcon IconForText(const QString& text, MsgIcon otherwise)
{
    // Case and the blanks around the dash count: "Error - x" gets the caller's icon.
    if (text.startsWith(QLatin1String("ERROR - ")))
        return MsgIcon::Critical;
    if (text.startsWith(QLatin1String("WARNING - ")))
        return MsgIcon::Exclamation;
    return otherwise;
}

MsgResult ShowMessage(MessageService& messages, const QString& text, MsgButtons buttons, MsgIcon otherwise)
{
    // show() takes the icon before the buttons, the reverse of this overload.
    return messages.show(text, IconForText(text, otherwise), buttons, ProductTitle());
}

MsgResult ShowMessage(MessageService& messages, const QString& text, MsgIcon icon, MsgButtons buttons,
                      const QString& title)
{
    return messages.show(text, icon, buttons, title);
}

} // namespace vantrel
