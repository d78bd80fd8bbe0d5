#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>

#include <functional>

// One HTTP exchange of an AI back end. The answer separates a reply that
// reached us (with its HTTP status, even 404 or 500) from a failure to reach
// the server, which is what the back ends report differently.
class AIHttpClient
{
public:
    struct Outcome
    {
        bool reachedServer = false; // false: connection refused, host not found, time-out, …
        bool isHttp = false;
        int status = 0;
        QByteArray body;
        bool bodyTooLarge = false; // the body was cut off at maxBodyBytes and must not be parsed
    };

    // Replies larger than this are not read: a model name never needs more.
    static constexpr qint64 maxBodyBytes = 4 * 1024 * 1024;

    // `timeoutMs` bounds the whole exchange, not the wait for each byte.
    // Sends on the calling thread's event loop and calls `done` there.
    // `verb` is "GET" or "POST"; `body` is sent only with POST.
    static void send(QNetworkRequest request,
                     const QByteArray &verb,
                     const QByteArray &body,
                     int timeoutMs,
                     std::function<void(const Outcome &)> done);
};
