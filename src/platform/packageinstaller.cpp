/*
 * Sends package installs to the desktop's PackageKit service over the session bus and builds a
 * terminal command for use without it. The availability check waits for the bus to answer, while
 * an installation is an asynchronous call whose reply arrives through the event loop and ends in
 * the finished signal. A flag set before the call and cleared by the reply handler keeps requests
 * from overlapping. The command depends on os-release text alone and needs no bus.
 */
#include "platform/packageinstaller.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QFile>
#include <QTextStream>

namespace {
const QString service = QStringLiteral("org.freedesktop.PackageKit");
const QString path = QStringLiteral("/org/freedesktop/PackageKit");
const QString modifyInterface = QStringLiteral("org.freedesktop.PackageKit.Modify2");
// The user confirms and packages download: this can take many minutes.
constexpr int installTimeoutMs = 60 * 60 * 1000;
} // namespace

PackageInstaller::PackageInstaller(QObject *parent)
    : QObject(parent)
{
}

bool PackageInstaller::isAvailable() const
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    if (bus.interface()->isServiceRegistered(service))
        return true;
    // A service that is not running still counts when the bus can start it on demand; a failed
    // query reads as not available.
    const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(service);
}

void PackageInstaller::install(const QStringList &packages)
{
    if (m_installing)
        return;
    m_installing = true;
    QDBusMessage call
        = QDBusMessage::createMethodCall(service, path, modifyInterface, QStringLiteral("InstallPackageNames"));
    // Order and types matter here: D-Bus matches them as a string list, a string and a map of
    // variants.
    call << packages << QStringLiteral("show-confirm-search,show-confirm-install,show-progress,show-finished")
         << QVariant::fromValue(QVariantMap {{QStringLiteral("desktop-startup-id"), QString()}});
    // The explicit timeout replaces the much shorter D-Bus default, which would report an error
    // while the user is still confirming. The watcher is a child of this object, so no reply is
    // handled after its destruction.
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, installTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *done) {
        done->deleteLater();
        // Cleared before the signal goes out, so that a slot may call install again at once.
        m_installing = false;
        const QDBusPendingReply<> reply = *done;
        if (reply.isError()) {
            const QString message = reply.error().message().isEmpty() ? reply.error().name() : reply.error().message();
            QTextStream(stdout) << "Warning: PackageKit did not install the packages: " << message << Qt::endl;
            emit finished(false, message);
            return;
        }
        emit finished(true, QString());
    });
}

QString PackageInstaller::installCommand(const QStringList &packages, const QString &osRelease)
{
    // Gathers the distribution's own name and those it derives from: ID="rocky" with ID_LIKE="rhel
    // centos fedora" gives four words, and dnf is chosen through the last three. The prefix test
    // leaves VERSION_ID out.
    QStringList words;
    for (const QString &line : osRelease.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("ID=")) || line.startsWith(QLatin1String("ID_LIKE=")))
            words += line.mid(line.indexOf(QLatin1Char('=')) + 1)
                         .remove(QLatin1Char('"'))
                         .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    const QString names = packages.join(QLatin1Char(' '));
    if (words.contains(QLatin1String("fedora")) || words.contains(QLatin1String("rhel")))
        return QStringLiteral("sudo dnf install ") + names;
    if (words.contains(QLatin1String("arch")))
        return QStringLiteral("sudo pacman -S ") + names;
    // Words are compared whole, so opensuse-tumbleweed is recognised through its ID_LIKE words,
    // not its ID.
    if (words.contains(QLatin1String("suse")) || words.contains(QLatin1String("opensuse")))
        return QStringLiteral("sudo zypper install ") + names;
    return QStringLiteral("sudo apt install ") + names;
}

QString PackageInstaller::installCommand(const QStringList &packages)
{
    // The first file that opens decides, and the one in /etc takes precedence.
    for (const char *name : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(name));
        if (file.open(QIODevice::ReadOnly))
            return installCommand(packages, QString::fromUtf8(file.readAll()));
    }
    return installCommand(packages, QString());
}
