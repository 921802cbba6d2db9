// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/ui/LogMenuHelpDisplay.h"

#include "logutil/LogMenuHelp.h"
#include "logutil/ui/frmLogEdit.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace vantrel {

// The window's menus must exist by now, since their pointers are used at once; frmLogEdit makes
// this object after BuildMenus(). The handlers hold a reference to the window and are dropped
// together with this object.
LogMenuHelpDisplay::LogMenuHelpDisplay(frmLogEdit& window)
{
    setObjectName(QStringLiteral("LogMenuHelpDisplay"));
    const auto highlighted = [&window](QAction* action) {
        window.setPanelText(1, action ? LogMenuHelpText(action->objectName()) : QString());
    };
    connect(window.menuBar(), &QMenuBar::hovered, this, highlighted);
    const frmLogEditControls& c = window.controls();
    // The menu bar reports only its own items, so each pop-up is connected separately.
    for (QMenu* menu : {c.mnuFile, c.mnuOptions, c.mnuOptions_Color, c.mnuSearch, c.mnuLogEditPopup, c.mnuInExPopup}) {
        connect(menu, &QMenu::hovered, this, highlighted);
        connect(menu, &QMenu::aboutToHide, this, [&window] { window.setPanelText(1, QString()); });
    }
}

} // namespace vantrel
