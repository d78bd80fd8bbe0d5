#pragma once

#include <QString>

#include <optional>

// The outcome of one naming request: both names on success, `error` on failure.
struct AIRenamingResult
{
    std::optional<QString> suggestedName; // the model's reply as received
    std::optional<QString> sanitizedName; // the reply cleaned into a base name (limit 100)
    std::optional<QString> error; // user-facing failure text
    qint64 tokensUsed = 0;

    static AIRenamingResult failure(const QString &message)
    {
        AIRenamingResult result;
        result.error = message;
        return result;
    }
};
