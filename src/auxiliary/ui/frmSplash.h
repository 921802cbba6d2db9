// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;

namespace vantrel {

struct AppContext;

// The window shown while the editor loads: the splash picture with the version and a
// legal line on it, centred on the screen. Any key closes it early, and so does any
// other window of the program coming on the screen.
class frmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit frmSplash(AppContext& context, QWidget* parent = nullptr);

    // Shows the window and draws it on the screen before returning, so that it is seen
    // during the long load that follows (which handles no events).
    void showDrawn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* Picture1;
    QLabel* lblInfo0;
    QLabel* lblInfo1;
};

} // namespace vantrel
