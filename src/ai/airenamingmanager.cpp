/*
 * Renames finished image outputs to a name suggested by a model, and handles the settings,
 * provider keys and key check this needs. renameOutput drives a chain of steps: a worker thread
 * builds the provider and then a small JPEG, the provider suggests a name, a worker moves the
 * file, and the last step updates the job and the clipboard. The steps are linked by
 * ContextFuture::then with the manager as context. Queued key stores run one after another through
 * m_lastKeyStore, and fetchAPIKey waits for the latest of them.
 */
#include "ai/airenamingmanager.h"

#include "ai/airenamingfilenames.h"
#include "ai/airenamingsettings.h"
#include "ai/ollamarenamingprovider.h"
#include "ai/openairenamingprovider.h"
#include "ai/systemoutputclipboard.h"
#include "core/filehelpers.h"
#include "jobs/job.h"
#include "jobs/jobsettings.h"
#include "jobs/outputregistry.h"
#include "platform/contextfuture.h"
#include "platform/defaults.h"
#include "platform/fileattributes.h"
#include "platform/imagedecoder.h"
#include "platform/keychainhelper.h"
#include "platform/ownedbymainthread.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPromise>
#include <QThread>
#include <QUrl>
#include <QtConcurrent>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char *originalFilenameAttribute = "com.tidalbyte.originalFilename";
constexpr int thumbnailPixelSize = 512;

// Also the lookup name for keys stored earlier: changing the prefix or a provider's raw value
// makes those keys unreachable.
QString account(AIRenamingProviderType type)
{
    return QLatin1String(AIRenamingManager::keychainKeyPrefix) + AIRenaming::rawValue(type);
}

// Two spellings of one path must compare equal: /out/./a.jpg and /out//a.jpg both give /out/a.jpg.
// Symbolic links are not resolved, and a URL that is not a local file gives an empty key.
QString pathKey(const QUrl &url)
{
    return QDir::cleanPath(url.toLocalFile());
}

// What the file work off the main thread found.
struct MoveOutcome
{
    // Starts as gone, so the worker can return the untouched outcome when the file has vanished.
    // errorDescription is read only for failed, newURL and baseName only for moved.
    enum class State { gone, failed, moved } state = State::gone;
    QString errorDescription;
    QUrl newURL;
    QString baseName;
};

} // namespace

AIRenamingManager &AIRenamingManager::shared()
{
    static AIRenamingManager *instance
        = ownedByMainThread(new AIRenamingManager(Defaults::shared(), KeychainHelper::shared()));
    return *instance;
}

// m_clipboard borrows from m_systemClipboard, which must therefore stay declared before it in the
// class: members are initialised in declaration order, not in the order of this list.
AIRenamingManager::AIRenamingManager(Defaults &defaults, KeychainHelper &keychain, QObject *parent)
    : OutputRenamer(parent)
    , m_defaults(defaults)
    , m_keychain(keychain)
    , m_systemClipboard(std::make_unique<SystemOutputClipboard>())
    , m_clipboard(m_systemClipboard.get())
{
}

// Defined here because the header only forward-declares OutputClipboard, and destroying the
// unique_ptr needs the complete type.
AIRenamingManager::~AIRenamingManager() = default;

bool AIRenamingManager::aiRenamingEnabled() const
{
    return AIRenamingSettings::enabled.value(m_defaults);
}

void AIRenamingManager::setAIRenamingEnabled(bool enabled)
{
    AIRenamingSettings::enabled.setValue(m_defaults, enabled);
}

QString AIRenamingManager::providerTypeRaw() const
{
    return AIRenamingSettings::providerType.value(m_defaults);
}

void AIRenamingManager::setProviderTypeRaw(const QString &raw)
{
    AIRenamingSettings::providerType.setValue(m_defaults, raw);
}

QString AIRenamingManager::presetRaw() const
{
    return AIRenamingSettings::preset.value(m_defaults);
}

void AIRenamingManager::setPresetRaw(const QString &raw)
{
    AIRenamingSettings::preset.setValue(m_defaults, raw);
}

QString AIRenamingManager::customPrompt() const
{
    return AIRenamingSettings::customPrompt.value(m_defaults);
}

void AIRenamingManager::setCustomPrompt(const QString &prompt)
{
    AIRenamingSettings::customPrompt.setValue(m_defaults, prompt);
}

QString AIRenamingManager::openaiModelRaw() const
{
    return AIRenamingSettings::openaiModel.value(m_defaults);
}

void AIRenamingManager::setOpenaiModelRaw(const QString &raw)
{
    AIRenamingSettings::openaiModel.setValue(m_defaults, raw);
}

int AIRenamingManager::maxFilenameLength() const
{
    // A value written by other means (0, negative, huge) would make empty or absurd names.
    return std::clamp(AIRenamingSettings::maxFilenameLength.value(m_defaults), minFilenameLength,
                      maxFilenameLengthLimit);
}

// Stores the number as given. The range is applied on reading, so 500 is kept in the settings but
// maxFilenameLength returns 200.
void AIRenamingManager::setMaxFilenameLength(int length)
{
    AIRenamingSettings::maxFilenameLength.setValue(m_defaults, length);
}

QString AIRenamingManager::defaultOllamaBaseURL()
{
    return AIRenamingSettings::ollamaBaseURL.defaultValue();
}

QString AIRenamingManager::ollamaBaseURL() const
{
    return AIRenamingSettings::ollamaBaseURL.value(m_defaults);
}

void AIRenamingManager::setOllamaBaseURL(const QString &address)
{
    AIRenamingSettings::ollamaBaseURL.setValue(m_defaults, address);
}

QString AIRenamingManager::ollamaModel() const
{
    return AIRenamingSettings::ollamaModel.value(m_defaults);
}

void AIRenamingManager::setOllamaModel(const QString &model)
{
    AIRenamingSettings::ollamaModel.setValue(m_defaults, model);
}

QString AIRenamingManager::openaiAPIAddress() const
{
    return AIRenamingSettings::openaiAPIAddress.value(m_defaults);
}

QString AIRenamingManager::apiKey(AIRenamingProviderType type) const
{
    return m_keychain.read(account(type)).value_or(QString());
}

// Acts at once and does not take part in the m_lastKeyStore order that storeAPIKey and fetchAPIKey
// keep.
void AIRenamingManager::setAPIKey(const QString &key, AIRenamingProviderType type)
{
    if (key.isEmpty())
        m_keychain.remove(account(type));
    else
        m_keychain.save(key, account(type));
}

KeychainHelper::Availability AIRenamingManager::keyringAvailability() const
{
    return m_keychain.availability();
}

// Chains the stores: each call waits for the future of the previous one and leaves its own in
// m_lastKeyStore. For keys A, B and C typed quickly, B starts when A has finished and C when B
// has.
QFuture<void> AIRenamingManager::storeAPIKey(const QString &key, AIRenamingProviderType type)
{
    // Shared because QPromise cannot be copied, while start and the keychain callback each need to
    // hold it until the keyring answers.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const QFuture<void> stored = promise->future();
    const QString item = account(type);
    const auto start = [this, key, item, promise] {
        m_keychain.store(key, item, this, [promise] { promise->finish(); });
    };
    // In the order asked for: a later key never lands before an earlier one.
    if (m_lastKeyStore.isFinished())
        start();
    else
        ContextFuture::then(this, m_lastKeyStore, start);
    // Replaced only after start was attached to the previous future; set earlier, the store would
    // wait for itself and never run.
    m_lastKeyStore = stored;
    return stored;
}

// Waits for the latest store but does not become m_lastKeyStore, so a store asked for later is not
// held up by this read.
QFuture<QString> AIRenamingManager::fetchAPIKey(AIRenamingProviderType type)
{
    auto promise = std::make_shared<QPromise<QString>>();
    promise->start();
    const QFuture<QString> key = promise->future();
    const QString item = account(type);
    const auto start = [this, item, promise] {
        m_keychain.fetch(item, this, [promise](std::optional<QString> stored) {
            promise->addResult(stored.value_or(QString()));
            promise->finish();
        });
    };
    // After the stores asked for before: a key just typed is the one read.
    if (m_lastKeyStore.isFinished())
        start();
    else
        ContextFuture::then(this, m_lastKeyStore, start);
    return key;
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

// The loopback test comes first. For the rest only https counts as encrypted, so an address with
// another scheme or none gets the unencrypted caption. Text without a parsable host is shown
// whole, after trimming.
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

// The field is set before the signal, so a slot that calls isVerifyingKey() reads the new state.
// Setting the same value again emits nothing.
void AIRenamingManager::setVerifying(bool verifying)
{
    if (m_isVerifyingKey == verifying)
        return;
    m_isVerifyingKey = verifying;
    emit isVerifyingKeyChanged(verifying);
}

// Empty means no verdict, as while a check runs; true and false are its outcome. The signal
// carries no value, so listeners read it back through keyVerificationResult().
void AIRenamingManager::setKeyVerificationResult(std::optional<bool> result)
{
    if (m_keyVerificationResult == result)
        return;
    m_keyVerificationResult = result;
    emit keyVerificationResultChanged();
}

// The promise is finished either by publish or by the early exit for an empty key. Ollama needs no
// key and starts at once; the others first fetch theirs, which also waits for a store still under
// way. isVerifyingKey turns true only once there is a key to check.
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
        // Clearing the old result makes a repeated outcome visible: false, then empty, then false
        // again emits the signal twice, where false after false would emit nothing.
        setKeyVerificationResult(std::nullopt);
        // The provider goes away at the end of this block while the check may still be running, so
        // checkConnection must not rely on the object after it returns.
        const OllamaRenamingProvider provider(trimmedOllamaAddress(ollamaBaseURL()), ollamaModel(), 120.0);
        ContextFuture::then(this, provider.checkConnection(), publish);
        return done;
    }

    // The keyring may take a moment (or a prompt): the check goes on once it answers.
    ContextFuture::then(this, fetchAPIKey(type), [this, type, promise, publish](const QString &key) {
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
        ContextFuture::then(this, provider.verifyAPIKey(), publish);
    });
    return done;
}

// Null brings back the manager's own system clipboard, so m_clipboard is never null.
void AIRenamingManager::setClipboard(OutputClipboard *clipboard)
{
    m_clipboard = clipboard ? clipboard : m_systemClipboard.get();
}

void AIRenamingManager::endRenaming(const std::shared_ptr<Job> &job)
{
    job->setAIRenaming(false);
    emit jobRenamingChanged(job);
}

void AIRenamingManager::startRenaming(const std::shared_ptr<Job> &job, QueueOutputs queueOutputs)
{
    renameOutput(job, std::move(queueOutputs));
}

// Each exit calls finish once: with nothing when the output keeps its name, with the new URL after
// a move. For IMG_1.jpg and the suggestion "Red Fox.png" the base name becomes red-fox, or
// red-fox-1 if red-fox.jpg is taken, and the file ends as red-fox.jpg or red-fox-1.jpg.
QFuture<std::optional<QUrl>> AIRenamingManager::renameOutput(const std::shared_ptr<Job> &job, QueueOutputs queueOutputs)
{
    auto promise = std::make_shared<QPromise<std::optional<QUrl>>>();
    promise->start();
    QFuture<std::optional<QUrl>> future = promise->future();
    auto finish = [promise](const std::optional<QUrl> &result) {
        promise->addResult(result);
        promise->finish();
    };

    // Read once here, so a change of these settings while the model is answering does not reach
    // this rename. The provider's own model, address and key are read a little later, in
    // makeProvider.
    const bool enabled = aiRenamingEnabled();
    const QString rawPreset = presetRaw();
    const QString prompt = customPrompt();
    const int maxLength = maxFilenameLength();
    const AIRenamingProviderType type
        = AIRenaming::providerTypeFromRawValue(providerTypeRaw()).value_or(AIRenamingProviderType::openai);
    // Videos, GIFs, PDFs and books keep their names; so do failures and kept originals (the user's own file).
    if (!job || !enabled || job->outputType().kind() != OutputType::Kind::image || job->error()
        || job->isOutputSameAsInput()) {
        finish(std::nullopt);
        return future;
    }
    const AIRenamingPreset preset = AIRenaming::presetFromRawValue(rawPreset).value_or(AIRenamingPreset::descriptive);
    // The prompt is handed over only with the custom preset, so text left in that setting has no
    // effect on the other presets.
    const std::optional<QString> customPromptArgument
        = rawPreset == AIRenaming::rawValue(AIRenamingPreset::custom) ? std::optional<QString>(prompt) : std::nullopt;
    if (!queueOutputs) {
        // Called after the job already points to its new file, so it returns the new URL;
        // recopyOutputsToClipboard maps that back to the old one.
        queueOutputs = [job]() { return QList<QUrl> {job->outputFileURL()}; };
    }

    // Making the back end reads the keychain: off the main thread.
    ContextFuture::then(this, QtConcurrent::run([this, type]() {
        return std::shared_ptr<AIRenamingProvider>(makeProvider(type));
    }), [=, this](const std::shared_ptr<AIRenamingProvider> &provider) {
        if (!provider) {
            finish(std::nullopt); // no key, no model or no back end: leave the job alone
            return;
        }
        // From here on every exit has to clear this flag and emit the signal, or the job would go
        // on showing as being renamed.
        job->setAIRenaming(true);
        emit jobRenamingChanged(job);
        const QUrl outputURL = job->outputFileURL();
        const QString outputPath = outputURL.toLocalFile();

        ContextFuture::then(this, QtConcurrent::run([outputPath]() {
            return thumbnailJPEGData(outputPath);
        }), [=, this](const QByteArray &thumbnail) {
            if (thumbnail.isEmpty()) {
                endRenaming(job);
                finish(std::nullopt);
                return;
            }
            ContextFuture::then(this, provider->suggestName(thumbnail, QStringLiteral("image/jpeg"), preset, customPromptArgument),
                [=, this](const AIRenamingResult &result) {
                    if (!result.sanitizedName) {
                        // endRenaming is not used here, since the error has to be on the job
                        // before the signal goes out.
                        job->setAIRenaming(false);
                        job->setAIRenamingError(result.error);
                        emit jobRenamingChanged(job);
                        finish(std::nullopt);
                        return;
                    }
                    const QString suggested = *result.sanitizedName;
                    const auto beforeMove = m_beforeMove;
                    ContextFuture::then(this, QtConcurrent::run([outputPath, suggested, maxLength, beforeMove]() {
                        MoveOutcome outcome;
                        const QFileInfo output(outputPath);
                        // The file keeps its own extension; an image extension in the suggestion
                        // is dropped by sanitizeFilename. suffix() is the part after the last dot,
                        // so photo.min.png gives png.
                        const QString extension = output.suffix();
                        const QString name = AIRenamingFilenames::fitFileNameLimit(
                            AIRenamingFilenames::sanitizeFilename(suggested, maxLength), extension);
                        const QString folder = output.absolutePath();
                        const QString baseName
                            = AIRenamingFilenames::uniqueFilename(name, extension, folder, &Job::isPlannedOutput);
                        const QString newPath
                            = QDir(folder).filePath(extension.isEmpty() ? baseName : baseName + u'.' + extension);
                        struct stat st;
                        // Checked before the move so that a file deleted while the model was
                        // answering ends quietly as gone, not as an error on the job.
                        if (::lstat(QFile::encodeName(outputPath).constData(), &st) != 0)
                            return outcome; // gone meanwhile
                        if (beforeMove)
                            beforeMove(newPath);
                        if (!moveWithoutReplacing(outputPath, newPath, &outcome.errorDescription)) {
                            outcome.state = MoveOutcome::State::failed;
                            return outcome;
                        }
                        // output still gives the old name, as it holds the path and not the file.
                        // This precedes remember(), which learns the change time, because writing
                        // to the file's attributes afterwards could alter that time.
                        setOriginalFilenameAttribute(output.fileName(), newPath);
                        // The rename keeps the file's identity where the file system records a
                        // birth time or generation; elsewhere its new change time is learnt here.
                        OutputRegistry::shared().remember(newPath);
                        outcome.state = MoveOutcome::State::moved;
                        outcome.newURL = QUrl::fromLocalFile(newPath);
                        outcome.baseName = baseName;
                        return outcome;
                    }), [=, this](const MoveOutcome &outcome) {
                        switch (outcome.state) {
                        case MoveOutcome::State::gone:
                            endRenaming(job);
                            finish(std::nullopt);
                            return;
                        case MoveOutcome::State::failed:
                            recordRenameFailure(job, outcome.errorDescription);
                            finish(std::nullopt);
                            return;
                        case MoveOutcome::State::moved:
                            break;
                        }
                        job->setAIRenaming(false);
                        job->setOutputFileURL(outcome.newURL);
                        job->setAIRenamedName(outcome.baseName);
                        emit jobRenamingChanged(job);
                        // The queue's outputs are gathered only when the clipboard may need them:
                        // a long queue renames one output after another.
                        if (JobSettings::copyCompressedFilesToClipboard.value(m_defaults))
                            recopyOutputsToClipboard(outputURL, outcome.newURL, queueOutputs());
                        finish(outcome.newURL);
                    });
                });
        });
    });
    return future;
}

void AIRenamingManager::recordRenameFailure(const std::shared_ptr<Job> &job, const QString &description)
{
    job->setAIRenaming(false);
    job->setAIRenamingError(QCoreApplication::translate("AIRenamingManager", "Failed to rename: ") + description);
    emit jobRenamingChanged(job);
}

// All or nothing: one foreign file on the clipboard means no write. Say a.jpg became fox.jpg and
// the queue now lists fox.jpg and b.jpg. outputsBefore is then a.jpg and b.jpg; a clipboard of
// a.jpg and b.jpg is rewritten as fox.jpg and b.jpg in the same order, while b.jpg alone, or a
// list with notes.txt, stays untouched.
void AIRenamingManager::recopyOutputsToClipboard(const QUrl &oldURL,
                                                 const QUrl &newURL,
                                                 const QList<QUrl> &queueOutputs)
{
    if (!JobSettings::copyCompressedFilesToClipboard.value(m_defaults) || queueOutputs.isEmpty())
        return;
    // Only what this program put there may be replaced: the files on the
    // clipboard must all be outputs of the job's queue (as they were named
    // before this rename) and include the renamed one. Anything the user copied
    // since stays.
    const QString oldKey = pathKey(oldURL);
    const QString newKey = pathKey(newURL);
    QSet<QString> outputsBefore;
    for (const QUrl &url : queueOutputs) {
        const QString key = pathKey(url);
        // The queue may already list the new name, which the clipboard does not hold yet, so it is
        // put back to the old one for the comparison.
        outputsBefore.insert(key == newKey ? oldKey : key);
    }
    const QList<QUrl> onClipboard = m_clipboard->fileUrls();
    if (onClipboard.isEmpty())
        return;
    bool holdsRenamed = false;
    QList<QUrl> updated;
    for (const QUrl &url : onClipboard) {
        const QString key = pathKey(url);
        if (!outputsBefore.contains(key))
            return;
        if (key == oldKey) {
            holdsRenamed = true;
            updated.append(newURL);
        } else {
            updated.append(url);
        }
    }
    if (holdsRenamed)
        m_clipboard->writeFileUrls(updated);
}

QImage AIRenamingManager::makeImageThumbnail(const QString &path, int maxPixelSize)
{
    // The image layer reads what Qt cannot here (AVIF, HEIC), upright.
    QImage image = ImageDecoder::read(path);
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return {};
    // Only shrinks: 4000 x 3000 at 512 becomes 512 x 384, while 300 x 200 stays as it is.
    if (image.width() > maxPixelSize || image.height() > maxPixelSize)
        image = image.scaled(maxPixelSize, maxPixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

QByteArray AIRenamingManager::thumbnailJPEGData(const QString &path)
{
    QImage thumbnail = makeImageThumbnail(path, thumbnailPixelSize);
    if (thumbnail.isNull())
        return {};
    // Converted before painting, because flat is given no colour profile of its own. An image
    // without a valid colour space is treated as sRGB already.
    if (thumbnail.colorSpace().isValid() && thumbnail.colorSpace() != QColorSpace(QColorSpace::SRgb))
        thumbnail.convertToColorSpace(QColorSpace(QColorSpace::SRgb));
    QImage flat(thumbnail.size(), QImage::Format_RGB32);
    flat.fill(Qt::white); // transparent areas become white, not black
    {
        // The inner block ends the painter before flat is saved.
        QPainter painter(&flat);
        painter.drawImage(0, 0, thumbnail);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // An encoding failure gives the same empty result as an unreadable image, and renameOutput
    // ends quietly on either.
    if (!flat.save(&buffer, "JPEG", 70))
        return {};
    return jpeg;
}

void AIRenamingManager::setOriginalFilenameAttribute(const QString &oldName, const QString &path)
{
    FileAttributes::setValue(path, QLatin1String(originalFilenameAttribute), oldName.toUtf8());
}
