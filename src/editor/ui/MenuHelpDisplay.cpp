#include "editor/ui/MenuHelpDisplay.h"

#include "editor/MenuHelp.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace vantrel {

MenuHelpDisplay::MenuHelpDisplay(QMainWindow& window, std::function<void(const QString&)> setStatusText)
    : QObject(&window)
    , m_setStatusText(std::move(setStatusText))
{
    setObjectName(QStringLiteral("MenuHelpDisplay"));
    window.installEventFilter(this);
    const auto show = [this](const QString& text) {
        if (m_setStatusText)
            m_setStatusText(text);
    };
    const QList<QMenu*> menus = window.findChildren<QMenu*>();
    for (QMenu* menu : menus) {
        connect(menu, &QMenu::hovered, this, [show](QAction* action) {
            show(action ? MenuHelpText(action->objectName()) : QString());
        });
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
