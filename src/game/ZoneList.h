// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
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

    bool operator==(const Zone&) const = default;
};

// Rows from 1, one per zone; row 0 exists and holds nothing. Row k belongs to item
// k - 1 of cmbZone.
using ZoneTable = std::vector<Zone>;

// The row that stands for an entry of the zone list that cannot be used.
Zone InvalidZone();

// A zone as the windows show it: the texts of an invalid entry in their language,
// any other zone as it is.
Zone ShownZone(const Zone& zone);

// The zone table of the bytes of a favorite.lst.
ZoneTable ParseZoneList(const QByteArray& bytes);

// Reads favorite.lst of the game folder (found without regard to letter case).
// Empty when the file cannot be opened.
std::optional<ZoneTable> ReadZoneTable(const QString& gameFolder);

// The names of an ignore.txt: slot 0 unused, one slot per line that is not a comment.
std::vector<QString> ParseIgnoreFile(const QByteArray& bytes);

// The names of the game folder's ignore.txt, as ParseIgnoreFile gives them; only
// slot 0 when there is none.
std::vector<QString> ReadGameIgnoreList(const QString& gameFolder);

// Replaces the current profile's ignore list by the names of the game's ignore.txt;
// an empty list when there is none.
void ReadIgnoreFile(AppContext& context);

} // namespace vantrel
