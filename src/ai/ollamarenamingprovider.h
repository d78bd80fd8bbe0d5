#pragma once

#include "ai/airenamingprovider.h"

#include <QFuture>
#include <QStringList>

// Names images through an Ollama server's OpenAI-compatible chat endpoint and
// lists the server's models that can see images.
class OllamaRenamingProvider : public AIRenamingProvider
{
public:
    // baseURL: the server address, already trimmed of blanks and "/" at both ends.
    OllamaRenamingProvider(const QString &baseURL, const QString &model, double timeoutInterval = 120.0);

    AIRenamingProviderType providerType() const override { return AIRenamingProviderType::ollama; }
    double timeoutInterval() const { return m_timeoutInterval; }
    QString baseURL() const { return m_baseURL; }
    QString model() const { return m_model; }

    QFuture<AIRenamingResult> suggestName(const QByteArray &imageData,
                                          const QString &mimeType,
                                          AIRenamingPreset preset,
                                          const std::optional<QString> &customPrompt) const override;
    // Vision models in ascending order; all models when none says it sees images; empty on any failure.
    QFuture<QStringList> fetchVisionModels() const;
    // True exactly when the model list answers with status 200.
    QFuture<bool> checkConnection() const;

    QFuture<QStringList> filterVisionModels(const QStringList &names) const;
    QFuture<bool> modelSupportsVision(const QString &name) const;

    // The chat request body, compact JSON.
    QByteArray chatBody(const QByteArray &imageData,
                        const QString &mimeType,
                        AIRenamingPreset preset,
                        const std::optional<QString> &customPrompt) const;
    static QString errorMessage(const QByteArray &body);
    // Ascending by Unicode code points of the NFC forms.
    static void sortNames(QStringList &names);
    // True when the address names this machine, so nothing leaves it.
    static bool isLoopbackAddress(const QString &baseURL);

private:
    QString m_baseURL;
    QString m_model;
    double m_timeoutInterval;
};
