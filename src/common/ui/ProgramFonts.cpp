// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/ProgramFonts.h"

#include <QFont>

namespace vantrel {

namespace {

// Gives the font families the program names substitutes of their own kind, through the
// application-wide substitution table of QFont. UseFontFallbacks walks the fixed table from
// NamedFontFamilies and asks FontFallbacks for each entry's list, chosen by the entry's kind and
// not by its name. The order within a list is the order of preference.
QStringList Families(std::initializer_list<const char*> names)
{
    QStringList families;
    for (const char* name : names)
        families << QString::fromLatin1(name);
    return families;
}

} // namespace

const QList<NamedFontFamily>& NamedFontFamilies()
{
    static const QList<NamedFontFamily> families{
        {QStringLiteral("Courier New"), FontKind::Monospace},   {QStringLiteral("Courier"), FontKind::Monospace},
        {QStringLiteral("Arial"), FontKind::SansSerif},         {QStringLiteral("Arial Black"), FontKind::SansSerif},
        {QStringLiteral("MS Sans Serif"), FontKind::SansSerif},
    };
    return families;
}

QStringList FontFallbacks(const NamedFontFamily& named)
{
    QStringList families;
    if (named.kind == FontKind::Monospace)
        families =
            Families({"Courier New", "Liberation Mono", "Cousine", "Nimbus Mono PS", "Consolas", "Lucida Console",
                      "DejaVu Sans Mono", "Noto Sans Mono", "Noto Mono", "FreeMono", "Monospace"});
    else
        families = Families({"Arial", "Liberation Sans", "Arimo", "Nimbus Sans", "Helvetica", "Microsoft Sans Serif",
                             "Segoe UI", "Tahoma", "Verdana", "DejaVu Sans", "Noto Sans", "FreeSans", "Sans Serif"});
    // A family must not stand in for itself: the list for "Arial" starts at "Liberation Sans",
    // while "Courier" is not listed and gets "Courier New" first.
    families.removeAll(named.family);
    return families;
}

void UseFontFallbacks()
{
    for (const NamedFontFamily& named : NamedFontFamilies())
        QFont::insertSubstitutions(named.family, FontFallbacks(named));
}

} // namespace vantrel
