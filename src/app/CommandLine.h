#pragma once

#include <QString>
#include <QStringList>

namespace vantrel {

struct AppContext;

// Splits the command line at blanks and tabs into slots; slot 0 is always empty,
// the arguments follow in slots 1..n, at most maxArguments of them.
QStringList ParseCommandLine(const QString& commandLine, int maxArguments = 10);

// Acts on one slot: "/LR:" quick launch, "/Q" quiet start, anything else refused.
void HandleArgument(AppContext& context, const QString& argument);

} // namespace vantrel
