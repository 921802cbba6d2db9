// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/LogMenuHelp.h"

#include <QLatin1String>
#include <QtGlobal>

namespace vantrel {

namespace {

struct MenuHelpEntry
{
    const char* item;
    const char* text;
};

constexpr MenuHelpEntry kLogMenuHelp[] = {
    {"mnuFile_Open", "Opens an existing log file"},
    {"mnuFile_SaveAs", "Save the current log file with a new name"},
    {"mnuFile_Close", "Close the LogEdit window"},
    {"mnuOptions_Font", "Change the font for the log edit window"},
    {"mnuLogEditPopup_Font", "Change the font for the log edit window"},
    {"mnuOptions_Color_Foreground", "Change the foreground color for the log edit window"},
    {"mnuOptions_Color_Background", "Change the background color for the log edit window"},
    {"mnuOptions_Apply", "Apply any filter changes immediately"},
    {"mnuOptions_LineNums", "Display line numbers on log list"},
    {"mnuOptions_Follow", "Show the lines the game adds to the log as it writes them"},
    {"mnuSearch_Find", "Find text within the log"},
    {"mnuSearch_FindNext", QT_TRANSLATE_NOOP("LogMenuHelp", "Find the next line with the text last searched for")},
    {"mnuLogEditPopup_Delete", "Delete the selected (highlighted) lines"},
    {"mnuInExPopup_All", "Select (highlight) all items in this list"},
    {"mnuInExPopup_Invert", "Invert all selected (highlighted) items in this list"},
};

} // namespace

QString LogMenuHelpText(const QString& menuItemName)
{
    for (const MenuHelpEntry& entry : kLogMenuHelp) {
        if (menuItemName == QLatin1String(entry.item))
            return QString::fromLatin1(entry.text);
    }
    return {};
}

} // namespace vantrel
