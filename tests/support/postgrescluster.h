#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// A throw-away PostgreSQL cluster of the Debian packages: initdb into a
// temporary folder and a server that listens only on a Unix socket there.
// Run as root, both run as the unprivileged "postgres" (or "nobody") user,
// since PostgreSQL refuses root. The server dies with the test process.
class PostgresCluster
{
public:
    PostgresCluster();
    ~PostgresCluster();

    // Creates the cluster and starts its server; false with `error` set when it cannot.
    bool start(QString *error);
    bool isRunning() const;

    // libpq connection text for the superuser "tidal" on database "postgres".
    QByteArray connectionInfo() const;

    // Runs SQL as the superuser. The first column of the first row, or
    // nothing with `error` set when the statement fails.
    std::optional<QString> exec(const QString &sql, QString *error = nullptr) const;

private:
    QStringList asServerUser(const QString &program, const QStringList &arguments) const;
    static QString binDir();

    QString m_folder;
    bool m_asRoot = false;
    uint m_uid = 0;
    uint m_gid = 0;
    std::unique_ptr<QProcess> m_server;
};
