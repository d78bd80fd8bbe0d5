/*
 * Collects a reply's body until it finishes, grows past the cap or runs out of time. The handlers
 * share one Outcome; both limits set their flag and abort the reply, and the `finished` handler
 * then reports the result.
 */
#include "platform/boundedreply.h"

#include <QNetworkReply>
#include <QTimer>

#include <memory>

namespace {
// What the network thread may hold ahead of us; the server waits for the rest.
constexpr qint64 kReadAheadBytes = 256 * 1024;
} // namespace

void BoundedReply::read(QNetworkReply *reply,
                        qint64 maxBytes,
                        int timeoutMs,
                        std::function<void(const Outcome &outcome)> done)
{
    // One byte above the cap is enough to notice an overrun. It also keeps a cap of 0 from giving
    // size 0, which Qt takes as unlimited.
    reply->setReadBufferSize(std::min(maxBytes + 1, kReadAheadBytes));
    auto outcome = std::make_shared<Outcome>();
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply, outcome] {
        // Set before abort(), which emits `finished`, where the flag is read.
        outcome->timedOut = true;
        reply->abort();
    });
    deadline->start(timeoutMs);
    const auto take = [reply, outcome, maxBytes] {
        if (outcome->tooLarge || outcome->timedOut)
            return;
        // With a cap of 10 and 4 bytes held, up to 7 are read: 10 in total pass, 11 are too large.
        outcome->body += reply->read(maxBytes + 1 - outcome->body.size());
        if (outcome->body.size() > maxBytes) {
            outcome->tooLarge = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    QObject::connect(reply, &QNetworkReply::finished, reply, [outcome, take, deadline, done = std::move(done)] {
        deadline->stop();
        // Picks up what is still buffered; after an abort the flags make it return at once.
        take();
        if (outcome->tooLarge || outcome->timedOut)
            outcome->body.clear();
        // Network errors are not part of the outcome; the caller finds them on the reply.
        done(*outcome);
    });
}
