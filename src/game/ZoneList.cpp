// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ZoneList.h"

#include "common/AppContext.h"
#include "game/GameFiles.h"
#include "platform/SafeFiles.h"
#include "profile/PathHelpers.h"

#include <QCoreApplication>

namespace vantrel {

namespace {

// The texts of an entry that cannot be used, as the zone table (and vantrel-tool)
// holds them; the windows show them in their language.
constexpr const char* kInvalidZone = QT_TRANSLATE_NOOP("ZoneList", "[Invalid Zone]");
constexpr const char* kInvalidZoneFound = QT_TRANSLATE_NOOP("ZoneList", "[Invalid Zone found in your zone list]");

// Far beyond any zone or ignore list the game keeps.
constexpr std::size_t kMaxGameTextBytes = 16u << 20;

// Gives nullopt for an unset folder and for any read fault, a file above the size limit included.
// An empty file gives an empty array instead, so callers can tell the two apart.
std::optional<QByteArray> ReadGameFile(const QString& gameFolder, const QString& name)
{
    if (IsNoValue(gameFolder))
        return std::nullopt;
    std::string bytes;
    if (platform::ReadRegularFile(SystemFilePath(GameFilePath(gameFolder, name)), kMaxGameTextBytes, bytes)
        != platform::FileFault::None)
        return std::nullopt;
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// "name,address,port": the port is everything after the second comma. An entry
// with fewer than two commas has no port and cannot be used.
std::optional<Zone> ParseZoneLine(const QString& line)
{
    const qsizetype first = line.indexOf(u',');
    if (first < 0)
        return std::nullopt;
    const qsizetype second = line.indexOf(u',', first + 1);
    if (second < 0)
        return std::nullopt;
    Zone zone;
    zone.name = line.left(first);
    // In "A,host,5000,x" the commas taken are at 1 and 6, so the address is the 4 characters from
    // 2, "host", and the port keeps the rest, "5000,x".
    zone.address = line.mid(first + 1, second - first - 1);
    zone.port = line.mid(second + 1);
    return zone;
}

} // namespace

Zone InvalidZone()
{
    const QString invalid = QString::fromLatin1(kInvalidZone);
    return Zone{invalid, invalid, invalid, QString::fromLatin1(kInvalidZoneFound)};
}

Zone ShownZone(const Zone& zone)
{
    if (zone != InvalidZone())
        return zone;
    const QString invalid = QCoreApplication::translate("ZoneList", kInvalidZone);
    return Zone{invalid, invalid, invalid, QCoreApplication::translate("ZoneList", kInvalidZoneFound)};
}

ZoneTable ParseZoneList(const QByteArray& bytes)
{
    // Blank lines go before the lines are paired, so stray ones between entries do not shift the
    // pairing.
    QStringList lines;
    for (const QString& raw : SplitTextLines(bytes)) {
        const QString line = TrimBlanks(raw);
        if (!line.isEmpty())
            lines << line;
    }
    ZoneTable table{Zone{}};
    // One row per pair, a lone last line counting as a pair, plus row 0: 5 lines give (5 + 1) / 2
    // + 1 = 4.
    table.reserve(static_cast<size_t>((lines.size() + 1) / 2 + 1));
    for (qsizetype j = 0; j < lines.size(); j += 2) {
        std::optional<Zone> zone = ParseZoneLine(lines.at(j));
        // A last entry without its description line is as unusable as one without commas.
        if (!zone || j + 1 >= lines.size()) {
            // An unusable entry still takes a row, so the rows after it keep matching their items
            // in cmbZone.
            table.push_back(InvalidZone());
            continue;
        }
        // The first character of the description line is dropped whatever it is.
        zone->description = lines.at(j + 1).mid(1);
        table.push_back(*zone);
    }
    return table;
}

std::optional<ZoneTable> ReadZoneTable(const QString& gameFolder)
{
    const std::optional<QByteArray> bytes = ReadGameFile(gameFolder, QStringLiteral("favorite.lst"));
    if (!bytes)
        return std::nullopt;
    return ParseZoneList(*bytes);
}

std::vector<QString> ParseIgnoreFile(const QByteArray& bytes)
{
    std::vector<QString> names{QString()};
    for (const QString& raw : SplitTextLines(bytes)) {
        const QString line = TrimBlanks(raw);
        // An empty line becomes an empty slot here, and WriteIgnoreFile stops at the first such
        // slot, so names behind it are not written back.
        if (!line.startsWith(u'#'))
            names.push_back(line);
    }
    return names;
}

std::vector<QString> ReadGameIgnoreList(const QString& gameFolder)
{
    const std::optional<QByteArray> bytes = ReadGameFile(gameFolder, QStringLiteral("ignore.txt"));
    return bytes ? ParseIgnoreFile(*bytes) : std::vector<QString>{QString()};
}

void ReadIgnoreFile(AppContext& context) { context.profile.ignoreList = ReadGameIgnoreList(context.gameFolder); }

} // namespace vantrel
