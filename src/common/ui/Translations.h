// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace vantrel {

// The windows speak the desktop's language where the program ships a translation for
// it, and English, the language the program is written in, otherwise. What files,
// the registry and vantrel-tool read and write is never translated: only the
// program's windows install translations, and only through these functions.

// The names a translation for the desktop's languages may have, most wanted first,
// each with its region ("de_AT") before the language alone ("de"). The languages are
// those the desktop prefers (QLocale::uiLanguages: LANGUAGE, else LC_ALL, LC_MESSAGES
// or LANG; on Windows the user's display languages); the C locale and English end
// the list, for English needs no translation.
QStringList TranslationCandidates(const QStringList& uiLanguages, bool cLocale);

// Installs, for the first of the candidates the program has a translation for, that
// translation and Qt's own one (its buttons and dialogs) into the application.
// Returns the language installed ("de"), or an empty text for English. The
// translations belong to the application object and go with it.
QString InstallTranslations(const QString& dataFolder, const QStringList& candidates);

// The same for the desktop's languages: what a start of the program calls.
QString InstallDesktopTranslations(const QString& dataFolder);

} // namespace vantrel
