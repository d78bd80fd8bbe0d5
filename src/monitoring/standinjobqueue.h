#pragma once

#include "jobs/job.h"

#include <QList>
#include <QObject>

#include <memory>

class Defaults;
class JobManager;

// Runs the batches of watched folders and opened links on a queue of their own
// (a JobManager instance beside the main window's) until the heads-up queue
// takes them. A batch that arrives during a run joins that run; one that
// arrives while a run is ending starts the next run, so no batch is lost.
class StandInJobQueue : public QObject
{
    Q_OBJECT
public:
    explicit StandInJobQueue(Defaults &defaults, QObject *parent = nullptr);
    ~StandInJobQueue() override;

    void take(const QList<JobPtr> &jobs);
    JobManager &queue() const { return *m_queue; }
    QList<JobPtr> jobs() const;

private:
    void startWaiting();

    std::unique_ptr<JobManager> m_queue;
    QList<JobPtr> m_waiting; // handed over while a run was ending
};
