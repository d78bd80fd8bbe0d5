/*
 * Reads, writes and deletes keyring items with QtKeychain jobs, in two styles. The blocking
 * methods wait in a nested event loop that runJob drives; fetch and store return at once and
 * answer through a callback from the caller's event loop. In both, a job's finished handler passes
 * its error to reportFailure, which updates the shared availability. The handlers hold that state
 * by shared pointer, since a job may outlast both the wait and the helper.
 */
#include "platform/keychainhelper.h"

#include <QAtomicInt>
#include <QEventLoop>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <qt6keychain/keychain.h>

namespace {

// A keyring that never answers (a prompt nobody sees) must not hold up a rename.
constexpr int keyringTimeoutMs = 10000;

void warnOnce(const QString &what)
{
    // One flag serves the whole process: after the first warning, a different one is not printed
    // either.
    static QAtomicInt warned = 0;
    if (warned.testAndSetRelaxed(0, 1)) {
        std::fprintf(stdout, "Warning: %s\n", qPrintable(what));
        std::fflush(stdout);
    }
}

// Runs a job to its end on this thread; false on time-out. The job deletes
// itself when it ends, also after we stopped waiting.
bool runJob(QKeychain::Job *job, std::atomic_int &availability)
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    QEventLoop loop;
    QPointer<QEventLoop> guard(&loop);
    bool done = false;
    // The handler writes to a local through a reference, so it must not run once this function has
    // returned.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&done, guard]() {
        done = true;
        if (guard)
            guard->quit();
    });
    QTimer::singleShot(keyringTimeoutMs, &loop, &QEventLoop::quit);
    job->start();
    // Keyboard and mouse events are held back while waiting, but timers and other events still
    // run, so other code on this thread can run before this returns.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!done) {
        // Only this function's own handler is cut. The one the caller connected stays, so a late
        // answer still updates the availability.
        QObject::disconnect(job, &QKeychain::Job::finished, &loop, nullptr);
        warnOnce(QStringLiteral("the keyring did not answer; AI provider keys are unavailable"));
        availability = int(KeychainHelper::Availability::unusable);
    }
    return done;
}

// Called for successes as well as failures, so the availability follows the latest answer: a late
// success after a time-out turns unusable back into usable. A missing item counts as usable
// because the keyring did answer.
void reportFailure(std::atomic_int &availability, QKeychain::Error error, const QString &text)
{
    const bool usable = error == QKeychain::EntryNotFound || error == QKeychain::NoError;
    availability = int(usable ? KeychainHelper::Availability::usable : KeychainHelper::Availability::unusable);
    if (usable)
        return;
    // The keyring's own message, never the secret.
    warnOnce(QStringLiteral("no usable keyring (Secret Service): %1; AI provider keys are unavailable").arg(text));
}

// The key as text; a stored item that is not UTF-8 reads as absent.
std::optional<QString> decodedKey(const QByteArray &data)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // decode() converts only when its result is turned into a QString, so the type must be spelled
    // out here for the error check below to mean anything.
    const QString text = decoder.decode(data);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

KeychainHelper::KeychainHelper(const QString &service)
    : m_service(service)
    , m_availability(std::make_shared<std::atomic_int>(int(Availability::unknown)))
{
}

KeychainHelper &KeychainHelper::shared()
{
    static KeychainHelper instance(QStringLiteral("com.tidalbyte.ai-renaming"));
    return instance;
}

std::optional<QString> KeychainHelper::read(const QString &account) const
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(account);
    // Shared, since a late answer may arrive after we stopped waiting.
    struct Answer
    {
        bool ok = false;
        QByteArray data;
    };
    auto answer = std::make_shared<Answer>();
    QObject::connect(job, &QKeychain::Job::finished, job, [answer, job, availability = m_availability]() {
        reportFailure(*availability, job->error(), job->errorString());
        answer->ok = job->error() == QKeychain::NoError;
        if (answer->ok)
            answer->data = job->binaryData();
    });
    // The job deletes itself after finishing, so it is not touched from here on; the result comes
    // out through `answer`. On a time-out that is not looked at.
    if (!runJob(job, *m_availability) || !answer->ok)
        return std::nullopt;
    return decodedKey(answer->data);
}

void KeychainHelper::fetch(const QString &account,
                           QObject *context,
                           std::function<void(std::optional<QString>)> done) const
{
    // Answered once: by the keyring, or with nothing by the time-out.
    auto finish = std::make_shared<std::function<void(std::optional<QString>)>>(std::move(done));
    const QPointer<QObject> guard(context);
    const auto answer = [finish, guard](std::optional<QString> key) {
        // Taking the callback out leaves the shared slot empty, which is how the later of the two,
        // keyring or time-out, sees that the answer has been given.
        const auto call = std::exchange(*finish, nullptr);
        if (call && guard)
            call(std::move(key));
    };
    // With `context` as receiver, the timer dies with it, and the availability is then left to the
    // job's handler.
    QTimer::singleShot(keyringTimeoutMs, context, [finish, answer, availability = m_availability] {
        if (!*finish)
            return; // the keyring answered in time
        warnOnce(QStringLiteral("the keyring did not answer; AI provider keys are unavailable"));
        *availability = int(Availability::unusable);
        answer(std::nullopt);
    });
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(account);
    // The job is its own receiver, so its answer still updates the availability when `context` has
    // gone; the guard in `answer` then drops the key.
    QObject::connect(job, &QKeychain::Job::finished, job, [job, answer, availability = m_availability] {
        reportFailure(*availability, job->error(), job->errorString());
        answer(job->error() == QKeychain::NoError ? decodedKey(job->binaryData()) : std::nullopt);
    });
    job->start();
}

void KeychainHelper::save(const QString &key, const QString &account) const
{
    // The old item goes first, so a write that fails after a successful removal leaves no key
    // rather than the earlier one. Each of the two jobs has its own wait, so save can take up to
    // twice keyringTimeoutMs.
    remove(account);
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(account);
    job->setTextData(key);
    QObject::connect(job, &QKeychain::Job::finished, job, [job, availability = m_availability]() {
        reportFailure(*availability, job->error(), job->errorString());
    });
    // The result is dropped: a failed write shows only in availability().
    runJob(job, *m_availability);
}

void KeychainHelper::remove(const QString &account) const
{
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(account);
    QObject::connect(job, &QKeychain::Job::finished, job, [job, availability = m_availability]() {
        reportFailure(*availability, job->error(), job->errorString());
    });
    runJob(job, *m_availability);
}

void KeychainHelper::store(const QString &key,
                           const QString &account,
                           QObject *context,
                           std::function<void()> done) const
{
    // Answered once: by the keyring, or by the time-out when it never answers.
    auto finish = std::make_shared<std::function<void()>>(std::move(done));
    const QPointer<QObject> guard(context);
    const auto answer = [finish, guard] {
        const std::function<void()> call = std::exchange(*finish, nullptr);
        if (call && guard)
            call();
    };
    // One timer spans removal and write together: if the removal takes 7 of the 10 seconds, the
    // write has 3 left. Running out ends only the wait; a job already started goes on.
    QTimer::singleShot(keyringTimeoutMs, context, [finish, answer, availability = m_availability] {
        if (!*finish)
            return; // the keyring answered in time
        *availability = int(Availability::unusable);
        answer();
    });
    const QString service = m_service;
    const std::shared_ptr<std::atomic_int> state = m_availability;
    auto *removal = new QKeychain::DeletePasswordJob(service);
    removal->setAutoDelete(true);
    removal->setInsecureFallback(false);
    removal->setKey(account);
    // The write starts from the removal's handler, which keeps the two in order, and it starts
    // whatever the removal reported, since a first save finds nothing to remove. The handler
    // captures copies because the helper may be gone by then.
    QObject::connect(removal, &QKeychain::Job::finished, removal, [removal, service, key, account, answer, state] {
        reportFailure(*state, removal->error(), removal->errorString());
        // An empty key ends here, with the item removed and nothing written.
        if (key.isEmpty()) {
            answer();
            return;
        }
        auto *write = new QKeychain::WritePasswordJob(service);
        write->setAutoDelete(true);
        write->setInsecureFallback(false);
        write->setKey(account);
        write->setTextData(key);
        QObject::connect(write, &QKeychain::Job::finished, write, [write, answer, state] {
            reportFailure(*state, write->error(), write->errorString());
            answer();
        });
        write->start();
    });
    removal->start();
}
