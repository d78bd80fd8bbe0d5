#include "ai/aihttpclient.h"

#include "platform/boundedreply.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>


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
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // A redirect to another host must not carry the Authorization header along.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);

    auto *manager = new QNetworkAccessManager;
    QNetworkReply *reply = verb == "POST" ? manager->post(request, body) : manager->get(request);
    BoundedReply::read(reply, maxBodyBytes, timeoutMs,
                       [reply, manager, done = std::move(done)](const BoundedReply::Outcome &read) {
                           Outcome outcome;
                           outcome.body = read.body;
                           outcome.bodyTooLarge = read.tooLarge;
                           const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
                           // The status comes first: Qt also flags 404 or 500 as errors, yet the server did
                           // answer. A connection that broke or went silent after the headers, though, left
                           // no answer, only a cut-off body (our own stop at the size limit aside).
                           const QNetworkReply::NetworkError error = reply->error();
                           const bool transportFailed = !read.tooLarge
                               && error >= QNetworkReply::ConnectionRefusedError
                               && error <= QNetworkReply::UnknownNetworkError
                               && error != QNetworkReply::InsecureRedirectError
                               && error != QNetworkReply::TooManyRedirectsError;
                           if (status.isValid() && !transportFailed && !read.timedOut) {
                               outcome.reachedServer = true;
                               outcome.isHttp = true;
                               outcome.status = status.toInt();
                           } else {
                               outcome.body.clear();
                           }
                           reply->deleteLater();
                           manager->deleteLater();
                           done(outcome);
                       });
}
