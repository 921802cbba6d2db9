// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/Modality.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace vantrel {

namespace {

bool OwnerKind(const QWidget& window)
{
    const Qt::WindowType type = window.windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

bool OnTheScreen(const QWidget* window) { return window && window->isVisible() && !window->isMinimized(); }

// The windows of the program in the order they were last active, the latest first.
class ActiveWindows : public QObject
{
public:
    using QObject::QObject;

    QWidget* latestOnTheScreen()
    {
        m_windows.removeAll(nullptr);
        for (const QPointer<QWidget>& window : std::as_const(m_windows))
            if (OnTheScreen(window))
                return window;
        return nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            auto* window = qobject_cast<QWidget*>(watched);
            if (window && window->isWindow() && OwnerKind(*window)) {
                m_windows.removeAll(window);
                m_windows.prepend(window);
            }
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> m_windows;
};

ActiveWindows* Tracker()
{
    static QPointer<ActiveWindows> tracker;
    if (!tracker && qApp) {
        tracker = new ActiveWindows(qApp);
        qApp->installEventFilter(tracker);
    }
    return tracker;
}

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

void WatchActiveWindows() { Tracker(); }

QWidget* DialogOwner()
{
    if (QWidget* dialog = QApplication::activeModalWidget(); OnTheScreen(dialog))
        return dialog;
    if (QWidget* active = QApplication::activeWindow(); OnTheScreen(active) && OwnerKind(*active))
        return active;
    ActiveWindows* tracker = Tracker();
    return tracker ? tracker->latestOnTheScreen() : nullptr;
}

} // namespace vantrel
