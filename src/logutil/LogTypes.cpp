// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/LogTypes.h"

#include <QCoreApplication>

namespace vantrel {

namespace {
// Two constant tables tie the log type bits to words. One holds the fixed names and is searched in
// both directions, from type to name and from name to type; the other pairs types with check box
// captions, which are stored untranslated and translated when one is asked for. A search stops at
// the first row that fits, so the two directions undo each other only while no type or name stands
// twice.
struct TypeName
{
    quint16 type;
    const char* name;
};
constexpr std::array<TypeName, 12> kTypeNames{{
    {LogPublic, "Public"},
    {LogSystem, "System"},
    {LogKill, "Kill"},
    {LogPrivate, "Private"},
    {LogTeam, "Team"},
    {LogFreq, "Freq"},
    {LogSquad, "Squad"},
    {LogChannel1, "Channel1"},
    {LogChannel2, "Channel2"},
    {LogChannel3, "Channel3"},
    {LogChannel4, "Channel4"},
    {LogOther, "Other"},
}};
} // namespace

const std::array<FilterCheckBox, kFilterCheckBoxCount>& FilterCheckBoxes()
{
    // QT_TRANSLATE_NOOP only marks the text for the translation tools; the array keeps the English
    // source text.
    static const std::array<FilterCheckBox, kFilterCheckBoxCount> boxes{{
        {LogPublic, QT_TRANSLATE_NOOP("LogTypes", "Public Messages")},
        {LogPrivate, QT_TRANSLATE_NOOP("LogTypes", "Private Messages")},
        {LogTeam, QT_TRANSLATE_NOOP("LogTypes", "Team messages")},
        {LogFreq, QT_TRANSLATE_NOOP("LogTypes", "Freq messages")},
        {LogChannel1, QT_TRANSLATE_NOOP("LogTypes", "Chat Channel 1 messages")},
        {LogChannel2, QT_TRANSLATE_NOOP("LogTypes", "Chat Channel 2 messages")},
        {LogChannel3, QT_TRANSLATE_NOOP("LogTypes", "Chat Channel 3 messages")},
        {LogChannel4, QT_TRANSLATE_NOOP("LogTypes", "Chat Channel 4 messages")},
        {LogSquad, QT_TRANSLATE_NOOP("LogTypes", "Squad messages")},
        {LogKill, QT_TRANSLATE_NOOP("LogTypes", "Kill messages")},
        {LogSystem, QT_TRANSLATE_NOOP("LogTypes", "System messages")},
    }};
    return boxes;
}

QString FilterCheckBoxCaption(const FilterCheckBox& box)
{
    // The context must be the one the captions were marked with, or the look-up finds no
    // translation and gives the English text.
    return QCoreApplication::translate("LogTypes", box.caption);
}

QString LogTypeName(quint16 type)
{
    // The whole value is compared, so combined bits such as 0x0003 match no row although both bits
    // are known.
    for (const TypeName& entry : kTypeNames)
        if (entry.type == type)
            return QLatin1String(entry.name);
    return {};
}

std::optional<quint16> LogTypeFromName(const QString& name)
{
    for (const TypeName& entry : kTypeNames)
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.type;
    return std::nullopt;
}

} // namespace vantrel
