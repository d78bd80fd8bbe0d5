/*
 * Talks to one REST table over HTTP: it builds a query, sends it and turns the answer into a typed
 * result. Each public operation goes through one send step, which checks the settings, adds the
 * headers and limits the answer's time and size. Send hands over a body plus an error text, and
 * the operation looks at the error before it trusts the body's form. Results arrive later through
 * a callback tied to a context object, even when the call was refused without a request. Lists are
 * decoded on a pool thread, the small answers directly in the callback.
 */
#include "feedback/feedbackbackendclient.h"

#include "feedback/feedbacksettings.h"
#include "platform/boundedreply.h"
#include "platform/contextfuture.h"
#include "platform/defaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

const char *const FeedbackBackendClient::tableName = "feedback_board";

namespace {
// For the whole exchange, not between two bytes.
constexpr int kTimeoutMs = 30000;

// A filter value that the backend reads as one value whatever it holds: in
// double quotes, with '"' and '\' escaped, then percent-encoded for the query.
QString quotedFilterValue(const QString &value)
{
    // Backslashes are doubled first; the other way round, those added before the quotes would be
    // doubled too. The value a"b becomes "a\"b" and travels as %22a%5C%22b%22.
    QString escaped = value;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QString::fromLatin1(QUrl::toPercentEncoding(QLatin1Char('"') + escaped + QLatin1Char('"')));
}

// The rows of a list answer, all or none.
FeedbackBackendClient::Result<QList<Feedback>> decodeRows(const QByteArray &body)
{
    // This runs on a pool thread, so it works only on its argument and local values and touches no
    // client object.
    FeedbackBackendClient::Result<QList<Feedback>> result;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    // Text that doesn't parse gives a null document, so this one test covers broken JSON as well
    // as a well-formed object.
    if (!document.isArray()) {
        result.error = FeedbackBackendClient::tr("The data couldn't be read because it isn't in the correct format.");
        return result;
    }
    const QJsonArray rows = document.array();
    result.value.reserve(rows.size());
    for (const QJsonValue &value : rows) {
        // This text stands only when the row is not an object; otherwise the decoder replaces it
        // with its own reason on failure.
        QString why = FeedbackBackendClient::tr("The data couldn't be read because a row is not an object.");
        const std::optional<Feedback> row
            = value.isObject() ? Feedback::fromListedJson(value.toObject(), &why) : std::nullopt;
        if (!row) {
            // The rows decoded so far are dropped, so a failed result never carries part of a
            // list.
            result.value.clear();
            result.error = why;
            return result;
        }
        result.value.append(*row);
    }
    return result;
}
} // namespace

// The settings are not checked here: a client with an empty address can be made, and each send
// then reports the problem. The network manager is a child, so it goes away with the client.
FeedbackBackendClient::FeedbackBackendClient(const QUrl &projectUrl, const QString &publishableKey, QObject *parent)
    : QObject(parent)
    , m_projectUrl(projectUrl)
    , m_key(publishableKey)
    , m_network(new QNetworkAccessManager(this))
    , m_timeoutMs(kTimeoutMs)
{
}

FeedbackBackendClient &FeedbackBackendClient::shared()
{
    // A function-local static: concurrent first uses still make one client.
    static FeedbackBackendClient *client = [] {
        // The address and key are read once, at the first call; a later change of the settings
        // doesn't reach this client. It has no parent, and the thread of that first call becomes
        // the one that owns it.
        const Defaults &defaults = Defaults::shared();
        return new FeedbackBackendClient(QUrl(FeedbackSettings::feedbackProjectURL.value(defaults)),
                                         FeedbackSettings::feedbackPublishableKey.value(defaults));
    }();
    return *client;
}

QUrl FeedbackBackendClient::tableUrl() const
{
    QUrl url = m_projectUrl;
    QString path = url.path();
    // An address typed with a slash at the end must not give a double slash: the path "/" shrinks
    // to nothing and becomes "/rest/v1/feedback_board".
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/rest/v1/") + QLatin1String(tableName));
    return url;
}

QString FeedbackBackendClient::configurationError() const
{
    // An empty text means the settings can be used. The address is checked before the key, so with
    // both missing the user is told about the address first.
    const QString scheme = m_projectUrl.scheme().toLower();
    if (!m_projectUrl.isValid() || m_projectUrl.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return tr("No feedback service is set up: the setting \"%1\" needs the project's https address.")
            .arg(FeedbackSettings::feedbackProjectURL.key());
    if (m_key.isEmpty())
        return tr("No feedback service is set up: the setting \"%1\" needs the project's publishable key.")
            .arg(FeedbackSettings::feedbackPublishableKey.key());
    return {};
}

QNetworkRequest FeedbackBackendClient::makeRequest(const QString &query) const
{
    QUrl url = tableUrl();
    // The query comes in already percent-encoded where it needs to be, so it is parsed strictly
    // and not repaired on the way.
    url.setQuery(query, QUrl::StrictMode);
    QNetworkRequest request(url);
    request.setRawHeader("apikey", m_key.toUtf8());
    request.setRawHeader("Authorization", "Bearer " + m_key.toUtf8());
    request.setRawHeader("Accept", "application/json");
    // Counts must come from the server: a vote is written against the count last read, and a
    // cached one would often no longer match.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // The key must not travel to another host on a redirect.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    return request;
}

void FeedbackBackendClient::send(const QByteArray &verb,
                                 const QString &query,
                                 const QByteArray &body,
                                 const QByteArray &prefer,
                                 QObject *context,
                                 std::function<void(const Answer &)> done)
{
    // The settings are tested before a request exists, so without a usable address and key nothing
    // is sent.
    if (const QString why = configurationError(); !why.isEmpty()) {
        // Answer later all the same, as a request would.
        QTimer::singleShot(0, context, [done, why] { done(Answer {0, {}, why}); });
        return;
    }
    QNetworkRequest request = makeRequest(query);
    if (!prefer.isEmpty())
        request.setRawHeader("Prefer", prefer);
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // GET takes no body. Verbs other than GET and POST, such as PATCH, go out as custom requests
    // with their body.
    QNetworkReply *reply = verb == "GET" ? m_network->get(request)
        : verb == "POST"                 ? m_network->post(request, body)
                                         : m_network->sendCustomRequest(request, verb, body);
    // The guard turns null when the context is destroyed, and the callback is then skipped. The
    // reply is released before that test, so it doesn't linger when the caller is gone. A null
    // context counts as gone from the start.
    QPointer<QObject> guard(context);
    BoundedReply::read(reply, maxAnswerBytes, m_timeoutMs,
                       [reply, guard, done = std::move(done)](const BoundedReply::Outcome &outcome) {
                           reply->deleteLater();
                           if (!guard)
                               return;
                           Answer answer;
                           answer.body = outcome.body;
                           // There is no status when no HTTP answer arrived, such as after a
                           // failed connection. It becomes 0, which falls outside 200 to 299 and
                           // so counts as a failure.
                           const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
                           answer.status = status.isValid() ? status.toInt() : 0;
                           // Timeout and size come before the status, because an answer that was
                           // cut short may already have brought a 200.
                           if (outcome.timedOut)
                               answer.error = tr("The feedback service did not answer in time.");
                           else if (outcome.tooLarge)
                               answer.error = tr("The feedback service sent more data than expected.");
                           else if (answer.status < 200 || answer.status > 299)
                               answer.error = describeFailure(reply, answer.status, answer.body);
                           done(answer);
                       });
}

QString FeedbackBackendClient::describeFailure(QNetworkReply *reply, int status, const QByteArray &body)
{
    // Without an HTTP status there is no answer to read a message from, so the transport's own
    // text is used.
    if (status == 0)
        return reply->errorString();
    // The backend's errors are objects with a "message" (and code, details, hint).
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    // A body that is not JSON, is not an object or has no text under this key ends up as an empty
    // message, and the status text below takes over.
    const QString message = object.value(QLatin1String("message")).toString();
    if (!message.isEmpty())
        return message;
    return tr("The feedback service answered with HTTP status %1.").arg(status);
}

void FeedbackBackendClient::readAll(QObject *context, std::function<void(const Result<QList<Feedback>> &)> done)
{
    const QString query = QStringLiteral("select=") + QLatin1String(Feedback::listedColumns);
    send("GET", query, {}, {}, context, [context, done = std::move(done)](const Answer &answer) {
        if (!answer.error.isEmpty()) {
            done(Result<QList<Feedback>> {{}, answer.error});
            return;
        }
        // A long list is decoded away from the window's thread.
        ContextFuture::then(context, QtConcurrent::run(decodeRows, answer.body), done);
    });
}

void FeedbackBackendClient::insert(const Feedback &row,
                                   QObject *context,
                                   std::function<void(const Result<bool> &)> done)
{
    // The body is the full row, e-mail included, unlike the rows read back for the list.
    const QByteArray body = QJsonDocument(row.toJson()).toJson(QJsonDocument::Compact);
    send("POST", {}, body, {}, context, [done = std::move(done)](const Answer &answer) {
        done(Result<bool> {answer.error.isEmpty(), answer.error});
    });
}

void FeedbackBackendClient::setUpvotes(const QString &id,
                                       qint64 expected,
                                       qint64 newCount,
                                       QObject *context,
                                       std::function<void(const Result<UpdateOutcome> &)> done)
{
    // Both refusals happen before the query is built and answer through the event loop, so the
    // callback never runs inside this call.
    if (id.trimmed().isEmpty() || newCount < 0) {
        const QString why = id.trimmed().isEmpty() ? tr("A vote needs the id of its request.")
                                                   : tr("A vote count cannot be below zero.");
        QTimer::singleShot(0, context, [done, why] { done(Result<UpdateOutcome> {{}, why}); });
        return;
    }
    // One arg() for both: a second pass would read the "%2" of an encoded "/" ("%2F") as its placeholder.
    const QString query = QStringLiteral("id=eq.%1&upvotes=eq.%2&select=id,upvotes")
                              .arg(quotedFilterValue(id), QString::number(expected));
    // Only the count is in the body; the id and the expected count are filters in the query. To go
    // from 4 to 5 the query asks for upvotes=eq.4 and the body sets 5, so comparing and writing
    // are one step on the server.
    const QByteArray body = QJsonDocument(QJsonObject {{"upvotes", newCount}}).toJson(QJsonDocument::Compact);
    // The Prefer header asks for the changed rows in the answer. Without them a change that
    // matched no row would look the same as one that succeeded.
    send("PATCH", query, body, "return=representation", context, [done = std::move(done)](const Answer &answer) {
        if (!answer.error.isEmpty()) {
            done(Result<UpdateOutcome> {{}, answer.error});
            return;
        }
        const QJsonDocument rows = QJsonDocument::fromJson(answer.body);
        if (!rows.isArray()) {
            done(Result<UpdateOutcome> {{}, tr("The data couldn't be read because it isn't in the correct format.")});
            return;
        }
        // An empty array means that no row had both this id and the expected count. It doesn't
        // tell which of the two failed; readUpvotes can.
        done(Result<UpdateOutcome> {rows.array().isEmpty() ? UpdateOutcome::countChanged : UpdateOutcome::updated});
    });
}

void FeedbackBackendClient::readUpvotes(const QString &id,
                                        QObject *context,
                                        std::function<void(const Result<std::optional<qint64>> &)> done)
{
    // An empty id answers like a row that doesn't exist: no value and no error.
    if (id.trimmed().isEmpty()) {
        QTimer::singleShot(0, context, [done] { done({std::nullopt, {}}); });
        return;
    }
    const QString query = QStringLiteral("select=id,upvotes&id=eq.%1").arg(quotedFilterValue(id));
    send("GET", query, {}, {}, context, [done = std::move(done)](const Answer &answer) {
        Result<std::optional<qint64>> result;
        result.error = answer.error;
        const QJsonDocument rows = QJsonDocument::fromJson(answer.body);
        // Each step runs only while no error is set, so a transport error is not replaced by a
        // complaint about the body.
        if (result.ok() && !rows.isArray())
            result.error
                = FeedbackBackendClient::tr("The data couldn't be read because it isn't in the correct format.");
        // An empty array leaves the result without a value but still ok, which is how callers tell
        // a missing row from a failed read.
        if (result.ok() && !rows.array().isEmpty()) {
            const QJsonValue count = rows.array().first().toObject().value(QLatin1String("upvotes"));
            // The two fall-backs differ for a fraction or a number beyond 64 bits, so such a count
            // becomes an error and not a wrong number.
            if (count.isDouble() && count.toInteger(0) == count.toInteger(1))
                result.value = count.toInteger();
            else
                result.error
                    = FeedbackBackendClient::tr("The data couldn't be read because \"upvotes\" is not a whole number.");
        }
        done(result);
    });
}
