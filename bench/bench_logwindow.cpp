// SPDX-License-Identifier: GPL-3.0-or-later
// bench_logwindow LOG: the real log window opens LOG as File > Open does, and the
// time from the open to its first lines painted is printed with the memory the
// window holds for it over the idle window, in kB ("0.412 61234").
#include "common/AppContext.h"
#include "common/MessageService.h"
#include "common/PersistedSettings.h"
#include "logutil/LogEdit.h"
#include "logutil/LogUtilityState.h"
#include "logutil/ui/frmLogEdit.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QTemporaryDir>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

using namespace vantrel;

namespace {

class PrintingMessages : public MessageService
{
public:
    MsgResult show(const QString& text, MsgIcon, MsgButtons, const QString&) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return MsgResult::Ok;
    }
};

long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_logwindow LOG\n");
        return 2;
    }
    QTemporaryDir dir;
    PersistedSettings settings(dir.filePath(QStringLiteral("Vantrel.conf")));
    PrintingMessages messages;
    AppContext context;
    context.settings = &settings;
    context.messages = &messages;
    OpenLogUtility(context);
    auto* window = qobject_cast<frmLogEdit*>(LogEditOf(context)->window.data());
    if (!window)
        return 1;
    // Idle is the window on the screen and painted: under a window manager it is
    // mapped (and its picture made) only a while after show().
    QElapsedTimer waited;
    waited.start();
    while (!(window->windowHandle() && window->windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    const long idle = ResidentKb();

    const auto start = std::chrono::steady_clock::now();
    if (!window->OpenLogFile(QString::fromLocal8Bit(argv[1])))
        return 1;
    QApplication::processEvents();
    if (window->lstLog()->model()->rowCount() == 0)
        return 1;
    window->lstLog()->viewport()->repaint();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.4f %ld\n", seconds, ResidentKb() - idle);
    return 0;
}
