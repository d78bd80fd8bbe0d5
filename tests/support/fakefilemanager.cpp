/*
 * Claims the file manager's name on the session bus and adds one list of URIs to shown per
 * ShowItems call.
 */
#include "support/fakefilemanager.h"

FakeFileManager::FakeFileManager()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object comes first, so whoever sees the name can already call it.
    m_registered = bus.isConnected()
        && bus.registerObject("/org/freedesktop/FileManager1", this, QDBusConnection::ExportAllSlots)
        && bus.registerService("org.freedesktop.FileManager1");
}

FakeFileManager::~FakeFileManager()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService("org.freedesktop.FileManager1");
    bus.unregisterObject("/org/freedesktop/FileManager1");
}

void FakeFileManager::ShowItems(const QStringList &uris, const QString &startupId)
{
    Q_UNUSED(startupId);
    shown.append(uris);
}
