/*
 * Moves a path to the front of a fixed-size recent list, ignoring letter case; a new path pushes
 * out the last entry.
 */
#include "logutil/LogEdit.h"

namespace vantrel {

void AddToLogMRU(LogMruList& mru, const QString& path)
{
    int found = LogMruCount - 1;
    for (int i = 0; i < LogMruCount; ++i)
        if (mru[static_cast<size_t>(i)].compare(path, Qt::CaseInsensitive) == 0)
            found = i;
    if (found == 0)
        return;
    for (int k = found - 1; k >= 0; --k)
        mru[static_cast<size_t>(k) + 1] = mru[static_cast<size_t>(k)];
    mru[0] = path;
}

} // namespace vantrel
