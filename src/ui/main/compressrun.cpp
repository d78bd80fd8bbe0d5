/*
 * Turns the window's input list and stored options into jobs, runs them through the shared queue
 * and writes the outcome into the window state. startCompression does the checks and has makeJobs
 * build the batch, then runAndFinish starts the queue and waits for the real end, where finishRun
 * sets the time and size texts. The queue and the settings both belong to the window state, so
 * they can change from elsewhere while a run is going. Apart from runs, each write of a
 * preset-related setting leads to a check that the selected preset still matches.
 */
#include "ui/main/compressrun.h"

#include "core/bytecountformatter.h"
#include "core/fileclassification.h"
#include "core/filehelpers.h"
#include "jobs/foldermirror.h"
#include "jobs/job.h"
#include "jobs/jobsettings.h"
#include "jobs/jobstatistics.h"
#include "jobs/routeoptions.h"
#include "platform/defaults.h"
#include "ui/main/compressdialogs.h"
#include "ui/main/compresssettings.h"
#include "ui/main/compresswindowstate.h"
#include "ui/main/outputfolderchecks.h"
#include "ui/main/randomdraw.h"

#include <cmath>

CompressRun::CompressRun(CompressWindowState &state,
                         OutputFolderChecks &outputFolders,
                         CompressDialogs &dialogs,
                         RandomDraw &random,
                         QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_outputFolders(outputFolders)
    , m_dialogs(dialogs)
    , m_random(random)
    , m_presets(state.defaults())
{
    // Writers of the settings outside this class are heard here too, so a preset is checked
    // whoever changed the option. The state and the other references are not owned and must
    // outlive this object.
    connect(&state.defaults(), &Defaults::changed, this, &CompressRun::settingChanged);
}

void CompressRun::settingChanged(const QString &key)
{
    using namespace CompressSettings;
    // Built once, on the first call. These twelve keys are the ones checkPresetDrift compares; an
    // option added to the comparison but not here would go unnoticed until another listed key
    // changes.
    static const QSet<QString> comparedWithPreset {
        imageQuality.key(), outputImageFormat.key(), imageSize.key(),   videoQuality.key(),
        outputFormat.key(), videoDimension.key(),    removeAudio.key(), gifQuality.key(),
        gifDimension.key(), gifDimensionValue.key(), pdfQuality.key(),  epubQuality.key()};
    if (comparedWithPreset.contains(key))
        checkPresetDrift();
}

void CompressRun::startCompression()
{
    JobManager &queue = m_state.jobManager();
    // A second start would replace the jobs of the running queue.
    if (queue.isRunning())
        return;
    // Right after a Cancel the old run may still be stopping its program: let it
    // end and report over its own list before this run replaces the list.
    if (!queue.waitForEndingRun())
        return;
    // A refusal here leaves the job list, the earlier message and the start date as they were,
    // because nothing has been touched yet.
    if (!m_outputFolders.checkMirrorDestination(m_state.m_inputPaths))
        return;
    m_state.m_errorMessage.reset();
    // The inputs are read from the queue itself, so they must be taken before setJobs replaces its
    // list.
    const QList<QUrl> files = queue.inputFileURLs();
    queue.setJobs(makeJobs(files, m_state.m_inputPaths));
    m_state.m_startDate = QDateTime::currentDateTime();
    // Announced before the start, so the window can show the new jobs and the cleared message
    // while the run is still ahead.
    m_state.changed();
    runAndFinish();
}

void CompressRun::runAndFinish()
{
    JobManager &queue = m_state.jobManager();
    // One outcome per Compress, when the run really ends: the queue reports a
    // pause too, and the end of the run resumed after it.
    disconnect(m_runEnd);
    // Both waits of an earlier Compress are dropped first. Disconnecting a handle that was never
    // connected, or already is disconnected, does nothing in Qt, so no test is needed.
    disconnect(m_pausedRunStop);
    // The order matters: finishRun emits runFinished, and a receiver may start the next run at
    // once. Disconnecting afterwards would then cut the new run's connections instead of the old
    // ones.
    const auto finish = [this](const QList<JobManager::JobPtr> &jobs) {
        disconnect(m_runEnd);
        disconnect(m_pausedRunStop);
        finishRun(jobs);
    };
    // Connected before start() is called, so that a run which ends inside that call is still
    // reported.
    m_runEnd
        = connect(&queue, &JobManager::runEnded, this, [this, &queue, finish](const QList<JobManager::JobPtr> &jobs) {
              if (!queue.isPaused()) {
                  finish(jobs);
                  return;
              }
              // A connection handle tests true while it is connected, so a second pause of the
              // same run does not add a second listener.
              if (!m_pausedRunStop)
                  m_pausedRunStop
                      = connect(&queue, &JobManager::isRunningChanged, this, [&queue, finish](bool running) {
                            // A stop that arrives with the pause still set is not the end. After a
                            // resume both signals may tell of the end; whichever reaches finish
                            // first disconnects the other, so one outcome is written.
                            if (!running && !queue.isPaused())
                                finish(queue.jobs());
                        });
          });
    // A queue that did not start must not leave the listener behind, or the end of some later run
    // would be reported as this one's.
    if (!queue.start())
        disconnect(m_runEnd);
}

void CompressRun::finishRun(const QList<JobManager::JobPtr> &jobs)
{
    // Adds up the jobs' own times, not the time on the clock. Rounding up comes after the sum: 3.2
    // s and 4.1 s make 7.3 s, which is passed on as 8, and a run of 0.2 s counts as 1.
    double seconds = 0;
    for (const auto &job : jobs)
        seconds += job->totalTime();
    m_state.m_timeTaken = JobStatistics::durationText(qint64(std::ceil(seconds)));

    // Once the link has been opened, the left side is false and no number is drawn.
    m_state.m_shouldShowProductHuntLink
        = !CompressSettings::didOpenProductHuntLink.value(m_state.defaults()) && m_random.draw(0, 9) == 4;

    const bool gifOutput = CompressSettings::outputFormat.value(m_state.defaults()) == VideoFormat::gif;
    auto outputSize = [](const Job &job) { return fileSize(job.outputFileURL().toLocalFile()).value_or(0); };
    // With no jobs, or with several under GIF output, neither branch runs and the size text stays
    // as it was.
    if (jobs.size() == 1) {
        const Job &job = *jobs.first();
        // A failed single job leaves the last text alone.
        if (!job.error()) {
            // Positive when the output is smaller: 5,000 bytes in and 3,200 out give 1,800. The
            // text is removed when the original was kept, or when a GIF output is no smaller than
            // its input.
            const qint64 difference = job.inputFileSize().value_or(0) - outputSize(job);
            if (job.keptOriginal() || (difference <= 0 && gifOutput))
                m_state.m_reducedSizeString.reset();
            else
                m_state.m_reducedSizeString = ByteCountFormatter::shared().string(difference);
        }
    } else if (jobs.size() > 1 && !gifOutput) {
        // Only jobs that left an output count: a failed job saved nothing.
        qint64 saved = 0;
        // A job whose output grew lowers the total: 500 to 300 and 200 to 260 give 200 - 60 = 140
        // bytes.
        for (const auto &job : jobs) {
            const std::optional<qint64> output = fileSize(job->outputFileURL().toLocalFile());
            if (job->error() || !output)
                continue;
            saved += job->inputFileSize().value_or(0) - *output;
        }
        m_state.m_reducedSizeString = ByteCountFormatter::shared().string(saved);
    }
    // The window hears of the new texts before runFinished goes out, so receivers of that signal
    // find the state complete.
    m_state.changed();
    emit runFinished();
}

void CompressRun::openProductHuntLink()
{
    m_dialogs.openUrl(QUrl(QStringLiteral("https://www.producthunt.com/products/vantaflow/reviews/new")));
    // finishRun reads this stored flag, so the choice lasts beyond the current session.
    CompressSettings::didOpenProductHuntLink.setValue(m_state.defaults(), true);
    m_state.changed();
}

// Most values come from the settings, but audio, transparency and frame rate come from the window
// state, since they belong to the inputs shown now.
RouteOptions CompressRun::windowOptions() const
{
    const Defaults &defaults = m_state.defaults();
    RouteOptions options;
    options.videoQuality = CompressSettings::videoQuality.value(defaults);
    options.videoDimension = CompressSettings::videoDimension.value(defaults);
    options.videoDimensionValue = CompressSettings::videoDimensionValue.value(defaults);
    options.videoFormat = CompressSettings::outputFormat.value(defaults);
    options.videoTargetFileSize = CompressSettings::videoTargetFileSize.value(defaults);
    options.hasAudio = m_state.m_hasAudio;
    options.removeAudio = CompressSettings::removeAudio.value(defaults);
    // Both flags are needed: a choice made earlier has no effect while the window does not offer
    // the option.
    options.preserveTransparency = m_state.m_shouldPreserveTransparency && m_state.m_showPreserveTransparency;
    options.videoGifQuality = CompressSettings::videoGifQuality.value(defaults);
    // The cast cuts off a fraction and does not round: 29.9 becomes 29.
    options.fpsValue = int(m_state.m_fpsValue);
    options.videoGifDimension = CompressSettings::videoGifDimension.value(defaults);
    options.videoGifDimensionValue = CompressSettings::videoGifDimensionValue.value(defaults);
    options.imageQuality = CompressSettings::imageQuality.value(defaults);
    options.imageFormat = CompressSettings::outputImageFormat.value(defaults);
    options.imageSize = CompressSettings::imageSize.value(defaults);
    options.imageSizeValue = CompressSettings::imageSizeValue.value(defaults);
    options.imageTargetFileSize = CompressSettings::imageTargetFileSize.value(defaults);
    options.gifQuality = CompressSettings::gifQuality.value(defaults);
    options.gifDimension = CompressSettings::gifDimension.value(defaults);
    options.gifDimensionValue = CompressSettings::gifDimensionValue.value(defaults);
    options.pdfQuality = CompressSettings::pdfQuality.value(defaults);
    options.epubQuality = CompressSettings::epubQuality.value(defaults);
    return options;
}

QList<JobManager::JobPtr> CompressRun::makeJobs(const QList<QUrl> &files, const QList<QUrl> &roots)
{
    const Defaults &defaults = m_state.defaults();
    // The options are read once before the loop, so every job of the batch starts from the same
    // values.
    const RouteOptions window = windowOptions();
    const OutputFolder outputFolder = JobSettings::outputFolder.value(defaults);
    const QString customOutputFolder = JobSettings::customOutputFolder.value(defaults);
    const QString nestedFolderName = JobSettings::nestedFolderName.value(defaults);
    const QString fileNameFormat = JobSettings::outputFileNameFormat.value(defaults);
    const bool removeInput = CompressSettings::removeFileAfterCompress.value(defaults);

    // Left empty when outputs are not mirrored; each use below tests for that.
    std::optional<FolderMirror> mirror = m_state.jobManager().makeFolderMirror(CompressWindowState::localPaths(roots),
                                                                               CompressWindowState::localPaths(files));

    QList<JobManager::JobPtr> jobs;
    for (const QUrl &file : files) {
        // Layers run from general to particular: window options, then the file's override, then
        // its own start and end times, which therefore win.
        RouteOptions options = window.overriddenBy(m_state.m_settingsOverrides.value(file));
        // Looked up with constFind, so that a file without an entry keeps what the options hold
        // and does not receive a default time.
        if (const auto start = m_state.m_startTimes.constFind(file); start != m_state.m_startTimes.cend())
            options.startTime = *start;
        if (const auto end = m_state.m_endTimes.constFind(file); end != m_state.m_endTimes.cend())
            options.endTime = *end;
        // A file with no output type for these options gets no job, so the result can be shorter
        // than the given list.
        const std::optional<OutputType> outputType = OutputType::forRoute(options, fileType(file.toLocalFile()));
        if (!outputType)
            continue;
        std::optional<QUrl> mirrorDirectory;
        if (mirror)
            mirrorDirectory = QUrl::fromLocalFile(mirror->mirrorOutputDirectory(file.toLocalFile()));
        // With a mirror the input is kept even if removal is switched on, and the job is told
        // which paths earlier files have claimed.
        auto job = Job::create(file, *outputType, outputFolder, customOutputFolder, nestedFolderName, fileNameFormat,
                               removeInput && !mirror, std::nullopt, mirrorDirectory,
                               mirror ? mirror->reservedPaths() : QSet<QString>());
        // Later jobs of this batch must not take the same name in the mirror.
        if (mirror)
            mirror->reserve(job->outputFileURL().toLocalFile());
        jobs.append(job);
    }
    // Handed over once, after the last file. In startCompression this comes before setJobs,
    // because makeJobs is evaluated as its argument.
    if (mirror)
        m_state.jobManager().addPendingMirrorWork(mirror->directories(), mirror->copies());
    return jobs;
}

void CompressRun::checkPresetDrift()
{
    const Defaults &defaults = m_state.defaults();
    const QString id = m_presets.selectedPresetId();
    if (id.isEmpty())
        return;
    const std::optional<CompressionPreset> preset = m_presets.preset(id);
    // The test for a preset comes first and guards the dereferences after it. An id whose preset
    // can't be found counts as not agreeing, so it is cleared as well.
    const bool agrees = preset && CompressSettings::imageQuality.value(defaults) == preset->imageQuality
        && CompressSettings::outputImageFormat.value(defaults) == preset->imageFormat
        && CompressSettings::imageSize.value(defaults) == preset->imageSize
        && CompressSettings::videoQuality.value(defaults) == preset->videoQuality
        && CompressSettings::outputFormat.value(defaults) == preset->videoFormat
        && CompressSettings::videoDimension.value(defaults) == preset->videoDimension
        && CompressSettings::removeAudio.value(defaults) == preset->removeAudio
        && CompressSettings::gifQuality.value(defaults) == preset->gifQuality
        && CompressSettings::gifDimension.value(defaults) == preset->gifDimension
        && CompressSettings::gifDimensionValue.value(defaults) == preset->gifDimensionValue
        && CompressSettings::pdfQuality.value(defaults) == preset->pdfQuality
        && CompressSettings::epubQuality.value(defaults) == preset->epubQuality;
    // The check runs at each key written. Code that writes a preset's options one by one while its
    // id is already selected can therefore lose the selection halfway.
    if (!agrees)
        m_presets.setSelectedPresetId(QString());
}
