#include "dropzone/clipboardwatcher.h"

#include "platform/desktopnotifier.h"
#include "platform/foreignname.h"

#include "core/fileclassification.h"
#include "core/mediaprobes.h"
#include "dropzone/dropzonemanager.h"
#include "dropzone/hudjobmanager.h"
#include "jobs/jobmanager.h"
#include "jobs/jobsettings.h"
#include "jobs/untakenfiles.h"
#include "monitoring/views/monitoringsettingsview.h"
#include "platform/clipboardchangecount.h"
#include "platform/clipboardreader.h"
#include "platform/defaults.h"
#include "platform/imagedecoder.h"
#include "platform/ownedbymainthread.h"
#include "platform/privatefilestore.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>
#include <QThreadPool>
#include <QUuid>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>

namespace {
// Asked without opening the file: opening a FIFO waits for a writer.
bool isRegularFile(const QString &path)
{
    struct statx stx;
    return ::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_TYPE, &stx) == 0 && S_ISREG(stx.stx_mode);
}

// Whether the clipboard's bytes open as a PNG (a header that states a size) or
// a TIFF (its first directory within the bytes). Told from the header here, on
// the clipboard's thread: the pictures are decoded in the reader process later.
bool startsAsImage(const QByteArray &bytes, const QByteArray &format)
{
    if (format == "png") {
        // The signature, then the IHDR chunk with the width and height.
        return bytes.size() >= 24 && bytes.startsWith("\x89PNG\r\n\x1A\n") && bytes.mid(12, 4) == "IHDR"
            && qFromBigEndian<quint32>(bytes.constData() + 16) > 0
            && qFromBigEndian<quint32>(bytes.constData() + 20) > 0;
    }
    if (bytes.size() < 8)
        return false;
    quint32 directory = 0;
    if (bytes.startsWith(QByteArray("II*\0", 4)))
        directory = qFromLittleEndian<quint32>(bytes.constData() + 4);
    else if (bytes.startsWith(QByteArray("MM\0*", 4)))
        directory = qFromBigEndian<quint32>(bytes.constData() + 4);
    return directory >= 8 && quint64(directory) + 2 <= quint64(bytes.size());
}
} // namespace

ClipboardWatcher &ClipboardWatcher::shared()
{
    static ClipboardWatcher *watcher = [] {
        auto *instance = ownedByMainThread(
            new ClipboardWatcher(Defaults::shared(), [] { return DropZoneManager::shared().effectiveOptions(); }));
        instance->addOutputSource([] { return JobManager::shared().jobs(); });
        instance->addOutputSource([] { return HUDJobManager::shared().jobs(); });
        // Files made from clipboard data go once the run that had their jobs is over. A
        // batch that waited for a cancelled run starts right after runFinished: look then.
        connect(&HUDJobManager::shared(), &HUDJobManager::runFinished, instance, [instance] {
            QTimer::singleShot(0, instance, [instance] {
                const HUDJobManager &queue = HUDJobManager::shared();
                instance->removeEndedClipboardFiles(queue.isRunning() ? queue.jobs() : QList<JobPtr>());
            });
        });
        return instance;
    }();
    return *watcher;
}

ClipboardWatcher::ClipboardWatcher(Defaults &defaults, OptionsSource options, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_options(std::move(options))
    , m_lastSeenChangeCount(ClipboardChangeCount::current())
    , m_builder(std::make_unique<QThreadPool>())
{
    m_builder->setMaxThreadCount(1);
    m_pollTimer.setInterval(pollIntervalMs);
    connect(&m_pollTimer, &QTimer::timeout, this, &ClipboardWatcher::pollPasteboard);
    connect(&m_collector, &JobCollector::batchReady, this, &ClipboardWatcher::dispatchJobsToHUD);
}

ClipboardWatcher::~ClipboardWatcher()
{
    stop();
    m_builder->waitForDone();
}

void ClipboardWatcher::setJobSink(JobCollector::JobSink sink)
{
    m_sink = std::move(sink);
}

void ClipboardWatcher::addOutputSource(JobSource source)
{
    m_queueOutputs.add(std::move(source));
}

void ClipboardWatcher::start()
{
    stop();
    if (!MonitoringSettingsView::clipboardMonitorEnabled.value(m_defaults))
        return;
    m_lastSeenChangeCount = ClipboardChangeCount::current();
    m_pollTimer.start();
}

void ClipboardWatcher::stop()
{
    ++m_generation;
    m_pollTimer.stop();
    dropCollectedJobs();
}

void ClipboardWatcher::dropCollectedJobs()
{
    const QList<JobPtr> dropped = m_collector.drop();
    for (const QString &path : m_madeFiles.keys()) {
        if (dropped.contains(m_madeFiles.value(path)))
            removeMadeFile(path);
    }
}

void ClipboardWatcher::pollPasteboard()
{
    const int count = ClipboardChangeCount::current();
    if (count == m_lastSeenChangeCount)
        return;
    // Stored before the read: a change that yields nothing is not read again.
    m_lastSeenChangeCount = count;
    // Only the list's bytes are fetched here; a long list is decoded on the builder.
    const ClipboardReader::FileList list = ClipboardReader::fileList();
    if (!list.payload.trimmed().isEmpty()) {
        startCycle(list, {});
        return;
    }
    readDataInstead(count, m_generation);
}

void ClipboardWatcher::readDataInstead(int changeCount, int generation)
{
    // The clipboard moved on meanwhile: its next poll reads it.
    if (changeCount != m_lastSeenChangeCount || generation != m_generation)
        return;
    const QList<Payload> payloads = readPasteboardData();
    if (!payloads.isEmpty())
        startCycle({}, payloads);
}

QList<ClipboardWatcher::Payload> ClipboardWatcher::readPasteboardData() const
{
    // The clipboard's data, in this order of preference.
    const QStringList formats = ClipboardReader::formats();
    if (formats.contains(QLatin1String("image/png"))) {
        const QByteArray png = ClipboardReader::data(QStringLiteral("image/png"));
        if (startsAsImage(png, "png"))
            return {{png, QStringLiteral("png")}};
    }
    if (formats.contains(QLatin1String("image/tiff"))) {
        const QByteArray tiff = ClipboardReader::data(QStringLiteral("image/tiff"));
        if (startsAsImage(tiff, "tiff"))
            return {{tiff, QStringLiteral("png"), true}};
    }
    if (formats.contains(QLatin1String("application/pdf")))
        return {{ClipboardReader::data(QStringLiteral("application/pdf")), QStringLiteral("pdf")}};
    for (const QString &format : formats) {
        if (format.startsWith(QLatin1String("video/")))
            return {{ClipboardReader::data(format), QStringLiteral("mov")}};
    }
    if (formats.contains(QLatin1String("image/gif")))
        return {{ClipboardReader::data(QStringLiteral("image/gif")), QStringLiteral("gif")}};
    return {};
}

void ClipboardWatcher::startCycle(const ClipboardReader::FileList &list, const QList<Payload> &payloads)
{
    auto cycle = std::make_shared<Cycle>();
    cycle->list = list;
    cycle->payloads = payloads;
    // The queues' own outputs, copied back by them or by the user, are not compressed again.
    cycle->outputs = m_queueOutputs.paths();
    cycle->options = m_options();
    cycle->options.outputFileNameFormat = JobSettings::outputFileNameFormat.value(m_defaults);
    // A copy (or a cut) never costs the user the file copied.
    cycle->options.removeFileAfterCompress = false;
    cycle->changeCount = m_lastSeenChangeCount;
    cycle->generation = m_generation;
    m_builder->start([this, cycle] { buildChunk(cycle); }, newCyclePriority);
}

void ClipboardWatcher::buildChunk(const std::shared_ptr<Cycle> &cycle)
{
    if (cycle->generation != m_generation)
        return; // stopped meanwhile
    if (cycle->next < 0) {
        // Copied files of supported kinds; folders count only by their name. A picture
        // or video of a kind not taken (a drawing, a camera raw) makes a job that fails in
        // its run, so that the heads-up names it as every other way in does.
        const QList<QUrl> urls = ClipboardReader::parseFileList(cycle->list);
        QStringList untaken;
        for (const QUrl &given : urls) {
            // A name that is no UTF-8 is reached through a link of ours.
            const QUrl reached = ForeignName::reachableURL(given);
            const QString path = (reached.isEmpty() ? given : reached).toLocalFile();
            if (UntakenFiles::isTaken(path) || untakenMediaKind(path) != FileType::Kind::notSupported)
                cycle->paths.append(path);
            else if (!path.isEmpty() && !QFileInfo(path).isDir())
                untaken << QFileInfo(path).fileName();
        }
        // Copying is no request to compress other files: the log says what was left, nothing pops up.
        UntakenFiles::log(QStringLiteral("copied"), untaken);
        if (cycle->paths.isEmpty() && cycle->payloads.isEmpty()) {
            // No file of a supported kind: the clipboard's data, read where the clipboard is.
            QMetaObject::invokeMethod(
                this,
                [this, count = cycle->changeCount, generation = cycle->generation] {
                    readDataInstead(count, generation);
                },
                Qt::QueuedConnection);
            return;
        }
        cycle->next = 0;
    }
    const QStringList chunk = cycle->paths.mid(cycle->next, chunkSize);
    const QList<Payload> payloads = std::exchange(cycle->payloads, {});
    cycle->next += chunk.size();
    const Built built = buildJobs(chunk, payloads, cycle->options, cycle->outputs);
    const int generation = cycle->generation;
    QMetaObject::invokeMethod(
        this, [this, built, generation] { jobsBuilt(built, generation); }, Qt::QueuedConnection);
    // The rest waits behind any newer copy, so a long list never holds up the next one.
    if (cycle->next < cycle->paths.size())
        m_builder->start([this, cycle] { buildChunk(cycle); }, restOfCyclePriority);
}

ClipboardWatcher::Built ClipboardWatcher::buildJobs(const QStringList &paths,
                                                    const QList<Payload> &payloads,
                                                    const DropZoneOptions &options,
                                                    const QSet<QString> &outputs)
{
    Built built;
    QStringList inputs;
    QStringList notFiles;
    // Inputs whose job only fails: never opened, never probed.
    QSet<QString> refused;
    for (const QString &path : paths) {
        if (outputs.contains(path))
            continue;
        const QFileInfo info(path);
        if (isRegularFile(path)) {
            inputs.append(path);
            if (!UntakenFiles::isTaken(path))
                refused.insert(path);
        } else if (info.isDir()) {
            notFiles << info.fileName();
        } else if (info.exists()) {
            // A FIFO, device or socket is no file to compress, and opening one can wait
            // for ever: its run says so without reading it.
            inputs.append(path);
            refused.insert(path);
        }
    }
    UntakenFiles::logNotFiles(QStringLiteral("copied"), notFiles);
    QSet<QString> made;
    const QString stem = PrivateFileStore::stampedStem(QStringLiteral("clipboard"));
    for (const Payload &payload : payloads) {
        QByteArray bytes = payload.bytes;
        if (payload.reencodeAsPng) {
            QBuffer buffer(&bytes);
            // Decoded in the reader process: a crafted picture ends that reader, not the program.
            QString error;
            const QImage image
                = ImageDecoder::readData(payload.bytes, stem + QLatin1Char('.') + payload.extension, &error);
            if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
                // Nothing else would show that the copy was seen at all.
                built.refusedPictures << (image.isNull() && !error.isEmpty() ? error
                                                                             : tr("it could not be read as a picture"));
                continue;
            }
        }
        const QString path = PrivateFileStore::create(stem, payload.extension, bytes);
        if (path.isEmpty())
            continue;
        inputs.append(path);
        made.insert(path);
    }
    for (const QString &path : std::as_const(inputs)) {
        if (refused.contains(path)) {
            built.jobs.append(UntakenFiles::makeJob(QUrl::fromLocalFile(path), options.outputFolder,
                                                    options.customOutputFolder, options.nestedFolderName,
                                                    options.outputFileNameFormat));
            continue;
        }
        const FileType type = fileType(path);
        // Extracting the sound of a silent video fails: ask the file.
        const bool hasAudio = type.kind() == FileType::Kind::video && MediaProbes::hasAudioTrack(path);
        const std::optional<OutputType> outputType = options.outputType(type, hasAudio);
        if (!outputType) {
            if (made.contains(path))
                QFile::remove(path); // no job will ever read it
            continue;
        }
        const JobPtr job
            = Job::create(QUrl::fromLocalFile(path), *outputType, options.outputFolder, options.customOutputFolder,
                          options.nestedFolderName, options.outputFileNameFormat, false);
        job->setCopyOutputToClipboardOnFinish(true);
        built.jobs.append(job);
        if (made.contains(path))
            built.madeFiles.insert(path, job);
    }
    return built;
}

void ClipboardWatcher::jobsBuilt(const Built &built, int generation)
{
    m_madeFiles.insert(built.madeFiles);
    if (generation != m_generation) {
        // Stopped meanwhile: these jobs never run.
        for (const QString &path : built.madeFiles.keys())
            removeMadeFile(path);
        return;
    }
    for (const QString &reason : built.refusedPictures) {
        QTextStream(stdout) << "Warning: a copied picture was not compressed: " << reason << Qt::endl;
        DesktopNotifier::shared().post(QStringLiteral("clipboard.refused.")
                                           + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
                                       tr("Not compressed"), tr("The copied picture was not taken: %1").arg(reason));
        emit pictureRefused(reason);
    }
    if (built.jobs.isEmpty())
        return;
    m_collector.add(built.jobs);
}

void ClipboardWatcher::dispatchJobsToHUD(const QList<JobPtr> &batch)
{
    if (m_sink) {
        m_sink(batch);
    } else {
        QTextStream(stdout) << "Warning: no queue takes the " << batch.size()
                            << " jobs of copied files; nothing was compressed" << Qt::endl;
        for (const QString &path : m_madeFiles.keys()) {
            if (batch.contains(m_madeFiles.value(path)))
                removeMadeFile(path);
        }
    }
    emit jobsDispatched(batch);
}

void ClipboardWatcher::removeEndedClipboardFiles(const QList<JobPtr> &pendingJobs)
{
    for (const QString &path : m_madeFiles.keys()) {
        const JobPtr job = m_madeFiles.value(path);
        if (m_collector.collected().contains(job) || pendingJobs.contains(job))
            continue;
        // A file that did not shrink is its own output, which the user was given.
        if (job->outputFileURL().toLocalFile() == path) {
            m_madeFiles.remove(path);
            continue;
        }
        removeMadeFile(path);
    }
}

void ClipboardWatcher::removeMadeFile(const QString &path)
{
    m_madeFiles.remove(path);
    QFile::remove(path);
}
