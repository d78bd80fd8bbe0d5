#pragma once

#include <QMutex>
#include <QSet>
#include <QString>

// The folders one run has cleared of the partial files that killed programs
// left (PartialOutput::removeStale). Each folder is listed once per run, however
// many of the run's jobs write into it: listing a folder of tens of thousands of
// files before every job would make a run cost the square of the folder's size.
// A run's worker and anything else that writes into its folders may share one.
class StalePartialSweep
{
public:
    // Clears `folder` unless this run has already: true when it listed the folder now.
    bool clear(const QString &folder);

private:
    QMutex m_mutex; // guards m_cleared
    QSet<QString> m_cleared;
};
