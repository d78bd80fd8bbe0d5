#include "platform/singleinstance.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTextStream>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Arguments are a handful of paths and links; anything larger is not from us.
constexpr qint64 kMaxMessageBytes = 4 * 1024 * 1024;
const QByteArray kAck = "ok\n";
} // namespace

SingleInstance::SingleInstance(const QString &serverName, QObject *parent)
    : QObject(parent)
    , m_serverName(serverName)
{
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::handleConnection);
}

SingleInstance::~SingleInstance() = default;

void SingleInstance::close()
{
    m_server.close();
}

QString SingleInstance::defaultServerName()
{
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) {
        // No runtime folder: a folder of our own in /tmp, only used when it is ours and private.
        dir = QDir::tempPath() + QStringLiteral("/tidalbyte-%1").arg(::getuid());
        ::mkdir(QFile::encodeName(dir).constData(), 0700);
        struct stat st
        {
        };
        if (::lstat(QFile::encodeName(dir).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()
            || (st.st_mode & 077) != 0)
            return {};
    }
    return dir + QStringLiteral("/tidalbyte.socket");
}

bool SingleInstance::listen()
{
    if (m_serverName.isEmpty()) {
        QTextStream(stdout) << "Warning: no private folder for the single-instance socket" << Qt::endl;
        return false;
    }
    // Ask first: with access options Qt listens by renaming a new socket over
    // the path, which would silently take the name from a live instance.
    QLocalSocket probe;
    probe.connectToServer(m_serverName);
    if (probe.waitForConnected(1000))
        return false;
    // Nobody answers: a socket file left by a crash, or none at all.
    QLocalServer::removeServer(m_serverName);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server.listen(m_serverName))
        return true;
    QTextStream(stdout) << "Warning: cannot listen on " << m_serverName << ": " << m_server.errorString() << Qt::endl;
    return false;
}

bool SingleInstance::sendToRunning(const QStringList &arguments, const QString &serverName, int timeoutMs)
{
    if (serverName.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out << arguments;
    }
    QByteArray message;
    {
        QDataStream out(&message, QIODevice::WriteOnly);
        out << qint64(payload.size());
    }
    message += payload;
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray reply;
    while (reply.size() < kAck.size()) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
        reply += socket.readAll();
    }
    return reply.startsWith(kAck);
}

bool SingleInstance::isAllowedPeer(qint64 peerUid, qint64 ownUid)
{
    return peerUid >= 0 && peerUid == ownUid;
}

qint64 SingleInstance::peerUid(qintptr socketDescriptor)
{
    struct ucred credentials
    {
    };
    socklen_t length = sizeof(credentials);
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return -1;
    return qint64(credentials.uid);
}

void SingleInstance::handleConnection()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!isAllowedPeer(peerUid(socket->socketDescriptor()), qint64(::getuid()))) {
            QTextStream(stdout) << "Warning: refused a connection from another user" << Qt::endl;
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
            if (buffer.size() < qsizetype(sizeof(qint64))) {
                socket->setProperty("buffer", buffer);
                return;
            }
            qint64 length = 0;
            QDataStream(buffer.left(sizeof(qint64))) >> length;
            if (length < 0 || length > kMaxMessageBytes) {
                socket->abort();
                return;
            }
            if (buffer.size() - qint64(sizeof(qint64)) < length) {
                socket->setProperty("buffer", buffer);
                return;
            }
            QStringList arguments;
            QDataStream stream(buffer.mid(sizeof(qint64), length));
            stream >> arguments;
            socket->setProperty("buffer", QByteArray());
            if (stream.status() != QDataStream::Ok) {
                socket->abort();
                return;
            }
            socket->write(kAck);
            socket->flush();
            emit argumentsReceived(arguments);
        });
    }
}
