#pragma once

#include <QByteArray>

#include <functional>

class QNetworkReply;

// Reads the body of one network reply within a total time and a size cap. The
// time counts from the start, not from the last byte, so a server that trickles
// cannot hold a request open for ever; and the reply's own buffer is bounded,
// so reading stops at the cap instead of taking in the rest and refusing it
// afterwards.
class BoundedReply
{
public:
    struct Outcome
    {
        QByteArray body; // empty when too large or timed out
        bool tooLarge = false;
        bool timedOut = false;
    };

    // Call right after the request was sent. `done` runs once, from the reply's
    // `finished`, while the reply still exists; the caller deletes it.
    static void read(QNetworkReply *reply,
                     qint64 maxBytes,
                     int timeoutMs,
                     std::function<void(const Outcome &outcome)> done);
};
