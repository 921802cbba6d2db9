// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/WindowFrame.h"

#include <QWidget>

namespace vantrel {

QSize FrameAllowance(const QWidget& window) { return window.frameGeometry().size() - window.geometry().size(); }

QSize InsideSizeFor(const QWidget& window, const QSize& outer) { return outer - FrameAllowance(window); }

} // namespace vantrel
