// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

class QWidget;

namespace vantrel {

// What the window manager's frame adds to a top-level window's size; nothing until
// the window has been framed.
QSize FrameAllowance(const QWidget& window);

// The size of the window's inside that gives it this outer size (a size of the design
// or a stored one, both of the frame) with its frame as it now is.
QSize InsideSizeFor(const QWidget& window, const QSize& outer);

// The twips to store for a place or size now `pixels` long that was restored from
// `restoredTwips`: those twips again while they still give these pixels, so that a
// value that is no whole number of pixels (1000 twips are 66.7 pixels at 96 dpi)
// comes back as it was stored, close and open as often as the user likes.
int TwipsToStore(int pixels, int restoredTwips, const QWidget* widget);

// Keeps a top-level window's outer size (frame included) while its frame changes:
// when the window manager frames the window after it was sized, or changes the
// frame later, the inside gives up what the frame takes, so the stored outer size is
// the one the user sees and the window does not grow from one opening to the next.
class OuterSizeKeeper : public QObject
{
    Q_OBJECT
public:
    explicit OuterSizeKeeper(QWidget& window);
    // Sizes the window to this outer size with its frame as it now is.
    void setOuterSize(const QSize& outer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    QSize m_allowance;
};

} // namespace vantrel
