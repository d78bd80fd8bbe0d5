#pragma once

#include "platform/settingvalue.h"

#include <QObject>
#include <QPointer>

#include <functional>

#include "platform/updatefeedreader.h"

// Drives the update checks: a quiet check at every launch, again every 24 hours
// while automatic checks are allowed, and a visible check when a quiet one finds
// an update. The feed reader's own scheduling stays off.
class Updater : public QObject
{
    Q_OBJECT
public:
    // Arms `callback` to run after delayMs on this thread; the returned function cancels it.
    using Scheduler = std::function<std::function<void()>(qint64 delayMs, std::function<void()> callback)>;

    static constexpr qint64 recheckIntervalMs = 86400LL * 1000;
    static inline const SettingValue<bool> automaticallyChecksSetting {"automaticallyChecksForUpdates", true};

    static Updater &shared();
    // scheduler: tests pass a clock of their own; empty means real timers.
    explicit Updater(Scheduler scheduler = {}, QObject *parent = nullptr);

    bool automaticallyChecksForUpdates() const;
    void setAutomaticallyChecksForUpdates(bool on);

    // The reader every check goes through; checks are skipped while none is set.
    void setUpdater(UpdateFeedReader *reader);
    UpdateFeedReader *updater() const { return m_updater; }

    void scheduleBackgroundCheck();
    bool hasPendingRecheck() const { return bool(m_cancelPending); }

    // The reader's delegate callbacks.
    void foundValidUpdate();
    void cycleFinished();

    bool didFindValidUpdate() const { return m_didFindValidUpdate; }

private:
    Scheduler m_scheduler;
    QPointer<UpdateFeedReader> m_updater;
    bool m_didFindValidUpdate = false;
    std::function<void()> m_cancelPending;
};
