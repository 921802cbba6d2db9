// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/WindowLaunchHost.h"

#include "game/ui/frmRunBox.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace vantrel {

namespace {

// Ties a launch to the program's windows: makeLaunchBox hands the launch a frmRunBox behind the
// LaunchBox interface, and when that window's timer runs out, its timerRanOut signal finishes the
// launch. Qt's active modal widget tells whether a dialog is open, and a refusal brings that
// dialog forward before the base class handles the text.
class RunBoxWindow : public LaunchBox
{
public:
    RunBoxWindow(AppContext& context, GameLaunch& launch, int intervalMs)
        : m_window(context)
    {
        m_window.Timer1->setInterval(intervalMs);
        // The launch is captured by reference and must outlive this window; as context object, the
        // window ends the connection when it is destroyed.
        QObject::connect(&m_window, &frmRunBox::timerRanOut, &m_window, [&launch] { launch.Finish(); });
    }
    void load() override { m_window.Load(); }
    void show() override { m_window.show(); }
    void hide() override { m_window.hide(); }
    bool shown() const override { return m_window.isVisible(); }
    void restartTimer(int intervalMs) override { m_window.RestartTimer(intervalMs); }

private:
    frmRunBox m_window;
};

} // namespace

WindowLaunchHost::WindowLaunchHost(AppContext& context)
    : m_context(context)
{
}

std::unique_ptr<LaunchBox> WindowLaunchHost::makeLaunchBox(GameLaunch& launch, int intervalMs)
{
    return std::make_unique<RunBoxWindow>(m_context, launch, intervalMs);
}

bool WindowLaunchHost::dialogOpen() const { return QApplication::activeModalWidget() != nullptr; }

void WindowLaunchHost::launchRefused(const QString& text)
{
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        dialog->raise();
        dialog->activateWindow();
    }
    LaunchHost::launchRefused(text);
}

} // namespace vantrel
