/*
 * Builds a small main window with the controls that code working on configuration codes and shift
 * macros looks for. Everything is made in the constructor, and the controls are known by object
 * names such as "txtShift(0)". The accessors at the end search for those same names, so a name
 * must change in both places. No signals are connected here; the window supplies controls and
 * starting values only.
 */
#include "CodeTestWindow.h"

#include "code/ConfigCode.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace vantrel::testing {

namespace {

// The position in this table is the number in the name chkAdvanced(n), so the order matters. The
// constructor's loop also runs to 55.
const char* const kAdvancedNames[55] = {
    "SystemFont",     "SystemTiles",      "SystemBullets",       "SystemBombs",      "SystemTrails",
    "SystemShrapnel", "SystemIcons",      "SystemExhaust",       "SystemShips",      "SystemExplode0",
    "SystemExplode1", "SystemExplode2",   "SystemBurst",         "SystemRadarEdge",  "SystemMines",
    "SystemGoal",     "SystemRocket",     "SystemSparks",        "SystemTurret",     "SystemRepel",
    "SystemWarp",     "SystemBombFlash",  "SystemHealthBar",     "SystemPrizes",     "SystemFlags",
    "SystemSoccerBall", "SystemWalls",    "SystemDamage",        "SystemShields",    "SystemSuper",
    "SystemDropFlag", "SystemKingExpire", "SystemKing",          "SystemSSShield",   "SystemWarpPoint",
    "SystemBigTiles", "SystemBackgrounds", "SystemJunk",         "SystemRolls",      "SystemAdvertisements",
    "SystemPopups",   "SystemStatus",     "SystemWeapons",       "SystemRadar",      "SystemMessages",
    "SystemMap",      "SystemBanners",    "SystemStatBox",       "SystemEnergyFont", "SystemLEDFont",
    "SystemStatusDisplay", "SystemSpectate", "SkipSplash",       "AvoidPageFlipping", "TripleBuffer",
};

// Builds the name of a control array's member: "txtShift" and 3 give "txtShift(3)".
QString Indexed(const char* array, int index)
{
    return QLatin1String(array) + u'(' + QString::number(index) + u')';
}

const char* const kVariables[17] = {"%area",  "%coord", "%selfname", "%tickname", "%squad",     "%freq",
                                    "%bounty", "%flags", "%energy",  "%shield",   "%super",     "%red",
                                    "%redbounty", "%redflags", "%redname", "%killer", "%killed"};

} // namespace

// The index must be 0 to 54; it is not checked.
QString AdvancedValueName(int index) { return QLatin1String(kAdvancedNames[index]); }

CodeTestWindow::CodeTestWindow()
{
    setObjectName(QStringLiteral("frmMain"));
    auto* central = new QWidget(this);
    setCentralWidget(central);
    setFixedSize(583, 430);

    auto* tabs = new QTabWidget(central);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    tabs->setGeometry(8, 8, 567, 380);

    auto* advanced = new QWidget;
    for (int index = 0; index < 55; ++index) {
        auto* box = new QCheckBox(AdvancedValueName(index), advanced);
        box->setObjectName(Indexed("chkAdvanced", index));
        // The tag is the name of the code position, a colon and the value's name. A negative
        // position means the value has none, and "xx" stands in its place.
        const int position = CodedFlagIndex(AdvancedValueName(index));
        const QString prefix = position >= 0 ? CodePositionName(position) : QStringLiteral("xx");
        box->setProperty("Tag", prefix + u':' + AdvancedValueName(index));
        // Four columns, filled row by row. The last box, 54, falls in column 2 of row 13, at 284,
        // 290, and ends above the next control at 316.
        box->setGeometry(4 + (index % 4) * 140, 4 + (index / 4) * 22, 138, 20);
    }
    auto* emulation = new QCheckBox(QStringLiteral("Software Emulation"), advanced);
    emulation->setObjectName(QStringLiteral("chkSettings(17)"));
    emulation->setProperty("Tag", QStringLiteral("Emulator"));
    emulation->setGeometry(4, 316, 160, 20);
    auto* code = new QPushButton(QStringLiteral("4000-000G-0ZW0"), advanced);
    code->setObjectName(QStringLiteral("cmdConfigCode"));
    code->setGeometry(300, 316, 140, 24);

    auto* shiftTab = new QWidget;
    auto* rshiftTab = new QWidget;
    for (int k = 0; k < 8; ++k) {
        auto* box = new QLineEdit(QStringLiteral("Shift F%1").arg(k + 1), shiftTab);
        box->setObjectName(Indexed("txtShift", k));
        box->setFont(QFont(QStringLiteral("Courier")));
        box->setGeometry(100, 10 + k * 40, 450, 24);
        auto* rbox = new QLineEdit(rshiftTab);
        rbox->setObjectName(Indexed("txtRShift", k));
        rbox->setFont(QFont(QStringLiteral("Courier")));
        // The right-hand fields are stacked the other way round: field 0 is at 290 and field 7 at
        // 10. Screen order and index therefore differ.
        rbox->setGeometry(100, 10 + (7 - k) * 40, 450, 24);
    }
    auto* copy = new QPushButton(QStringLiteral("Copy from Shift"), rshiftTab);
    copy->setObjectName(QStringLiteral("Command4"));
    copy->setGeometry(4, 10, 90, 24);

    // The order of these calls fixes the page numbers, with Advanced at 2 and the macro pages at 4
    // and 5; empty pages hold the other places. Adding a page also gives it a parent, which lets
    // findChild reach its controls and has it deleted with the window.
    tabs->addTab(new QWidget, QStringLiteral("Identity"));
    tabs->addTab(new QWidget, QStringLiteral("Options"));
    tabs->addTab(advanced, QStringLiteral("Advanced"));
    tabs->addTab(new QWidget, QStringLiteral("Hidden"));
    tabs->addTab(shiftTab, QStringLiteral("Macros Shift"));
    tabs->addTab(rshiftTab, QStringLiteral("Macros R-Shift"));
    tabs->addTab(new QWidget, QStringLiteral("Ignore List"));

    auto* list = new QListWidget(central);
    list->setObjectName(QStringLiteral("PopupList"));
    // Sorting is on before the items go in, so rows follow the alphabet and not the order of
    // kVariables.
    list->setSortingEnabled(true);
    for (const char* variable : kVariables)
        list->addItem(QLatin1String(variable));
    list->hide();
}

// findChild searches through all levels, so the tab pages do not matter. A number outside the
// array gives null.
QLineEdit* CodeTestWindow::shift(int k) const { return findChild<QLineEdit*>(Indexed("txtShift", k)); }
QLineEdit* CodeTestWindow::rshift(int k) const { return findChild<QLineEdit*>(Indexed("txtRShift", k)); }
QCheckBox* CodeTestWindow::advanced(int index) const { return findChild<QCheckBox*>(Indexed("chkAdvanced", index)); }
QCheckBox* CodeTestWindow::emulation() const { return findChild<QCheckBox*>(QStringLiteral("chkSettings(17)")); }
QListWidget* CodeTestWindow::popupList() const { return findChild<QListWidget*>(QStringLiteral("PopupList")); }
QPushButton* CodeTestWindow::configCode() const { return findChild<QPushButton*>(QStringLiteral("cmdConfigCode")); }
QPushButton* CodeTestWindow::copyFromShift() const { return findChild<QPushButton*>(QStringLiteral("Command4")); }
QTabWidget* CodeTestWindow::tabs() const { return findChild<QTabWidget*>(QStringLiteral("SSTab1")); }

} // namespace vantrel::testing
