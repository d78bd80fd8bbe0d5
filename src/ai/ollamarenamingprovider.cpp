/*
 * Talks to an Ollama server over HTTP: one chat request names an image, and smaller requests list
 * the models, probe what each can do and check that the server answers. Each request method builds
 * a strict URL, gives back a future at once, and fulfils it from the reply callback through a
 * shared promise. fetchVisionModels chains the others: it reads the model list, passes the names
 * to filterVisionModels, and that asks modelSupportsVision about every name. Failures become
 * ordinary values, such as a failure result, an empty list or false.
 */
#include "ai/ollamarenamingprovider.h"

#include "ai/aichatresponse.h"
#include "ai/aihttpclient.h"
#include "ai/airenamingfilenames.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPromise>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace {

// Covers the list, probe and connection requests; the chat request uses the constructor's timeout
// instead.
constexpr int listTimeoutMs = 10000;

QString tr(const char *text)
{
    return QCoreApplication::translate("OllamaRenamingProvider", text);
}

// Joined as text and parsed strictly: a blank in the address must be refused, not mended.
QUrl joinedUrl(const QString &baseURL, const char *path)
{
    // Plain joining relies on the base address having no trailing "/"; with one, the path would
    // begin with two.
    return QUrl(baseURL + QLatin1String(path), QUrl::StrictMode);
}

QNetworkRequest jsonRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setRawHeader("Content-Type", "application/json");
    return request;
}

// Lets an early exit return the same kind of future as a real request. It is finished before the
// caller sees it, so a continuation attached with Launch::Sync runs immediately.
template<typename T> QFuture<T> finished(const T &value)
{
    QPromise<T> promise;
    promise.start();
    promise.addResult(value);
    promise.finish();
    return promise.future();
}

// A QPromise can be moved but not copied, so sharing it keeps the callbacks that capture it
// copyable. The callback's share also keeps the promise alive after the method that started the
// request has returned.
template<typename T> std::shared_ptr<QPromise<T>> startedPromise()
{
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    return promise;
}

// Each path through a callback must come here once and then stop. A promise destroyed without
// being finished leaves its future cancelled and without a result.
template<typename T> void deliver(const std::shared_ptr<QPromise<T>> &promise, const T &value)
{
    promise->addResult(value);
    promise->finish();
}

} // namespace

OllamaRenamingProvider::OllamaRenamingProvider(const QString &baseURL, const QString &model, double timeoutInterval)
    : m_baseURL(baseURL)
    , m_model(model)
    , m_timeoutInterval(timeoutInterval)
{
}

QByteArray OllamaRenamingProvider::chatBody(const QByteArray &imageData,
                                            const QString &mimeType,
                                            AIRenamingPreset preset,
                                            const std::optional<QString> &customPrompt) const
{
    // With streaming off the answer is one JSON document, which suits the single decode in
    // suggestName.
    const QJsonObject body {{"model", m_model},
                            {"stream", false},
                            {"messages", AIRenaming::chatMessages(imageData, mimeType, preset, customPrompt)}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

QFuture<AIRenamingResult> OllamaRenamingProvider::suggestName(const QByteArray &imageData,
                                                              const QString &mimeType,
                                                              AIRenamingPreset preset,
                                                              const std::optional<QString> &customPrompt) const
{
    const QByteArray body = chatBody(imageData, mimeType, preset, customPrompt);
    const QUrl url = joinedUrl(m_baseURL, "/v1/chat/completions");
    if (!url.isValid())
        return finished(AIRenamingResult::failure(tr("Invalid Ollama URL")));

    auto promise = startedPromise<AIRenamingResult>();
    // Copies, so that the callback does not need the provider to exist when the reply arrives.
    const QString baseURL = m_baseURL;
    const QString model = m_model;
    // The interval is in seconds and the client takes milliseconds: 120.0 becomes 120000.
    AIHttpClient::send(
        jsonRequest(url), "POST", body, int(m_timeoutInterval * 1000),
        [promise, baseURL, model](const AIHttpClient::Outcome &outcome) {
            if (!outcome.reachedServer) {
                deliver(promise,
                        AIRenamingResult::failure(tr("Can't reach Ollama at %1. Is it running?").arg(baseURL)));
                return;
            }
            // Anything but 200 is a failure here, other 2xx codes included. The check comes before
            // decoding so that an error body is reported as such and not as a parse failure.
            if (outcome.isHttp && outcome.status != 200) {
                if (outcome.status == 404) {
                    // One arg call fills both places marked %1, so the model name appears in the
                    // message and in the suggested command.
                    deliver(promise,
                            AIRenamingResult::failure(tr("Model \"%1\" not found. Try: ollama pull %1").arg(model)));
                } else {
                    deliver(promise,
                            AIRenamingResult::failure(
                                tr("Ollama error (HTTP %1): %2").arg(outcome.status).arg(errorMessage(outcome.body))));
                }
                return;
            }
            // An oversized body is not decoded at all and ends in the same parse failure as
            // malformed JSON.
            const std::optional<AIChatResponse> response
                = outcome.bodyTooLarge ? std::nullopt : AIChatResponse::decode(outcome.body, false, false);
            if (!response) {
                deliver(promise, AIRenamingResult::failure(tr("Failed to parse Ollama response")));
                return;
            }
            // Only the first choice counts. No choices, no content and empty content all lead to
            // the same message.
            const std::optional<QString> content
                = response->choices.isEmpty() ? std::nullopt : response->choices.first().content;
            if (!content || content->isEmpty()) {
                deliver(promise, AIRenamingResult::failure(tr("Empty response from Ollama")));
                return;
            }
            AIRenamingResult result;
            result.suggestedName = *content;
            result.sanitizedName = AIRenamingFilenames::sanitizeFilename(*content, 100);
            // Zero therefore also stands for a reply that gave no token count.
            result.tokensUsed = response->totalTokens.value_or(0);
            deliver(promise, result);
        });
    return promise->future();
}

QString OllamaRenamingProvider::errorMessage(const QByteArray &body)
{
    return AIChatResponse::errorText(body, true).value_or(tr("Unknown error"));
}

QFuture<QStringList> OllamaRenamingProvider::fetchVisionModels() const
{
    const QUrl url = joinedUrl(m_baseURL, "/api/tags");
    if (!url.isValid())
        return finished(QStringList());
    auto promise = startedPromise<QStringList>();
    // A copy, because the follow-up requests start inside the callback, when the original provider
    // may be gone.
    const OllamaRenamingProvider provider = *this;
    AIHttpClient::send(
        QNetworkRequest(url), "GET", {}, listTimeoutMs, [promise, provider](const AIHttpClient::Outcome &outcome) {
            // The status does not matter: only a tags record counts.
            const QJsonDocument document = QJsonDocument::fromJson(outcome.body);
            const QJsonValue models = document.object().value(QLatin1String("models"));
            if (!outcome.reachedServer || outcome.bodyTooLarge || !document.isObject() || !models.isArray()) {
                deliver(promise, QStringList());
                return;
            }
            QStringList names;
            for (const QJsonValue &model : models.toArray()) {
                const QJsonValue name = model.toObject().value(QLatin1String("name"));
                // One malformed entry empties the whole list instead of being skipped, so a
                // partial list is never shown as complete.
                if (!model.isObject() || !name.isString()) {
                    deliver(promise, QStringList());
                    return;
                }
                names.append(name.toString());
            }
            if (names.isEmpty()) {
                deliver(promise, QStringList());
                return;
            }
            QFuture<QStringList> vision = provider.filterVisionModels(names);
            vision.then(QtFuture::Launch::Sync, [promise, names](const QStringList &kept) {
                QStringList result = kept;
                // An empty answer means that no model reported vision or that the probes failed,
                // and the two can't be told apart here. Offering every name keeps the list usable.
                // The kept names arrive sorted; the full list still has to be sorted.
                if (result.isEmpty()) {
                    result = names;
                    sortNames(result);
                }
                deliver(promise, result);
            });
        });
    return promise->future();
}

QFuture<QStringList> OllamaRenamingProvider::filterVisionModels(const QStringList &names) const
{
    auto promise = startedPromise<QStringList>();
    // Without names no probe would run, the count would never reach zero and the future would
    // never finish.
    if (names.isEmpty()) {
        deliver(promise, QStringList());
        return promise->future();
    }
    struct Progress
    {
        int pending = 0;
        QStringList kept;
    };
    auto progress = std::make_shared<Progress>();
    // Set to the full count before the first probe starts. With an invalid URL the probes finish
    // inside the loop, and a count raised name by name would hit zero after the first one and
    // deliver too early.
    progress->pending = int(names.size());
    // All requests at once; the answers arrive in any order and are sorted at the end.
    for (const QString &name : names) {
        modelSupportsVision(name).then(QtFuture::Launch::Sync, [promise, progress, name](bool supported) {
            if (supported)
                progress->kept.append(name);
            // Negative answers count down as well, so the last of them delivers whatever was kept.
            // With three names the count goes 3, 2, 1, 0 and the result is delivered once. The
            // count has no lock, which relies on the replies arriving on one thread.
            if (--progress->pending == 0) {
                sortNames(progress->kept);
                deliver(promise, progress->kept);
            }
        });
    }
    return promise->future();
}

QFuture<bool> OllamaRenamingProvider::modelSupportsVision(const QString &name) const
{
    const QUrl url = joinedUrl(m_baseURL, "/api/show");
    if (!url.isValid())
        return finished(false);
    auto promise = startedPromise<bool>();
    const QByteArray body = QJsonDocument(QJsonObject {{"model", name}}).toJson(QJsonDocument::Compact);
    AIHttpClient::send(jsonRequest(url), "POST", body, listTimeoutMs, [promise](const AIHttpClient::Outcome &outcome) {
        const QJsonDocument document = QJsonDocument::fromJson(outcome.body);
        const QJsonValue capabilities = document.object().value(QLatin1String("capabilities"));
        bool vision = false;
        if (outcome.reachedServer && !outcome.bodyTooLarge && document.isObject() && capabilities.isArray()) {
            const QJsonArray list = capabilities.toArray();
            // The whole list must consist of texts: ["completion", "vision"] gives true, but
            // ["vision", 3] gives false even though the word was found.
            bool wellFormed = true;
            for (const QJsonValue &entry : list) {
                if (!entry.isString())
                    wellFormed = false;
                else if (entry.toString() == QLatin1String("vision"))
                    vision = true;
            }
            vision = vision && wellFormed;
        }
        deliver(promise, vision);
    });
    return promise->future();
}

QFuture<bool> OllamaRenamingProvider::checkConnection() const
{
    const QUrl url = joinedUrl(m_baseURL, "/api/tags");
    if (!url.isValid())
        return finished(false);
    auto promise = startedPromise<bool>();
    AIHttpClient::send(QNetworkRequest(url), "GET", {}, listTimeoutMs, [promise](const AIHttpClient::Outcome &outcome) {
        deliver(promise, outcome.reachedServer && outcome.isHttp && outcome.status == 200);
    });
    return promise->future();
}

void OllamaRenamingProvider::sortNames(QStringList &names)
{
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        // Plain QString comparison goes by UTF-16 units, which puts characters above U+FFFF before
        // those from U+E000 to U+FFFF; UCS-4 avoids that. Case counts, so "Zeta" comes before
        // "alpha". The stable sort keeps names with equal NFC forms in their given order.
        const QList<uint> left = a.normalized(QString::NormalizationForm_C).toUcs4();
        const QList<uint> right = b.normalized(QString::NormalizationForm_C).toUcs4();
        return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
    });
}

bool OllamaRenamingProvider::isLoopbackAddress(const QString &baseURL)
{
    const QUrl url(baseURL.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // Parses literal IP addresses only and looks nothing up, so any host name other than localhost
    // gives a null address and counts as remote, even if it resolves to this machine.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}
