/*
 * Hands usage signals from any thread to the client's own thread and posts each as one JSON
 * request. send() only queues; post() checks, builds and sends, and its reply handler reports
 * through finished(). The atomic m_enabled is the one field both sides read, so m_network and
 * m_inFlight need no lock as long as only post() and its handler touch them.
 */
#include "platform/analyticsclient.h"

#include "platform/defaults.h"
#include "platform/ownedbymainthread.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>

// A slow or absent service must not pile up requests behind the queue.
static constexpr int kMaxInFlight = 32;
static constexpr int kTimeoutMs = 10000;

AnalyticsClient &AnalyticsClient::shared()
{
    static AnalyticsClient *client = ownedByMainThread(new AnalyticsClient);
    return *client;
}

AnalyticsClient::AnalyticsClient(QObject *parent)
    : QObject(parent)
    , m_enabled(shareAnonymousAnalytics.value())
{
}

void AnalyticsClient::setEnabled(bool enabled)
{
    // Changes this client only; the stored setting is not written here.
    m_enabled = enabled;
}

QString AnalyticsClient::applicationId()
{
    return QStringLiteral("6F1C2B7E-3A94-4D0B-9E55-2C81A7D04B3F");
}

void AnalyticsClient::send(const QString &signal, const QMap<QString, QString> &parameters)
{
    if (!m_enabled)
        return;
    // Queued even when the caller is already on this thread, so the arguments are captured by
    // value to outlive the call.
    QMetaObject::invokeMethod(
        this, [this, signal, parameters] { post(signal, parameters); }, Qt::QueuedConnection);
}

void AnalyticsClient::post(const QString &signal, const QMap<QString, QString> &parameters)
{
    const QUrl base(serverURL.value());
    // Checked again because analytics may have been switched off while the call was queued. With
    // 32 requests open the next signal is dropped, not kept.
    if (!m_enabled || !base.isValid() || base.scheme().isEmpty() || m_inFlight >= kMaxInFlight) {
        emit finished(signal, false);
        return;
    }
    // Made on first use, so that it is created on the thread that uses it.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);

    QJsonObject params;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        params.insert(it.key(), it.value());
    const QJsonObject body {
        {"appID", applicationId()},
        {"signal", signal},
        {"parameters", params},
        {"appVersion", QStringLiteral(TIDALBYTE_VERSION)},
        {"sentAt", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
    };

    QUrl url = base;
    // A base path "/a" or "/a/" both end up as "/a/v1/signals".
    QString path = base.path();
    if (!path.endsWith('/'))
        path += '/';
    url.setPath(path + QStringLiteral("v1/signals"));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(kTimeoutMs);
    ++m_inFlight;
    QNetworkReply *reply = m_network->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    connect(reply, &QNetworkReply::finished, this, [this, reply, signal] {
        --m_inFlight;
        // Without an HTTP response the attribute is empty and reads as 0, which counts as not
        // delivered.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        emit finished(signal, reply->error() == QNetworkReply::NoError && status >= 200 && status < 300);
    });
}
