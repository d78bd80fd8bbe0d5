#include "ui/main/compresscontroller.h"

#include "app/openwithhandler.h"
#include "app/productlinks.h"
#include "core/bytecountformatter.h"
#include "core/fileclassification.h"
#include "core/filehelpers.h"
#include "core/mediaprobes.h"
#include "jobs/foldermirror.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/jobstatistics.h"
#include "jobs/toolpaths.h"
#include "platform/contextfuture.h"
#include "ui/main/inputtreeorder.h"
#include "ui/main/modifierkeys.h"
#include "ui/main/randomdraw.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QtConcurrent>

#include <cmath>
#include <limits>

namespace {

constexpr int allLevels = 1000;

std::optional<CompressController::InputKind> inputKind(const FileType &type)
{
    switch (type.kind()) {
    case FileType::Kind::image:
        return CompressController::InputKind::images;
    case FileType::Kind::video:
        return CompressController::InputKind::videos;
    case FileType::Kind::gif:
        return CompressController::InputKind::gifs;
    case FileType::Kind::pdf:
        return CompressController::InputKind::pdfs;
    case FileType::Kind::epub:
        return CompressController::InputKind::epubs;
    case FileType::Kind::notSupported:
        break;
    }
    return std::nullopt;
}

std::optional<CompressController::InputKind> inputKind(const QUrl &url)
{
    return inputKind(fileType(url.toLocalFile()));
}

int index(CompressController::InputKind kind)
{
    return int(kind);
}

QStringList paths(const QList<QUrl> &urls)
{
    QStringList list;
    list.reserve(urls.size());
    for (const QUrl &url : urls)
        list.append(url.toLocalFile());
    return list;
}

QList<QUrl> fileURLs(const QStringList &paths)
{
    QList<QUrl> list;
    list.reserve(paths.size());
    for (const QString &path : paths)
        list.append(QUrl::fromLocalFile(path));
    return list;
}

// The file the user gave: a converted DNG or HEIC job reads a temporary copy.
QUrl userInput(const JobManager::JobPtr &job)
{
    return job->tmpInputFileURL().value_or(job->inputFileURL());
}

bool isFolderURL(const QUrl &url)
{
    return url.isLocalFile() && url.path().endsWith('/');
}

// An optional leading sign, then digits only, within the signed 64-bit range.
std::optional<qint64> strictInteger(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

CompressController::CompressController(Defaults &defaults,
                                       JobManager &jobManager,
                                       CompressDialogs &dialogs,
                                       ModifierKeys &modifiers,
                                       RandomDraw &random,
                                       QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_presets(defaults)
    , m_jobManager(jobManager)
    , m_dialogs(dialogs)
    , m_modifiers(modifiers)
    , m_random(random)
    , m_lastSubfolderProcessing(CompressSettings::subfolderProcessing.value(m_defaults))
    , m_lastSubfolderLimit(CompressSettings::subfolderProcessingLimit.value(m_defaults))
{
    m_intakePool.setMaxThreadCount(1);
    connect(&defaults, &Defaults::changed, this, &CompressController::settingChanged);
}

void CompressController::settingChanged(const QString &key)
{
    using namespace CompressSettings;
    static const QSet<QString> comparedWithPreset {
        imageQuality.key(), outputImageFormat.key(), imageSize.key(),   videoQuality.key(),
        outputFormat.key(), videoDimension.key(),    removeAudio.key(), gifQuality.key(),
        gifDimension.key(), gifDimensionValue.key(), pdfQuality.key(),  epubQuality.key()};
    if (comparedWithPreset.contains(key)) {
        checkPresetDrift();
        return;
    }
    // The input area picks the card, the grid or the grid's notice by this limit.
    if (key == thumbnailPreviewLimit.key()) {
        changed();
        return;
    }
    if (key == subfolderProcessing.key() || key == subfolderProcessingLimit.key()) {
        const SubfolderProcessing processing = CompressSettings::subfolderProcessing.value(m_defaults);
        const qint64 limit = CompressSettings::subfolderProcessingLimit.value(m_defaults);
        const bool processingChanged = processing != m_lastSubfolderProcessing;
        const bool limitChanged = limit != m_lastSubfolderLimit;
        m_lastSubfolderProcessing = processing;
        m_lastSubfolderLimit = limit;
        if ((!processingChanged && !limitChanged) || !subfolderPickerShown())
            return;
        if (limitChanged || processing == SubfolderProcessing::custom)
            m_subfolderProcessingLimitText = QString::number(limit);
        // The inputs of a running queue are never rebuilt.
        if (!m_jobManager.isRunning())
            setInputs(expand(m_inputPaths, maxSubfolderDepth()));
        changed();
    }
}

CompressController::~CompressController() = default;

void CompressController::changed()
{
    emit stateChanged();
}

QUrl CompressController::standardizedURL(const QUrl &url)
{
    if (!url.isLocalFile())
        return url.adjusted(QUrl::NormalizePathSegments);
    QString path = QDir::cleanPath(url.toLocalFile());
    // Linux file managers drop folders without a trailing "/": ask the file system.
    if (QFileInfo(path).isDir() && !path.endsWith('/'))
        path += '/';
    return QUrl::fromLocalFile(path);
}

QString CompressController::displayPath(const QString &path)
{
    QString home = QDir::homePath();
    if (!home.endsWith('/'))
        home += '/';
    if (path.startsWith(home))
        return QStringLiteral("~/") + path.mid(home.size());
    return path;
}

QString CompressController::folderPath(const QUrl &file) const
{
    const QString path = file.toLocalFile();
    QString best;
    for (const QUrl &root : m_inputPaths) {
        const QString rootPath = root.toLocalFile();
        if (isFolderURL(root) && path.startsWith(rootPath) && rootPath.size() > best.size())
            best = rootPath;
    }
    if (best.isEmpty())
        return {};
    const QString relative = path.mid(best.size());
    const qsizetype slash = relative.lastIndexOf('/');
    const QString top = QFileInfo(QDir::cleanPath(best)).fileName();
    return slash < 0 ? top : top + '/' + relative.left(slash);
}

// ---- State setters ----

void CompressController::setStartTime(const QUrl &url, std::optional<double> seconds)
{
    if (seconds)
        m_startTimes.insert(url, *seconds);
    else
        m_startTimes.remove(url);
    changed();
}

void CompressController::setEndTime(const QUrl &url, std::optional<double> seconds)
{
    if (seconds)
        m_endTimes.insert(url, *seconds);
    else
        m_endTimes.remove(url);
    changed();
}

void CompressController::setSettingsOverride(const QUrl &url, const FileSettingsOverride &override)
{
    if (override.isEmpty())
        m_settingsOverrides.remove(url);
    else
        m_settingsOverrides.insert(url, override);
    changed();
}

void CompressController::setInputLayout(InputLayout layout)
{
    m_inputLayout = layout;
    changed();
}

bool CompressController::filter(InputKind kind) const
{
    return m_filters[index(kind)];
}

void CompressController::setFilter(InputKind kind, bool on)
{
    if (m_filters[index(kind)] == on)
        return;
    m_filters[index(kind)] = on;
    applyFileTypeFilters();
    changed();
}

int CompressController::count(InputKind kind) const
{
    return m_counts[index(kind)];
}

bool CompressController::hasInput(InputKind kind) const
{
    return m_hasInput[index(kind)];
}

void CompressController::setShouldPreserveTransparency(bool on)
{
    m_shouldPreserveTransparency = on;
    changed();
}

void CompressController::setFpsValue(double fps)
{
    m_fpsValue = fps;
    changed();
}

void CompressController::setSubfolderProcessingLimitText(const QString &text)
{
    m_subfolderProcessingLimitText = text;
    changed();
}

void CompressController::setNestedFolderNameText(const QString &text)
{
    // The name is one folder inside the input's folder: "a/b" or ".." would put
    // outputs elsewhere, so such a name is refused and the stored one kept.
    if (text.contains('/') || text == QLatin1String("..")) {
        showAlert(tr("Invalid folder name"), tr("The folder name can't contain \"/\" or be \"..\"."));
        m_nestedFolderNameText = JobSettings::nestedFolderName.value(m_defaults);
        changed();
        return;
    }
    m_nestedFolderNameText = text;
    JobSettings::nestedFolderName.setValue(m_defaults, text.isEmpty() ? QStringLiteral("compressed") : text);
    changed();
}

void CompressController::loadNestedFolderNameText()
{
    m_nestedFolderNameText = JobSettings::nestedFolderName.value(m_defaults);
    changed();
}

void CompressController::setShowFileTypesPopover(bool shown)
{
    m_showFileTypesPopover = shown;
    changed();
}

void CompressController::setLastWindowRect(const std::optional<QRect> &rect)
{
    m_lastWindowRect = rect;
    changed();
}

void CompressController::setHovering(bool hovering)
{
    m_isHovering = hovering;
    changed();
}

void CompressController::setSettingRotation(double degrees)
{
    m_settingRotation = degrees;
    changed();
}

void CompressController::replayFeedbackBoardAnimation()
{
    ++m_feedbackBoardAnimationTrigger;
    changed();
}

QList<VideoQuality> CompressController::availableVideoQualities() const
{
    if (m_showPreserveTransparency && m_shouldPreserveTransparency
        && CompressSettings::outputFormat.value(m_defaults) != VideoFormat::webm)
        return {VideoQuality::highest(), VideoQuality::ultraHD(), VideoQuality::fullHD()};
    return {VideoQuality::highest(), VideoQuality::high(),       VideoQuality::good(),
            VideoQuality::medium(),  VideoQuality::acceptable(), VideoQuality::fileSize()};
}

bool CompressController::isInputPNG() const
{
    bool anyImage = false;
    for (const InputFile &input : m_inputFiles) {
        if (input.fileType().kind() != FileType::Kind::image)
            continue;
        anyImage = true;
        if (input.fileType().imageType() != ImageType::png)
            return false;
    }
    return anyImage;
}

// ---- Intake ----

int CompressController::maxSubfolderDepth() const
{
    if (JobSettings::outputFolder.value(m_defaults) == OutputFolder::mirror)
        return allLevels;
    switch (CompressSettings::subfolderProcessing.value(m_defaults)) {
    case SubfolderProcessing::none:
        return 1;
    case SubfolderProcessing::all:
        return allLevels;
    case SubfolderProcessing::custom:
        break;
    }
    // A stored depth below 1 would take not even the dropped files themselves.
    return int(qBound(qint64(1), CompressSettings::subfolderProcessingLimit.value(m_defaults),
                      qint64(std::numeric_limits<int>::max())));
}

QList<QUrl> CompressController::expand(const QList<QUrl> &roots, int depth) const
{
    return fileURLs(expandFolders(paths(roots), depth));
}

bool CompressController::hasFolderRoot() const
{
    return std::any_of(m_inputPaths.cbegin(), m_inputPaths.cend(), isFolderURL);
}

void CompressController::selectFiles(CompressDialogs::InputChoice choice)
{
    const std::optional<QList<QUrl>> chosen = m_dialogs.chooseInputs(choice);
    if (!chosen)
        return;
    QList<QUrl> roots;
    for (const QUrl &url : *chosen)
        roots.append(standardizedURL(url));
    m_inputPaths = roots;
    setInputs(expand(roots, maxSubfolderDepth()));
}

void CompressController::addPastedURLs(const QList<QUrl> &urls)
{
    QList<QUrl> roots;
    roots.reserve(urls.size());
    for (const QUrl &url : urls)
        roots.append(standardizedURL(url));
    handleNewURLs(expand(roots, maxSubfolderDepth()), roots);
}

void CompressController::addPastedURLsInBackground(const QList<QUrl> &urls)
{
    struct Intake
    {
        QList<QUrl> roots;
        QList<QUrl> files;
        std::optional<PreparedInputs> prepared; // the whole new list, when the window was idle
        QList<QUrl> allRoots;
    };
    const int depth = maxSubfolderDepth();
    const bool idle = !m_jobManager.isRunning();
    const bool append
        = (CompressSettings::onDropBehavior.value(m_defaults) == OnDropBehavior::append) != m_modifiers.isAltHeld();
    const QList<QUrl> before = m_jobManager.inputFileURLs();
    const QList<QUrl> rootsBefore = m_inputPaths;
    const int limit = CompressSettings::thumbnailPreviewLimit.value(m_defaults);
    QPointer<CompressController> self(this);
    ContextFuture::then(this, QtConcurrent::run(&m_intakePool, [urls, depth, idle, append, before, rootsBefore, limit] {
        Intake intake;
        for (const QUrl &url : urls)
            intake.roots.append(standardizedURL(url));
        intake.files = fileURLs(expandFolders(paths(intake.roots), depth));
        if (!idle)
            return intake;
        QList<QUrl> list = intake.files;
        intake.allRoots = intake.roots;
        if (append) {
            intake.allRoots = rootsBefore;
            for (const QUrl &root : std::as_const(intake.roots)) {
                if (!intake.allRoots.contains(root))
                    intake.allRoots.append(root);
            }
            list = before;
            QSet<QUrl> listed(before.cbegin(), before.cend());
            for (const QUrl &file : std::as_const(intake.files)) {
                if (!listed.contains(file)) {
                    listed.insert(file);
                    list.append(file);
                }
            }
        }
        intake.prepared = prepareInputs(list, intake.allRoots, limit);
        return intake;
    }), [self, before, rootsBefore](const Intake &intake) {
        if (!self)
            return;
        CompressController &c = *self;
        // Made for a window that has changed meanwhile (a run started, other
        // inputs came): the files are taken the ordinary way.
        if (!intake.prepared || c.m_jobManager.isRunning() || c.m_jobManager.inputFileURLs() != before
            || c.m_inputPaths != rootsBefore) {
            c.handleNewURLs(intake.files, intake.roots);
            return;
        }
        c.m_inputPaths = intake.allRoots;
        c.applyInputs(*intake.prepared);
    });
}

void CompressController::handleNewURLs(const QList<QUrl> &files, const QList<QUrl> &roots)
{
    if (!m_jobManager.isRunning()) {
        const bool alt = m_modifiers.isAltHeld();
        const bool appendMode = CompressSettings::onDropBehavior.value(m_defaults) == OnDropBehavior::append;
        if (appendMode != alt) {
            appendInputs(files, roots);
        } else {
            m_inputPaths = roots;
            setInputs(files);
        }
        return;
    }

    if (!checkMirrorDestination(roots))
        return;
    const QList<JobManager::JobPtr> made = makeJobs(files, roots);
    QList<JobManager::JobPtr> queued = m_jobManager.jobs();
    QSet<QUrl> queuedInputs;
    for (const auto &job : queued)
        queuedInputs.insert(userInput(job));
    QList<JobManager::JobPtr> added;
    for (const auto &job : made) {
        if (queuedInputs.contains(userInput(job))) {
            job->discardConvertedCopy();
            continue;
        }
        queuedInputs.insert(userInput(job));
        added.append(job);
    }
    m_jobManager.appendJobs(added);
    QList<QUrl> inputs;
    for (const auto &job : m_jobManager.jobs())
        inputs.append(userInput(job));
    m_jobManager.setInputFileURLs(inputs);
    for (const QUrl &root : roots) {
        if (!m_inputPaths.contains(root))
            m_inputPaths.append(root);
    }
    setInputFiles(inputs);
    changed();
}

void CompressController::appendInputs(const QList<QUrl> &files, const QList<QUrl> &roots)
{
    for (const QUrl &root : roots) {
        if (!m_inputPaths.contains(root))
            m_inputPaths.append(root);
    }
    QList<QUrl> combined = m_jobManager.inputFileURLs();
    for (const QUrl &file : files) {
        if (!combined.contains(file))
            combined.append(file);
    }
    setInputs(combined);
}

CompressController::PreparedInputs
CompressController::prepareInputs(const QList<QUrl> &urls, const QList<QUrl> &roots, int thumbnailPreviewLimit)
{
    QList<QUrl> standardized;
    standardized.reserve(urls.size());
    for (const QUrl &url : urls)
        standardized.append(standardizedURL(url));

    const bool folderGiven = std::any_of(roots.cbegin(), roots.cend(), isFolderURL);
    const QList<QUrl> ordered = folderGiven ? InputTreeOrder::orderedFileURLs(roots, standardized) : standardized;
    PreparedInputs prepared;
    prepared.files.reserve(ordered.size());
    for (const QUrl &url : ordered) {
        const std::optional<InputKind> kind = inputKind(url);
        if (!kind)
            continue;
        prepared.files.append(url);
        prepared.hasInput[index(*kind)] = true;
        ++prepared.counts[index(*kind)];
    }
    if (folderGiven)
        prepared.layout = InputLayout::tree;
    else
        prepared.layout = prepared.files.size() > thumbnailPreviewLimit ? InputLayout::tree : InputLayout::grid;
    return prepared;
}

void CompressController::setInputs(const QList<QUrl> &urls)
{
    applyInputs(prepareInputs(urls, m_inputPaths, CompressSettings::thumbnailPreviewLimit.value(m_defaults)));
}

void CompressController::applyInputs(const PreparedInputs &prepared)
{
    std::fill(std::begin(m_filters), std::end(m_filters), true);
    std::copy(std::begin(prepared.counts), std::end(prepared.counts), std::begin(m_counts));
    std::copy(std::begin(prepared.hasInput), std::end(prepared.hasInput), std::begin(m_hasInput));
    m_inputLayout = prepared.layout;
    const QList<QUrl> &classified = prepared.files;
    m_allValidatedFiles = classified;
    m_jobManager.setInputFileURLs(classified);
    setInputFiles(classified);
    m_jobManager.setJobs({});
    m_startTimes.clear();
    m_endTimes.clear();
    m_settingsOverrides.clear();
    m_errorMessage.reset();
    m_timeTaken.reset();
    m_reducedSizeString.reset();
    m_hasAudio = false;
    m_showPreserveTransparency = false;
    m_shouldPreserveTransparency = false;
    m_shouldShowProductHuntLink = false;
    updateWebMFlag(classified);
    startProbes(classified);
    changed();
    if (m_hasInput[index(InputKind::pdfs)] && ToolPaths::ghostscript(m_defaults).isEmpty())
        showGhostscriptAlert();
}

QList<QUrl> CompressController::classifyInputs(const QList<QUrl> &urls)
{
    QList<QUrl> kept;
    std::fill(std::begin(m_hasInput), std::end(m_hasInput), false);
    std::fill(std::begin(m_counts), std::end(m_counts), 0);
    for (const QUrl &url : urls) {
        const std::optional<InputKind> kind = inputKind(url);
        if (!kind)
            continue;
        kept.append(url);
        m_hasInput[index(*kind)] = true;
        ++m_counts[index(*kind)];
    }
    return kept;
}

void CompressController::setInputFiles(const QList<QUrl> &urls)
{
    m_inputFiles.clear();
    for (const QUrl &url : urls) {
        const FileType type = fileType(url.toLocalFile());
        if (inputKind(type))
            m_inputFiles.append(InputFile(url, type));
    }
    changed();
}

void CompressController::setPresenceFlags(const QList<QUrl> &urls)
{
    std::fill(std::begin(m_hasInput), std::end(m_hasInput), false);
    for (const QUrl &url : urls) {
        if (const std::optional<InputKind> kind = inputKind(url))
            m_hasInput[index(*kind)] = true;
    }
}

void CompressController::applyFileTypeFilters()
{
    if (std::none_of(std::begin(m_filters), std::end(m_filters), [](bool on) { return on; })) {
        for (int i = 0; i < 5; ++i) {
            if (m_counts[i] > 0) {
                // Switching a filter on applies the filters again.
                setFilter(InputKind(i), true);
                return;
            }
        }
        return;
    }
    QList<QUrl> filtered;
    for (const QUrl &url : m_allValidatedFiles) {
        const std::optional<InputKind> kind = inputKind(url);
        if (kind && m_filters[index(*kind)])
            filtered.append(url);
    }
    m_jobManager.setInputFileURLs(filtered);
    setInputFiles(filtered);
    setPresenceFlags(filtered);
    updateWebMFlag(filtered);
    m_showPreserveTransparency = false;
    startProbes(filtered);
    changed();
}

void CompressController::removeInput(const QUrl &url)
{
    m_settingsOverrides.remove(url);
    if (m_jobManager.isRunning()) {
        QList<JobManager::JobPtr> jobs = m_jobManager.jobs();
        jobs.removeIf([&](const JobManager::JobPtr &job) { return userInput(job) == url; });
        m_jobManager.setJobs(jobs);
        QList<QUrl> inputs = m_jobManager.inputFileURLs();
        inputs.removeAll(url);
        m_jobManager.setInputFileURLs(inputs);
        m_inputFiles.removeIf([&](const InputFile &input) { return input.url() == url; });
        changed();
        return;
    }
    QList<QUrl> inputs = m_jobManager.inputFileURLs();
    inputs.removeAll(url);
    setInputs(inputs);
}

void CompressController::resetOnLastWindowClosed()
{
    if (m_jobManager.isRunning())
        return;
    m_jobManager.reset();
    m_inputFiles.clear();
    m_settingsOverrides.clear();
    m_startTimes.clear();
    m_endTimes.clear();
    m_inputPaths.clear();
    m_allValidatedFiles.clear();
    classifyInputs({});
    // Probes still running were made for the list just dropped.
    ++m_probeGeneration;
    m_checkingAudioTrack = false;
    changed();
}

void CompressController::validateSubfolderLimit()
{
    const std::optional<qint64> value = strictInteger(m_subfolderProcessingLimitText);
    if (!value || *value <= 0) {
        showAlert(tr("Invalid value"), tr("Value must be a positive integer"));
        return;
    }
    CompressSettings::subfolderProcessingLimit.setValue(m_defaults, *value);
    changed();
}

bool CompressController::subfolderPickerShown() const
{
    return JobSettings::outputFolder.value(m_defaults) != OutputFolder::mirror
        && containsSubfolders(paths(m_inputPaths));
}

void CompressController::setSubfolderProcessing(SubfolderProcessing processing)
{
    CompressSettings::subfolderProcessing.setValue(m_defaults, processing);
}

void CompressController::updateWebMFlag(const QList<QUrl> &urls)
{
    m_isInputWebM = std::any_of(urls.cbegin(), urls.cend(), [](const QUrl &url) {
        return QFileInfo(url.path()).suffix().compare(QLatin1String("webm"), Qt::CaseInsensitive) == 0;
    });
    if (m_isInputWebM)
        CompressSettings::outputFormat.setValue(m_defaults, VideoFormat::same);
}

void CompressController::startProbes(const QList<QUrl> &urls)
{
    ++m_probeGeneration;
    m_checkingAudioTrack = true;
    checkAudioTracks(urls);
    m_showPreserveTransparency = false;
    checkTransparency(urls);
}

void CompressController::checkAudioTracks(const QList<QUrl> &urls)
{
    QList<QUrl> videos;
    for (const QUrl &url : urls) {
        if (inputKind(url) == InputKind::videos)
            videos.append(url);
    }
    const quint64 generation = m_probeGeneration;
    QPointer<CompressController> self(this);
    ContextFuture::then(this, QtConcurrent::run([videos] {
        for (const QUrl &url : videos) {
            if (MediaProbes::hasAudioTrack(url.toLocalFile()))
                return true;
        }
        return false;
    }), [self, generation](bool found) {
        if (!self || generation != self->m_probeGeneration)
            return;
        self->m_checkingAudioTrack = false;
        self->m_hasAudio = found;
        self->changed();
    });
}

void CompressController::checkTransparency(const QList<QUrl> &urls)
{
    QList<QUrl> videos;
    for (const QUrl &url : urls) {
        if (inputKind(url) == InputKind::videos)
            videos.append(url);
    }
    const quint64 generation = m_probeGeneration;
    QPointer<CompressController> self(this);
    ContextFuture::then(this, QtConcurrent::run([videos]() -> std::optional<bool> {
        for (const QUrl &url : videos) {
            const std::optional<bool> alpha = videoHasAlpha(url.toLocalFile());
            if (!alpha)
                return std::nullopt;
            if (*alpha)
                return true;
        }
        return false;
    }), [self, generation](std::optional<bool> found) {
        // A failed probe ends the check without a change.
        if (!self || generation != self->m_probeGeneration || !found)
            return;
        CompressController &c = *self;
        c.m_showPreserveTransparency = *found;
        if (*found) {
            if (CompressSettings::outputFormat.value(c.m_defaults) == VideoFormat::webm)
                c.m_shouldPreserveTransparency = true;
            if (c.m_shouldPreserveTransparency) {
                if (!c.availableVideoQualities().contains(CompressSettings::videoQuality.value(c.m_defaults)))
                    CompressSettings::videoQuality.setValue(c.m_defaults, VideoQuality::highest());
                CompressSettings::removeAudio.setValue(c.m_defaults, false);
            }
        } else {
            c.m_shouldPreserveTransparency = false;
        }
        c.changed();
    });
}

void CompressController::showAlert(const QString &message, const QString &text)
{
    m_dialogs.showAlert({CompressDialogs::AlertStyle::Warning, message, text, {tr("OK")}});
}

void CompressController::showGhostscriptAlert()
{
    const int button = m_dialogs.showAlert(
        {CompressDialogs::AlertStyle::Warning,
         tr("Ghostscript is not installed"),
         tr("Ghostscript is required for PDF compression. If you haven't set it up yet, check out our guide."),
         {tr("Open Guide"), tr("Cancel")}});
    if (button == 0)
        m_dialogs.openUrl(QUrl(QString::fromLatin1(ProductLinks::website))
                              .resolved(QUrl("/docs/guides/getting-started/install-ghostscript")));
}

void CompressController::installOpenWithHandlers()
{
    QPointer<CompressController> self(this);
    OpenWithHandler::shared().setPasteHandler([self](const QList<QUrl> &urls) {
        // Producers may call from a worker thread; window state lives on ours.
        QMetaObject::invokeMethod(
            self,
            [self, urls] {
                if (self)
                    self->addPastedURLsInBackground(urls);
            },
            Qt::QueuedConnection);
    });
}

// ---- Output folder ----

void CompressController::setOutputFolder(OutputFolder folder)
{
    const OutputFolder previous = JobSettings::outputFolder.value(m_defaults);
    if (previous == folder)
        return;
    JobSettings::outputFolder.setValue(m_defaults, folder);
    outputFolderChanged(previous, folder);
}

void CompressController::outputFolderChanged(OutputFolder previous, OutputFolder current)
{
    if (current == OutputFolder::custom && JobSettings::customOutputFolder.value(m_defaults).isEmpty())
        chooseCustomOutputFolder();
    const OutputFolder now = JobSettings::outputFolder.value(m_defaults);
    const bool mirrorSwitched = (previous == OutputFolder::mirror) != (now == OutputFolder::mirror);
    if (mirrorSwitched && hasFolderRoot() && !m_jobManager.isRunning())
        setInputs(expand(m_inputPaths, maxSubfolderDepth()));
    changed();
}

void CompressController::chooseCustomOutputFolder()
{
    const std::optional<QUrl> folder = m_dialogs.chooseFolder(QString(), false);
    if (folder && folder->isLocalFile()) {
        JobSettings::customOutputFolder.setValue(m_defaults, QDir::cleanPath(folder->toLocalFile()));
    } else if (JobSettings::customOutputFolder.value(m_defaults).isEmpty()) {
        JobSettings::outputFolder.setValue(m_defaults, OutputFolder::same);
    }
    changed();
}

bool CompressController::chooseMirrorDestination()
{
    const std::optional<QUrl> folder = m_dialogs.chooseFolder(tr("Choose where to create the mirrored folder"), true);
    if (folder && folder->isLocalFile()) {
        JobSettings::mirrorDestinationFolder.setValue(m_defaults, QDir::cleanPath(folder->toLocalFile()));
        changed();
        return true;
    }
    if (JobSettings::mirrorDestinationFolder.value(m_defaults).isEmpty())
        JobSettings::outputFolder.setValue(m_defaults, OutputFolder::same);
    changed();
    return false;
}

bool CompressController::checkMirrorDestination(const QList<QUrl> &roots)
{
    if (JobSettings::outputFolder.value(m_defaults) != OutputFolder::mirror)
        return true;
    const QString destination = JobSettings::mirrorDestinationFolder.value(m_defaults);
    if (destination.isEmpty() || !QFileInfo(destination).isDir()) {
        if (!chooseMirrorDestination())
            return false;
        if (JobSettings::outputFolder.value(m_defaults) != OutputFolder::mirror)
            return false;
    }
    QString path = JobSettings::mirrorDestinationFolder.value(m_defaults);
    if (!path.endsWith('/'))
        path += '/';
    if (FolderMirror::destinationIsInsideInputs(path, paths(roots))) {
        showAlert(tr("Choose a different destination"),
                  tr("The mirrored folder can't be created inside the folder being compressed. Choose a "
                     "destination outside it."));
        return false;
    }
    return true;
}

// ---- Runs ----

void CompressController::startCompression()
{
    // A second start would replace the jobs of the running queue.
    if (m_jobManager.isRunning())
        return;
    // Right after a Cancel the old run may still be stopping its program: let it
    // end and report over its own list before this run replaces the list.
    if (!m_jobManager.waitForEndingRun())
        return;
    if (!checkMirrorDestination(m_inputPaths))
        return;
    m_errorMessage.reset();
    const QList<QUrl> files = m_jobManager.inputFileURLs();
    m_jobManager.setJobs(makeJobs(files, m_inputPaths));
    m_startDate = QDateTime::currentDateTime();
    changed();
    runAndFinish();
}

void CompressController::runAndFinish()
{
    // One outcome per Compress, when the run really ends: the queue reports a
    // pause too, and the end of the run resumed after it.
    disconnect(m_runEnd);
    disconnect(m_pausedRunStop);
    const auto finish = [this](const QList<JobManager::JobPtr> &jobs) {
        disconnect(m_runEnd);
        disconnect(m_pausedRunStop);
        finishRun(jobs);
    };
    m_runEnd = connect(&m_jobManager, &JobManager::runEnded, this,
                       [this, finish](const QList<JobManager::JobPtr> &jobs) {
                           if (!m_jobManager.isPaused()) {
                               finish(jobs);
                               return;
                           }
                           if (!m_pausedRunStop)
                               m_pausedRunStop = connect(&m_jobManager, &JobManager::isRunningChanged, this,
                                                         [this, finish](bool running) {
                                                             if (!running && !m_jobManager.isPaused())
                                                                 finish(m_jobManager.jobs());
                                                         });
                       });
    if (!m_jobManager.start())
        disconnect(m_runEnd);
}

void CompressController::finishRun(const QList<JobManager::JobPtr> &jobs)
{
    double seconds = 0;
    for (const auto &job : jobs)
        seconds += job->totalTime();
    m_timeTaken = JobStatistics::durationText(qint64(std::ceil(seconds)));

    m_shouldShowProductHuntLink
        = !CompressSettings::didOpenProductHuntLink.value(m_defaults) && m_random.draw(0, 9) == 4;

    const bool gifOutput = CompressSettings::outputFormat.value(m_defaults) == VideoFormat::gif;
    auto outputSize = [](const Job &job) { return fileSize(job.outputFileURL().toLocalFile()).value_or(0); };
    if (jobs.size() == 1) {
        const Job &job = *jobs.first();
        // A failed single job leaves the last text alone.
        if (!job.error()) {
            const qint64 difference = job.inputFileSize().value_or(0) - outputSize(job);
            if (job.keptOriginal() || (difference <= 0 && gifOutput))
                m_reducedSizeString.reset();
            else
                m_reducedSizeString = ByteCountFormatter::shared().string(difference);
        }
    } else if (jobs.size() > 1 && !gifOutput) {
        // Only jobs that left an output count: a failed job saved nothing.
        qint64 saved = 0;
        for (const auto &job : jobs) {
            const std::optional<qint64> output = fileSize(job->outputFileURL().toLocalFile());
            if (job->error() || !output)
                continue;
            saved += job->inputFileSize().value_or(0) - *output;
        }
        m_reducedSizeString = ByteCountFormatter::shared().string(saved);
    }
    changed();
    emit runFinished();
}

void CompressController::openProductHuntLink()
{
    m_dialogs.openUrl(QUrl(QStringLiteral("https://www.producthunt.com/products/vantaflow/reviews/new")));
    CompressSettings::didOpenProductHuntLink.setValue(m_defaults, true);
    changed();
}

QList<JobManager::JobPtr> CompressController::makeJobs(const QList<QUrl> &files, const QList<QUrl> &roots)
{
    const VideoQuality videoQuality = CompressSettings::videoQuality.value(m_defaults);
    const VideoDimension videoDimension = CompressSettings::videoDimension.value(m_defaults);
    const int videoDimensionValue = CompressSettings::videoDimensionValue.value(m_defaults);
    const VideoFormat videoFormat = CompressSettings::outputFormat.value(m_defaults);
    const double videoTargetFileSize = CompressSettings::videoTargetFileSize.value(m_defaults);
    const bool removeAudio = CompressSettings::removeAudio.value(m_defaults);
    const bool preserveTransparency = m_shouldPreserveTransparency && m_showPreserveTransparency;
    const int fpsValue = int(m_fpsValue);
    const VideoQuality videoGifQuality = CompressSettings::videoGifQuality.value(m_defaults);
    const GifDimension videoGifDimension = CompressSettings::videoGifDimension.value(m_defaults);
    const int videoGifDimensionValue = CompressSettings::videoGifDimensionValue.value(m_defaults);
    const ImageQuality imageQuality = CompressSettings::imageQuality.value(m_defaults);
    const ImageFormat imageFormat = CompressSettings::outputImageFormat.value(m_defaults);
    const ImageSize imageSize = CompressSettings::imageSize.value(m_defaults);
    const int imageSizeValue = JobSettings::imageSizeValue.value(m_defaults);
    const VideoQuality gifQuality = CompressSettings::gifQuality.value(m_defaults);
    const GifDimension gifDimension = CompressSettings::gifDimension.value(m_defaults);
    const int gifDimensionValue = CompressSettings::gifDimensionValue.value(m_defaults);
    const PDFQuality pdfQuality = CompressSettings::pdfQuality.value(m_defaults);
    const EPUBQuality epubQuality = CompressSettings::epubQuality.value(m_defaults);
    const double imageTargetFileSize = CompressSettings::imageTargetFileSize.value(m_defaults);
    const bool hasAudio = m_hasAudio;
    const OutputFolder outputFolder = JobSettings::outputFolder.value(m_defaults);
    const QString customOutputFolder = JobSettings::customOutputFolder.value(m_defaults);
    const QString nestedFolderName = JobSettings::nestedFolderName.value(m_defaults);
    const QString fileNameFormat = JobSettings::outputFileNameFormat.value(m_defaults);
    const bool removeInput = CompressSettings::removeFileAfterCompress.value(m_defaults);

    std::optional<FolderMirror> mirror = m_jobManager.makeFolderMirror(paths(roots), paths(files));

    QList<JobManager::JobPtr> jobs;
    for (const QUrl &file : files) {
        const FileSettingsOverride o = m_settingsOverrides.value(file);
        const FileType type = fileType(file.toLocalFile());
        std::optional<OutputType> outputType;
        switch (type.kind()) {
        case FileType::Kind::video: {
            const VideoFormat format = o.videoFormat.value_or(videoFormat);
            if (format == VideoFormat::gif) {
                outputType
                    = OutputType::Gif {o.videoGifQuality.value_or(videoGifQuality), o.fpsValue.value_or(fpsValue),
                                       o.videoGifDimension.value_or(videoGifDimension),
                                       o.videoGifDimensionValue.value_or(videoGifDimensionValue)};
                break;
            }
            OutputType::Video video;
            video.videoQuality = o.videoQuality.value_or(videoQuality);
            video.videoDimension = o.videoDimension.value_or(videoDimension);
            video.videoDimensionValue = o.videoDimensionValue.value_or(videoDimensionValue);
            video.videoFormat = format;
            video.targetFileSize = o.targetFileSize.value_or(videoTargetFileSize);
            video.hasAudio = hasAudio;
            video.removeAudio = o.removeAudio.value_or(removeAudio);
            video.preserveTransparency = o.preserveTransparency.value_or(preserveTransparency);
            if (const auto start = m_startTimes.constFind(file); start != m_startTimes.cend())
                video.startTime = *start;
            if (const auto end = m_endTimes.constFind(file); end != m_endTimes.cend())
                video.endTime = *end;
            outputType = video;
            break;
        }
        case FileType::Kind::image: {
            const ImageQuality quality = o.imageQuality.value_or(imageQuality);
            // A target file size is reached by the JPEG search only.
            const ImageFormat format
                = quality == ImageQuality::fileSize ? ImageFormat::jpg : o.imageFormat.value_or(imageFormat);
            outputType = OutputType::Image {quality, format, o.imageSize.value_or(imageSize),
                                            o.imageSizeValue.value_or(imageSizeValue), imageTargetFileSize};
            break;
        }
        case FileType::Kind::gif:
            outputType
                = OutputType::GifCompress {o.gifQuality.value_or(gifQuality), o.gifDimension.value_or(gifDimension),
                                           o.gifDimensionValue.value_or(gifDimensionValue)};
            break;
        case FileType::Kind::pdf:
            outputType = OutputType::PdfCompress {o.pdfQuality.value_or(pdfQuality)};
            break;
        case FileType::Kind::epub:
            outputType = OutputType::EpubCompress {o.epubQuality.value_or(epubQuality)};
            break;
        case FileType::Kind::notSupported:
            break;
        }
        if (!outputType)
            continue;
        std::optional<QUrl> mirrorDirectory;
        if (mirror)
            mirrorDirectory = QUrl::fromLocalFile(mirror->mirrorOutputDirectory(file.toLocalFile()));
        auto job = Job::create(file, *outputType, outputFolder, customOutputFolder, nestedFolderName, fileNameFormat,
                               removeInput && !mirror, std::nullopt, mirrorDirectory,
                               mirror ? mirror->reservedPaths() : QSet<QString>());
        // Later jobs of this batch must not take the same name in the mirror.
        if (mirror)
            mirror->reserve(job->outputFileURL().toLocalFile());
        jobs.append(job);
    }
    if (mirror)
        m_jobManager.addPendingMirrorWork(mirror->directories(), mirror->copies());
    return jobs;
}

void CompressController::checkPresetDrift()
{
    const QString id = m_presets.selectedPresetId();
    if (id.isEmpty())
        return;
    const std::optional<CompressionPreset> preset = m_presets.preset(id);
    const bool agrees = preset && CompressSettings::imageQuality.value(m_defaults) == preset->imageQuality
        && CompressSettings::outputImageFormat.value(m_defaults) == preset->imageFormat
        && CompressSettings::imageSize.value(m_defaults) == preset->imageSize
        && CompressSettings::videoQuality.value(m_defaults) == preset->videoQuality
        && CompressSettings::outputFormat.value(m_defaults) == preset->videoFormat
        && CompressSettings::videoDimension.value(m_defaults) == preset->videoDimension
        && CompressSettings::removeAudio.value(m_defaults) == preset->removeAudio
        && CompressSettings::gifQuality.value(m_defaults) == preset->gifQuality
        && CompressSettings::gifDimension.value(m_defaults) == preset->gifDimension
        && CompressSettings::gifDimensionValue.value(m_defaults) == preset->gifDimensionValue
        && CompressSettings::pdfQuality.value(m_defaults) == preset->pdfQuality
        && CompressSettings::epubQuality.value(m_defaults) == preset->epubQuality;
    if (!agrees)
        m_presets.setSelectedPresetId(QString());
}
