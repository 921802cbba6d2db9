// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/ProfilePrinting.h"

#include "common/AppContext.h"
#include "profile/ProfileFiles.h"

namespace vantrel::tool {

namespace {

// Turns the loaded profile into "[Section]" and "Key=Value" lines without changing it.
// FormatCurrentProfile sets the order and has AppendRows write the catalogue's rows, while the
// wave files and ignored names come from fields of their own. Rows count from 1 up to and
// including RowCount.
void AppendRows(QStringList& lines, const SettingsCatalogue& catalogue, Section section, bool showPassword)
{
    for (int k = 1; k <= SettingsCatalogue::RowCount(section); ++k) {
        const CatalogueRow& row = catalogue.row(section, k);
        // Only the password row of [Dialog] is masked. The value is not looked at, so an empty
        // password shows the same eight asterisks as a long one.
        const bool hidden =
            section == Section::Dialog && row.valueName == QLatin1String("PlayerPassword") && !showPassword;
        lines << row.valueName + u'=' + (hidden ? HiddenPasswordText() : row.value);
    }
}

QString Header(Section section) { return u'[' + SettingsCatalogue::SectionName(section) + u']'; }

} // namespace

QStringList FormatCurrentProfile(const AppContext& context, bool showPassword)
{
    const CurrentProfile& profile = context.profile;
    QStringList lines;
    lines << Header(Section::Dialog);
    AppendRows(lines, profile.catalogue, Section::Dialog, showPassword);
    lines << QStringLiteral("WaveFileF11=") + profile.waveFiles[0]
          << QStringLiteral("WaveFileF12=") + profile.waveFiles[1];
    for (Section section : {Section::Messages, Section::Options, Section::Advanced}) {
        lines << Header(section);
        AppendRows(lines, profile.catalogue, section, showPassword);
    }
    lines << QStringLiteral("[IgnoreList]");
    // Names start at slot 1, so entry 0 of the array is not printed and ignoreCount() is itself
    // the last slot.
    for (int slot = 1; slot <= profile.ignoreCount(); ++slot)
        lines << QStringLiteral("Ignore") + QString::number(slot) + u'='
                     + profile.ignoreList[static_cast<size_t>(slot)];
    lines << Header(Section::HiddenOptions);
    AppendRows(lines, profile.catalogue, Section::HiddenOptions, showPassword);
    return lines;
}

} // namespace vantrel::tool
