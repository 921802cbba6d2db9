// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/WindowFrame.h"

#include "common/ui/Twips.h"

#include <QEvent>
#include <QWidget>

namespace vantrel {

QSize FrameAllowance(const QWidget& window) { return window.frameGeometry().size() - window.geometry().size(); }

QSize InsideSizeFor(const QWidget& window, const QSize& outer) { return outer - FrameAllowance(window); }

int TwipsToStore(int pixels, int restoredTwips, const QWidget* widget)
{
    // At 96 dpi, 1000 restored twips still match 67 pixels and are returned unchanged; at 68
    // pixels the result is 1020.
    return TwipsToPixels(restoredTwips, widget) == pixels ? restoredTwips : PixelsToTwips(pixels, widget);
}

OuterSizeKeeper::OuterSizeKeeper(QWidget& window)
    : QObject(&window)
    , m_window(window)
    , m_allowance(FrameAllowance(window))
{
    window.installEventFilter(this);
}

void OuterSizeKeeper::setOuterSize(const QSize& outer)
{
    // Refreshed before the resize, so that the event filter finds no difference and does not
    // correct the size a second time.
    m_allowance = FrameAllowance(m_window);
    m_window.resize(outer - m_allowance);
}

bool OuterSizeKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        // In the states skipped below m_allowance keeps its last normal value, against which the
        // next event in a normal state is compared.
        case QEvent::WindowStateChange: {
            // Maximised or full screen, the window manager decides the size.
            if (m_window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
                break;
            const QSize allowance = FrameAllowance(m_window);
            if (allowance != m_allowance) {
                // The old allowance gives back the outer size the window had. An inside of 400 x
                // 300 with no frame, then a frame adding 8 x 30, is resized to 392 x 270.
                const QSize outer = m_window.size() + m_allowance;
                // Stored before the resize, because the Resize event can come back into this
                // filter and must then find the allowance unchanged.
                m_allowance = allowance;
                m_window.resize(outer - allowance);
            }
            break;
        }
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vantrel
