#pragma once

#include <QObject>
#include <QStringList>

// Installs distribution packages the desktop's way: the PackageKit session
// service (org.freedesktop.PackageKit on the session bus, which shows its own
// confirmation and asks for the admin password through polkit). Where no such
// service runs, callers show the install command for the user to run.
class PackageInstaller : public QObject
{
    Q_OBJECT
public:
    explicit PackageInstaller(QObject *parent = nullptr);

    // Whether the session service is there (running or activatable).
    bool isAvailable() const;
    bool isInstalling() const { return m_installing; }
    // Asks the service to install `packages`; `finished` follows. Ignored while one runs.
    void install(const QStringList &packages);

    // The command that installs `packages`, from os-release text (Debian's apt when unknown).
    static QString installCommand(const QStringList &packages, const QString &osRelease);
    static QString installCommand(const QStringList &packages);

signals:
    // `error` is the service's message when it refused or failed.
    void finished(bool succeeded, const QString &error);

private:
    bool m_installing = false; // main thread only
};
