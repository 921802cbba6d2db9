// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/MessageService.h"
#include "tool/ExitCodes.h"

namespace vantrel::tool {

// Messages of a command-line run: each one on standard error, word for word, a
// carriage return inside it becoming a line break. Nobody is there to answer, so a
// question takes its first button (Ok, Yes, Retry, Abort).
class StderrMessageService : public MessageService
{
public:
    MsgResult show(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title) override;

    // True once a warning has been shown: the run is then done with warnings.
    bool warned() const { return m_warned; }
    // Counts as a warning of the run, for a note the command prints itself.
    void noteWarning() { m_warned = true; }

    // The exit status of a run that did (done) or did not do what was asked.
    int exitStatus(bool done) const;

private:
    bool m_warned = false;
};

// A message as lines: CR LF, CR and LF each end a line.
QStringList MessageLines(const QString& text);

} // namespace vantrel::tool
