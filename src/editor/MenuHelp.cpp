// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/MenuHelp.h"

#include "common/VersionedTitle.h"

#include <QCoreApplication>
#include <QLatin1String>
#include <QtGlobal>

namespace vantrel {

namespace {

// Both pointers are to string literals, which live as long as the program, so a row owns nothing
// and can be copied freely.
struct MenuHelpEntry
{
    const char* item;
    const char* text;
};

// QT_TRANSLATE_NOOP marks a text for extraction and leaves it in English, which lets the table be
// constexpr; the translation happens at each lookup. Its context, "MenuHelp", has to be the one
// given to translate() below, or a text would not be found in the catalogue and would stay
// English.
constexpr MenuHelpEntry kMenuHelp[] = {
    {"mnuFile_New", QT_TRANSLATE_NOOP("MenuHelp", "Clear macros and set defaults for a new profile")},
    {"mnuFile_Open", QT_TRANSLATE_NOOP("MenuHelp", "Opens an existing profile")},
    {"mnuFile_Save", QT_TRANSLATE_NOOP("MenuHelp", "Save the current profile")},
    {"mnuFile_SaveAs", QT_TRANSLATE_NOOP("MenuHelp", "Save the current profile with a new name")},
    {"mnuFile_Import", QT_TRANSLATE_NOOP("MenuHelp", "Import a SubSpace macro or text file")},
    {"mnuFile_Restore", QT_TRANSLATE_NOOP("MenuHelp", "Put back the game's settings as they were before a transfer")},
    {"mnuFile_Compare", QT_TRANSLATE_NOOP("MenuHelp", "Show what a transfer of this profile would change in the game")},
    {"mnuFile_Print", QT_TRANSLATE_NOOP("MenuHelp", "Print the current profile (NOT ACTIVE)")},
    {"mnuFile_Close", QT_TRANSLATE_NOOP("MenuHelp", "Close to System Tray")},
    {"mnuOptions_Set", QT_TRANSLATE_NOOP("MenuHelp", "View/Change the VANTREL options")},
    {"mnuHelp_Contents", QT_TRANSLATE_NOOP("MenuHelp", "View the VANTREL Help File")},
    {"mnuHelp_Revision", QT_TRANSLATE_NOOP("MenuHelp", "View the latest release notes")},
    {"mnuHelp_GotoVANTRELWebSite",
     QT_TRANSLATE_NOOP("MenuHelp", "Start your web browser and visit the VANTREL Web Site")},
    {"mnuHelp_GotoSSWebSite",
     QT_TRANSLATE_NOOP("MenuHelp", "Start your web browser and visit the official SubSpace Web Site")},
    {"mnuHelp_About", QT_TRANSLATE_NOOP("MenuHelp", "View the VANTREL About Box")},
};

} // namespace

QString MenuHelpText(const QString& menuItemName)
{
    // This text needs the product title at run time, so it has no row in the table. %1 is filled
    // in after the translation, which leaves a translator free to place it.
    if (menuItemName == QLatin1String("mnuFile_Exit"))
        return QCoreApplication::translate("MenuHelp", "Exit %1").arg(ProductTitle());
    // The match is exact, letter case included: "mnufile_open" finds nothing and falls through to
    // the empty string.
    for (const MenuHelpEntry& entry : kMenuHelp) {
        if (menuItemName == QLatin1String(entry.item))
            return QCoreApplication::translate("MenuHelp", entry.text);
    }
    return {};
}

} // namespace vantrel
