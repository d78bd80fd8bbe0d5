/*
 * Serves HTTP answers on the loopback address whose body goes on until the client leaves or the
 * server is destroyed. listen() opens the socket and starts a thread on serve(), which hands one
 * connection at a time to answer(); a second client waits in the backlog meanwhile. m_stop ends
 * the loops, and each poll() waits at most 50 ms so that the flag is noticed even without traffic.
 */
#include "support/streaminghttpserver.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

StreamingHttpServer::StreamingHttpServer(Body body, int trickleIntervalMs)
    : m_body(body)
    , m_intervalMs(trickleIntervalMs)
{
}

StreamingHttpServer::~StreamingHttpServer()
{
    // Set before the join, or serve() would never return; the socket is closed only afterwards,
    // since the thread polls it until then.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listenFd >= 0)
        ::close(m_listenFd);
}

bool StreamingHttpServer::listen()
{
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0)
        return false;
    // The port stays 0, so bind() picks a free one and getsockname() reads it back for baseUrl().
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_listenFd, reinterpret_cast<sockaddr *>(&address), length) != 0 || ::listen(m_listenFd, 8) != 0
        || ::getsockname(m_listenFd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return false;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
    return true;
}

QUrl StreamingHttpServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

void StreamingHttpServer::serve()
{
    while (!m_stop) {
        pollfd waiting {m_listenFd, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        answer(fd);
        ::close(fd);
    }
}

void StreamingHttpServer::answer(int fd)
{
    // The request's head is all it needs; a body sent with it stays unread.
    QByteArray head;
    char chunk[4096];
    while (!head.contains("\r\n\r\n") && !m_stop) {
        pollfd readable {fd, POLLIN, 0};
        if (::poll(&readable, 1, 50) <= 0)
            continue;
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0)
            return;
        head.append(chunk, got);
    }
    // The trickle promises a billion bytes and sends one space per interval, so the client keeps
    // waiting for the rest. Without a length, only the closing of the connection would end the
    // body.
    const QByteArray length = m_body == Body::trickle ? "Content-Length: 1000000000\r\n" : "";
    const QByteArray header = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n" + length
        + "Connection: close\r\n\r\n";
    if (!sendAll(fd, header.constData(), header.size()))
        return;
    m_sent = 0;
    const QByteArray block(m_body == Body::trickle ? 1 : 64 * 1024, ' ');
    while (!m_stop) {
        if (m_body == Body::trickle)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_intervalMs));
        if (!sendAll(fd, block.constData(), block.size())) {
            m_hungUp = true;
            return;
        }
        m_sent += block.size();
    }
}

bool StreamingHttpServer::sendAll(int fd, const char *data, qsizetype size)
{
    while (size > 0 && !m_stop) {
        pollfd writable {fd, POLLOUT, 0};
        if (::poll(&writable, 1, 50) <= 0)
            continue;
        if (writable.revents & (POLLERR | POLLHUP))
            return false;
        // MSG_NOSIGNAL makes a write to a closed connection fail here instead of raising SIGPIPE,
        // which by default ends the process.
        const ssize_t sent = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (sent < 0)
            return false;
        data += sent;
        size -= sent;
    }
    return size == 0;
}
