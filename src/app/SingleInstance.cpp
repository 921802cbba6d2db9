// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SingleInstance.h"

#include "app/InstanceSearch.h"
#include "platform/linux/LockFile.h"
#include "platform/linux/RunFolders.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace vantrel {

namespace {

QString UserName()
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME");
    return name;
}

QString InstanceName(const QString& key)
{
    const QByteArray hash =
        QCryptographicHash::hash((UserName() + u'|' + key).toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("vantrel-") + QString::fromLatin1(hash);
}

// The program's top-level window whose title contains the text, or none.
QWidget* WindowWithTitle(const QString& text)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    QStringList titles;
    for (const QWidget* w : windows)
        titles << w->windowTitle();
    const int index = FindRunningInstance(text, titles);
    return index < 0 ? nullptr : windows.at(index);
}

void ShowAndRaise(QWidget& window)
{
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.showNormal();
    window.raise();
    window.activateWindow();
}

// The lock file and the socket live in the user's runtime folder under the
// instance's name; empty when the user has no such folder.
std::string InstancePath(const QString& serverName, const char* ending)
{
    const std::string folder = platform::UserRuntimeFolder();
    return folder.empty() ? std::string() : folder + "/" + serverName.toStdString() + ending;
}

bool SocketAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

// A socket's descriptor, closed when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// The other end runs as this user: the socket file's rights keep others out, and
// this holds even if someone else put a socket of their own where ours goes.
bool PeerIsThisUser(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

// Waits for the socket to become readable or writable; false on a timeout or an error.
bool WaitFor(int fd, short events, int timeoutMs)
{
    pollfd entry{fd, events, 0};
    int ready = 0;
    do
        ready = ::poll(&entry, 1, timeoutMs);
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

// More bytes from the socket into the buffer; false once the other end is gone or
// nothing came in time.
bool ReadMore(int fd, QByteArray& buffer, int timeoutMs)
{
    if (!WaitFor(fd, POLLIN, timeoutMs))
        return false;
    char chunk[4096];
    ssize_t got = 0;
    do
        got = ::recv(fd, chunk, sizeof chunk, 0);
    while (got < 0 && errno == EINTR);
    if (got <= 0)
        return false;
    buffer.append(chunk, got);
    return true;
}

bool WriteAll(int fd, const QByteArray& bytes, int timeoutMs)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t sent =
            ::send(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), MSG_NOSIGNAL);
        if (sent > 0)
            done += sent;
        else if (sent < 0 && errno == EINTR)
            continue;
        else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(fd, POLLOUT, timeoutMs))
            continue;
        else
            return false;
    }
    return true;
}

// At most this many callers are read at a time; more are turned away.
constexpr std::size_t kMostCallers = 64;

// A request as the first copy takes it.
FirstCopyAnswer TakeRequest(SingleInstance& instance, const SecondCopyRequest& request)
{
    QWidget* window = request.titleText.isEmpty() ? nullptr : WindowWithTitle(request.titleText);
    if (!window)
        return {};
    // Opening and launching may ask the user: only once the second copy is answered.
    // Whether a launch would be refused is known at once, and told both ways.
    if (!request.quickLaunch.isEmpty()) {
        const LaunchRefusal refusal = instance.quickLaunchRefusal();
        if (refusal != LaunchRefusal::None) {
            QMetaObject::invokeMethod(
                &instance, [&instance, refusal] { emit instance.quickLaunchRefused(refusal); }, Qt::QueuedConnection);
            return {.taken = true, .refusal = refusal};
        }
        const QString profile = request.quickLaunch;
        QMetaObject::invokeMethod(
            &instance, [&instance, profile] { emit instance.quickLaunchRequested(profile); }, Qt::QueuedConnection);
        return {.taken = true};
    }
    ShowAndRaise(*window);
    if (!request.profileFile.isEmpty()) {
        const QString profileFile = request.profileFile;
        QMetaObject::invokeMethod(
            &instance, [&instance, profileFile] { emit instance.openRequested(profileFile); }, Qt::QueuedConnection);
    }
    return {.taken = true};
}

// The answer's line: "shown", "none", or "refused" and the reason's number.
QByteArray AnswerLine(const FirstCopyAnswer& answer)
{
    if (answer.refusal != LaunchRefusal::None)
        return QByteArrayLiteral("refused ") + QByteArray::number(static_cast<int>(answer.refusal)) + '\n';
    return answer.taken ? QByteArrayLiteral("shown\n") : QByteArrayLiteral("none\n");
}

FirstCopyAnswer ReadAnswerLine(const QByteArray& line)
{
    if (line == "shown")
        return {.taken = true};
    if (line.startsWith("refused ")) {
        const int code = line.mid(8).toInt();
        for (const LaunchRefusal refusal : kLaunchRefusals)
            if (code == static_cast<int>(refusal))
                return {.taken = true, .refusal = refusal};
    }
    return {};
}

// One caller of the first copy's socket while its request comes in.
struct Caller
{
    int fd = -1;
    std::string bytes;
    QSocketNotifier* notifier = nullptr; // deleted later: it may be the one that called
    QTimer* deadline = nullptr;
};

} // namespace

struct SingleInstance::Held
{
    // The runtime folder's lock file, locked for as long as this copy runs: the system
    // lets go of the lock when the process ends, however it ends, so there is never a
    // stale one.
    platform::LockFile lock;
    // The listening socket of the first copy, and what tells of a caller.
    int listenFd = -1;
    std::string socketPath;
    std::unique_ptr<QSocketNotifier> listener;
    std::vector<std::unique_ptr<Caller>> callers;

    void accept(SingleInstance& instance);
    void readFrom(SingleInstance& instance, Caller& caller);
    void forget(Caller& caller);
};

// Every caller waiting to be taken is read on its own, without blocking, so that a
// silent or slow one delays neither the others nor the windows.
void SingleInstance::Held::accept(SingleInstance& instance)
{
    for (;;) {
        int accepted = -1;
        do
            accepted = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        while (accepted < 0 && errno == EINTR);
        if (accepted < 0)
            return;
        Descriptor socket(accepted);
        if (!PeerIsThisUser(socket.get()) || callers.size() >= kMostCallers)
            continue;
        auto caller = std::make_unique<Caller>();
        Caller* raw = caller.get();
        caller->fd = socket.release();
        caller->notifier = new QSocketNotifier(caller->fd, QSocketNotifier::Read, &instance);
        QObject::connect(caller->notifier, &QSocketNotifier::activated, &instance,
                         [this, &instance, raw] { readFrom(instance, *raw); });
        // The whole request within a second, or the caller is let go.
        caller->deadline = new QTimer(&instance);
        caller->deadline->setSingleShot(true);
        QObject::connect(caller->deadline, &QTimer::timeout, &instance, [this, raw] { forget(*raw); });
        caller->deadline->start(kCallerTimeMs);
        callers.push_back(std::move(caller));
    }
}

void SingleInstance::Held::readFrom(SingleInstance& instance, Caller& caller)
{
    bool ended = false;
    char chunk[4096];
    while (caller.bytes.size() <= 3 * (platform::kMaxInstanceRequestPart + 1)) {
        const ssize_t got = ::recv(caller.fd, chunk, sizeof chunk, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (got <= 0) {
            ended = true;
            break;
        }
        caller.bytes.append(chunk, static_cast<std::size_t>(got));
    }
    // The title, the profile file to open, the profile of a quick launch: one a line.
    platform::InstanceRequest parts;
    const platform::RequestReading reading = platform::ReadInstanceRequest(caller.bytes, parts);
    if (reading == platform::RequestReading::Incomplete && !ended)
        return; // the rest comes later, or the deadline lets the caller go
    if (reading == platform::RequestReading::Complete) {
        SecondCopyRequest request;
        request.titleText = QString::fromStdString(parts.titleText).trimmed();
        request.profileFile = QString::fromStdString(parts.profileFile);
        request.quickLaunch = QString::fromStdString(parts.quickLaunch);
        const QByteArray reply = AnswerLine(TakeRequest(instance, request));
        // A few bytes into a fresh socket's buffer: they fit, or the caller has gone.
        (void)::send(caller.fd, reply.constData(), static_cast<std::size_t>(reply.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    forget(caller);
}

void SingleInstance::Held::forget(Caller& caller)
{
    caller.notifier->setEnabled(false);
    caller.notifier->deleteLater();
    caller.deadline->stop();
    caller.deadline->deleteLater();
    ::close(caller.fd);
    std::erase_if(callers, [&caller](const std::unique_ptr<Caller>& c) { return c.get() == &caller; });
}

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent)
    , m_serverName(InstanceName(key))
    , m_held(std::make_unique<Held>())
{
}

SingleInstance::~SingleInstance() { release(); }

void SingleInstance::release()
{
    while (!m_held->callers.empty())
        m_held->forget(*m_held->callers.back());
    if (m_held->listenFd >= 0) {
        m_held->listener.reset();
        ::close(m_held->listenFd);
        m_held->listenFd = -1;
        ::unlink(m_held->socketPath.c_str());
        platform::KeepWhenTheRunEnds(m_held->socketPath);
    }
    m_held->lock.release(); // removes the lock file, still locked, so that nothing stays behind
}

SingleInstance::Claim SingleInstance::claim()
{
    if (m_held->lock.held())
        return Claim::First;
    const std::string lockPath = InstancePath(m_serverName, ".lock");
    if (lockPath.empty()) {
        m_failure = QStringLiteral("the user has no runtime folder of their own for the lock: XDG_RUNTIME_DIR, "
                                   "/tmp/vantrel-UID and the cache folder are missing or someone else's");
        return Claim::Failed;
    }
    switch (m_held->lock.take(lockPath, 100)) {
    case platform::LockFile::Outcome::HeldByAnother: return Claim::AnotherRuns;
    case platform::LockFile::Outcome::Failed:
        m_failure =
            QStringLiteral("the lock file %1 cannot be used: %2")
                .arg(QString::fromStdString(lockPath), QString::fromLocal8Bit(std::strerror(m_held->lock.error())));
        return Claim::Failed;
    case platform::LockFile::Outcome::Held: break;
    }
    // Without a socket this copy still runs; a second copy then only says so.
    const std::string path = InstancePath(m_serverName, "");
    sockaddr_un address;
    if (!SocketAddress(path, address))
        return Claim::First;
    ::unlink(path.c_str()); // one that a killed copy left: the lock is ours
    Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.get() < 0 || ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return Claim::First;
    if (::chmod(path.c_str(), S_IRWXU) != 0 || ::listen(fd.get(), 50) != 0) {
        ::unlink(path.c_str());
        return Claim::First;
    }
    platform::RemoveWhenTheRunEnds(path);
    m_held->socketPath = path;
    m_held->listenFd = fd.release();
    m_held->listener = std::make_unique<QSocketNotifier>(m_held->listenFd, QSocketNotifier::Read);
    connect(m_held->listener.get(), &QSocketNotifier::activated, this, [this] { m_held->accept(*this); });
    return Claim::First;
}

FirstCopyAnswer SingleInstance::askFirstCopy(const SecondCopyRequest& request, int timeoutMs)
{
    sockaddr_un address;
    if (!SocketAddress(InstancePath(m_serverName, ""), address))
        return {};
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.get() < 0)
        return {};
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // A full queue of callers: wait for the first copy to take this one.
        if (errno != EAGAIN && errno != EINPROGRESS)
            return {};
        int error = 0;
        socklen_t size = sizeof error;
        if (!WaitFor(socket.get(), POLLOUT, timeoutMs)
            || ::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
            return {};
    }
    // The profile's path goes only to a copy run by this user.
    if (!PeerIsThisUser(socket.get()))
        return {};
    const std::string bytes = platform::FormatInstanceRequest(
        {request.titleText.toStdString(), request.profileFile.toStdString(), request.quickLaunch.toStdString()});
    if (!WriteAll(socket.get(), QByteArray::fromStdString(bytes), timeoutMs))
        return {};
    QByteArray answer;
    while (!answer.contains('\n') && ReadMore(socket.get(), answer, timeoutMs)) {}
    return ReadAnswerLine(answer.left(answer.indexOf('\n')).trimmed());
}

} // namespace vantrel
