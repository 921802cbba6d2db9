// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/InformationOptions.h"
#include "app/Startup.h"

// An information option is answered first and ends the process; otherwise the full run supplies
// the exit code.
int main(int argc, char** argv)
{
    if (const std::optional<int> status = vantrel::AnswerInformationOption(argc, argv))
        return *status;
    return vantrel::RunVantrel(argc, argv);
}
