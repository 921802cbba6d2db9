#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace vantrel {

struct AppContext;

// One zone of the game's zone list.
struct Zone
{
    QString name;        // shown in cmbZone; feeds ServerArena
    QString address;     // feeds ServerName
    QString port;        // feeds ServerPort
    QString description; // shown under the zone choice
};

// Rows from 1, one per zone; row 0 exists and holds nothing. Row k belongs to item
// k - 1 of cmbZone.
using ZoneTable = std::vector<Zone>;

// Reads favorite.lst of the game folder. Empty when the file cannot be opened.
std::optional<ZoneTable> ReadZoneTable(const QString& gameFolder);

// Replaces the current profile's ignore list by the names of the game's ignore.txt.
void ReadIgnoreFile(AppContext& context);

} // namespace vantrel
