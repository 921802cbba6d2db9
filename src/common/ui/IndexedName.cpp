// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/IndexedName.h"

namespace vantrel {

// Writes a base name and an index as "base(index)", with an overload for each index type so
// callers need no cast.
QString IndexedName(const char* base, int index)
{
    return QString::fromLatin1(base) + u'(' + QString::number(index) + u')';
}

QString IndexedName(const char* base, std::size_t index)
{
    return QString::fromLatin1(base) + u'(' + QString::number(index) + u')';
}

} // namespace vantrel
