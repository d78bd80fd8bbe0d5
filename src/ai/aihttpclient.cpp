#include "ai/aihttpclient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <memory>

void AIHttpClient::send(QNetworkRequest request,
                        const QByteArray &verb,
                        const QByteArray &body,
                        int timeoutMs,
                        std::function<void(const Outcome &)> done)
{
    const QString scheme = request.url().scheme().toLower();
    if (!request.url().isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Only web addresses: never read a local file or resource in place of a server.
        done(Outcome {});
        return;
    }
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // A redirect to another host must not carry the Authorization header along.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);

    auto *manager = new QNetworkAccessManager;
    QNetworkReply *reply = verb == "POST" ? manager->post(request, body) : manager->get(request);
    auto buffer = std::make_shared<Outcome>();
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, buffer]() {
        if (buffer->bodyTooLarge)
            return;
        buffer->body += reply->read(maxBodyBytes + 1 - buffer->body.size());
        if (buffer->body.size() > maxBodyBytes) {
            buffer->bodyTooLarge = true;
            buffer->body.clear();
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, manager, buffer, done = std::move(done)]() {
        if (!buffer->bodyTooLarge)
            buffer->body += reply->readAll();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // The status comes first: Qt also flags 404 or 500 as errors, yet the server did answer.
        // A connection that broke or went silent after the headers, though, left no answer, only a
        // cut-off body (our own stop at the size limit aside).
        const QNetworkReply::NetworkError error = reply->error();
        const bool transportFailed = !buffer->bodyTooLarge && error >= QNetworkReply::ConnectionRefusedError
            && error <= QNetworkReply::UnknownNetworkError && error != QNetworkReply::InsecureRedirectError
            && error != QNetworkReply::TooManyRedirectsError;
        if (status.isValid() && !transportFailed) {
            buffer->reachedServer = true;
            buffer->isHttp = true;
            buffer->status = status.toInt();
        } else {
            buffer->reachedServer = false;
            buffer->body.clear();
        }
        reply->deleteLater();
        manager->deleteLater();
        done(*buffer);
    });
}
