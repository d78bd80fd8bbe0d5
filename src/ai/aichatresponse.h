#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A chat-completions reply as both back ends read it. Listed keys must have
// the listed types; unlisted keys are ignored; optional keys may be null.
struct AIChatResponse
{
    struct Message
    {
        std::optional<QString> content;
        std::optional<QString> refusal;
    };

    QList<Message> choices;
    bool hasUsage = false;
    std::optional<qint64> totalTokens;

    // Nothing when the body is not such a reply. With totalTokensRequired a
    // "usage" object without "total_tokens" makes the reply unreadable;
    // "refusal" is a key only of replies that have one (withRefusal).
    static std::optional<AIChatResponse> decode(const QByteArray &body, bool totalTokensRequired, bool withRefusal);

    // The text of the reply's error object: "error" as text (when allowed) or "error"."message".
    static std::optional<QString> errorText(const QByteArray &body, bool acceptPlainTextError);
};
