// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/InstanceSearch.h"

namespace vantrel {

// Upper-cases the text once, then tries the titles in order. Empty titles are skipped, or an empty
// text would match them.
int FindRunningInstance(const QString& text, const QStringList& titlesInWindowOrder)
{
    const QString needle = text.toUpper();
    for (int i = 0; i < titlesInWindowOrder.size(); ++i) {
        const QString title = titlesInWindowOrder.at(i).left(255);
        if (title.isEmpty())
            continue;
        if (title.toUpper().contains(needle))
            return i;
    }
    return -1;
}

} // namespace vantrel
