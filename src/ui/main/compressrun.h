#pragma once

#include "core/presetmanager.h"
#include "jobs/jobmanager.h"

#include <QList>
#include <QObject>
#include <QUrl>

class CompressDialogs;
class CompressWindowState;
class OutputFolderChecks;
class RandomDraw;
struct RouteOptions;

// The main window's runs: Compress builds one job per input from the window's
// options and each file's overrides, hands them to the queue and starts it;
// the run's end fills in the outcome texts the window shows.
class CompressRun : public QObject
{
    Q_OBJECT
public:
    CompressRun(CompressWindowState &state,
                OutputFolderChecks &outputFolders,
                CompressDialogs &dialogs,
                RandomDraw &random,
                QObject *parent = nullptr);

    void startCompression();
    // The jobs for these files; with mirrored outputs the queue also gets the
    // folders and copies of the mirrored tree.
    QList<JobManager::JobPtr> makeJobs(const QList<QUrl> &files, const QList<QUrl> &roots);
    void finishRun(const QList<JobManager::JobPtr> &jobs);
    // The review link was followed: it is not offered again.
    void openProductHuntLink();
    // Clears the selected preset once a compared option differs from it.
    void checkPresetDrift();

signals:
    // A run started from this window ended and its outcome texts are set.
    void runFinished();

private:
    // The window's options for every input, before each file's own override.
    RouteOptions windowOptions() const;
    void settingChanged(const QString &key);
    void runAndFinish();

    CompressWindowState &m_state;
    OutputFolderChecks &m_outputFolders;
    CompressDialogs &m_dialogs;
    RandomDraw &m_random;
    PresetManager m_presets;
    // The waits for the end of the current Compress: the queue's report, and
    // the stop of a paused run (a Cancel then reports nothing).
    QMetaObject::Connection m_runEnd;
    QMetaObject::Connection m_pausedRunStop;
};
