// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/FieldRules.h"

#include "common/Catalogue.h"
#include "profile/PathHelpers.h"

namespace vantrel {

namespace {

QString FolderOf(const QString& path)
{
    const PathParts parts = SplitPath(path);
    return parts.drive + parts.folder;
}

} // namespace

QString NormaliseChatName(const QString& text)
{
    const QString prefix = QStringLiteral("?chat=");
    const QString name = TrimBlanks(text);
    // A prefix already there keeps its letter case. Blank text becomes "?chat=" alone.
    if (name.startsWith(prefix, Qt::CaseInsensitive))
        return name;
    return prefix + name;
}

QString WaveBrowseStartFolder(const QString& ownFile, const QString& otherFile, const QString& gameFolder)
{
    if (!IsNoValue(ownFile))
        return FolderOf(ownFile);
    if (!IsNoValue(otherFile))
        return FolderOf(otherFile);
    return gameFolder;
}

void SpinnerSteps::pressedOrReleased(int spinner)
{
    // Only this spinner's step goes back to 1, but the shared counter restarts for all of them.
    m_steps.at(static_cast<std::size_t>(spinner)) = 1;
    m_counter = 1;
}

int SpinnerSteps::valueChanged(int spinner)
{
    int& step = m_steps.at(static_cast<std::size_t>(spinner));
    ++m_counter;
    // The counter starts at 1, so the tenth change brings it to 11 and already returns the doubled
    // step. At 64 doubling would pass the limit, so the step stays while the counter still
    // restarts.
    if (m_counter > 10) {
        if (step * 2 <= kLargestStep)
            step *= 2;
        m_counter = 1;
    }
    return step;
}

} // namespace vantrel
