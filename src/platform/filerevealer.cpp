/*
 * Asks the file manager over D-Bus to select files and falls back to opening a folder when the
 * call ends in an error. A request is queued to the object's thread, sent without waiting, and
 * finished in the watcher's callback, which emits the signal. That thread therefore needs a
 * running event loop, for the queued call as well as for the reply.
 */
#include "platform/filerevealer.h"

#include "platform/ownedbymainthread.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMetaObject>
#include <QTextStream>

FileRevealer &FileRevealer::shared()
{
    // First use may come from a worker thread; the object must live where the event loop runs.
    static FileRevealer *instance = ownedByMainThread(new FileRevealer(QDBusConnection::sessionBus()));
    return *instance;
}

FileRevealer::FileRevealer(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
{
}

void FileRevealer::reveal(const QList<QUrl> &files)
{
    // The list is captured by value because reveal() returns before the lambda runs; Qt drops the
    // queued call if this object is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, files] { revealNow(files); }, Qt::QueuedConnection);
}

void FileRevealer::revealNow(const QList<QUrl> &files)
{
    QStringList uris;
    for (const QUrl &url : files) {
        if (url.isLocalFile())
            uris << url.toString(QUrl::FullyEncoded);
    }
    // Without a local file nothing is sent and no signal follows.
    if (uris.isEmpty())
        return;
    QDBusMessage message = QDBusMessage::createMethodCall(
        "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1", "ShowItems");
    message << uris << QString();
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, files] {
        // The watcher is still emitting its signal here, so its deletion waits for the event loop.
        watcher->deleteLater();
        const QDBusPendingReply<> reply = *watcher;
        if (!reply.isError()) {
            emit revealed(true);
            return;
        }
        QTextStream(stdout) << "Warning: the file manager cannot select files (" << reply.error().message()
                            << "); opening the folder instead" << Qt::endl;
        openFolder(files);
        emit revealed(false);
    });
}

void FileRevealer::openFolder(const QList<QUrl> &files)
{
    for (const QUrl &url : files) {
        if (!url.isLocalFile())
            continue;
        const QString folder = QFileInfo(url.toLocalFile()).absolutePath();
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
            QTextStream(stdout) << "Warning: could not open the folder " << folder << Qt::endl;
        // Reached after a failed opening too: later files are not tried.
        return;
    }
}
