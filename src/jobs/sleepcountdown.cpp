/*
 * Counts down second by second and then puts the computer to sleep, unless cancelled. The timer,
 * sleepNow() and cancel() all lead to end(), which acts once.
 */
#include "jobs/sleepcountdown.h"

#include "platform/systemsleep.h"

#include <QCoreApplication>

// The 10 in this first text must match the starting value of `m_remaining`.
SleepCountdown::SleepCountdown(QObject *parent)
    : QObject(parent)
    , m_text(
          QCoreApplication::translate("SleepCountdown", "Your computer will go to sleep in %n seconds.", nullptr, 10))
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &SleepCountdown::tick);
}

QString SleepCountdown::message() const
{
    return QCoreApplication::translate("SleepCountdown", "Putting computer to sleep");
}

QString SleepCountdown::informativeText() const
{
    return m_text;
}

QStringList SleepCountdown::buttons() const
{
    return {QCoreApplication::translate("SleepCountdown", "Sleep Now"),
            QCoreApplication::translate("SleepCountdown", "Cancel")};
}

void SleepCountdown::start()
{
    m_timer.start();
}

void SleepCountdown::tick()
{
    // The tenth tick brings the count to 0; its text is still sent out before the countdown ends.
    --m_remaining;
    m_text = QCoreApplication::translate("SleepCountdown", "Your computer will go to sleep in %n seconds.", nullptr,
                                         m_remaining);
    emit informativeTextChanged(m_text);
    if (m_remaining <= 0)
        end(true);
}

void SleepCountdown::sleepNow()
{
    end(true);
}

void SleepCountdown::cancel()
{
    end(false);
}

void SleepCountdown::end(bool sleep)
{
    // The first ending wins: a later click can neither suspend again nor emit `finished` twice.
    if (m_ended)
        return;
    m_ended = true;
    m_timer.stop();
    if (sleep)
        SystemSleep::suspend();
    emit finished(sleep);
}
