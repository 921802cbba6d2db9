// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace vantrel {

struct AppContext;

// Splits the command line at blanks and tabs into slots; slot 0 is always empty,
// the arguments follow in slots 1..n, at most maxArguments of them.
QStringList ParseCommandLine(const QString& commandLine, int maxArguments = 10);

// The profile a file manager or a shell hands over: the full path when the arguments
// are exactly one, naming an existing file whose name ends in ".vpf" (any letter
// case); else empty, and the arguments are handled one by one as usual.
QString ProfileFileArgument(const QStringList& arguments);

// Acts on one slot: "/LR:" quick launch, "/Q" quiet start, anything else refused.
void HandleArgument(AppContext& context, const QString& argument);

} // namespace vantrel
