// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <optional>

namespace vantrel {

// The usage text that "vantrel --help" prints.
QStringList ProgramHelp();

// Answers --help and --version on standard output before anything else starts (no
// window, no display needed): the exit status when an argument asked for one of
// them, else nothing and start-up goes on.
std::optional<int> AnswerInformationOption(int argc, char** argv);

} // namespace vantrel
