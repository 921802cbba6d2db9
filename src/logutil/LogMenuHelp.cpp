// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/LogMenuHelp.h"

#include <QCoreApplication>
#include <QLatin1String>
#include <QtGlobal>

namespace vantrel {

namespace {

// Finds a menu item's help by scanning a constant table of object names and English texts, and
// translates the match at each lookup. Nothing is cached, so a translator installed later takes
// effect from the next call.
struct MenuHelpEntry
{
    // Compared whole and case-sensitively with the object name, so renaming a menu item without
    // changing its entry here silently loses its help.
    const char* item;
    // The untranslated English, which is also the key the translation is found by: rewording it
    // orphans existing translations until they are updated.
    const char* text;
};

// QT_TRANSLATE_NOOP only marks a text for extraction and leaves the literal as it is, which lets
// the table be constexpr. Its context must stay the same as the one passed to translate() below.
// An item in two menus needs an entry for each object name, as the two Font items have.
constexpr MenuHelpEntry kLogMenuHelp[] = {
    {"mnuFile_Open", QT_TRANSLATE_NOOP("LogMenuHelp", "Opens an existing log file")},
    {"mnuFile_SaveAs", QT_TRANSLATE_NOOP("LogMenuHelp", "Save the current log file with a new name")},
    {"mnuFile_Close", QT_TRANSLATE_NOOP("LogMenuHelp", "Close the LogEdit window")},
    {"mnuOptions_Font", QT_TRANSLATE_NOOP("LogMenuHelp", "Change the font for the log edit window")},
    {"mnuLogEditPopup_Font", QT_TRANSLATE_NOOP("LogMenuHelp", "Change the font for the log edit window")},
    {"mnuOptions_Color_Foreground",
     QT_TRANSLATE_NOOP("LogMenuHelp", "Change the foreground color for the log edit window")},
    {"mnuOptions_Color_Background",
     QT_TRANSLATE_NOOP("LogMenuHelp", "Change the background color for the log edit window")},
    {"mnuOptions_Apply", QT_TRANSLATE_NOOP("LogMenuHelp", "Apply any filter changes immediately")},
    {"mnuOptions_LineNums", QT_TRANSLATE_NOOP("LogMenuHelp", "Display line numbers on log list")},
    {"mnuOptions_Follow",
     QT_TRANSLATE_NOOP("LogMenuHelp", "Show the lines the game adds to the log as it writes them")},
    {"mnuSearch_Find", QT_TRANSLATE_NOOP("LogMenuHelp", "Find text within the log")},
    {"mnuSearch_FindNext", QT_TRANSLATE_NOOP("LogMenuHelp", "Find the next line with the text last searched for")},
    {"mnuLogEditPopup_Delete", QT_TRANSLATE_NOOP("LogMenuHelp", "Delete the selected (highlighted) lines")},
    {"mnuInExPopup_All", QT_TRANSLATE_NOOP("LogMenuHelp", "Select (highlight) all items in this list")},
    {"mnuInExPopup_Invert", QT_TRANSLATE_NOOP("LogMenuHelp", "Invert all selected (highlighted) items in this list")},
};

} // namespace

QString LogMenuHelpText(const QString& menuItemName)
{
    for (const MenuHelpEntry& entry : kLogMenuHelp) {
        // "mnuFile_SaveAs" fails on the first entry and returns at the second; "mnufile_saveas"
        // matches none and falls out of the loop.
        if (menuItemName == QLatin1String(entry.item))
            return QCoreApplication::translate("LogMenuHelp", entry.text);
    }
    return {};
}

} // namespace vantrel
