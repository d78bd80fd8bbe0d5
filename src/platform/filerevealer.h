#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QUrl>

// Shows files selected in the user's file manager (org.freedesktop.FileManager1
// ShowItems); where no file manager offers that, opens the folder of the first
// file instead.
class FileRevealer : public QObject
{
    Q_OBJECT
public:
    static FileRevealer &shared();

    explicit FileRevealer(const QDBusConnection &bus, QObject *parent = nullptr);

    // Thread-safe: may be called from any thread; the work happens on this object's thread.
    void reveal(const QList<QUrl> &files);

signals:
    // After each reveal: true when the file manager took the request, false when the folder was opened instead.
    void revealed(bool selectedInFileManager);

private:
    void revealNow(const QList<QUrl> &files);
    void openFolder(const QList<QUrl> &files);

    QDBusConnection m_bus;
};
