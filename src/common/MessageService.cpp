#include "common/MessageService.h"

#include "common/VersionedTitle.h"

namespace vantrel {

MsgIcon IconForText(const QString& text, MsgIcon otherwise)
{
    if (text.startsWith(QLatin1String("ERROR - ")))
        return MsgIcon::Critical;
    if (text.startsWith(QLatin1String("WARNING - ")))
        return MsgIcon::Exclamation;
    return otherwise;
}

MsgResult ShowMessage(MessageService& messages, const QString& text, MsgButtons buttons, MsgIcon otherwise)
{
    return messages.show(text, IconForText(text, otherwise), buttons, ProductTitle());
}

MsgResult ShowMessage(MessageService& messages, const QString& text, MsgIcon icon, MsgButtons buttons,
                      const QString& title)
{
    return messages.show(text, icon, buttons, title);
}

} // namespace vantrel
