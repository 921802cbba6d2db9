// SPDX-License-Identifier: GPL-3.0-or-later
#include "logutil/ui/LogProgressFrame.h"

#include "logutil/ui/CaptionFrame.h"
#include "logutil/ui/LogListView.h"
#include "logutil/ui/frmLogEditControls.h"

#include <QCoreApplication>
#include <QPalette>
#include <QProgressBar>

#include <limits>

namespace vantrel {

namespace {

// Painting and timers run in here, so a timer's handler can be called in the middle of the work;
// clicks and keys wait in the queue.
void KeepWindowsPainted() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

} // namespace

LogProgressFrame::LogProgressFrame(const frmLogEditControls& controls)
    : m_controls(controls)
{
}

void LogProgressFrame::showProgress(const QString& caption)
{
    // The frame takes its colours from lstLog each time it is shown.
    CaptionFrame& frame = *m_controls.famProgFrame;
    frame.setTitle(caption);
    QPalette palette = frame.palette();
    const QPalette logPalette = m_controls.lstLog->palette();
    palette.setColor(QPalette::WindowText, logPalette.color(QPalette::Text));
    palette.setColor(QPalette::Window, logPalette.color(QPalette::Base));
    frame.setPalette(palette);
    frame.setAutoFillBackground(true);
    frame.setVisible(true);
    frame.raise();
    // Drawn at once, as the work that follows holds up the event loop.
    frame.repaint();
    m_clock.start();
}

void LogProgressFrame::setProgressRange(qint64 maximum)
{
    // QProgressBar takes int. A maximum of 5000000000 gives a scale of 3 and a range up to
    // 1666666666; small ones give 1. Values are divided by the same scale, so the range is set
    // before them.
    m_scale = maximum / std::numeric_limits<int>::max() + 1;
    m_controls.ProgBar->setRange(0, static_cast<int>(maximum / m_scale));
}

void LogProgressFrame::setProgressValue(qint64 value)
{
    const int scaled = static_cast<int>(value / m_scale);
    if (scaled != m_controls.ProgBar->value())
        m_controls.ProgBar->setValue(scaled);
    // At most one pass through the event loop every 40 ms, to keep frequent calls cheap; before
    // showProgress() the clock is invalid and none is made.
    if (m_clock.isValid() && m_clock.elapsed() >= 40) {
        KeepWindowsPainted();
        m_clock.restart();
    }
}

void LogProgressFrame::processPendingEvents() { KeepWindowsPainted(); }

void LogProgressFrame::hideProgress() { m_controls.famProgFrame->setVisible(false); }

} // namespace vantrel
