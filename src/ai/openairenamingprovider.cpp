/*
 * Names images through OpenAI's chat endpoint, or another server speaking the same protocol, and
 * checks whether an API key is accepted. The constructor derives both endpoint addresses from one
 * base address, and each request passes its address through keySafeUrl before the key is attached.
 * Replies arrive in a callback that fulfils a shared promise, so callers hold a future from the
 * start. Failures end up as a result with an error text, or as false for the key check.
 */
#include "ai/openairenamingprovider.h"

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

#include <memory>

namespace {

constexpr int verifyTimeoutMs = 10000;

QString tr(const char *text)
{
    return QCoreApplication::translate("OpenAIRenamingProvider", text);
}

// The key travels in a header: only over https, or to this machine (tests).
QUrl keySafeUrl(const QString &text)
{
    // Strict parsing refuses a malformed address instead of repairing it. Every refusal returns an
    // empty URL, which is what the callers test for.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    if (url.scheme() == QLatin1String("https"))
        return url;
    // A host name gives a null address here, since nothing is resolved. Plain http to another
    // machine is therefore refused, even on the local network.
    const QHostAddress host(url.host());
    if (url.scheme() == QLatin1String("http")
        && (url.host() == QLatin1String("localhost") || (!host.isNull() && host.isLoopback())))
        return url;
    return {};
}

QNetworkRequest authorisedRequest(const QUrl &url, const QString &apiKey)
{
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + apiKey.toUtf8());
    return request;
}

AIRenamingResult failure(const QString &message)
{
    return AIRenamingResult::failure(message);
}

} // namespace

OpenAIRenamingProvider::OpenAIRenamingProvider(const QString &apiKey, OpenAIModel model, const QString &apiAddress)
    : m_apiKey(apiKey)
    , m_model(AIRenaming::rawValue(model))
    , m_reasoningEffort(AIRenaming::reasoningEffort(model))
{
    // Removing every trailing "/" keeps the joined paths from starting with two, so an address
    // ending in "//" yields the same endpoints as one without. Nothing is validated yet; an
    // unusable address shows up only when a request is made.
    QString address = apiAddress;
    while (address.endsWith(u'/'))
        address.chop(1);
    m_baseURL = address + QLatin1String("/v1/chat/completions");
    m_modelsURL = address + QLatin1String("/v1/models");
}

QString OpenAIRenamingProvider::defaultAPIAddress()
{
    return QStringLiteral("https://api.openai.com");
}

QByteArray OpenAIRenamingProvider::chatBody(const QByteArray &imageData,
                                            const QString &mimeType,
                                            AIRenamingPreset preset,
                                            const std::optional<QString> &customPrompt) const
{
    // Low detail: a name needs no full-resolution look, and it costs fewer tokens.
    const QJsonObject body {
        {"model", m_model},
        {"reasoning_effort", m_reasoningEffort},
        {"messages", AIRenaming::chatMessages(imageData, mimeType, preset, customPrompt, {{"detail", "low"}})}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

QFuture<AIRenamingResult> OpenAIRenamingProvider::suggestName(const QByteArray &imageData,
                                                              const QString &mimeType,
                                                              AIRenamingPreset preset,
                                                              const std::optional<QString> &customPrompt) const
{
    // The promise is shared because QPromise can't be copied, while `deliver` is copied into the
    // reply callback and must keep it alive after this method returns.
    auto promise = std::make_shared<QPromise<AIRenamingResult>>();
    promise->start();
    auto deliver = [promise](const AIRenamingResult &result) {
        promise->addResult(result);
        promise->finish();
    };
    const QByteArray body = chatBody(imageData, mimeType, preset, customPrompt);
    const QUrl url = keySafeUrl(m_baseURL);
    // Checked before the request is built, so the key is never put into a request for a refused
    // address. The future returned here is already finished.
    if (url.isEmpty()) {
        deliver(failure(tr("Invalid API URL")));
        return promise->future();
    }
    QNetworkRequest request = authorisedRequest(url, m_apiKey);
    request.setRawHeader("Content-Type", "application/json");
    AIHttpClient::send(
        request, "POST", body, int(m_timeoutInterval * 1000), [deliver](const AIHttpClient::Outcome &outcome) {
            if (!outcome.reachedServer) {
                deliver(failure(tr("Network error — check your connection")));
                return;
            }
            // Comes before decoding so that an error body is not mistaken for a broken reply.
            // Codes 429 and 401 get fixed texts; others show the number and the server's own
            // message, or "Unknown error" when none can be read.
            if (outcome.isHttp && outcome.status != 200) {
                if (outcome.status == 429)
                    deliver(failure(tr("Rate limit exceeded")));
                else if (outcome.status == 401)
                    deliver(failure(tr("Invalid API key")));
                else
                    deliver(failure(tr("API error (HTTP %1): %2").arg(outcome.status).arg(errorMessage(outcome.body))));
                return;
            }
            // A body over the size limit skips decoding and is reported as a parse failure.
            const std::optional<AIChatResponse> response
                = outcome.bodyTooLarge ? std::nullopt : AIChatResponse::decode(outcome.body, true, true);
            if (!response) {
                deliver(failure(tr("Failed to parse API response")));
                return;
            }
            if (response->choices.isEmpty()) {
                deliver(failure(tr("Empty response from API")));
                return;
            }
            // Refers into `response`, so it is valid only within this callback. Further choices
            // are ignored.
            const AIChatResponse::Message &message = response->choices.first();
            // Content wins over a refusal when both are present. Missing or empty content falls
            // through to the refusal, and without one to the empty-response error.
            if (message.content && !message.content->isEmpty()) {
                AIRenamingResult result;
                result.suggestedName = *message.content;
                result.sanitizedName = AIRenamingFilenames::sanitizeFilename(*message.content, 100);
                // A reply without a token count is recorded as 0.
                result.tokensUsed = response->totalTokens.value_or(0);
                deliver(result);
                return;
            }
            // The model's own words, not ours to translate.
            if (message.refusal) {
                deliver(failure(*message.refusal));
                return;
            }
            deliver(failure(tr("Empty response from API")));
        });
    return promise->future();
}

QString OpenAIRenamingProvider::errorMessage(const QByteArray &body)
{
    return AIChatResponse::errorText(body, false).value_or(tr("Unknown error"));
}

QFuture<bool> OpenAIRenamingProvider::verifyAPIKey() const
{
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    const QUrl url = keySafeUrl(m_modelsURL);
    if (url.isEmpty()) {
        promise->addResult(false);
        promise->finish();
        return promise->future();
    }
    // Listing the models exercises the key without sending an image. A false answer does not prove
    // the key wrong: a refused address, an unreachable server or any status other than 200 gives
    // the same result.
    AIHttpClient::send(authorisedRequest(url, m_apiKey), "GET", {}, verifyTimeoutMs,
                       [promise](const AIHttpClient::Outcome &outcome) {
                           promise->addResult(outcome.reachedServer && outcome.isHttp && outcome.status == 200);
                           promise->finish();
                       });
    return promise->future();
}
