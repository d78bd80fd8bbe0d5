#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

// One running Tidalbyte per user. The first process listens on a local socket
// in $XDG_RUNTIME_DIR (user-only access); a later start hands its arguments to
// it and exits. Connections from another user are refused by peer uid, not
// just by the socket's permissions. A long argument list goes over in parts,
// each confirmed; the running instance sees it once, whole.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString &serverName = defaultServerName(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // The socket path of the current user.
    static QString defaultServerName();

    // Becomes the running instance. False when another instance already answers
    // on the socket (then call sendToRunning) or the socket cannot be made.
    bool listen();
    // Whether the last listen() found another instance answering on the socket.
    bool anotherInstanceAnswers() const { return m_anotherAnswers; }
    // Stops being the running instance: the socket is gone, a new start may listen.
    void close();

    // Hands arguments to the running instance. True when it confirmed receipt.
    static bool
    sendToRunning(const QStringList &arguments, const QString &serverName = defaultServerName(), int timeoutMs = 5000);

    // Whether a peer with this uid may talk to an instance owned by ownUid.
    static bool isAllowedPeer(qint64 peerUid, qint64 ownUid);
    // The uid at the other end of a connected Unix socket; -1 when unknown.
    static qint64 peerUid(qintptr socketDescriptor);

signals:
    // Arguments of a later start, in the order that start gave them.
    void argumentsReceived(const QStringList &arguments);

private:
    void handleConnection();

    QString m_serverName;
    QLocalServer m_server;
    bool m_anotherAnswers = false;
};
