/*
 * A small HTTP server on the loopback interface that answers from handlers set by the test. Each
 * connection collects bytes until a request is complete, which is then recorded, announced by
 * signal and matched against the routes, with a fallback when none fits. The reply goes out at
 * once or after a delay, and the connection is closed after it. It all runs on Qt's event loop, so
 * a test must keep that loop running while it waits.
 */
#include "support/loopbackhttpserver.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

LoopbackHttpServer::LoopbackHttpServer(QObject *parent)
    : QObject(parent)
{
    m_fallback = [](const Request &) { return Reply {404, R"({"error":"not found"})"}; };
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::handleConnection);
}

bool LoopbackHttpServer::listen()
{
    // Port 0 lets the system pick a free one, so port() and baseUrl() are of use only after this
    // succeeds.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

quint16 LoopbackHttpServer::port() const
{
    return m_server.serverPort();
}

QUrl LoopbackHttpServer::baseUrl() const
{
    return QUrl(QString("http://127.0.0.1:%1").arg(port()));
}

quint16 LoopbackHttpServer::closedPort()
{
    // Binding briefly makes the system name a free port, which is then released so that this
    // server no longer listens there.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

void LoopbackHttpServer::route(const QByteArray &method, const QByteArray &path, Handler handler)
{
    // Lookup takes the first match, so a route added later replaces an earlier one for the same
    // method and path.
    m_routes.prepend({method, {path, std::move(handler)}});
}

void LoopbackHttpServer::route(const QByteArray &method, const QByteArray &path, const Reply &reply)
{
    route(method, path, [reply](const Request &) { return reply; });
}

void LoopbackHttpServer::setFallback(Handler handler)
{
    m_fallback = std::move(handler);
}

static QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

void LoopbackHttpServer::handleConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Shared with the lambda below, so partial data outlives a single readyRead, separately
        // for each connection.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer]() {
            buffer->append(socket->readAll());
            const int headerEnd = buffer->indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            Request request;
            const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.target = first.value(1);
            for (int i = 1; i < lines.size(); ++i) {
                const int colon = lines[i].indexOf(':');
                // Names are lowercased so lookups need not mind the sender's case; trimming also
                // removes the carriage return left by the split.
                if (colon > 0)
                    request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
            }
            // Without the header the body counts as empty.
            const qsizetype length = request.headers.value("content-length", "0").toLongLong();
            // With the header end at 100 and a length of 20, 124 bytes must have arrived.
            if (buffer->size() - (headerEnd + 4) < length)
                return; // wait for the rest of the body
            request.body = buffer->mid(headerEnd + 4, length);
            buffer->remove(0, headerEnd + 4 + length);
            // Recorded before the handler runs, so the request is already listed when the signal
            // fires and when the reply arrives.
            m_requests.append(request);
            emit requestReceived(request);

            // The query takes no part in matching: "/a?x=1" finds the route "/a". The handler
            // still sees the full target.
            const QByteArray path = request.target.split('?').value(0);
            Handler handler = m_fallback;
            for (const auto &r : m_routes) {
                if (r.first == request.method && r.second.first == path) {
                    handler = r.second.second;
                    break;
                }
            }
            const Reply reply = handler(request);
            // The client may hang up during the delay and the socket delete itself; the guard then
            // turns null.
            QPointer<QTcpSocket> guard(socket);
            auto send = [guard, reply]() {
                if (!guard)
                    return;
                if (reply.closeWithoutReply) {
                    // Drops the connection at once, without sending a status line.
                    guard->abort();
                    return;
                }
                QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " " + reasonPhrase(reply.status)
                    + "\r\n";
                for (const auto &h : reply.headers)
                    out += h.first + ": " + h.second + "\r\n";
                // Without a length, the closing connection is what marks the end of the body.
                if (reply.sendLength)
                    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
                out += "Connection: close\r\n\r\n";
                out += reply.body;
                guard->write(out);
                // Closes only after the pending bytes are written, unlike abort().
                guard->disconnectFromHost();
            };
            if (reply.delayMs > 0)
                QTimer::singleShot(reply.delayMs, socket, send);
            else
                send();
        });
    }
}
