#pragma once

#include "ai/airenamingprovider.h"

#include <QFuture>

// Names images through the OpenAI chat-completions API with the user's key.
class OpenAIRenamingProvider : public AIRenamingProvider
{
public:
    // apiAddress: scheme and host of the API (a setting, so tests can use a loopback server).
    OpenAIRenamingProvider(const QString &apiKey, OpenAIModel model, const QString &apiAddress = defaultAPIAddress());

    static QString defaultAPIAddress();

    AIRenamingProviderType providerType() const override { return AIRenamingProviderType::openai; }
    QString baseURL() const { return m_baseURL; } // the chat-completions endpoint
    double timeoutInterval() const { return m_timeoutInterval; }
    QString apiKey() const { return m_apiKey; }
    QString model() const { return m_model; }
    QString reasoningEffort() const { return m_reasoningEffort; }

    QFuture<AIRenamingResult> suggestName(const QByteArray &imageData,
                                          const QString &mimeType,
                                          AIRenamingPreset preset,
                                          const std::optional<QString> &customPrompt) const override;
    // True exactly when the model list answers 200 to this key.
    QFuture<bool> verifyAPIKey() const;

    QByteArray chatBody(const QByteArray &imageData,
                        const QString &mimeType,
                        AIRenamingPreset preset,
                        const std::optional<QString> &customPrompt) const;
    static QString errorMessage(const QByteArray &body);

private:
    QString m_baseURL;
    QString m_modelsURL;
    double m_timeoutInterval = 15.0;
    QString m_apiKey;
    QString m_model;
    QString m_reasoningEffort;
};
