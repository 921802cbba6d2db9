#pragma once

#include "common/MessageService.h"

namespace vantrel::tool {

// Messages of a command-line run: each one on standard error, word for word, a
// carriage return inside it becoming a line break. Nobody is there to answer, so a
// question takes its first button (Ok, Yes, Retry, Abort).
class StderrMessageService : public MessageService
{
public:
    MsgResult show(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title) override;

    int shownCount() const { return m_shown; }

private:
    int m_shown = 0;
};

// A message as lines: CR LF, CR and LF each end a line.
QStringList MessageLines(const QString& text);

} // namespace vantrel::tool
