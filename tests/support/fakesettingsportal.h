#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QVariant>

// The desktop's Settings portal as a client sees it, served from this test
// process on its own connection to the session bus (use a PrivateSessionBus).
// Holds one value per "group/key".
class FakeSettingsPortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    explicit FakeSettingsPortal(const QString &connectionName = QStringLiteral("fake-settings-portal"));
    ~FakeSettingsPortal() override;

    bool isServing() const { return m_serving; }
    // Older portals answer Read with the value wrapped in a second variant.
    void setWrapTwice(bool twice) { m_wrapTwice = twice; }
    // Stores the value; with `announce`, sends SettingChanged as the portal does.
    void set(const QString &group, const QString &key, const QVariant &value, bool announce = true);

public slots:
    QDBusVariant Read(const QString &group, const QString &key, const QDBusMessage &message);

private:
    QString m_connectionName;
    QDBusConnection m_bus;
    QVariantMap m_values;
    bool m_wrapTwice = false;
    bool m_serving = false;
};
