// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/Modality.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace vantrel {

namespace {

// Whether the open modal dialog takes input away from the window: what opens over the
// dialog (its own dialogs and messages) is not blocked by it; an application-modal
// dialog blocks every other window, a window-modal one its owner and theirs.
bool BlockedBy(const QWidget& window, const QWidget& modal)
{
    if (&window == &modal)
        return false;
    for (const QWidget* owner = window.parentWidget(); owner; owner = owner->parentWidget())
        if (owner->window() == &modal)
            return false;
    if (modal.windowModality() == Qt::ApplicationModal)
        return true;
    for (const QWidget* owner = modal.parentWidget(); owner; owner = owner->parentWidget())
        if (owner->window() == &window)
            return true;
    return false;
}

// A click on a window that a dialog blocks still makes the window manager activate
// that window, and the keys typed next would go to a window that takes none: the
// dialog takes the keyboard back, in front of its owner.
class KeyboardToTheModalDialog : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::WindowActivate || !watched->isWidgetType())
            return false;
        const auto* window = static_cast<QWidget*>(watched);
        QWidget* modal = QApplication::activeModalWidget();
        if (!window->isWindow() || window->windowType() == Qt::Popup || !modal || !modal->isVisible()
            || !BlockedBy(*window, *modal))
            return false;
        // Once the activation under way has been handled.
        const QPointer<QWidget> dialog = modal;
        QTimer::singleShot(0, dialog, [dialog] {
            if (dialog && dialog->isVisible() && QApplication::activeWindow() != dialog) {
                dialog->raise();
                dialog->activateWindow();
            }
        });
        return false;
    }
};

void KeepTheKeyboardInModalDialogs()
{
    [[maybe_unused]] static const QObject* const watcher = [] {
        auto* filter = new KeyboardToTheModalDialog(qApp);
        qApp->installEventFilter(filter);
        return filter;
    }();
}

} // namespace

void MakeModalToOwner(QWidget& dialog)
{
    dialog.setWindowModality(dialog.parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    KeepTheKeyboardInModalDialogs();
}

} // namespace vantrel
