/*
 * Turns the JSON body of a chat reply into an AIChatResponse, or pulls the text out of its error
 * object. Decoding is all or nothing: one wrong type among the keys it reads discards the whole
 * reply, so a caller never gets a half-filled one. The two helpers check one value each and write
 * their out parameter only when they succeed. decode and errorText each parse the body afresh and
 * share no state, so they can be called in either order.
 */
#include "ai/aichatresponse.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

// An optional text key: absent or null is nothing; any other type is a failure.
bool readOptionalText(const QJsonObject &object, const QString &key, std::optional<QString> *out)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isString())
        return false;
    *out = value.toString();
    return true;
}

bool readInteger(const QJsonValue &value, qint64 *out)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    // Above 2^53, about 9.007e15, a double can't hold every whole number; the limit stays just
    // below that, so the cast is exact. 1200.0 passes, 12.5 fails the floor test and 1e16 the
    // limit.
    if (!std::isfinite(number) || std::floor(number) != number || std::fabs(number) > 9.0e15)
        return false;
    *out = qint64(number);
    return true;
}

} // namespace

std::optional<AIChatResponse> AIChatResponse::decode(const QByteArray &body, bool totalTokensRequired, bool withRefusal)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    const QJsonValue choices = root.value(QLatin1String("choices"));
    if (!choices.isArray())
        return std::nullopt;

    AIChatResponse response;
    for (const QJsonValue &choice : choices.toArray()) {
        if (!choice.isObject())
            return std::nullopt;
        const QJsonValue message = choice.toObject().value(QLatin1String("message"));
        if (!message.isObject())
            return std::nullopt;
        Message decoded;
        // Without withRefusal the key isn't looked at, so a refusal of the wrong type doesn't fail
        // the reply.
        if (!readOptionalText(message.toObject(), QStringLiteral("content"), &decoded.content)
            || (withRefusal && !readOptionalText(message.toObject(), QStringLiteral("refusal"), &decoded.refusal)))
            return std::nullopt;
        response.choices.append(decoded);
    }

    const QJsonValue usage = root.value(QLatin1String("usage"));
    // A null usage counts as absent: hasUsage stays false and totalTokensRequired has no effect.
    if (!usage.isUndefined() && !usage.isNull()) {
        if (!usage.isObject())
            return std::nullopt;
        response.hasUsage = true;
        const QJsonValue total = usage.toObject().value(QLatin1String("total_tokens"));
        if (total.isUndefined() || total.isNull()) {
            if (totalTokensRequired)
                return std::nullopt;
        } else {
            qint64 tokens = 0;
            if (!readInteger(total, &tokens))
                return std::nullopt;
            response.totalTokens = tokens;
        }
    }
    return response;
}

std::optional<QString> AIChatResponse::errorText(const QByteArray &body, bool acceptPlainTextError)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    // A body that isn't JSON gives a null document, which ends here too.
    if (!document.isObject())
        return std::nullopt;
    const QJsonValue error = document.object().value(QLatin1String("error"));
    if (acceptPlainTextError && error.isString())
        return error.toString();
    if (error.isObject()) {
        const QJsonValue message = error.toObject().value(QLatin1String("message"));
        if (message.isString())
            return message.toString();
    }
    return std::nullopt;
}
