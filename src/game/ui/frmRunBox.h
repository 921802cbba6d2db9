// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;
class QTimer;

namespace vantrel {

struct AppContext;

// The launch box: a borderless black band over the middle third of the screen with
// the program's name on a field of stars, shown while the game starts. Its timer
// Timer1 ends the launch's waits (6 s after the load, or 1 s once the game's window
// was seen).
class frmRunBox : public QWidget
{
    Q_OBJECT
public:
    explicit frmRunBox(AppContext& context, QWidget* parent = nullptr);

    // The load handler: band, labels, stars; starts Timer1.
    void Load();
    // Disables Timer1, gives it the interval and enables it again.
    void RestartTimer(int intervalMs);

    QTimer* Timer1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;

signals:
    // Timer1 ran out: the launch's waits end.
    void timerRanOut();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Timer1_Timer();
    void DrawStars();

    AppContext& m_context;
    QPixmap m_stars;
};

} // namespace vantrel
