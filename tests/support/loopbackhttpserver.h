#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

#include <functional>

// An HTTP/1.1 server on 127.0.0.1 that tests script with exact replies. Every
// request is recorded whole (method, path with query, headers, body), so a
// test can assert what a client sent byte for byte.
class LoopbackHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray method;
        QByteArray target; // path and query as sent
        QMap<QByteArray, QByteArray> headers; // names lower-cased
        QByteArray body;
    };
    struct Reply
    {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers {{"Content-Type", "application/json"}};
        int delayMs = 0; // answer late, to test time-outs
        bool closeWithoutReply = false;
        bool sendLength = true; // false: no Content-Length, the body ends when the connection closes
    };
    using Handler = std::function<Reply(const Request &)>;

    explicit LoopbackHttpServer(QObject *parent = nullptr);

    // Starts listening on an ephemeral port; false when it cannot.
    bool listen();
    quint16 port() const;
    QUrl baseUrl() const; // http://127.0.0.1:PORT

    // A loopback port where nothing listens (it was free a moment ago).
    static quint16 closedPort();

    // Replies to requests whose path (without query) equals `path`; later routes win.
    void route(const QByteArray &method, const QByteArray &path, Handler handler);
    void route(const QByteArray &method, const QByteArray &path, const Reply &reply);
    // The reply for requests that match no route (404 by default).
    void setFallback(Handler handler);

    QList<Request> requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

signals:
    void requestReceived(const LoopbackHttpServer::Request &request);

private:
    void handleConnection();

    QTcpServer m_server;
    QList<QPair<QByteArray, QPair<QByteArray, Handler>>> m_routes;
    Handler m_fallback;
    QList<Request> m_requests;
};
