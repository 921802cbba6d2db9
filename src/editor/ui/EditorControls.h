#pragma once

#include <QString>

namespace vantrel {

// "txtShift(3)": the object name of member i of a control array. Every window that
// names the members of its control arrays names them through this.
QString IndexedName(const char* base, int index);

} // namespace vantrel
