/*
 * Counts holds on one shared logind lock under a mutex: the first hold asks for the lock and the
 * last one given back drops it. A hold counts even when logind refuses, so each acquire needs its
 * release whatever it returned.
 */
#include "platform/idlesleepinhibitor.h"

#include "platform/logindbus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QMutexLocker>

IdleSleepInhibitor &IdleSleepInhibitor::shared()
{
    static IdleSleepInhibitor inhibitor;
    return inhibitor;
}

std::optional<bool> IdleSleepInhibitor::acquire()
{
    QMutexLocker locker(&m_mutex);
    if (m_holders++ > 0)
        return std::nullopt;

    // Called with the mutex held, so a second run that starts now waits until the first has its
    // answer.
    const QDBusMessage reply
        = LogindBus::call(QStringLiteral("Inhibit"),
                          {QStringLiteral("idle:sleep"), QStringLiteral("Tidalbyte"),
                           QCoreApplication::translate("IdleSleepInhibitor", "Preventing sleep while compressing"),
                           QStringLiteral("block")},
                          5000);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        m_lock = reply.arguments().first().value<QDBusUnixFileDescriptor>();
        if (m_lock.isValid())
            return true;
    }
    // Never reset, so the warning appears once in the process, while the return value still
    // reports later refusals.
    if (!m_warned) {
        m_warned = true;
        const QString reason = reply.type() == QDBusMessage::ErrorMessage ? reply.errorMessage()
                                                                          : QStringLiteral("no lock was returned");
        qInfo("Warning: idle sleep cannot be prevented while compressing: %s", qPrintable(reason));
    }
    return false;
}

void IdleSleepInhibitor::release()
{
    QMutexLocker locker(&m_mutex);
    // A release without a hold ends here, before the count could turn negative and upset the next
    // acquire.
    if (m_holders == 0)
        return;
    if (--m_holders > 0)
        return;
    // Dropping the last copy of the descriptor closes it, which ends the lock.
    m_lock = QDBusUnixFileDescriptor();
}

int IdleSleepInhibitor::holderCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_holders;
}

bool IdleSleepInhibitor::isInhibiting() const
{
    QMutexLocker locker(&m_mutex);
    return m_lock.isValid();
}

std::optional<bool> preventIdleSleep()
{
    return IdleSleepInhibitor::shared().acquire();
}

void allowIdleSleep()
{
    IdleSleepInhibitor::shared().release();
}
