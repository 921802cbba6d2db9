// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/NameOrder.h"

#include <QCollator>
#include <QLocale>

namespace vantrel {

namespace {

// The user's language; the C locale (a system set to no language at all) has no
// alphabet, and its order of character codes would put every accented letter
// after "Z", so it sorts as the common alphabetical order does.
QLocale NameLocale()
{
    const QLocale user;
    return user.language() == QLocale::C ? QLocale(QLocale::English) : user;
}

// Made once for the user's language, anew when the program's locale changes.
const QCollator& NameCollator()
{
    thread_local QCollator collator = [] {
        QCollator made{NameLocale()};
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    if (const QLocale wanted = NameLocale(); collator.locale() != wanted) {
        collator.setLocale(wanted);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
    }
    return collator;
}

} // namespace

int CompareNames(const QString& a, const QString& b) { return NameCollator().compare(a, b); }

QCollatorSortKey NameSortKey(const QString& name) { return NameCollator().sortKey(name); }

} // namespace vantrel
