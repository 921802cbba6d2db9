// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The exit statuses of vantrel-tool. --help lists them from here, and the manual
// page must list the same.

namespace vantrel::tool {

inline constexpr int kExitDone = 0;     // everything asked was done
inline constexpr int kExitError = 1;    // an error: what was asked was not done
inline constexpr int kExitUsage = 2;    // the command line was not understood
inline constexpr int kExitWarnings = 3; // done, but a part of it was not (a WARNING says which)

struct ExitCodeMeaning
{
    int code;
    const char* meaning;
};

inline constexpr ExitCodeMeaning kExitCodes[] = {
    {kExitDone, "everything asked was done"},
    {kExitError, "an error: what was asked was not done (standard error says why)"},
    {kExitUsage, "the command line was not understood"},
    {kExitWarnings, "done with warnings: a part could not be done (each WARNING on standard error says which)"},
};

} // namespace vantrel::tool
