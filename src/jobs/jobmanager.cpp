#include "jobs/jobmanager.h"

#include "jobs/filestatusstore.h"
#include "platform/defaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QThread>

JobManager &JobManager::shared()
{
    static JobManager *manager = [] {
        auto *instance = new JobManager(Defaults::shared());
        if (QCoreApplication::instance())
            instance->moveToThread(QCoreApplication::instance()->thread());
        return instance;
    }();
    return *manager;
}

JobManager::JobManager(Defaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
{
}

JobManager::~JobManager() = default;

// --- Settings

QString JobManager::ffmpegPath() const
{
    return m_defaults.stringValue("ffmpegPath", "");
}

QString JobManager::pngquantPath() const
{
    return m_defaults.stringValue("pngquantPath", "");
}

QString JobManager::gifskiPath() const
{
    return m_defaults.stringValue("gifskiPath", "");
}

QString JobManager::ghostscriptPath() const
{
    return m_defaults.stringValue("ghostscriptPath", "");
}

QString JobManager::customOutputFolder() const
{
    return m_defaults.stringValue("customOutputFolder", "");
}

QString JobManager::mirrorDestinationFolder() const
{
    return m_defaults.stringValue("mirrorDestinationFolder", defaultMirrorDestinationFolder());
}

qint64 JobManager::videoCompressed() const
{
    return m_defaults.int64Value("videoCompressed", 0);
}

qint64 JobManager::imageCompressed() const
{
    return m_defaults.int64Value("imageCompressed", 0);
}

qint64 JobManager::gifConverted() const
{
    return m_defaults.int64Value("gifConverted", 0);
}

qint64 JobManager::gifCompressed() const
{
    return m_defaults.int64Value("gifCompressed", 0);
}

qint64 JobManager::pdfCompressed() const
{
    return m_defaults.int64Value("pdfCompressed", 0);
}

qint64 JobManager::epubCompressed() const
{
    return m_defaults.int64Value("epubCompressed", 0);
}

qint64 JobManager::sizeReduced() const
{
    return m_defaults.int64Value("sizeReduced", 0);
}

QString JobManager::outputFileNameFormat() const
{
    return m_defaults.stringValue("outputFileNameFormat", "");
}

bool JobManager::hardwareAccelerationEnabled() const
{
    return m_defaults.boolValue("hardwareAccelerationEnabled", false);
}

bool JobManager::shouldSaveCompressionHistory() const
{
    return m_defaults.boolValue("shouldSaveCompressionHistory", true);
}

bool JobManager::retainCreationDate() const
{
    return m_defaults.boolValue("retainCreationDate", false);
}

bool JobManager::retainModificationDate() const
{
    return m_defaults.boolValue("retainModificationDate", false);
}

Codec JobManager::encodingCodec() const
{
    return readOption(m_defaults, "encodingCodec", Codec::libx264);
}

TargetVideoFPS JobManager::targetVideoFPS() const
{
    return readOption(m_defaults, "targetVideoFPS", TargetVideoFPS::same);
}

bool JobManager::retainImageMetadata() const
{
    return m_defaults.boolValue("retainImageMetadata", false);
}

bool JobManager::preserveColorProfile() const
{
    return m_defaults.boolValue("preserveColorProfile", false);
}

bool JobManager::copyCompressedFilesToClipboard() const
{
    return m_defaults.boolValue("copyOutputFilesToClipboard", false);
}

bool JobManager::confettiEnabled() const
{
    return m_defaults.boolValue("confettiEnabled", false);
}

bool JobManager::sleepWhenFinish() const
{
    return m_defaults.boolValue("sleepWhenFinish", false);
}

int JobManager::imageSizeValue() const
{
    return m_defaults.intValue("imageSizeValue", 100);
}

QString JobManager::nestedFolderName() const
{
    return m_defaults.stringValue("nestedFolderName", "compressed");
}

CoreCount JobManager::coreCount() const
{
    return readOption(m_defaults, "coreCount", CoreCount::max);
}

QString JobManager::defaultMirrorDestinationFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir())
        return desktop;
    return QDir::homePath();
}

// --- Published state

void JobManager::setShouldPause(bool value)
{
    m_shouldPause = value;
    emit shouldPauseChanged(value);
}

void JobManager::setCurrentProgress(double value)
{
    m_currentProgress = value;
    emit currentProgressChanged(value);
}

void JobManager::setInputFileURLs(const QList<QUrl> &urls)
{
    m_inputFileURLs = urls;
    emit inputFileURLsChanged();
}

QList<JobManager::JobPtr> JobManager::jobs() const
{
    QMutexLocker locker(&m_jobsMutex);
    return m_jobs;
}

void JobManager::setJobs(const QList<JobPtr> &jobs)
{
    {
        QMutexLocker locker(&m_jobsMutex);
        m_jobs = jobs;
    }
    emit jobsChanged();
}

void JobManager::appendJobs(const QList<JobPtr> &jobs)
{
    {
        QMutexLocker locker(&m_jobsMutex);
        m_jobs.append(jobs);
    }
    emit jobsChanged();
}

JobManager::JobPtr JobManager::currentJob() const
{
    QMutexLocker locker(&m_jobsMutex);
    return m_currentJob;
}

void JobManager::setRunning(bool value)
{
    m_isRunning = value;
    emit isRunningChanged(value);
}

void JobManager::setPaused(bool value)
{
    m_isPaused = value;
    emit isPausedChanged(value);
}

void JobManager::setCurrentJob(const JobPtr &job, std::optional<int> index)
{
    {
        QMutexLocker locker(&m_jobsMutex);
        m_currentJob = job;
    }
    m_currentIndex = index;
    emit currentJobChanged();
    emit currentIndexChanged();
}

std::optional<int> JobManager::overallProgressPercent() const
{
    if (!m_currentIndex)
        return std::nullopt;
    const qsizetype count = jobs().size();
    if (count == 0)
        return 0;
    return int((double(*m_currentIndex) - 1) * 100 / double(count));
}

void JobManager::reset()
{
    if (m_isRunning)
        return;
    setInputFileURLs({});
    setJobs({});
    setCurrentJob(nullptr, std::nullopt);
    setCurrentProgress(0);
    m_pendingMirrorDirectories.clear();
    m_pendingMirrorCopies.clear();
    m_mirrorFolderDates.clear();
    // Behind whatever the main thread is doing now, as views expect.
    QMetaObject::invokeMethod(
        &FileStatusStore::shared(), [] { FileStatusStore::shared().clear(); }, Qt::QueuedConnection);
}

void JobManager::onMainThread(const std::function<void()> &work)
{
    if (QThread::currentThread() == thread())
        work();
    else
        QMetaObject::invokeMethod(this, work, Qt::BlockingQueuedConnection);
}

// --- Mirror work

void JobManager::addPendingMirrorWork(const QList<FolderMirror::Pair> &directories,
                                      const QList<FolderMirror::Pair> &copies)
{
    m_pendingMirrorDirectories.append(directories);
    m_pendingMirrorCopies.append(copies);
}

std::optional<FolderMirror> JobManager::makeFolderMirror(const QStringList &droppedItems,
                                                         const QStringList &inputFiles) const
{
    const QString destination = mirrorDestinationFolder();
    if (m_defaults.stringValue("outputFolder", "same") != QLatin1String("mirror") || destination.isEmpty())
        return std::nullopt;
    FolderMirror plan(droppedItems, destination);
    plan.collectContents(inputFiles);
    return plan;
}

void JobManager::flushPendingMirrorWork()
{
    QList<FolderMirror::Pair> directories, copies;
    bool creation = false, modification = false;
    onMainThread([&] {
        directories = m_pendingMirrorDirectories;
        copies = m_pendingMirrorCopies;
        creation = retainCreationDate();
        modification = retainModificationDate();
        m_mirrorFolderDates.append(directories);
        m_pendingMirrorDirectories.clear();
        m_pendingMirrorCopies.clear();
    });
    if (directories.isEmpty() && copies.isEmpty())
        return;
    FolderMirror::performWork(directories, copies, creation, modification);
}

void JobManager::applyMirrorFolderDates()
{
    QList<FolderMirror::Pair> folders;
    bool creation = false, modification = false;
    onMainThread([&] {
        folders = m_mirrorFolderDates;
        creation = retainCreationDate();
        modification = retainModificationDate();
        m_mirrorFolderDates.clear();
    });
    FolderMirror::applyFolderDates(folders, creation, modification);
}
