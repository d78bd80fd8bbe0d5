#include "platform/singleinstance.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A message is one part of the arguments: their list, then whether more parts
// follow (absent: none). A part is at most this large; anything larger is not from us.
constexpr qint64 kMaxMessageBytes = 4 * 1024 * 1024;
// Parts are cut well below that limit.
constexpr qint64 kPartBytes = 1024 * 1024;
// A whole list is at most this large, whatever a peer sends.
constexpr qint64 kMaxListBytes = 512 * 1024 * 1024;
const QByteArray kAck = "ok\n";

// What a string takes in a message: its length field and its UTF-16 text.
qint64 encodedSize(const QString &text)
{
    return 4 + 2 * qint64(text.size());
}

QByteArray message(const QStringList &part, bool more)
{
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out << part;
        if (more)
            out << true;
    }
    QByteArray message;
    QDataStream(&message, QIODevice::WriteOnly) << qint64(payload.size());
    return message + payload;
}

// How long a start waits between tries to reach an instance that is starting.
constexpr int kRetryMs = 50;
} // namespace

// The arguments received on one connection so far.
struct SingleInstance::Incoming
{
    QByteArray buffer;
    QStringList arguments;
    qint64 bytes = 0;
};

SingleInstance::SingleInstance(const QString &serverName, QObject *parent)
    : QObject(parent)
    , m_serverName(serverName)
{
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::handleConnection);
}

SingleInstance::~SingleInstance()
{
    close();
}

void SingleInstance::close()
{
    m_server.close();
    releaseLock();
}

// False only when another process holds the lock.
bool SingleInstance::takeLock()
{
    if (m_lockFd >= 0)
        return true;
    const QByteArray path = QFile::encodeName(m_serverName + QStringLiteral(".lock"));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        // The socket alone then decides, as it did before there was a lock.
        QTextStream(stdout) << "Warning: no single-instance lock at " << QFile::decodeName(path) << Qt::endl;
        return true;
    }
    // Held by the running instance until it ends; the system lets go of it when the process dies.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_lockFd = fd;
    return true;
}

void SingleInstance::releaseLock()
{
    if (m_lockFd < 0)
        return;
    ::close(m_lockFd);
    m_lockFd = -1;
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
    // Whoever holds the lock runs or is starting: two starts at once both find
    // nobody on the socket, and the later one's listen would take the name.
    if (!takeLock()) {
        m_anotherAnswers = true;
        return false;
    }
    // Ask too: an instance may answer without the lock (one of an older build),
    // and with access options Qt listens by renaming a new socket over the path,
    // which would silently take the name from it.
    QLocalSocket probe;
    probe.connectToServer(m_serverName);
    m_anotherAnswers = probe.waitForConnected(1000);
    if (m_anotherAnswers) {
        releaseLock();
        return false;
    }
    // Nobody answers: a socket file left by a crash, or none at all.
    QLocalServer::removeServer(m_serverName);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server.listen(m_serverName))
        return true;
    releaseLock();
    QTextStream(stdout) << "Warning: cannot listen on " << m_serverName << ": " << m_server.errorString() << Qt::endl;
    return false;
}

void SingleInstance::startAccepting()
{
    m_accepting = true;
    handleConnection();
}

SingleInstance::Start SingleInstance::start(const QStringList &arguments, int timeoutMs)
{
    if (listen())
        return Start::running;
    if (sendToRunning(arguments, m_serverName, timeoutMs))
        return Start::handedOver;
    // One that answers but did not take them (busy, or just ending) is asked
    // again: a second instance never starts beside one that answers.
    if (m_anotherAnswers && listen())
        return Start::running;
    return m_anotherAnswers ? Start::refused : Start::alone;
}

bool SingleInstance::sendToRunning(const QStringList &arguments, const QString &serverName, int timeoutMs)
{
    if (serverName.isEmpty())
        return false;
    // An instance that holds the lock may not listen yet.
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(serverName);
        if (socket.waitForConnected(int(std::max<qint64>(deadline.remainingTime(), 0))))
            break;
        socket.abort();
        if (deadline.hasExpired())
            return false;
        QThread::msleep(std::min<qint64>(kRetryMs, deadline.remainingTime()));
    }
    // Each part waits for its confirmation, so the last one confirms the whole list.
    qsizetype from = 0;
    do {
        qsizetype to = from;
        qint64 size = 4;
        while (to < arguments.size() && (to == from || size + encodedSize(arguments.at(to)) <= kPartBytes))
            size += encodedSize(arguments.at(to++));
        if (size > kMaxMessageBytes)
            return false; // one argument larger than any message; no start passes such a thing
        const bool more = to < arguments.size();
        socket.write(message(arguments.mid(from, to - from), more));
        while (socket.bytesToWrite() > 0) {
            if (!socket.waitForBytesWritten(timeoutMs))
                return false;
        }
        QByteArray reply;
        while (reply.size() < kAck.size()) {
            if (!socket.waitForReadyRead(timeoutMs))
                return false;
            reply += socket.readAll();
        }
        if (!reply.startsWith(kAck))
            return false;
        from = to;
    } while (from < arguments.size());
    return true;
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
    // Connections wait, unconfirmed, until the arguments have a receiver.
    if (!m_accepting)
        return;
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!isAllowedPeer(peerUid(socket->socketDescriptor()), qint64(::getuid()))) {
            QTextStream(stdout) << "Warning: refused a connection from another user" << Qt::endl;
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto incoming = std::make_shared<Incoming>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, incoming] { readFrom(socket, incoming); });
        // What came while the connection waited was announced to nobody.
        if (socket->bytesAvailable() > 0)
            readFrom(socket, incoming);
    }
}

void SingleInstance::readFrom(QLocalSocket *socket, const std::shared_ptr<Incoming> &incoming)
{
    incoming->buffer += socket->readAll();
    for (;;) {
        if (incoming->buffer.size() < qsizetype(sizeof(qint64)))
            return;
        qint64 length = 0;
        QDataStream(incoming->buffer.left(sizeof(qint64))) >> length;
        if (length < 0 || length > kMaxMessageBytes) {
            socket->abort();
            return;
        }
        if (incoming->buffer.size() - qint64(sizeof(qint64)) < length)
            return;
        QStringList part;
        bool more = false;
        QDataStream stream(incoming->buffer.mid(sizeof(qint64), length));
        incoming->buffer.remove(0, sizeof(qint64) + length);
        stream >> part;
        if (stream.status() == QDataStream::Ok && !stream.atEnd())
            stream >> more;
        incoming->bytes += length;
        if (stream.status() != QDataStream::Ok || incoming->bytes > kMaxListBytes) {
            socket->abort();
            return;
        }
        incoming->arguments += part;
        // Confirmed first: a receiver may keep the list long (a question to the
        // user), and accepting began only once it was connected.
        socket->write(kAck);
        socket->flush();
        if (!more) {
            incoming->bytes = 0;
            emit argumentsReceived(std::exchange(incoming->arguments, {}));
        }
    }
}
