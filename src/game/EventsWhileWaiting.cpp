// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/EventsWhileWaiting.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace vantrel {

void EventsWhileWaiting::waitForAny(const std::vector<Watch>& watches, int timeoutMs)
{
    if (!QCoreApplication::instance()) {
        QThread::msleep(static_cast<unsigned long>(std::clamp(timeoutMs, 0, 10)));
        return;
    }
    bool woken = false;
    std::vector<std::unique_ptr<QSocketNotifier>> notifiers;
    for (const Watch& watch : watches) {
        auto notifier = std::make_unique<QSocketNotifier>(watch.fd, watch.forWriting ? QSocketNotifier::Write
                                                                                     : QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [&woken] { woken = true; });
        notifiers.push_back(std::move(notifier));
    }
    QTimer time;
    time.setSingleShot(true);
    QObject::connect(&time, &QTimer::timeout, &time, [&woken] { woken = true; });
    time.start(std::max(timeoutMs, 0));
    // Unlike a nested event loop this goes on after the application was asked to
    // quit (the work it waits for still ends in its own time).
    while (!woken)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace vantrel
