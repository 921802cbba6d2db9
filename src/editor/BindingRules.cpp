// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/BindingRules.h"

#include "common/Catalogue.h"
#include "profile/PathHelpers.h"

#include <cmath>

namespace vantrel {

namespace {

// Mode 1 asks for the entry's state, 0 or 1; any other mode gives its row. Row 0 stands for a name
// that was not found, so it is answered before a value is read.
int LookupEntry(const SettingsCatalogue& catalogue, Section section, const QString& name, int mode)
{
    const int row = catalogue.findRow(section, name);
    if (mode != 1)
        return row;
    if (row == 0)
        return 0;
    return NumericValue(catalogue.value(section, row)) != 0.0 ? 1 : 0;
}

// An empty part passes, since the loop has nothing to reject. Only the length and the digits 0 to
// 9 are checked, not the range, so "999" passes too.
bool IsProxyPart(const QString& part)
{
    if (part.size() > 3)
        return false;
    for (QChar c : part)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString DigitsOf(const QString& text)
{
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

} // namespace

int FindZoneRow(const ZoneTable& zones, const QString& text)
{
    // Row 0 is no list entry, hence the start at 1 and the shift on return: a match in row 3 is
    // list position 2. An empty table gives -1.
    for (size_t r = 1; r < zones.size(); ++r)
        if (zones[r].name.contains(text, Qt::CaseSensitive))
            return static_cast<int>(r) - 1;
    return -1;
}

int FindResolutionEntry(const QStringList& entries, const QString& text)
{
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries.at(i).contains(text, Qt::CaseSensitive))
            return static_cast<int>(i);
    return 0;
}

int LookupOptionsEntry(const SettingsCatalogue& catalogue, const QString& name, int mode)
{
    return LookupEntry(catalogue, Section::Options, name, mode);
}

int LookupAdvancedEntry(const SettingsCatalogue& catalogue, const QString& name, int mode)
{
    return LookupEntry(catalogue, Section::Advanced, name, mode);
}

std::optional<int> PositionFromText(const QString& text, int first, int last)
{
    const double value = NumericValue(text);
    // Compare before converting: a huge number must not wrap into the range.
    if (!std::isfinite(value) || value < first - 1.0 || value > last + 1.0)
        return std::nullopt;
    // The check above lets through one unit either side; the range is decided after rounding. For
    // 0 to 8, 8.5 rounds to 8 and is accepted, while 8.6 rounds to 9 and is refused.
    const long long position = RoundHalfEven(value);
    if (position < first || position > last)
        return std::nullopt;
    return static_cast<int>(position);
}

std::optional<std::array<QString, 4>> ProxyAddressParts(const QString& proxyIp)
{
    if (!proxyIp.contains(u'.'))
        return std::nullopt;
    // Three cuts at most: whatever follows the third dot is the fourth part.
    std::array<QString, 4> parts;
    qsizetype start = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        // The fourth turn looks for no dot and takes the rest: "10.0.0.1.5" leaves "1.5", which is
        // not all digits and becomes empty. "10.5" stops after two turns with the last two fields
        // still empty.
        const qsizetype dot = k < 3 ? proxyIp.indexOf(u'.', start) : -1;
        const QString part = dot < 0 ? proxyIp.mid(start) : proxyIp.mid(start, dot - start);
        const QString trimmed = part.trimmed();
        parts[k] = IsProxyPart(trimmed) ? trimmed : QString();
        if (dot < 0)
            break;
        start = dot + 1;
    }
    return parts;
}

QString JoinProxyAddress(const std::array<QString, 4>& fields)
{
    // The three dots are written whatever the fields hold, so four empty fields give "...", which
    // ProxyAddressParts turns back into four empty fields. Characters other than digits are
    // dropped: "1a2" becomes "12".
    return DigitsOf(fields[0]) + u'.' + DigitsOf(fields[1]) + u'.' + DigitsOf(fields[2]) + u'.' + DigitsOf(fields[3]);
}

std::pair<QString, QString> SplitResolutionEntry(const QString& entry)
{
    const qsizetype x = entry.indexOf(u'x');
    if (x < 0)
        return {entry.trimmed(), QString()};
    return {entry.left(x).trimmed(), entry.mid(x + 1).trimmed()};
}

} // namespace vantrel
