#pragma once

#include <QString>

#include <array>
#include <vector>

namespace vantrel {

// The five sections of a profile, named after the game's registry subkeys.
enum class Section { Dialog = 0, Messages, Options, Advanced, HiddenOptions };
inline constexpr int kSectionCount = 5;

// One setting: its current value as text, its value name and its registry type
// ("1" a string, "4" a 32-bit number).
struct CatalogueRow
{
    QString value;
    QString valueName;
    QString type;
};

// The fixed list of every game setting a profile holds, with their current values.
// Rows are numbered from 1 in each section; their order is the order of keys in
// profile files and of values written into the registry.
class SettingsCatalogue
{
public:
    SettingsCatalogue();

    // Sets the value name and type of every row; leaves the values as they are.
    void InitCatalogue();

    static int RowCount(Section section);
    static QString SectionName(Section section);
    static std::array<Section, kSectionCount> Sections();

    CatalogueRow& row(Section section, int rowNumber);
    const CatalogueRow& row(Section section, int rowNumber) const;

    // Row number (from 1) of the row with this value name, compared exactly; 0 when none.
    int findRow(Section section, const QString& valueName) const;

    QString& value(Section section, int rowNumber) { return row(section, rowNumber).value; }
    const QString& value(Section section, int rowNumber) const { return row(section, rowNumber).value; }

    // Every value back to empty text; names and types stay.
    void clearValues();

private:
    std::array<std::vector<CatalogueRow>, kSectionCount> m_sections;
};

// The one current profile of the process: the catalogue's values, the two wave
// messages and the ignore list.
struct CurrentProfile
{
    SettingsCatalogue catalogue;
    // Shift-F11 and Shift-F12 wave messages; a path beginning with "<" means none.
    std::array<QString, 2> waveFiles{QStringLiteral("<not set>"), QStringLiteral("<not set>")};
    // Slot 0 is never used; the names are in slots 1..n. An empty list holds only slot 0.
    std::vector<QString> ignoreList{QString()};

    int ignoreCount() const { return static_cast<int>(ignoreList.size()) - 1; }
    void clearIgnoreList() { ignoreList.assign(1, QString()); }
};

// The text that means "no file" for a wave message, an unset folder and so on.
inline QString NotSetText() { return QStringLiteral("<not set>"); }

// A text that begins with "<" stands for no value anywhere in the program.
inline bool IsNoValue(const QString& text) { return text.startsWith(u'<'); }

} // namespace vantrel
