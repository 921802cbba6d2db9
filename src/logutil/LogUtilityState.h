// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/AppContext.h"

#include <memory>

namespace vantrel {

class LogEdit;

// What the log utility keeps while the program runs.
struct LogUtilityState
{
    // The stored log, recent logs and last search of the log window; made when the
    // log utility first opens.
    std::shared_ptr<LogEdit> logEdit;
};

inline std::shared_ptr<LogEdit>& LogEditOf(AppContext& context) { return context.areaState<LogUtilityState>().logEdit; }

} // namespace vantrel
