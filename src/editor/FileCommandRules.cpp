// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/FileCommandRules.h"

#include "common/Catalogue.h"
#include "common/VersionedTitle.h"
#include "profile/PathHelpers.h"

#include <QCoreApplication>

namespace vantrel {

namespace {

// The names of no file, as the program knows them; a caption shows them in the
// windows' language.
constexpr const char* kCurrentSettingsName = QT_TRANSLATE_NOOP("FileCommandRules", "<current SS settings>");
constexpr const char* kUntitledName = QT_TRANSLATE_NOOP("FileCommandRules", "<untitled.vpf>");

} // namespace

// Stays in English whatever the windows' language, because CaptionFilePart recognises the state by
// comparing with this exact text.
QString CurrentSettingsName() { return QString::fromLatin1(kCurrentSettingsName); }

QString UntitledName() { return QString::fromLatin1(kUntitledName); }

QString CaptionFilePart(const QString& currentFileName)
{
    if (currentFileName == CurrentSettingsName())
        return QCoreApplication::translate("FileCommandRules", kCurrentSettingsName);
    if (currentFileName == UntitledName())
        return QCoreApplication::translate("FileCommandRules", kUntitledName);
    // Must follow the two comparisons above, or their names would be returned untranslated.
    if (IsNoValue(currentFileName))
        return currentFileName;
    const PathParts parts = SplitPath(currentFileName);
    return parts.baseName + u'.' + parts.extension;
}

QString EditorCaption(const QString& currentFileName)
{
    return VersionedTitle() + QStringLiteral(" - ") + CaptionFilePart(currentFileName);
}

QString ProposedSaveAsName(const QString& currentFileName)
{
    // A translation entry of its own, separate from the bracketed "<untitled.vpf>" of the caption.
    if (IsNoValue(currentFileName))
        return QCoreApplication::translate("FileCommandRules", "untitled.vpf");
    return CaptionFilePart(currentFileName);
}

void ClearForNewProfile(CurrentProfile& profile)
{
    // A reference, so that the clearing below reaches the profile itself and not a copy.
    SettingsCatalogue& catalogue = profile.catalogue;
    // Rows count from 1, the same sixteen that ReadMacroFile fills.
    for (int k = 1; k <= 16; ++k)
        catalogue.value(Section::Messages, k).clear();
    // Wave files are reset to the "not set" text, whereas the catalogue entries here become empty.
    profile.waveFiles = {NotSetText(), NotSetText()};
    for (CatalogueKey key : {kChatNameRow, kPlayerNameRow, kPlayerPasswordRow, kProxyIpRow})
        catalogue.value(key).clear();
}

} // namespace vantrel
