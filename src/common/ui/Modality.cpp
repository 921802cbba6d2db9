// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/Modality.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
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

} // namespace

void MakeModalToOwner(QWidget& dialog)
{
    dialog.setWindowModality(dialog.parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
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
