/*
 * Runs the periodic update check and turns a background find into a visible check.
 * scheduleBackgroundCheck() queries the reader and arms a timer that calls it again. A find starts
 * the visible check at once if the reader is free, or is remembered until the running cycle ends.
 */
#include "app/updater.h"

#include "platform/defaults.h"

#include <QMetaObject>
#include <QTimer>

Updater &Updater::shared()
{
    // Allocated with new and not deleted, so no destructor runs during static teardown at exit.
    static Updater *instance = new Updater();
    return *instance;
}

Updater::Updater(Scheduler scheduler, QObject *parent)
    : QObject(parent)
    , m_scheduler(std::move(scheduler))
{
    // A scheduler passed in replaces the timer; it must return a function that cancels the pending
    // call.
    if (!m_scheduler) {
        m_scheduler = [this](qint64 delayMs, std::function<void()> callback) -> std::function<void()> {
            auto *timer = new QTimer(this);
            timer->setSingleShot(true);
            // QTimer takes an int; a day in milliseconds fits.
            timer->setInterval(int(qMin<qint64>(delayMs, std::numeric_limits<int>::max())));
            connect(timer, &QTimer::timeout, this, [timer, callback] {
                timer->deleteLater();
                callback();
            });
            timer->start();
            // The timer deletes itself after firing, so a late cancel finds a null guard and does
            // nothing.
            QPointer<QTimer> guard(timer);
            return [guard] {
                if (guard) {
                    guard->stop();
                    guard->deleteLater();
                }
            };
        };
    }
}

bool Updater::automaticallyChecksForUpdates() const
{
    return automaticallyChecksSetting.value();
}

void Updater::setAutomaticallyChecksForUpdates(bool on)
{
    automaticallyChecksSetting.setValue(on);
}

void Updater::setUpdater(UpdateFeedReader *reader)
{
    // Reports from the previous reader must no longer reach this object.
    if (m_updater)
        disconnect(m_updater, nullptr, this, nullptr);
    m_updater = reader;
    if (!reader)
        return;
    // The reader may report from anywhere; the follow-up always runs on our thread, later.
    connect(reader, &UpdateFeedReader::foundValidUpdate, this, [this] { foundValidUpdate(); });
    connect(reader, &UpdateFeedReader::cycleFinished, this, [this] { cycleFinished(); });
}

void Updater::scheduleBackgroundCheck()
{
    // Cancelling first keeps at most one recheck pending, however often this is called.
    if (m_cancelPending) {
        m_cancelPending();
        m_cancelPending = {};
    }
    if (automaticallyChecksForUpdates()) {
        QPointer<Updater> self(this);
        m_cancelPending = m_scheduler(recheckIntervalMs, [self] {
            if (!self)
                return;
            // The timer has already fired, so its cancel function is dropped before the next one
            // is armed.
            self->m_cancelPending = {};
            self->scheduleBackgroundCheck();
        });
    }
    // Runs even with automatic checks off; the setting decides only about the repeat.
    if (m_updater)
        m_updater->checkForUpdateInformation();
}

void Updater::foundValidUpdate()
{
    QPointer<Updater> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self)
                return;
            if (self->m_updater && self->m_updater->canCheckForUpdates())
                self->m_updater->checkForUpdates();
            else
                self->m_didFindValidUpdate = true;
        },
        Qt::QueuedConnection);
}

void Updater::cycleFinished()
{
    QPointer<Updater> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self)
                return;
            if (self->m_didFindValidUpdate && self->m_updater && self->m_updater->canCheckForUpdates())
                self->m_updater->checkForUpdates();
            // Cleared whether or not a check was started, so one find does not carry over into
            // later cycles.
            self->m_didFindValidUpdate = false;
        },
        Qt::QueuedConnection);
}
