// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SingleInstance.h"

#include "app/InstanceSearch.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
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

// The local socket lives in the temporary folder under the instance's name.
QByteArray SocketPath(const QString& serverName) { return QFile::encodeName(QDir::temp().filePath(serverName)); }

bool SocketAddress(const QByteArray& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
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

// One line of a request, without its line feed; waits a little for it to arrive.
QString ReadRequestLine(int fd, QByteArray& buffer)
{
    while (!buffer.contains('\n') && buffer.size() <= SingleInstance::kMaxRequestPart && ReadMore(fd, buffer, 500)) {}
    const qsizetype feed = buffer.indexOf('\n');
    const qsizetype length = feed >= 0 && feed <= SingleInstance::kMaxRequestPart
                                 ? feed + 1
                                 : qMin<qsizetype>(buffer.size(), SingleInstance::kMaxRequestPart);
    QByteArray line = buffer.left(length);
    buffer.remove(0, length);
    if (line.endsWith('\n'))
        line.chop(1);
    return QString::fromUtf8(line);
}

// The lock file opened and locked, or -1 when another copy holds the lock. A copy
// that is just ending gets a moment to let go of it.
int LockFile(const QByteArray& path)
{
    Descriptor fd(::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (fd.get() < 0)
        return -1;
    const QDeadlineTimer deadline(100);
    for (;;) {
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
            return fd.release();
        if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired())
            return -1;
        ::usleep(5000);
    }
}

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
        for (const LaunchRefusal refusal : {LaunchRefusal::LaunchWaiting, LaunchRefusal::DialogOpen})
            if (code == static_cast<int>(refusal))
                return {.taken = true, .refusal = refusal};
    }
    return {};
}

// Answers every second copy now waiting on the socket, one request each.
void AnswerCallers(SingleInstance& instance, int listenFd)
{
    for (;;) {
        int accepted = -1;
        do
            accepted = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        while (accepted < 0 && errno == EINTR);
        if (accepted < 0)
            return;
        const Descriptor socket(accepted);
        if (!PeerIsThisUser(socket.get()))
            continue;
        // The title, the profile file to open, the profile of a quick launch: one a line.
        QByteArray buffer;
        SecondCopyRequest request;
        request.titleText = ReadRequestLine(socket.get(), buffer).trimmed();
        request.profileFile = ReadRequestLine(socket.get(), buffer);
        request.quickLaunch = ReadRequestLine(socket.get(), buffer);
        WriteAll(socket.get(), AnswerLine(TakeRequest(instance, request)), 1000);
    }
}

} // namespace

struct SingleInstance::Held
{
    // The lock file, locked for as long as this copy runs: the system lets go of the
    // lock when the process ends, however it ends, so there is never a stale one.
    int lockFd = -1;
    // The listening socket of the first copy, and what tells of a caller.
    int listenFd = -1;
    std::unique_ptr<QSocketNotifier> listener;
};

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent)
    , m_serverName(InstanceName(key))
    , m_held(std::make_unique<Held>())
{
}

SingleInstance::~SingleInstance() { release(); }

void SingleInstance::release()
{
    if (m_held->listenFd >= 0) {
        m_held->listener.reset();
        ::close(m_held->listenFd);
        m_held->listenFd = -1;
        ::unlink(SocketPath(m_serverName).constData());
    }
    // The lock file stays: removing it could let a copy that opened it just now lock a
    // file that no longer has the name, beside a third copy that makes a new one.
    if (m_held->lockFd >= 0)
        ::close(m_held->lockFd);
    m_held->lockFd = -1;
}

bool SingleInstance::claim()
{
    if (m_held->lockFd < 0)
        m_held->lockFd = LockFile(QFile::encodeName(QDir::temp().filePath(m_serverName + QStringLiteral(".lock"))));
    if (m_held->lockFd < 0)
        return false;
    // Without a socket this copy still runs; a second copy then only says so.
    const QByteArray path = SocketPath(m_serverName);
    sockaddr_un address;
    if (!SocketAddress(path, address))
        return true;
    ::unlink(path.constData());
    Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.get() < 0 || ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return true;
    if (::chmod(path.constData(), S_IRWXU) != 0 || ::listen(fd.get(), 50) != 0) {
        ::unlink(path.constData());
        return true;
    }
    m_held->listenFd = fd.release();
    m_held->listener = std::make_unique<QSocketNotifier>(m_held->listenFd, QSocketNotifier::Read);
    connect(m_held->listener.get(), &QSocketNotifier::activated, this,
            [this] { AnswerCallers(*this, m_held->listenFd); });
    return true;
}

FirstCopyAnswer SingleInstance::askFirstCopy(const SecondCopyRequest& request, int timeoutMs)
{
    sockaddr_un address;
    if (!SocketAddress(SocketPath(m_serverName), address))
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
    // A line feed inside a part would split it: such a part is not handed over.
    const auto part = [](const QString& text) {
        const QByteArray bytes = text.toUtf8();
        return text.contains(u'\n') || bytes.size() > kMaxRequestPart ? QByteArray() : bytes;
    };
    if (!WriteAll(socket.get(),
                  part(request.titleText) + '\n' + part(request.profileFile) + '\n' + part(request.quickLaunch) + '\n',
                  timeoutMs))
        return {};
    QByteArray answer;
    while (!answer.contains('\n') && ReadMore(socket.get(), answer, timeoutMs)) {}
    return ReadAnswerLine(answer.left(answer.indexOf('\n')).trimmed());
}

} // namespace vantrel
