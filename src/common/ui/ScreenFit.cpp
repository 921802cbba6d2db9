// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace vantrel {

namespace {

// Icon, three buttons and their padding, in lines of the title font.
constexpr int kTitleBarRoom = 8;

int StartInside(int start, int length, int areaStart, int areaLength)
{
    if (length >= areaLength)
        return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

bool Framed(const QWidget& window) { return window.frameGeometry() != window.geometry(); }

constexpr char kOpenedPlace[] = "vantrelOpenedPlace";

// The first time only: a window shown again keeps the place it first opened at.
void NoteOpenedPlace(QWidget& window)
{
    if (!window.property(kOpenedPlace).isValid())
        window.setProperty(kOpenedPlace, window.frameGeometry().topLeft());
}

// At a scale above one the frame's borders come in whole program pixels, rounded from
// the screen's: a border of an odd number of screen pixels may reach one screen pixel
// further than the frame says. A program pixel of room along each edge covers it.
QRect AreaForFrame(const QWidget& window, const QRect& area)
{
    if (window.devicePixelRatioF() <= 1.0)
        return area;
    return area.adjusted(1, 1, -1, -1);
}

// Menus, drop-down lists and tool tips are placed by the toolkit itself, and a window
// without a frame (the tray icon's, the splash) by its own code.
bool Kept(const QWidget& widget)
{
    if (!widget.isWindow() || widget.windowFlags().testFlag(Qt::FramelessWindowHint))
        return false;
    const Qt::WindowType type = widget.windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

class ScreenFitWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show) {
            auto* window = qobject_cast<QWidget*>(watched);
            if (!window || !Kept(*window))
                return false;
            KeepWholeOnScreen(*window);
            if (Framed(*window))
                NoteOpenedPlace(*window);
            else if (!m_awaitingFrame.contains(window))
                m_awaitingFrame.append(window);
            return false;
        }
        // The frame's size comes from the window manager some time after the window
        // is shown, with no event of its own: looked at on the window's next events.
        if (m_awaitingFrame.isEmpty())
            return false;
        if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::WindowActivate && type != QEvent::Paint)
            return false;
        auto* window = qobject_cast<QWidget*>(watched);
        if (window && m_awaitingFrame.contains(window) && Framed(*window)) {
            m_awaitingFrame.removeAll(window);
            KeepWholeOnScreen(*window);
            NoteOpenedPlace(*window);
        }
        m_awaitingFrame.removeAll(nullptr);
        return false;
    }

private:
    QList<QPointer<QWidget>> m_awaitingFrame;
};

} // namespace

QRect FrameInsideArea(const QRect& frame, const QRect& area)
{
    return {StartInside(frame.left(), frame.width(), area.left(), area.width()),
            StartInside(frame.top(), frame.height(), area.top(), area.height()), frame.width(), frame.height()};
}

QRect AvailableAreaFor(const QWidget& window)
{
    const QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().center());
    if (!screen)
        screen = window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void CentreOnScreen(QWidget& window)
{
    const QWidget* owner = window.parentWidget();
    const QScreen* screen = owner ? owner->screen() : window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

void CentreOverOwner(QWidget& dialog)
{
    const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible() || owner->isMinimized()) {
        CentreOnScreen(dialog);
        return;
    }
    QRect frame = dialog.frameGeometry();
    frame.moveCenter(owner->frameGeometry().center());
    const QRect area = AreaForFrame(dialog, AvailableAreaFor(*owner));
    dialog.move(area.isEmpty() ? frame.topLeft() : FrameInsideArea(frame, area).topLeft());
}

void KeepWholeOnScreen(QWidget& window)
{
    const QRect area = AreaForFrame(window, AvailableAreaFor(window));
    if (area.isEmpty())
        return;
    QRect frame = window.frameGeometry();
    if (area.contains(frame))
        return;
    const QSize frameAllowance = frame.size() - window.size();
    const QSize room = area.size() - frameAllowance;
    // A window of one fixed size keeps it; on a screen too small for the least size
    // of a window that may be resized, the screen wins.
    if (window.minimumSize() != window.maximumSize())
        window.setMinimumSize(window.minimumSize().boundedTo(room));
    const QSize wanted = window.size().boundedTo(room).expandedTo(window.minimumSize());
    if (wanted != window.size()) {
        window.resize(wanted);
        frame.setSize(wanted + frameAllowance);
    }
    const QRect inside = FrameInsideArea(frame, area);
    if (inside.topLeft() != frame.topLeft())
        window.move(inside.topLeft());
}

int CaptionWidth(const QWidget& window)
{
    QFont title = QApplication::font();
    title.setBold(true);
    const QFontMetrics metrics(title);
    return metrics.horizontalAdvance(window.windowTitle()) + kTitleBarRoom * metrics.height();
}

std::optional<QPoint> OpenedPlace(const QWidget& window)
{
    const QVariant place = window.property(kOpenedPlace);
    if (!place.isValid())
        return std::nullopt;
    return place.toPoint();
}

void KeepWindowsWholeOnScreen()
{
    static QPointer<ScreenFitWatcher> installed;
    if (installed || !qApp)
        return;
    installed = new ScreenFitWatcher(qApp);
    qApp->installEventFilter(installed);
}

} // namespace vantrel
