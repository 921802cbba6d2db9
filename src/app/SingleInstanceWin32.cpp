// SPDX-License-Identifier: GPL-3.0-or-later
// The single instance on Windows: the lock file tells a second copy that a first
// one runs, and the second copy finds the first copy's window itself, walking the
// top-level windows as the system lists them and showing the one whose title
// holds its versioned title.
#include "app/SingleInstance.h"

#include "app/InstanceSearch.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QWidget>

#include <windows.h>

#include <vector>

namespace vantrel {

namespace {

QString instanceName(const QString& key)
{
    const QString user = qEnvironmentVariable("USERNAME");
    const QByteArray hash =
        QCryptographicHash::hash((user + u'|' + key).toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("vantrel-") + QString::fromLatin1(hash);
}

// A second copy shows the first copy's window with ShowWindow, behind Qt's back:
// a window hidden to the tray then becomes visible on the screen while Qt still
// takes it for hidden, so it would neither paint nor hide again. Telling Qt to
// show it keeps the two in step.
class ShownFromOutsideFilter : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message != WM_SHOWWINDOW || msg->wParam != TRUE)
            return false;
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            if (window->internalWinId() != reinterpret_cast<WId>(msg->hwnd) || window->isVisible())
                continue;
            QMetaObject::invokeMethod(
                window,
                [window] {
                    window->showNormal();
                    window->raise();
                    window->activateWindow();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

struct TopLevelWindows
{
    std::vector<HWND> handles;
    QStringList titles;
};

// Every top-level window in Z order, hidden ones included, with its title as a
// 256-character buffer holds it.
TopLevelWindows ListTopLevelWindows()
{
    TopLevelWindows list;
    HWND any = FindWindowW(nullptr, nullptr);
    for (HWND window = any ? GetWindow(any, GW_HWNDFIRST) : nullptr; window; window = GetWindow(window, GW_HWNDNEXT)) {
        wchar_t buffer[256];
        const int length = GetWindowTextW(window, buffer, 256);
        list.handles.push_back(window);
        list.titles << (length > 0 ? QString::fromWCharArray(buffer, length) : QString());
    }
    return list;
}

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent)
    , m_serverName(instanceName(key))
    , m_lock(QDir::temp().filePath(m_serverName + QStringLiteral(".lock")))
{
    // A lock whose process has died is taken over at once.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim()
{
    if (!m_lock.tryLock(100))
        return false;
    static ShownFromOutsideFilter filter;
    QCoreApplication::instance()->installNativeEventFilter(&filter);
    return true;
}

void SingleInstance::answer() {}

bool SingleInstance::askFirstCopyToShow(const QString& titleText, int timeoutMs)
{
    (void)timeoutMs;
    const TopLevelWindows windows = ListTopLevelWindows();
    const int index = FindRunningInstance(titleText, windows.titles);
    if (index < 0)
        return false;
    HWND window = windows.handles.at(static_cast<size_t>(index));
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    return true;
}

} // namespace vantrel
