// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstddef>

namespace vantrel {

// "txtShift(3)": the object name of member i of a control array. Every window that
// names the members of its control arrays names them through this.
QString IndexedName(const char* base, int index);
QString IndexedName(const char* base, std::size_t index);

} // namespace vantrel
