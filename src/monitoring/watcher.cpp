#include "monitoring/watcher.h"

#include "core/fileclassification.h"
#include "core/mediaprobes.h"
#include "jobs/jobmanager.h"
#include "jobs/outputregistry.h"
#include "jobs/untakenfiles.h"
#include "monitoring/watchsettingstore.h"
#include "platform/contextfuture.h"
#include "platform/defaults.h"
#include "platform/desktopnotifier.h"
#include "platform/mediainfo.h"
#include "platform/ownedbymainthread.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextStream>
#include <QUuid>
#include <QtConcurrent>

#include <climits>
#include <tuple>

Watcher &Watcher::shared()
{
    static Watcher *watcher = [] {
        auto *instance = ownedByMainThread(new Watcher(Defaults::shared()));
        instance->addOutputSource([] { return JobManager::shared().jobs(); });
        return instance;
    }();
    return *watcher;
}

Watcher::Watcher(Defaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
{
    qRegisterMetaType<QList<FolderWatchWorker::SettledFile>>();
    m_thread.setObjectName(QStringLiteral("FolderMonitorQueue"));
    m_worker = new FolderWatchWorker;
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &FolderWatchWorker::filesSettled, this, &Watcher::processSettledFiles);
    connect(m_worker, &FolderWatchWorker::started, this, &Watcher::monitoringStarted);
    connect(m_worker, &FolderWatchWorker::folderGone, this, &Watcher::folderGone);
    connect(m_worker, &FolderWatchWorker::pathsTooLong, this, &Watcher::pathsTooLong);
    connect(m_worker, &FolderWatchWorker::namesUnreachable, this, &Watcher::namesUnreachable);
    connect(this, &Watcher::namesUnreachable, this, [](const QString &folder, const QStringList &names) {
        DesktopNotifier::shared().post(
            QStringLiteral("watch.unreachable.") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
            tr("Files in a watched folder were left out"),
            tr("In “%1”, %n file(s) whose names are not UTF-8 could not be reached under another name and were left "
               "as they are: %2",
               nullptr, int(names.size()))
                .arg(folder, UntakenFiles::fewNames(names)));
    });
    connect(this, &Watcher::pathsTooLong, this, [](const QString &folder, const QStringList &names) {
        // Nobody looks at a watched folder's work as it happens: the desktop says it.
        DesktopNotifier::shared().post(
            QStringLiteral("watch.tooLong.") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
            tr("Files in a watched folder were left out"),
            tr("In “%1”, %n item(s) have paths longer than the %2 bytes Linux opens and were left as they are: %3",
               nullptr, int(names.size()))
                .arg(folder, QLocale().toString(PATH_MAX), UntakenFiles::fewNames(names)));
    });
    m_thread.start();

    m_collector.hold();
    connect(&m_collector, &JobCollector::batchReady, this, &Watcher::dispatchJobs);

    // The monitoring thread ends with the application, before the objects it uses go.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        const auto end = [this] {
            m_thread.quit();
            m_thread.wait();
        };
        connect(app, &QCoreApplication::aboutToQuit, this, end);
        connect(app, &QObject::destroyed, this, end, Qt::DirectConnection);
    }
}

Watcher::~Watcher()
{
    m_thread.quit();
    m_thread.wait();
}

void Watcher::setJobSink(JobCollector::JobSink sink)
{
    m_sink = std::move(sink);
}

void Watcher::addOutputSource(JobSource source)
{
    m_queueOutputs.add(std::move(source));
}

void Watcher::startMonitoring(const QList<WatchSetting> &rules)
{
    stopMonitoring();
    FolderWatchWorker *worker = m_worker;
    QMetaObject::invokeMethod(
        worker, [worker, rules] { worker->start(rules); }, Qt::QueuedConnection);
    m_monitoring = true;
    // Jobs collected while monitoring was stopped go with the next hand-off.
    m_collector.resume();
}

void Watcher::restartMonitoring()
{
    startMonitoring(WatchSettingStore::read(m_defaults));
}

void Watcher::stopMonitoring()
{
    if (!m_monitoring)
        return;
    FolderWatchWorker *worker = m_worker;
    QMetaObject::invokeMethod(
        worker, [worker] { worker->stop(); }, Qt::QueuedConnection);
    m_monitoring = false;
    m_collector.hold();
}

void Watcher::waitForMonitoringThread()
{
    QMetaObject::invokeMethod(
        m_worker, [] {}, Qt::BlockingQueuedConnection);
}

void Watcher::enqueueJobs(const QList<JobPtr> &jobs)
{
    m_collector.add(jobs);
}

void Watcher::dispatchJobs(const QList<JobPtr> &batch)
{
    if (m_sink)
        m_sink(batch);
    else
        QTextStream(stdout) << "Warning: no queue takes the " << batch.size()
                            << " jobs of watched folders; nothing was compressed" << Qt::endl;
    emit jobsDispatched(batch);
}

const QList<WatchSetting> &Watcher::storedRules()
{
    // Files settle a few at a time: decoding hundreds of rules for each handful
    // kept the main thread busy. The text is read each time, so an edit applies at once.
    const QString text = WatchSettingStore::watchSettings.value(m_defaults);
    if (!m_storedRulesText || *m_storedRulesText != text) {
        m_storedRules = WatchSettingStore::read(m_defaults);
        m_storedRulesText = text;
    }
    return m_storedRules;
}

void Watcher::processSettledFiles(const QList<FolderWatchWorker::SettledFile> &files)
{
    const QList<WatchSetting> rules = storedRules();
    const QSet<QString> outputs = m_queueOutputs.paths();
    const QString globalFormat = outputFileNameFormat.value(m_defaults);
    for (const FolderWatchWorker::SettledFile &file : files) {
        if (outputs.contains(file.path)) {
            // Remembered now, so that a later rename is still known when the queue has moved on.
            OutputRegistry::shared().remember(file.path);
            continue;
        }
        if (OutputRegistry::shared().isOutput(file.path, file.identity))
            continue;
        // The rule as stored now: edits since the monitors started apply; a removed rule takes nothing.
        const std::optional<WatchSetting> rule = WatchSettingStore::find(rules, file.ruleId);
        if (!rule || !FolderWatchWorker::ruleAcceptsName(rule->fileType, file.path))
            continue;
        if (m_taken.contains(file.identity))
            continue;
        m_taken.insert(file.identity);
        const QString path = file.path;
        const WatchSetting setting = *rule;
        ContextFuture::then(this, QtConcurrent::run([path, setting, globalFormat] {
                                return buildJobForFile(path, setting, globalFormat);
                            }),
                            [this](const JobPtr &job) {
                                if (job)
                                    enqueueJobs({job});
                            });
    }
}

namespace {

// The size a player shows, turned as the video says: the GIF's frames are made upright.
std::optional<QSizeF> shownVideoSize(const QString &path, const std::optional<MediaInfo> &info)
{
    const std::optional<QSizeF> size = MediaProbes::videoSize(path, info);
    if (size && info && info->rotationDegrees % 180 != 0)
        return size->transposed();
    return size;
}

} // namespace

std::pair<GifDimension, int> Watcher::gifWidthRule(const WatchSetting &rule, const std::optional<QSizeF> &videoSize)
{
    const VideoDimension dimension = rule.videoDimension.value_or(VideoDimension::same);
    const qint64 value = std::clamp<qint64>(rule.videoDimensionValue.value_or(1920), 0, INT_MAX);
    if (dimension == VideoDimension::same)
        return {GifDimension::same, 100};
    if (videoSize) {
        const qint64 width = gifWidthWithin(dimension, value, videoSize->width(), videoSize->height());
        return {GifDimension::maxWidth, int(std::min<qint64>(width, INT_MAX))};
    }
    // Without the video's size only a width limit can be told.
    if (dimension == VideoDimension::maxWidth)
        return {GifDimension::maxWidth, int(value)};
    return {GifDimension::same, 100};
}

RouteOptions Watcher::routeOptions(const WatchSetting &rule, bool hasAudio, const std::optional<QSizeF> &videoSize)
{
    RouteOptions options;
    options.videoQuality = rule.videoQuality;
    options.videoDimension = rule.videoDimension.value_or(VideoDimension::same);
    options.videoDimensionValue = int(std::clamp<qint64>(rule.videoDimensionValue.value_or(1920), 0, INT_MAX));
    options.videoFormat = rule.videoFormat;
    options.videoTargetFileSize = 0;
    options.hasAudio = hasAudio;
    options.removeAudio = rule.removeAudio;
    options.preserveTransparency = false; // the rule's flag is carried along, never used
    // A rule has no options of its own for videos made into GIFs: its video
    // quality, at the main window's starting frame rate, within its size rule.
    options.videoGifQuality = rule.videoQuality;
    std::tie(options.videoGifDimension, options.videoGifDimensionValue) = gifWidthRule(rule, videoSize);
    options.imageQuality = rule.imageQuality;
    options.imageFormat = rule.imageFormat.value_or(ImageFormat::same);
    options.imageSize = rule.imageSize.value_or(ImageSize::same);
    options.imageSizeValue = int(std::clamp<qint64>(rule.imageSizeValue.value_or(100), 0, INT_MAX));
    options.imageTargetFileSize = 0;
    return options;
}

std::optional<OutputType> Watcher::outputTypeForSetting(const ::FileType &type,
                                                        const WatchSetting &rule,
                                                        bool hasAudio,
                                                        const std::optional<QSizeF> &videoSize)
{
    // Watched folders take videos and still images only.
    if (type.kind() != FileType::Kind::video && type.kind() != FileType::Kind::image)
        return std::nullopt;
    return OutputType::forRoute(routeOptions(rule, hasAudio, videoSize), type);
}

JobPtr Watcher::buildJobForFile(const QString &path, const WatchSetting &rule, const QString &globalNameFormat)
{
    const QString nameFormat
        = rule.outputFileNameFormat.value_or(QString()).isEmpty() ? globalNameFormat : *rule.outputFileNameFormat;
    // A picture or video of a kind not taken fails in its run, so that the heads-up names it.
    if (!UntakenFiles::isTaken(path))
        return UntakenFiles::makeJob(QUrl::fromLocalFile(path), rule.outputFolder, rule.customOutputFolder,
                                     rule.nestedFolderName.value_or(QString()), nameFormat);
    const ::FileType type = fileType(path);
    // Only videos have audio to ask about.
    const bool video = type.kind() == FileType::Kind::video;
    // One probe of the video's headers serves both questions; ffmpeg's report when it fails.
    const std::optional<MediaInfo> info
        = video ? MediaInfo::read(path, MediaInfo::Detail::headers) : std::optional<MediaInfo>();
    const bool hasAudio = video && (info ? !info->audioTracks.isEmpty() : MediaProbes::hasAudioTrack(path));
    // A GIF's width comes from the size that the rule bounds.
    const bool makesGif = video && rule.videoFormat == VideoFormat::gif
        && rule.videoDimension.value_or(VideoDimension::same) != VideoDimension::same;
    const std::optional<QSizeF> videoSize = makesGif ? shownVideoSize(path, info) : std::nullopt;
    const std::optional<OutputType> outputType = outputTypeForSetting(type, rule, hasAudio, videoSize);
    if (!outputType)
        return nullptr;
    return Job::create(QUrl::fromLocalFile(path), *outputType, rule.outputFolder, rule.customOutputFolder,
                       rule.nestedFolderName.value_or(QString()), nameFormat,
                       rule.removeFileAfterCompression.value_or(false));
}
