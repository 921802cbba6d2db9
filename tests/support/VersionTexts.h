// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts that carry the program's version, as tests expect them. They are built
// from the code's own versioned title, so that a new version changes no test.
#include "common/VersionedTitle.h"

#include <QByteArray>

namespace vantrel::testing {

// The version as a profile file's [VANTREL] Version key holds it (VersionText()).
inline QByteArray VersionBytes() { return VersionText().toLatin1(); }

// The first line of a saved chat log, without its line break.
inline QByteArray FilterHeader() { return "[~ Filtered by " + VersionedTitle().toLatin1() + " ~]"; }

} // namespace vantrel::testing
