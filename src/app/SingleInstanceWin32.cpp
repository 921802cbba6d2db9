// SPDX-License-Identifier: GPL-3.0-or-later
// The single instance on Windows: the lock file tells a second copy that a first
// one runs, and the second copy finds the first copy's window itself, walking the
// top-level windows as the system lists them and showing the one whose title
// holds its versioned title. A profile file to open or a quick launch goes to that
// window as WM_COPYDATA, which the system passes only between programs of the same
// user's desktop. The installer and the uninstaller ask a running copy to end with
// a message of their own, broadcast to every window.
#include "app/SingleInstance.h"

#include "app/InstanceSearch.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QWidget>

#include <windows.h>

#include <string>
#include <vector>

namespace vantrel {

namespace {

// What a WM_COPYDATA of a second copy carries, as UTF-16 text.
constexpr ULONG_PTR kOpenProfileData = 0x56504601; // a profile file to open
constexpr ULONG_PTR kQuickLaunchData = 0x56504602; // the profile of a quick launch

// The first copy's answer: TRUE when it took the request, this plus the reason when
// it refused a quick launch.
constexpr LRESULT kRefusedAnswer = 0x100;

// Takes the second copy's WM_COPYDATA sent to one of this copy's windows.
class CopyDataFilter : public QAbstractNativeEventFilter
{
public:
    explicit CopyDataFilter(SingleInstance& instance)
        : m_instance(instance)
    {
    }
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message != WM_COPYDATA || !IsOwnWindow(msg->hwnd))
            return false;
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(msg->lParam);
        if (!data || (data->dwData != kOpenProfileData && data->dwData != kQuickLaunchData)
            || data->cbData % sizeof(wchar_t) != 0 || data->cbData > SingleInstance::kMaxRequestPart * sizeof(wchar_t)
            || (data->cbData && !data->lpData))
            return false;
        const QString text = QString::fromWCharArray(static_cast<const wchar_t*>(data->lpData),
                                                     static_cast<qsizetype>(data->cbData / sizeof(wchar_t)));
        if (text.isEmpty())
            return false;
        SingleInstance* instance = &m_instance;
        const bool launch = data->dwData == kQuickLaunchData;
        // Whether a launch would be refused is known at once, and told both ways.
        const LaunchRefusal refusal = launch ? m_instance.quickLaunchRefusal() : LaunchRefusal::None;
        // Opening and launching may ask the user: only once the second copy is answered.
        QMetaObject::invokeMethod(
            instance,
            [instance, launch, text, refusal] {
                if (refusal != LaunchRefusal::None)
                    emit instance->quickLaunchRefused(refusal);
                else if (launch)
                    emit instance->quickLaunchRequested(text);
                else
                    emit instance->openRequested(text);
            },
            Qt::QueuedConnection);
        if (result)
            *result = refusal == LaunchRefusal::None ? TRUE : kRefusedAnswer + static_cast<LRESULT>(refusal);
        return true;
    }

private:
    static bool IsOwnWindow(HWND hwnd)
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (const QWidget* window : windows)
            if (window->internalWinId() == reinterpret_cast<WId>(hwnd))
                return true;
        return false;
    }

    SingleInstance& m_instance;
};

// Setup's request to end: a message the system numbers for the name both use.
class CloseRequestFilter : public QAbstractNativeEventFilter
{
public:
    explicit CloseRequestFilter(SingleInstance& instance)
        : m_instance(instance)
        , m_message(RegisterWindowMessageW(L"Vantrel.CloseRequest"))
    {
    }
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "windows_generic_MSG" || m_message == 0)
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message != m_message)
            return false;
        // Each of the program's top-level windows hears the broadcast: one request.
        if (!m_pending) {
            m_pending = true;
            SingleInstance* instance = &m_instance;
            QMetaObject::invokeMethod(
                instance,
                [this, instance] {
                    m_pending = false;
                    emit instance->closeRequested();
                },
                Qt::QueuedConnection);
        }
        return true;
    }

private:
    SingleInstance& m_instance;
    const UINT m_message;
    bool m_pending = false;
};

// The first copy's answer to the text: 0 when it did not take it (or did not answer).
DWORD_PTR SendText(HWND window, ULONG_PTR kind, const QString& text, int timeoutMs)
{
    if (text.size() > SingleInstance::kMaxRequestPart)
        return 0;
    std::wstring wide = text.toStdWString();
    COPYDATASTRUCT data{};
    data.dwData = kind;
    data.cbData = static_cast<DWORD>(wide.size() * sizeof(wchar_t));
    data.lpData = wide.data();
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                             static_cast<UINT>(timeoutMs), &answer))
        return 0;
    return answer;
}

FirstCopyAnswer QuickLaunchAnswer(DWORD_PTR answer)
{
    if (answer == TRUE)
        return {.taken = true};
    for (const LaunchRefusal refusal : kLaunchRefusals)
        if (answer == static_cast<DWORD_PTR>(kRefusedAnswer + static_cast<LRESULT>(refusal)))
            return {.taken = true, .refusal = refusal};
    return {};
}

QString InstanceName(const QString& key)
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

struct SingleInstance::Held
{
    explicit Held(const QString& path)
        : lock(path)
    {
        // A lock whose process has died is taken over at once.
        lock.setStaleLockTime(0);
    }
    QLockFile lock;
};

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent)
    , m_serverName(InstanceName(key))
    , m_held(std::make_unique<Held>(QDir::temp().filePath(m_serverName + QStringLiteral(".lock"))))
{
}

SingleInstance::~SingleInstance() = default;

void SingleInstance::release()
{
    if (m_held->lock.isLocked())
        m_held->lock.unlock();
}

SingleInstance::Claim SingleInstance::claim()
{
    if (!m_held->lock.tryLock(100)) {
        if (m_held->lock.error() == QLockFile::LockFailedError)
            return Claim::AnotherRuns;
        m_failure =
            QStringLiteral("the lock file %1 cannot be made").arg(QDir::toNativeSeparators(m_held->lock.fileName()));
        return Claim::Failed;
    }
    static ShownFromOutsideFilter filter;
    QCoreApplication::instance()->installNativeEventFilter(&filter);
    static CopyDataFilter copyData(*this);
    QCoreApplication::instance()->installNativeEventFilter(&copyData);
    static CloseRequestFilter closeRequest(*this);
    QCoreApplication::instance()->installNativeEventFilter(&closeRequest);
    return Claim::First;
}

FirstCopyAnswer SingleInstance::askFirstCopy(const SecondCopyRequest& request, int timeoutMs)
{
    const TopLevelWindows windows = ListTopLevelWindows();
    const int index = FindRunningInstance(request.titleText, windows.titles);
    if (index < 0)
        return {};
    HWND window = windows.handles.at(static_cast<size_t>(index));
    // A quick launch leaves the first copy's window where it is, as a quick launch
    // of its own would.
    if (!request.quickLaunch.isEmpty())
        return QuickLaunchAnswer(SendText(window, kQuickLaunchData, request.quickLaunch, timeoutMs));
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    if (!request.profileFile.isEmpty())
        SendText(window, kOpenProfileData, request.profileFile, timeoutMs);
    return {.taken = true};
}

} // namespace vantrel
