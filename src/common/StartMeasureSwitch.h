// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>

namespace vantrel {

// Temporary, for bench/run to time each start-up measure on and off: the measures
// named in VANTREL_START_WITHOUT (separated by commas; "threads" names both threads)
// are left out.
inline bool StartMeasureOff(const char* name)
{
    static const QList<QByteArray> off = qgetenv("VANTREL_START_WITHOUT").split(',');
    return off.contains(name) || (off.contains("threads") && QByteArray(name).endsWith("thread"));
}

} // namespace vantrel
