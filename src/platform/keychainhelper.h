#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QObject;

// Secrets of the user in the desktop's Secret Service (GNOME Keyring, KWallet)
// through QtKeychain: one item per account under this helper's service. Never
// falls back to a plain file. Every failure is silent to the caller: a key
// that cannot be read reads as absent. Callable from any thread; each call
// waits at most a few seconds for the keyring (store excepted: it does not wait).
class KeychainHelper
{
public:
    enum class Availability { unknown, usable, unusable };

    explicit KeychainHelper(const QString &service);

    // The instance for AI provider keys ("com.tidalbyte.ai-renaming").
    static KeychainHelper &shared();

    QString service() const { return m_service; }

    std::optional<QString> read(const QString &account) const;
    // Replaces any earlier item of the account.
    void save(const QString &key, const QString &account) const;
    // "delete" in other keychain APIs; removing an absent item is no error.
    void remove(const QString &account) const;
    // save (or, for an empty key, remove) without waiting: the keyring works while
    // this thread goes on, and `done` runs on it once the keyring has answered or
    // given up, unless `context` has gone by then. Needs this thread's event loop.
    void store(const QString &key, const QString &account, QObject *context, std::function<void()> done) const;
    // read without waiting: `done` gets the key (or nothing, as read gives) on this
    // thread once the keyring has answered or given up, unless `context` has gone.
    // Needs this thread's event loop.
    void fetch(const QString &account, QObject *context, std::function<void(std::optional<QString>)> done) const;

    // What the keyring's last answer said: usable (also "no such item"), unusable
    // (no Secret Service, an error, or no answer in time), or unknown before any.
    Availability availability() const { return Availability(m_availability->load()); }

private:
    QString m_service;
    // Shared with jobs that may end after this helper has gone.
    std::shared_ptr<std::atomic_int> m_availability;
};
