// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/MenuHelpDisplay.h"

#include "editor/MenuHelp.h"
#include "editor/ui/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

namespace vantrel {

MenuHelpDisplay::MenuHelpDisplay(frmMain& window)
{
    setObjectName(QStringLiteral("MenuHelpDisplay"));
    window.installEventFilter(this);
    const auto show = [&window](const QString& text) { window.setStatusText(text); };
    const frmMainControls& c = window.controls();
    for (QMenu* menu : {c.mnuFile, c.mnuOptions, c.mnuHelp, c.mnuPUTrayIcon}) {
        connect(menu, &QMenu::hovered, this,
                [show](QAction* action) { show(action ? MenuHelpText(action->objectName()) : QString()); });
        // A menu title highlighted, and a menu closing, leave no help behind.
        connect(menu, &QMenu::aboutToShow, this, [show] { show(QString()); });
        connect(menu, &QMenu::aboutToHide, this, [show] { show(QString()); });
    }
    if (QMenuBar* bar = window.menuBar()) {
        // The bar highlights its titles under the mouse even with no menu open; only
        // a highlight while a menu is open (or the bar is driven by the keyboard) counts.
        connect(bar, &QMenuBar::hovered, this, [show, bar](QAction* action) {
            if (QApplication::activePopupWidget() || bar->hasFocus())
                show(action ? MenuHelpText(action->objectName()) : QString());
        });
    }
}

bool MenuHelpDisplay::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::StatusTip)
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace vantrel
