/*
 * Keeps one progress value and one visibility flag, and broadcasts both over the session bus
 * whenever either is set. Each setter stores its own half under the mutex, copies the other half,
 * and hands the pair to send() after unlocking. The getters read the stored state, which is kept
 * even when there is no bus.
 */
#include "platform/dockprogress.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QMutexLocker>
#include <QVariantMap>

#include <cmath>
#include <cstdio>

DockProgress &DockProgress::shared()
{
    static DockProgress *instance = new DockProgress();
    return *instance;
}

void DockProgress::setProgress(double value)
{
    // Comparisons with NaN are false, so std::clamp would let it through.
    if (std::isnan(value))
        value = 0;
    value = std::clamp(value, 0.0, 1.0);
    bool visible = false;
    {
        // The lock ends with this block because send() may take the same non-recursive mutex.
        QMutexLocker lock(&m_mutex);
        m_progress = value;
        visible = m_visible;
    }
    send(value, visible);
}

void DockProgress::setProgressVisible(bool visible)
{
    double progress = 0;
    {
        QMutexLocker lock(&m_mutex);
        m_visible = visible;
        progress = m_progress;
    }
    send(progress, visible);
}

double DockProgress::progress() const
{
    QMutexLocker lock(&m_mutex);
    return m_progress;
}

bool DockProgress::isProgressVisible() const
{
    QMutexLocker lock(&m_mutex);
    return m_visible;
}

void DockProgress::send(double progress, bool visible)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // The mutex makes the warning appear once, even with several reporting threads.
        QMutexLocker lock(&m_mutex);
        if (!m_warned) {
            m_warned = true;
            std::fputs("Warning: No session bus: the launcher icon shows no progress\n", stdout);
            std::fflush(stdout);
        }
        return;
    }
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(ObjectPath), QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
    const QVariantMap properties {{QStringLiteral("progress"), progress},
                                  {QStringLiteral("progress-visible"), visible}};
    signal << QString::fromLatin1(ApplicationUri) << properties;
    bus.send(signal);
}
