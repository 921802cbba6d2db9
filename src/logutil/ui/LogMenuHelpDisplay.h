// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace vantrel {

class frmLogEdit;

// Shows the help text of the highlighted item of the log window's menus and pop-up
// menus in the first panel of its status bar, and empties it for items without help
// and when a menu closes.
class LogMenuHelpDisplay : public QObject
{
    Q_OBJECT
public:
    explicit LogMenuHelpDisplay(frmLogEdit& window);
};

} // namespace vantrel
