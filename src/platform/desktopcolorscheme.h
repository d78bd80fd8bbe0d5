#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>

// The desktop's light/dark choice, from the freedesktop Settings portal
// (org.freedesktop.appearance color-scheme): read once at start, then followed
// through SettingChanged. Without a portal the answer stays "no preference".
class DesktopColorScheme : public QObject
{
    Q_OBJECT
public:
    // The portal's own numbers.
    enum class Scheme { noPreference = 0, dark = 1, light = 2 };
    Q_ENUM(Scheme)

    explicit DesktopColorScheme(const QDBusConnection &bus, QObject *parent = nullptr);

    // Subscribes to changes and asks for the current value; the answer comes as schemeChanged.
    void start();
    Scheme scheme() const { return m_scheme; }

    // A portal value (possibly wrapped in variants, as older portals send it) as a scheme.
    static Scheme fromPortalValue(const QVariant &value);

signals:
    void schemeChanged(DesktopColorScheme::Scheme scheme);

private slots:
    void onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    void setScheme(Scheme scheme);

    QDBusConnection m_bus;
    Scheme m_scheme = Scheme::noPreference;
    bool m_changedSinceRead = false;
};
