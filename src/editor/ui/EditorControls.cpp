/*
 * Builds a control array member's name: "UpDown" and 3 give "UpDown(3)".
 */
#include "editor/ui/EditorControls.h"

namespace vantrel {

QString IndexedName(const char* base, int index)
{
    return QString::fromLatin1(base) + u'(' + QString::number(index) + u')';
}

} // namespace vantrel
