// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCollatorSortKey>
#include <QString>

namespace vantrel {

// The order of every sorted list of names the user sees (the ignore list, the log
// window's player lists): alphabetical in the user's language, without regard to
// letter case, so that "Été" and "Ève" stand among the E and "Œuvre" before "Z".
// Negative, zero or positive as a sorts before, with or after b.
int CompareNames(const QString& a, const QString& b);

// The key of a name under the same rule, for lists that sort many names at once.
QCollatorSortKey NameSortKey(const QString& name);

} // namespace vantrel
