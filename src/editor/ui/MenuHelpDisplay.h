// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace vantrel {

class frmMain;

// Shows the help text of the highlighted menu item of the window in its status text,
// and empties it for menu titles, items without help and when the menu closes.
class MenuHelpDisplay : public QObject
{
    Q_OBJECT
public:
    explicit MenuHelpDisplay(frmMain& window);

protected:
    // Qt's own status tips would overwrite the status text; the help replaces them.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace vantrel
