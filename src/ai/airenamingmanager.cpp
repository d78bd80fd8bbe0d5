#include "ai/airenamingmanager.h"

#include "ai/ollamarenamingprovider.h"
#include "ai/openairenamingprovider.h"
#include "platform/defaults.h"
#include "platform/keychainhelper.h"

#include <QCoreApplication>
#include <QPromise>
#include <QThread>
#include <QUrl>
#include <QtConcurrent>

namespace {

constexpr const char *enabledKey = "aiRenaming_enabled";
constexpr const char *providerTypeKey = "aiRenaming_providerType";
constexpr const char *presetKey = "aiRenaming_preset";
constexpr const char *customPromptKey = "aiRenaming_customPrompt";
constexpr const char *openaiModelKey = "aiRenaming_openaiModel";
constexpr const char *maxFilenameLengthKey = "aiRenaming_maxFilenameLength";
constexpr const char *ollamaBaseURLKey = "aiRenaming_ollamaBaseURL";
constexpr const char *ollamaModelKey = "aiRenaming_ollamaModel";
constexpr const char *openaiAPIAddressKey = "aiRenaming_openaiBaseURL";

QString account(AIRenamingProviderType type)
{
    return QLatin1String(AIRenamingManager::keychainKeyPrefix) + AIRenaming::rawValue(type);
}

} // namespace

AIRenamingManager &AIRenamingManager::shared()
{
    static AIRenamingManager *instance = [] {
        auto *manager = new AIRenamingManager(Defaults::shared(), KeychainHelper::shared());
        if (QCoreApplication::instance())
            manager->moveToThread(QCoreApplication::instance()->thread());
        return manager;
    }();
    return *instance;
}

AIRenamingManager::AIRenamingManager(Defaults &defaults, KeychainHelper &keychain, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_keychain(keychain)
{
}

AIRenamingManager::~AIRenamingManager() = default;

QString AIRenamingManager::stringSetting(const char *key, const QString &defaultValue) const
{
    return m_defaults.stringValue(QLatin1String(key), defaultValue);
}

bool AIRenamingManager::aiRenamingEnabled() const
{
    return m_defaults.boolValue(QLatin1String(enabledKey), false);
}

void AIRenamingManager::setAIRenamingEnabled(bool enabled)
{
    m_defaults.setValue(QLatin1String(enabledKey), enabled);
}

QString AIRenamingManager::providerTypeRaw() const
{
    return stringSetting(providerTypeKey, QStringLiteral("openai"));
}

void AIRenamingManager::setProviderTypeRaw(const QString &raw)
{
    m_defaults.setValue(QLatin1String(providerTypeKey), raw);
}

QString AIRenamingManager::presetRaw() const
{
    return stringSetting(presetKey, QStringLiteral("descriptive"));
}

void AIRenamingManager::setPresetRaw(const QString &raw)
{
    m_defaults.setValue(QLatin1String(presetKey), raw);
}

QString AIRenamingManager::customPrompt() const
{
    return stringSetting(customPromptKey, QString());
}

void AIRenamingManager::setCustomPrompt(const QString &prompt)
{
    m_defaults.setValue(QLatin1String(customPromptKey), prompt);
}

QString AIRenamingManager::openaiModelRaw() const
{
    return stringSetting(openaiModelKey, QStringLiteral("gpt-5-nano"));
}

void AIRenamingManager::setOpenaiModelRaw(const QString &raw)
{
    m_defaults.setValue(QLatin1String(openaiModelKey), raw);
}

int AIRenamingManager::maxFilenameLength() const
{
    // A value written by other means (0, negative, huge) would make empty or absurd names.
    return std::clamp(m_defaults.intValue(QLatin1String(maxFilenameLengthKey), 100), minFilenameLength,
                      maxFilenameLengthLimit);
}

void AIRenamingManager::setMaxFilenameLength(int length)
{
    m_defaults.setValue(QLatin1String(maxFilenameLengthKey), length);
}

QString AIRenamingManager::defaultOllamaBaseURL()
{
    return QStringLiteral("http://127.0.0.1:11434");
}

QString AIRenamingManager::ollamaBaseURL() const
{
    return stringSetting(ollamaBaseURLKey, defaultOllamaBaseURL());
}

void AIRenamingManager::setOllamaBaseURL(const QString &address)
{
    m_defaults.setValue(QLatin1String(ollamaBaseURLKey), address);
}

QString AIRenamingManager::ollamaModel() const
{
    return stringSetting(ollamaModelKey, QString());
}

void AIRenamingManager::setOllamaModel(const QString &model)
{
    m_defaults.setValue(QLatin1String(ollamaModelKey), model);
}

QString AIRenamingManager::openaiAPIAddress() const
{
    return stringSetting(openaiAPIAddressKey, OpenAIRenamingProvider::defaultAPIAddress());
}

QString AIRenamingManager::apiKey(AIRenamingProviderType type) const
{
    return m_keychain.read(account(type)).value_or(QString());
}

void AIRenamingManager::setAPIKey(const QString &key, AIRenamingProviderType type)
{
    if (key.isEmpty())
        m_keychain.remove(account(type));
    else
        m_keychain.save(key, account(type));
}

QString AIRenamingManager::trimmedOllamaAddress(const QString &address)
{
    QString trimmed = address.trimmed();
    qsizetype start = 0;
    qsizetype end = trimmed.size();
    while (start < end && trimmed.at(start) == u'/')
        ++start;
    while (end > start && trimmed.at(end - 1) == u'/')
        --end;
    return trimmed.mid(start, end - start);
}

QString AIRenamingManager::ollamaAddressCaption(const QString &address)
{
    const QString trimmed = trimmedOllamaAddress(address);
    if (OllamaRenamingProvider::isLoopbackAddress(trimmed))
        return QCoreApplication::translate("AIRenamingManager",
                                           "Runs entirely on your machine. Nothing is sent to a server.");
    const QUrl url(trimmed, QUrl::StrictMode);
    const QString host = url.isValid() && !url.host().isEmpty() ? url.host() : trimmed;
    if (url.scheme() == QLatin1String("https"))
        return QCoreApplication::translate("AIRenamingManager", "Image thumbnails are sent to the server at %1.")
            .arg(host);
    return QCoreApplication::translate("AIRenamingManager",
                                       "Image thumbnails are sent unencrypted to the server at %1.")
        .arg(host);
}

std::unique_ptr<AIRenamingProvider> AIRenamingManager::makeProvider(AIRenamingProviderType type) const
{
    switch (type) {
    case AIRenamingProviderType::anthropic:
    case AIRenamingProviderType::google:
        return nullptr;
    case AIRenamingProviderType::ollama: {
        const QString model = ollamaModel();
        if (model.isEmpty())
            return nullptr;
        return std::make_unique<OllamaRenamingProvider>(trimmedOllamaAddress(ollamaBaseURL()), model, 120.0);
    }
    case AIRenamingProviderType::openai: {
        const QString key = apiKey(type);
        if (key.isEmpty())
            return nullptr;
        const OpenAIModel model = AIRenaming::openAIModelFromRawValue(openaiModelRaw()).value_or(OpenAIModel::gpt5Nano);
        return std::make_unique<OpenAIRenamingProvider>(key, model, openaiAPIAddress());
    }
    }
    return nullptr;
}

void AIRenamingManager::setVerifying(bool verifying)
{
    if (m_isVerifyingKey == verifying)
        return;
    m_isVerifyingKey = verifying;
    emit isVerifyingKeyChanged(verifying);
}

void AIRenamingManager::setKeyVerificationResult(std::optional<bool> result)
{
    if (m_keyVerificationResult == result)
        return;
    m_keyVerificationResult = result;
    emit keyVerificationResultChanged();
}

QFuture<void> AIRenamingManager::verifyKey(AIRenamingProviderType type)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> done = promise->future();
    auto publish = [this, promise](bool outcome) {
        setVerifying(false);
        setKeyVerificationResult(outcome);
        promise->finish();
    };

    if (type == AIRenamingProviderType::ollama) {
        setVerifying(true);
        setKeyVerificationResult(std::nullopt);
        const OllamaRenamingProvider provider(trimmedOllamaAddress(ollamaBaseURL()), ollamaModel(), 120.0);
        provider.checkConnection().then(this, publish);
        return done;
    }

    // The keychain may take a moment (or a prompt): read it off the main thread.
    QtConcurrent::run([this, type]() {
        return apiKey(type);
    }).then(this, [this, type, promise, publish](const QString &key) {
        if (key.isEmpty()) {
            setKeyVerificationResult(false);
            promise->finish();
            return;
        }
        setVerifying(true);
        setKeyVerificationResult(std::nullopt);
        if (type != AIRenamingProviderType::openai) {
            publish(false); // no back end for this kind
            return;
        }
        const OpenAIRenamingProvider provider(key, OpenAIModel::gpt5Nano, openaiAPIAddress());
        provider.verifyAPIKey().then(this, publish);
    });
    return done;
}
