// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/LogMenuHelp.h"

#include <QTest>

using namespace vantrel;

// Checks that LogMenuHelpText gives the help sentence for a menu item's name, and an empty text
// for names without one. helpText_data supplies one row per name with the exact sentence expected,
// and Qt Test calls helpText once for each row. Nothing here opens a window, so the test runs
// under a main without a GUI.
class TestLogMenuHelp : public QObject
{
    Q_OBJECT
private slots:
    void helpText_data();
    void helpText();
};

void TestLogMenuHelp::helpText_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");
    // The item's name is also the name of its row, so a failed comparison says at once which item
    // is wrong.
    const auto row = [](const char* item, const char* text) {
        QTest::newRow(item) << QString::fromLatin1(item) << QString::fromLatin1(text);
    };
    row("mnuFile_Open", "Opens an existing log file");
    row("mnuFile_SaveAs", "Save the current log file with a new name");
    row("mnuFile_Close", "Close the LogEdit window");
    row("mnuOptions_Font", "Change the font for the log edit window");
    row("mnuLogEditPopup_Font", "Change the font for the log edit window");
    row("mnuOptions_Color_Foreground", "Change the foreground color for the log edit window");
    row("mnuOptions_Color_Background", "Change the background color for the log edit window");
    row("mnuOptions_Apply", "Apply any filter changes immediately");
    row("mnuOptions_LineNums", "Display line numbers on log list");
    row("mnuOptions_Follow", "Show the lines the game adds to the log as it writes them");
    row("mnuSearch_Find", "Find text within the log");
    row("mnuLogEditPopup_Delete", "Delete the selected (highlighted) lines");
    row("mnuInExPopup_All", "Select (highlight) all items in this list");
    row("mnuInExPopup_Invert", "Invert all selected (highlighted) items in this list");
    // Titles, the submenu, separators and the recent logs empty the panel.
    for (const char* item : {"mnuFile", "mnuOptions", "mnuSearch", "mnuOptions_Color", "mnuFileBar1", "mnuFileBarMRU",
                             "mnuFileMRU(0)", "mnuLogEditPopup", ""})
        row(item[0] ? item : "(no name)", "");
    // The editor's items have help of their own, not the log window's.
    row("mnuFile_Exit", "");
    // Same prefix as mnuFile_Open, but no help: the whole name has to match, not its beginning.
    row("mnuFile_New", "");
    row("mnufile_open", ""); // names are matched exactly
}

void TestLogMenuHelp::helpText()
{
    QFETCH(QString, item);
    QFETCH(QString, text);
    QCOMPARE(LogMenuHelpText(item == QLatin1String("(no name)") ? QString() : item), text);
}

QTEST_GUILESS_MAIN(TestLogMenuHelp)
#include "tst_logmenuhelp.moc"
