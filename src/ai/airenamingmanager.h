#pragma once

#include "ai/airenamingoptions.h"
#include "ai/airenamingprovider.h"
#include "jobs/outputrenamer.h"
#include "platform/keychainhelper.h"

#include <QFuture>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class Defaults;
class Job;
class OutputClipboard;

// The one owner of AI renaming: its settings (read from the defaults database
// at every use), the provider keys in the keychain, the back end for the
// chosen provider, and the key or server check that the settings page shows.
// The queues reach it as their OutputRenamer.
class AIRenamingManager : public OutputRenamer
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
    // setAPIKey without waiting for the keyring, after every store asked for
    // before; the future ends once the keyring has answered. Main thread.
    QFuture<void> storeAPIKey(const QString &key, AIRenamingProviderType type);
    // apiKey without waiting on this thread: the key once every store asked for
    // earlier has landed (empty when none is stored or the keyring fails).
    QFuture<QString> fetchAPIKey(AIRenamingProviderType type);
    // Whether the keyring answered the last time it was asked.
    KeychainHelper::Availability keyringAvailability() const;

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

    // --- Renaming a finished output (main thread).
    // OutputRenamer: renaming is on; renameOutput without waiting.
    bool renamesOutputs() const override { return aiRenamingEnabled(); }
    void startRenaming(const std::shared_ptr<Job> &job, QueueOutputs queueOutputs) override;

    // Gives a finished image output a name chosen by the model, when renaming is
    // on and the job qualifies. Reports only through the job's fields and
    // jobRenamingChanged; the result is the new location, or nothing.
    // `queueOutputs` decides which files the clipboard refresh may write.
    QFuture<std::optional<QUrl>> renameOutput(const std::shared_ptr<Job> &job, QueueOutputs queueOutputs = {});
    void recordRenameFailure(const std::shared_ptr<Job> &job, const QString &description);
    // Replaces the renamed file on the clipboard, only while the clipboard
    // still holds outputs of the job's queue and nothing else.
    void recopyOutputsToClipboard(const QUrl &oldURL, const QUrl &newURL, const QList<QUrl> &queueOutputs);

    // The image upright, within maxPixelSize on its longer side; null when unreadable. Any thread.
    static QImage makeImageThumbnail(const QString &path, int maxPixelSize);
    // The 512-pixel thumbnail as sRGB JPEG (quality 0.7), transparency on white; empty when unreadable.
    static QByteArray thumbnailJPEGData(const QString &path);
    // Stores the name the output had before the rename; failures are not reported.
    static void setOriginalFilenameAttribute(const QString &oldName, const QString &path);

    void setClipboard(OutputClipboard *clipboard); // not owned; tests
    // Runs just before the move with the chosen path (tests take the name in the meantime).
    void setBeforeMoveHook(std::function<void(const QString &)> hook) { m_beforeMove = std::move(hook); }

signals:
    void isVerifyingKeyChanged(bool isVerifying);
    void keyVerificationResultChanged();

private:
    void setVerifying(bool verifying);
    void endRenaming(const std::shared_ptr<Job> &job);

    Defaults &m_defaults;
    KeychainHelper &m_keychain;
    // The last key handed to the keyring; the next one waits for it.
    QFuture<void> m_lastKeyStore;
    std::unique_ptr<OutputClipboard> m_systemClipboard;
    OutputClipboard *m_clipboard = nullptr; // main thread only
    std::function<void(const QString &)> m_beforeMove; // called off the main thread
    bool m_isVerifyingKey = false; // main thread only
    std::optional<bool> m_keyVerificationResult; // main thread only
};
