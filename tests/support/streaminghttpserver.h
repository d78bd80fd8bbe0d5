#pragma once

#include <QUrl>

#include <atomic>
#include <thread>

// An HTTP server on 127.0.0.1, on a thread of its own, that answers every
// request with a 200 whose body never ends: either as fast as the client takes
// it, or one byte at a time with a pause between bytes. It counts the body
// bytes the client took before it hung up, so a test can tell a client that
// stops reading at its cap from one that reads on and refuses afterwards.
class StreamingHttpServer
{
public:
    enum class Body { endless, trickle };

    explicit StreamingHttpServer(Body body, int trickleIntervalMs = 100);
    ~StreamingHttpServer();

    bool listen();
    QUrl baseUrl() const;

    // Body bytes the kernel accepted for the client so far.
    qint64 bodyBytesSent() const { return m_sent; }
    // The client closed the last connection (the server never does).
    bool clientHungUp() const { return m_hungUp; }

private:
    void serve();
    void answer(int fd);
    bool sendAll(int fd, const char *data, qsizetype size);

    Body m_body;
    int m_intervalMs;
    int m_listenFd = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic_bool m_stop {false};
    std::atomic<qint64> m_sent {0};
    std::atomic_bool m_hungUp {false};
};
