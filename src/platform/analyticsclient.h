#pragma once

#include "platform/settingvalue.h"

#include <QMap>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

#include <atomic>

// Anonymous usage signals: a name and a few text parameters, posted as JSON to
// the analytics service whose base address is the setting "analyticsServerURL".
// Sending never blocks the caller (any thread) and never retries: a signal that
// cannot be sent is dropped. While analytics are switched off, or no address
// is set, nothing leaves the machine.
class AnalyticsClient : public QObject
{
    Q_OBJECT
public:
    static AnalyticsClient &shared();

    static inline const SettingValue<bool> shareAnonymousAnalytics {"shareAnonymousAnalytics", true};
    // Nothing is sent while no service is named.
    static inline const SettingValue<QString> serverURL {"analyticsServerURL", QString()};

    // Starts with the setting "shareAnonymousAnalytics" (default on).
    explicit AnalyticsClient(QObject *parent = nullptr);

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // Thread-safe; returns at once.
    void send(const QString &signal, const QMap<QString, QString> &parameters = {});

    // The identifier of this application at the analytics service.
    static QString applicationId();

signals:
    // After each attempt, on this object's thread (tests wait for it).
    void finished(const QString &signal, bool delivered);

private:
    void post(const QString &signal, const QMap<QString, QString> &parameters);

    std::atomic_bool m_enabled;
    QNetworkAccessManager *m_network = nullptr;
    int m_inFlight = 0; // this object's thread only
};
