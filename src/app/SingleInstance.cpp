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

// Shows and raises the first top-level window whose title contains the text.
bool showWindowWithTitle(const QString& text)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    QStringList titles;
    for (const QWidget* w : windows)
        titles << w->windowTitle();
    const int index = FindRunningInstance(text, titles);
    if (index < 0)
        return false;
    QWidget* window = windows.at(index);
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->showNormal();
    window->raise();
    window->activateWindow();
    return true;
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
        if (!socket->waitForReadyRead(2000) || !socket->canReadLine()) {
            while (socket->bytesAvailable() == 0 && socket->waitForReadyRead(500)) {}
        }
        const QString request = QString::fromUtf8(socket->readLine()).trimmed();
        // A second line, when there is one, names a profile file to open.
        if (!socket->canReadLine())
            socket->waitForReadyRead(200);
        QString profileFile = QString::fromUtf8(socket->readLine());
        profileFile.chop(profileFile.endsWith(u'\n') ? 1 : 0);
        const bool shown = showWindowWithTitle(request);
        socket->write(shown ? "shown\n" : "none\n");
        socket->flush();
        socket->waitForBytesWritten(1000);
        socket->disconnectFromServer();
        // Opening may ask about unsaved changes: only once the second copy is answered.
        if (shown && !profileFile.isEmpty())
            QMetaObject::invokeMethod(
                this, [this, profileFile] { emit openRequested(profileFile); }, Qt::QueuedConnection);
    }
}

bool SingleInstance::askFirstCopyToShow(const QString& titleText, const QString& profileFile, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(titleText.toUtf8() + '\n' + profileFile.toUtf8() + '\n');
    socket.flush();
    if (!socket.waitForReadyRead(timeoutMs))
        return false;
    return socket.readLine().trimmed() == "shown";
}

} // namespace vantrel
