// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SingleInstance.h"

#include "app/InstanceSearch.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

namespace vantrel {

namespace {

QString userName()
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME");
    return name;
}

QString instanceName(const QString& key)
{
    const QByteArray hash =
        QCryptographicHash::hash((userName() + u'|' + key).toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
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

// One line of a request, without its line feed; waits a little for it to arrive.
QString ReadRequestLine(QLocalSocket& socket)
{
    while (!socket.canReadLine() && socket.bytesAvailable() <= SingleInstance::kMaxRequestPart
           && socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(500)) {}
    QByteArray line = socket.readLine(SingleInstance::kMaxRequestPart + 1);
    if (line.endsWith('\n'))
        line.chop(1);
    return QString::fromUtf8(line);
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
    m_server = std::make_unique<QLocalServer>();
    QLocalServer::removeServer(m_serverName);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->listen(m_serverName);
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::answer);
    return true;
}

void SingleInstance::answer()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The title, the profile file to open, the profile of a quick launch: one a line.
        SecondCopyRequest request;
        request.titleText = ReadRequestLine(*socket).trimmed();
        request.profileFile = ReadRequestLine(*socket);
        request.quickLaunch = ReadRequestLine(*socket);
        const bool taken = take(request);
        socket->write(taken ? "shown\n" : "none\n");
        socket->flush();
        socket->waitForBytesWritten(1000);
        socket->disconnectFromServer();
    }
}

bool SingleInstance::take(const SecondCopyRequest& request)
{
    QWidget* window = request.titleText.isEmpty() ? nullptr : WindowWithTitle(request.titleText);
    if (!window)
        return false;
    // Opening and launching may ask the user: only once the second copy is answered.
    if (!request.quickLaunch.isEmpty()) {
        const QString profile = request.quickLaunch;
        QMetaObject::invokeMethod(
            this, [this, profile] { emit quickLaunchRequested(profile); }, Qt::QueuedConnection);
        return true;
    }
    ShowAndRaise(*window);
    if (!request.profileFile.isEmpty()) {
        const QString profileFile = request.profileFile;
        QMetaObject::invokeMethod(
            this, [this, profileFile] { emit openRequested(profileFile); }, Qt::QueuedConnection);
    }
    return true;
}

bool SingleInstance::askFirstCopy(const SecondCopyRequest& request, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // A line feed inside a part would split it: such a part is not handed over.
    const auto part = [](const QString& text) {
        const QByteArray bytes = text.toUtf8();
        return text.contains(u'\n') || bytes.size() > kMaxRequestPart ? QByteArray() : bytes;
    };
    socket.write(part(request.titleText) + '\n' + part(request.profileFile) + '\n' + part(request.quickLaunch) + '\n');
    socket.flush();
    if (!socket.waitForReadyRead(timeoutMs))
        return false;
    return socket.readLine().trimmed() == "shown";
}

} // namespace vantrel
