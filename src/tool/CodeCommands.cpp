// SPDX-License-Identifier: GPL-3.0-or-later
// vantrel-tool code decode | encode | profile: the advanced settings code without a window.
#include "code/ConfigCode.h"
#include "common/AppContext.h"
#include "common/MessageService.h"
#include "platform/DataProtector.h"
#include "profile/ProfileFiles.h"
#include "tool/ExitCodes.h"
#include "tool/StderrMessageService.h"
#include "tool/ToolCommand.h"

namespace vantrel::tool {

namespace {

int DecodeCommand(const QStringList& args)
{
    // Exactly one code is expected.
    if (args.size() != 1)
        return UsageError(QStringLiteral("code"));
    // The whole code is decoded before anything is printed, so a bad one gives the usage error and
    // no partial list.
    const auto flags = DecodeConfigCode(args.first());
    if (!flags)
        return UsageError(QStringLiteral("code"),
                          u'\'' + args.first()
                              + QStringLiteral("' is not an advanced settings code: use only \"-\" and the characters ")
                              + ConfigCodeAlphabet());
    // One line for each flag in index order: its position, its value name and 1 or 0.
    for (int index = 0; index < kCodedFlagCount; ++index)
        PrintOut(CodePositionName(index) + u' ' + CodedValueName(index) + u' '
                 + ((*flags)[static_cast<size_t>(index)] ? u'1' : u'0'));
    return kExitDone;
}

int EncodeCommand(const QStringList& args)
{
    // The flags start out false, so no names at all gives the code with nothing set, and a name
    // given twice counts once.
    ConfigFlags flags{};
    for (const QString& name : args) {
        const int index = CodedFlagIndex(name);
        // The first unknown name ends the command before any code is printed.
        if (index < 0)
            return UsageError(QStringLiteral("code"),
                              u'\'' + name + QStringLiteral("' is not a value name of the advanced settings code"));
        flags[static_cast<size_t>(index)] = true;
    }
    PrintOut(EncodeConfigCode(flags));
    return kExitDone;
}

int ProfileCommand(const QStringList& args)
{
    if (args.size() != 1)
        return UsageError(QStringLiteral("code"));
    // Declared before the context, which keeps a pointer to it, and so destroyed after it.
    StderrMessageService messages;
    AppContext context;
    context.messages = &messages;
    // A protected password opens as it would in the program, so its load gives no
    // warning that does not concern the code.
    context.protector = platform::CreateUserDataProtector();
    context.profile.catalogue.InitCatalogue();
    // LoadProfile has already told the reason through messages.
    if (!LoadProfile(context, args.first()))
        return kExitError;
    PrintOut(EncodeConfigCode(ProfileConfigFlags(context.profile.catalogue)));
    return messages.exitStatus(true);
}

int CodeCommand(const QStringList& args)
{
    // value(0) gives empty text when there are no arguments, which matches no verb and ends in the
    // usage error.
    const QString verb = args.value(0);
    const QStringList rest = args.mid(1);
    if (verb == QLatin1String("decode"))
        return DecodeCommand(rest);
    if (verb == QLatin1String("encode"))
        return EncodeCommand(rest);
    if (verb == QLatin1String("profile"))
        return ProfileCommand(rest);
    return UsageError(QStringLiteral("code"));
}

// Constructing this object at start-up registers the command with its help lines. The 55 in the
// help is plain text, while DecodeCommand counts to kCodedFlagCount, so a change to the number of
// flags must touch both.
const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("code"),
    {{QStringLiteral("code decode CODE"), QStringLiteral("the 55 flags of an advanced settings code")},
     {QStringLiteral("code encode [VALUENAME ...]"), QStringLiteral("the code with exactly these flags set")},
     {QStringLiteral("code profile FILE.vpf"), QStringLiteral("the code of a profile's flags")}},
    CodeCommand}};

} // namespace

} // namespace vantrel::tool
