// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/MessageService.h"

#include "common/VersionedTitle.h"

#include <QCoreApplication>

namespace vantrel {

namespace {

// The beginnings that choose a message's icon. Messages are written in the windows'
// language, so each counts as the translation writes it too.
constexpr const char* kErrorBeginning = QT_TRANSLATE_NOOP("MessageService", "ERROR - ");
constexpr const char* kWarningBeginning = QT_TRANSLATE_NOOP("MessageService", "WARNING - ");

// Compares with the English beginning first and then with its translation, so a message left
// untranslated still gets its icon. The match is case-sensitive and only at the very start of the
// text.
bool BeginsWith(const QString& text, const char* beginning)
{
    return text.startsWith(QLatin1String(beginning))
           || text.startsWith(QCoreApplication::translate("MessageService", beginning));
}

} // namespace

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
    // Reached only by a value that is none of the enumerators.
    return MsgResult::Ok;
}

MsgIcon IconForText(const QString& text, MsgIcon otherwise)
{
    // Either beginning overrides the caller's icon: "WARNING - " with Question as the fallback
    // still gives Exclamation.
    if (BeginsWith(text, kErrorBeginning))
        return MsgIcon::Critical;
    if (BeginsWith(text, kWarningBeginning))
        return MsgIcon::Exclamation;
    return otherwise;
}

// Each text is looked up at the time of the call, so it follows the translation installed then.
QString FileFaultReason(platform::FileFault fault)
{
    switch (fault) {
    case platform::FileFault::None: return QCoreApplication::translate("FileFault", "no fault");
    case platform::FileFault::Missing:
        return QCoreApplication::translate("FileFault", "it or its folder does not exist");
    case platform::FileFault::NotRegular: return QCoreApplication::translate("FileFault", "it is not a regular file");
    case platform::FileFault::TooLarge: return QCoreApplication::translate("FileFault", "it is too large");
    case platform::FileFault::Unreadable:
        return QCoreApplication::translate("FileFault", "the system refused to read it");
    case platform::FileFault::ReadOnly: return QCoreApplication::translate("FileFault", "it is read-only");
    case platform::FileFault::DiskFull: return QCoreApplication::translate("FileFault", "the disk is full");
    case platform::FileFault::WriteFailed: return QCoreApplication::translate("FileFault", "the write failed");
    }
    // A fault without a case above still gets a reason, the platform's own text, which does not
    // pass through translate.
    return QString::fromStdString(platform::FileFaultText(fault));
}

MsgResult ShowMessage(MessageService& messages, const QString& text, MsgButtons buttons, MsgIcon otherwise)
{
    // show takes the icon before the buttons, the reverse of this overload's order.
    return messages.show(text, IconForText(text, otherwise), buttons, ProductTitle());
}

// The text is not examined here: one that begins with "ERROR - " keeps the icon passed in. The
// order of the two enum arguments tells the overloads apart, since scoped enums do not convert to
// each other.
MsgResult ShowMessage(MessageService& messages, const QString& text, MsgIcon icon, MsgButtons buttons,
                      const QString& title)
{
    return messages.show(text, icon, buttons, title);
}

} // namespace vantrel
