// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/ZoneList.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

namespace vantrel {

class SettingsCatalogue;

// The conversions between the profile's texts and the editor's controls that need
// no widget: list positions, check-box rows, the proxy address.

// List position of cmbZone: the first zone (rows from 1) whose name contains the text,
// letter case counting, gives its row - 1; -1 when none does. An empty text is part
// of every name.
int FindZoneRow(const ZoneTable& zones, const QString& text);

// List position of cmbResolution: the first entry that contains the text; 0 when none.
int FindResolutionEntry(const QStringList& entries, const QString& text);

// The row of the Options (Advanced) entry named exactly so. With mode 1 the answer is
// instead 1 when that entry's numeric value is not 0, else 0. A name without a row
// gives 0 in either mode.
int LookupOptionsEntry(const SettingsCatalogue& catalogue, const QString& name, int mode);
int LookupAdvancedEntry(const SettingsCatalogue& catalogue, const QString& name, int mode);

// The text's numeric value rounded half to even, when it lies from first to last;
// nothing for a value outside (the caller leaves its control at a safe choice).
std::optional<int> PositionFromText(const QString& text, int first, int last);

// The four proxy address fields for a stored address. Nothing when the address has
// no dot (no proxy). A part that is not at most three digits (blanks around it
// aside) shows as an empty field, and parts missing after too few dots are empty.
std::optional<std::array<QString, 4>> ProxyAddressParts(const QString& proxyIp);

// The stored address from the four fields: the digits of each joined by ".".
QString JoinProxyAddress(const std::array<QString, 4>& fields);

// "1024 x 768" gives "1024" and "768": the parts before and after the first "x", trimmed.
std::pair<QString, QString> SplitResolutionEntry(const QString& entry);

} // namespace vantrel
