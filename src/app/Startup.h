// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vantrel {

// The whole run of the program: instance check, file locations, catalogue, command
// line, splash, editor window. Returns the process's exit code.
int RunVantrel(int argc, char** argv);

} // namespace vantrel
