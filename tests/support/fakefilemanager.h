#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>

// A file manager on the test's session bus that records what it was asked to
// show (org.freedesktop.FileManager1 ShowItems). Give the revealer under test
// a connection of its own, as another program would have.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    // Registers on the session bus; check isRegistered().
    FakeFileManager();
    ~FakeFileManager() override;

    bool isRegistered() const { return m_registered; }
    QList<QStringList> shown;

public slots:
    void ShowItems(const QStringList &uris, const QString &startupId);

private:
    bool m_registered = false;
};
