#include "editor/FileCommandRules.h"

#include "common/VersionedTitle.h"
#include "common/Catalogue.h"
#include "profile/PathHelpers.h"

namespace vantrel {

QString CurrentSettingsName() { return QStringLiteral("<current SS settings>"); }

QString UntitledName() { return QStringLiteral("<untitled.vpf>"); }

QString CaptionFilePart(const QString& currentFileName)
{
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
    if (IsNoValue(currentFileName))
        return QStringLiteral("untitled.vpf");
    return CaptionFilePart(currentFileName);
}

void ClearForNewProfile(CurrentProfile& profile)
{
    SettingsCatalogue& catalogue = profile.catalogue;
    for (int k = 1; k <= 16; ++k)
        catalogue.value(Section::Messages, k).clear();
    profile.waveFiles = {NotSetText(), NotSetText()};
    const auto clear = [&catalogue](Section section, const char* valueName) {
        const int row = catalogue.findRow(section, QString::fromLatin1(valueName));
        if (row > 0)
            catalogue.value(section, row).clear();
    };
    clear(Section::Messages, "ChatName");
    clear(Section::Dialog, "PlayerName");
    clear(Section::Dialog, "PlayerPassword");
    clear(Section::Dialog, "ProxyIP");
}

} // namespace vantrel
