// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/MenuHelp.h"

#include "common/VersionedTitle.h"

#include <QLatin1String>
#include <QtGlobal>

namespace vantrel {

namespace {

struct MenuHelpEntry
{
    const char* item;
    const char* text;
};

constexpr MenuHelpEntry kMenuHelp[] = {
    {"mnuFile_New", "Clear macros and set defaults for a new profile"},
    {"mnuFile_Open", "Opens an existing profile"},
    {"mnuFile_Save", "Save the current profile"},
    {"mnuFile_SaveAs", "Save the current profile with a new name"},
    {"mnuFile_Import", "Import a SubSpace macro or text file"},
    {"mnuFile_Restore", QT_TRANSLATE_NOOP("MenuHelp", "Put back the game's settings as they were before a transfer")},
    {"mnuFile_Compare", QT_TRANSLATE_NOOP("MenuHelp", "Show what a transfer of this profile would change in the game")},
    {"mnuFile_Print", "Print the current profile (NOT ACTIVE)"},
    {"mnuFile_Close", "Close to System Tray"},
    {"mnuOptions_Set", "View/Change the VANTREL options"},
    {"mnuHelp_Contents", "View the VANTREL Help File"},
    {"mnuHelp_Revision", "View the latest release notes"},
    {"mnuHelp_GotoVANTRELWebSite", "Start your web browser and visit the VANTREL Web Site"},
    {"mnuHelp_GotoSSWebSite", "Start your web browser and visit the official SubSpace Web Site"},
    {"mnuHelp_About", "View the VANTREL About Box"},
};

} // namespace

QString MenuHelpText(const QString& menuItemName)
{
    if (menuItemName == QLatin1String("mnuFile_Exit"))
        return QStringLiteral("Exit ") + ProductTitle();
    for (const MenuHelpEntry& entry : kMenuHelp) {
        if (menuItemName == QLatin1String(entry.item))
            return QString::fromLatin1(entry.text);
    }
    return {};
}

} // namespace vantrel
