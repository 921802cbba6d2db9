// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SafeFiles.h"

#include <QString>

namespace vantrel {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgResult { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// Every modal message of the program goes through this seam, so tests can answer
// it from a script and see exactly what the user would have been told.
class MessageService
{
public:
    virtual ~MessageService() = default;
    virtual MsgResult show(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title) = 0;
};

// The first button of a set (OK, Yes, Retry, Abort): the answer where nobody can
// click, as in the headless tool.
MsgResult FirstButton(MsgButtons buttons);

// The icon a text carries by its beginning: "ERROR - " is critical, "WARNING - "
// an exclamation (in English or as the windows' language writes them); anything
// else gets the caller's choice.
MsgIcon IconForText(const QString& text, MsgIcon otherwise = MsgIcon::Exclamation);

// Why a file could not be read or written, for a message in the windows' language:
// in English the platform's own reason ("it is not a regular file").
QString FileFaultReason(platform::FileFault fault);

// Shows a message with the icon its text calls for and the product title as box title.
MsgResult ShowMessage(MessageService& messages, const QString& text, MsgButtons buttons = MsgButtons::Ok,
                      MsgIcon otherwise = MsgIcon::Exclamation);

// A message box whose icon and title the caller chooses.
MsgResult ShowMessage(MessageService& messages, const QString& text, MsgIcon icon, MsgButtons buttons,
                      const QString& title);

} // namespace vantrel
