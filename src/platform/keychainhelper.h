#pragma once

#include <QString>

#include <optional>

// Secrets of the user in the desktop's Secret Service (GNOME Keyring, KWallet)
// through QtKeychain: one item per account under this helper's service. Never
// falls back to a plain file. Every failure is silent to the caller: a key
// that cannot be read reads as absent. Callable from any thread; each call
// waits at most a few seconds for the keyring.
class KeychainHelper
{
public:
    explicit KeychainHelper(const QString &service);

    // The instance for AI provider keys ("com.tidalbyte.ai-renaming").
    static KeychainHelper &shared();

    QString service() const { return m_service; }

    std::optional<QString> read(const QString &account) const;
    // Replaces any earlier item of the account.
    void save(const QString &key, const QString &account) const;
    // "delete" in other keychain APIs; removing an absent item is no error.
    void remove(const QString &account) const;

private:
    QString m_service;
};
