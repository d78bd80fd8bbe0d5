#pragma once

#include "ai/airenamingoptions.h"
#include "ai/airenamingprovider.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class Defaults;
class KeychainHelper;

// The one owner of AI renaming: its settings (read from the defaults database
// at every use), the provider keys in the keychain, the back end for the
// chosen provider, and the key or server check that the settings page shows.
class AIRenamingManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isVerifyingKey READ isVerifyingKey NOTIFY isVerifyingKeyChanged)

public:
    static constexpr const char *keychainKeyPrefix = "ai-renaming-";
    static constexpr int minFilenameLength = 20;
    static constexpr int maxFilenameLengthLimit = 200;

    // The process-wide manager over the shared defaults and keychain, made on first use.
    static AIRenamingManager &shared();

    // A manager over its own stores (tests); both must outlive it.
    AIRenamingManager(Defaults &defaults, KeychainHelper &keychain, QObject *parent = nullptr);
    ~AIRenamingManager() override;

    // --- Settings; each read goes to the database, with the default declared here.
    bool aiRenamingEnabled() const;
    void setAIRenamingEnabled(bool enabled);
    QString providerTypeRaw() const;
    void setProviderTypeRaw(const QString &raw);
    QString presetRaw() const;
    void setPresetRaw(const QString &raw);
    QString customPrompt() const;
    void setCustomPrompt(const QString &prompt);
    QString openaiModelRaw() const;
    void setOpenaiModelRaw(const QString &raw);
    // Kept within the settings page's 20 to 200 whatever the database holds.
    int maxFilenameLength() const;
    void setMaxFilenameLength(int length);
    QString ollamaBaseURL() const;
    void setOllamaBaseURL(const QString &address);
    QString ollamaModel() const;
    void setOllamaModel(const QString &model);
    // Scheme and host of the OpenAI API; a setting so that tests can use a loopback server.
    QString openaiAPIAddress() const;

    static QString defaultOllamaBaseURL();

    // --- Keys in the keychain, one item per provider. Blocking; any thread.
    QString apiKey(AIRenamingProviderType type) const;
    // An empty key deletes the provider's item.
    void setAPIKey(const QString &key, AIRenamingProviderType type);

    // The back end for a provider, or none (no key, no Ollama model, no back end
    // for that kind). Blocking (it reads the keychain); any thread.
    std::unique_ptr<AIRenamingProvider> makeProvider(AIRenamingProviderType type) const;

    // The address as the back end uses it: blanks, then "/" trimmed at both ends.
    static QString trimmedOllamaAddress(const QString &address);
    // The caption under the Ollama address: the privacy promise only where it holds.
    static QString ollamaAddressCaption(const QString &address);

    // --- Key or server check (main thread). Checks the stored key and address.
    bool isVerifyingKey() const { return m_isVerifyingKey; }
    std::optional<bool> keyVerificationResult() const { return m_keyVerificationResult; }
    void setKeyVerificationResult(std::optional<bool> result);
    // Finishes when the outcome is published.
    QFuture<void> verifyKey(AIRenamingProviderType type);

signals:
    void isVerifyingKeyChanged(bool isVerifying);
    void keyVerificationResultChanged();

private:
    void setVerifying(bool verifying);
    QString stringSetting(const char *key, const QString &defaultValue) const;

    Defaults &m_defaults;
    KeychainHelper &m_keychain;
    bool m_isVerifyingKey = false; // main thread only
    std::optional<bool> m_keyVerificationResult; // main thread only
};
