// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChildProcess.h"

#include <csignal>
#include <sys/prctl.h>

namespace vantrel::testing {

// The modifier runs in the child before exec, so SIGKILL follows its parent thread's death.
void EndWithTheTest(QProcess& process)
{
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

} // namespace vantrel::testing
