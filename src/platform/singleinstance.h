#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QLocalSocket;

// One running Tidalbyte per user. The first process takes a lock file and then
// listens on a local socket in $XDG_RUNTIME_DIR (user-only access); a later
// start hands its arguments to it and exits. The lock makes two starts at once
// agree on one: the socket alone lets both find nobody and both listen, the
// second taking the name from the first. Connections from another user are
// refused by peer uid, not just by the socket's permissions. A long argument list goes over in parts,
// each confirmed; the running instance sees it once, whole.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString &serverName = defaultServerName(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // The socket path of the current user.
    static QString defaultServerName();

    // Becomes the running instance. False when another instance already runs or
    // is starting (then call sendToRunning) or the socket cannot be made.
    bool listen();
    // Whether the last listen() found another instance running or starting.
    bool anotherInstanceAnswers() const { return m_anotherAnswers; }
    // Arguments that reach the running instance are confirmed only once they are
    // emitted, and they are emitted only from this call on: connect to
    // argumentsReceived first. Until then a later start waits for its answer.
    void startAccepting();

    enum class Start {
        running, // this process is the running instance: connect, then startAccepting()
        handedOver, // the running instance confirmed the arguments: exit
        refused, // an instance runs but did not take them: exit with an error
        alone, // no socket can be made: run without one
    };
    // What a start does: becomes the running instance, or hands its arguments to it.
    Start start(const QStringList &arguments, int timeoutMs = 5000);
    // Stops being the running instance: the socket is gone, a new start may listen.
    void close();

    // Hands arguments to the running instance, waiting up to the time for one
    // that is starting to listen. True when it confirmed receipt.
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
    struct Incoming;
    void handleConnection();
    void readFrom(QLocalSocket *socket, const std::shared_ptr<Incoming> &incoming);
    bool takeLock();
    void releaseLock();

    QString m_serverName;
    QLocalServer m_server;
    bool m_anotherAnswers = false;
    bool m_accepting = false;
    int m_lockFd = -1; // held while this process is or becomes the running instance
};
