// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Catalogue.h"

#include <QCoreApplication>

#include <stdexcept>

namespace vantrel {

namespace {

// Fills and looks up the table of settings, one vector of rows for each section. The constructor
// sizes the vectors from the compile-time name lists, but names and types stay empty until
// InitCatalogue runs, so before that findRow cannot find a setting by its name. Row numbers count
// from 1 outside and vector indexes from 0 inside.
const QString kString = QStringLiteral("1");
const QString kNumber = QStringLiteral("4");

// The enumerators run from 0 to 4 without a gap, so they serve directly as indexes into
// m_sections.
std::size_t SectionIndex(Section section) { return static_cast<std::size_t>(section); }

} // namespace

SettingsCatalogue::SettingsCatalogue()
{
    for (Section section : Sections())
        m_sections[SectionIndex(section)].resize(ValueNames(section).size());
}

void SettingsCatalogue::InitCatalogue()
{
    for (Section section : Sections()) {
        const std::span<const std::string_view> names = ValueNames(section);
        for (std::size_t i = 0; i < names.size(); ++i) {
            CatalogueRow& r = m_sections[SectionIndex(section)][i];
            // The length is passed because a string_view does not promise a closing null.
            r.valueName = QString::fromLatin1(names[i].data(), static_cast<qsizetype>(names[i].size()));
            // The macros, the chat name and the dialog's texts are strings; the ship
            // type and every option are numbers.
            const bool text = section == Section::Messages || (section == Section::Dialog && i + 1 < names.size());
            // Dialog has 7 names: i from 0 to 5 gives "1", and i = 6, PlayerShipType, gives "4".
            r.type = text ? kString : kNumber;
        }
    }
}

int SettingsCatalogue::RowCount(Section section) { return static_cast<int>(ValueNames(section).size()); }

QString SettingsCatalogue::SectionName(Section section)
{
    switch (section) {
    case Section::Dialog: return QStringLiteral("Dialog");
    case Section::Messages: return QStringLiteral("Messages");
    case Section::Options: return QStringLiteral("Options");
    case Section::Advanced: return QStringLiteral("Advanced");
    case Section::HiddenOptions: return QStringLiteral("HiddenOptions");
    }
    return {};
}

std::array<Section, kSectionCount> SettingsCatalogue::Sections()
{
    return {Section::Dialog, Section::Messages, Section::Options, Section::Advanced, Section::HiddenOptions};
}

CatalogueRow& SettingsCatalogue::row(Section section, int rowNumber)
{
    auto& rows = m_sections[SectionIndex(section)];
    // Checked before 1 is subtracted, so the 0 that findRow returns for "none" throws here instead
    // of wrapping round to a huge index.
    if (rowNumber < 1 || rowNumber > static_cast<int>(rows.size()))
        throw std::out_of_range("catalogue row out of range");
    return rows[static_cast<std::size_t>(rowNumber - 1)];
}

const CatalogueRow& SettingsCatalogue::row(Section section, int rowNumber) const
{
    // Shares the range check; the row comes back const, and the other overload changes nothing
    // itself.
    return const_cast<SettingsCatalogue*>(this)->row(section, rowNumber);
}

int SettingsCatalogue::findRow(Section section, const QString& valueName) const
{
    const auto& rows = m_sections[SectionIndex(section)];
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].valueName == valueName)
            return static_cast<int>(i) + 1;
    return 0;
}

void SettingsCatalogue::clearValues()
{
    for (auto& rows : m_sections)
        for (auto& r : rows)
            r.value.clear();
}

QString ShownValue(const QString& value)
{
    // Only the exact text is translated; another value that begins with "<" is shown as it is.
    return value == NotSetText() ? QCoreApplication::translate("Catalogue", "<not set>") : value;
}

} // namespace vantrel
