// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/TransferPreview.h"

#include "common/AppContext.h"
#include "common/Text1252.h"
#include "game/GameSettings.h"
#include "platform/SafeFiles.h"
#include "platform/WinePrefix.h"
#include "profile/PathHelpers.h"
#include "profile/ProfileFiles.h"

#include <algorithm>

namespace vantrel {

namespace {

// As large as a wave file a transfer copies.
constexpr std::size_t kMaxWaveBytes = 16u << 20;

// What the game's key holds once the row is written: the text in the Windows 8-bit
// set up to a NUL, or the 32 bits of the number; nothing is written for another type.
RegistryValue WrittenValue(const CatalogueRow& row, const RegistryValue& present)
{
    if (row.type == QLatin1String("1")) {
        const QString text = FromCp1252(ToCp1252String(row.value));
        return text.left(text.indexOf(QChar(u'\0')));
    }
    if (row.type == QLatin1String("4"))
        return static_cast<qint32>(RegistryDword(row.value));
    return present;
}

QString Shown(const RegistryValue& value, bool hidden)
{
    if (std::holds_alternative<std::monostate>(value))
        return NotSetText();
    const QString text = RegistryText(value);
    return hidden && !text.isEmpty() ? HiddenPasswordText() : text;
}

void AddRegistryChanges(const AppContext& context, const GameSettingsNow& now, bool showPassword,
                        TransferPreview& preview)
{
    const SettingsCatalogue& catalogue = context.profile.catalogue;
    for (const Section section : SettingsCatalogue::Sections()) {
        const std::size_t k = static_cast<std::size_t>(section);
        // A key the game has not made takes no values.
        if (!now.keyExists[k])
            continue;
        for (int row = 1; row <= SettingsCatalogue::RowCount(section); ++row) {
            const CatalogueRow& r = catalogue.row(section, row);
            const RegistryValue& present = now.values[k][static_cast<std::size_t>(row - 1)];
            const RegistryValue written = WrittenValue(r, present);
            if (written == present)
                continue;
            const bool hidden =
                !showPassword && section == kPlayerPasswordRow.section && row == kPlayerPasswordRow.number;
            preview.changes << SettingsCatalogue::SectionName(section) + u'\\' + r.valueName + QStringLiteral(": ")
                                   + Shown(present, hidden) + QStringLiteral(" -> ") + Shown(written, hidden);
        }
    }
}

void AddIgnoreListChanges(const AppContext& context, const GameSettingsNow& now, TransferPreview& preview)
{
    // The game's ignore.txt is written anew: every name of it that the profile does
    // not have goes, wherever it stands.
    QStringList left;
    for (std::size_t slot = 1; slot < now.profile.ignoreList.size(); ++slot)
        if (!now.profile.ignoreList[slot].isEmpty())
            left << now.profile.ignoreList[slot];
    const std::vector<QString>& list = context.profile.ignoreList;
    for (std::size_t slot = 1; slot < list.size() && !list[slot].trimmed().isEmpty(); ++slot) {
        const QString name = TrimBlanks(list[slot]); // as the game reads it back
        if (!left.removeOne(name))
            preview.changes << QStringLiteral("ignore.txt: + ") + name;
    }
    for (const QString& name : left)
        preview.changes << QStringLiteral("ignore.txt: - ") + name;
}

void AddWaveChanges(const AppContext& context, TransferPreview& preview)
{
    for (int i = 0; i < 2; ++i) {
        const std::optional<WaveCopy> copy = PlanWaveCopy(context.profile, context.gameFolder, i);
        if (!copy)
            continue;
        if (!copy->refusal.isEmpty()) {
            preview.warnings << copy->refusal;
            continue;
        }
        std::string present;
        const platform::FileFault fault =
            platform::ReadRegularFile(SystemFilePath(copy->target), kMaxWaveBytes, present);
        if (fault == platform::FileFault::None
            && present == std::string_view(copy->bytes.constData(), static_cast<std::size_t>(copy->bytes.size())))
            continue;
        preview.changes << QStringLiteral("record%1.wav: ").arg(i)
                               + (FileExists(copy->target) ? copy->target : NotSetText()) + QStringLiteral(" -> ")
                               + copy->source;
    }
}

} // namespace

TransferPreview PreviewTransfer(AppContext& context, bool showPassword)
{
    TransferPreview preview;
    const GameSettingsNow now = ReadGameSettingsNow(context);
    const bool noKey = std::none_of(now.keyExists.begin(), now.keyExists.end(), [](bool exists) { return exists; });
    if (now.unread())
        preview.warnings << GameSettingsUnreadText(now);
    else if (noKey && platform::GameRunsUnderWine())
        preview.warnings << GameNeverRanText();
    AddRegistryChanges(context, now, showPassword, preview);
    // Without a game folder the transfer writes no file.
    if (!IsNoValue(context.gameFolder)) {
        AddIgnoreListChanges(context, now, preview);
        AddWaveChanges(context, preview);
    }
    return preview;
}

} // namespace vantrel
