// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestContext.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace vantrel::testing {

// Every window of the program shown as a user meets it, one after the other in the
// language installed: the editor on each of its tabs, the options dialog on both of
// its pages, the log window with a log read, the find dialog, the code dialog, the
// about box and its cookie, the release notes, the splash, the launch box, and
// message boxes with the program's own texts. Each is shown, laid out and handed to
// the visitor with a name ("editor-tab2"), then closed.
void ShowEveryWindow(TestContext& t, const std::function<void(const QString& name, QWidget& window)>& visit);

// The texts a user reads in the window: its title, the captions of its labels,
// buttons, frames, tabs and menus (the menu bar's and the pop-ups' it owns), tool
// tips, and the names a screen reader says walking its accessible tree.
QStringList ShownTexts(QWidget& window);

// The controls of the window whose text does not fit into them ("Label4: needs
// 120x14, has 96x14"): labels, buttons, check boxes, frames' titles and tabs.
// Texts that are cut short on purpose (a path shown elided, a zone's description)
// do not count.
QStringList ClippedTexts(QWidget& window);

} // namespace vantrel::testing
