// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace vantrel {

// Windows that keep the design's fixed places give a control more room where its text
// needs it (a translation's longer caption, a larger font), and move what follows;
// where the design's room holds the text, as it does for the English one, nothing moves.

// A caption as it reads: its access key's "&" left out, "&&" shown as "&".
QString ReadCaption(const QString& caption);

// How many pixels wider the control must be to show its caption whole: a label that
// does not wrap, a push button, a check box or an option button. 0 where it fits.
int WidthShortOfText(const QWidget& control);

// How many pixels taller a label that wraps its text must be at its width. 0 where
// the text fits.
int HeightShortOfText(const QLabel& label);

} // namespace vantrel
