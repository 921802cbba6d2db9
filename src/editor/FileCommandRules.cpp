// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/FileCommandRules.h"

#include "common/Catalogue.h"
#include "common/VersionedTitle.h"
#include "profile/PathHelpers.h"

namespace vantrel {

// The "<" at the front marks a name that is no file; CaptionFilePart shows such a name whole, and
// ProposedSaveAsName replaces it.
QString CurrentSettingsName() { return QStringLiteral("<current SS settings>"); }

QString UntitledName() { return QStringLiteral("<untitled.vpf>"); }

QString CaptionFilePart(const QString& currentFileName)
{
    if (IsNoValue(currentFileName))
        return currentFileName;
    const PathParts parts = SplitPath(currentFileName);
    // Drive and folder are left out, so files of the same name in different folders get the same
    // caption.
    return parts.baseName + u'.' + parts.extension;
}

QString EditorCaption(const QString& currentFileName)
{
    return VersionedTitle() + QStringLiteral(" - ") + CaptionFilePart(currentFileName);
}

QString ProposedSaveAsName(const QString& currentFileName)
{
    if (IsNoValue(currentFileName))
        return QStringLiteral("untitled.vpf");
    return CaptionFilePart(currentFileName);
}

void ClearForNewProfile(CurrentProfile& profile)
{
    SettingsCatalogue& catalogue = profile.catalogue;
    // The macro rows count from 1, so the loop runs from 1 to 16 and not from 0.
    for (int k = 1; k <= 16; ++k)
        catalogue.value(Section::Messages, k).clear();
    // The wave files get the not-set text, while the macros and the name, password and proxy
    // entries become empty strings.
    profile.waveFiles = {NotSetText(), NotSetText()};
    for (CatalogueKey key : {kChatNameRow, kPlayerNameRow, kPlayerPasswordRow, kProxyIpRow})
        catalogue.value(key).clear();
}

} // namespace vantrel
