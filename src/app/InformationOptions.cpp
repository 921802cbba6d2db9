// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/InformationOptions.h"

#include "common/VersionedTitle.h"
#include "platform/StandardStreams.h"

#include <cstdio>
#include <cstring>

namespace vantrel {

// One entry per output line, without a line end: AnswerInformationOption adds it, so an empty
// string prints as a blank line.
QStringList ProgramHelp()
{
    return {QStringLiteral("Usage: vantrel [/Q]"),
            QStringLiteral("       vantrel /LR:PROFILE [/Q]"),
            QStringLiteral("       vantrel FILE.vpf"),
            QStringLiteral("       vantrel --help | --version"),
            QString(),
            VersionedTitle() + QStringLiteral(" - settings manager and launcher for the SubSpace game client."),
            QString(),
            QStringLiteral("  /LR:PROFILE  transfer the profile into the game and start the game, without"),
            QStringLiteral("               the editor (a bare name is looked up in the profiles folder)"),
            QStringLiteral("  /Q           start quietly, hidden behind the tray icon"),
            QStringLiteral("  FILE.vpf     open the profile in the editor, in the running copy if there is one"),
            QStringLiteral("  --help       this help"),
            QStringLiteral("  --version    the version and the licence"),
            QString(),
            QStringLiteral("Environment: WINEPREFIX (the game's Wine prefix), WINE (the Wine program),"),
            QStringLiteral("XDG_CONFIG_HOME (where Vantrel/Vantrel.conf is kept). See vantrel(1).")};
}

// Works on the raw argv, so it needs no application object. The comparison is exact and
// case-sensitive, and arguments it does not know are passed over in silence.
std::optional<int> AnswerInformationOption(int argc, char** argv)
{
    std::optional<QStringList> answer;
    // Starts past the program's own name and stops at the first match: "--version --help" prints
    // only the version notice.
    for (int i = 1; i < argc && !answer; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            answer = ProgramHelp();
        else if (std::strcmp(argv[i], "--version") == 0)
            answer = VersionNotice();
    }
    // Empty means that nothing was asked; a status of 0 would mean an answer was printed.
    if (!answer)
        return std::nullopt;
    for (const QString& line : *answer) {
        // Named so that the bytes outlive the view passed to WriteText.
        const QByteArray bytes = line.toUtf8() + '\n';
        platform::WriteText(stdout, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    }
    // Buffered output may fail only when it is flushed, for example on a full disk; the exit
    // status is then 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace vantrel
