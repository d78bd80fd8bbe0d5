/*
 * Turns files dragged to the top of the screen into compression jobs. A drag noticed on X11 is
 * checked for supported files off the main thread; if it holds one, the drop window opens, and
 * pointer reports then decide whether its content shows and which half is hovered. Dropped
 * addresses become paths, are built into jobs on a one-thread pool with a copy of the options, and
 * come back to the main thread, where a collector groups them into batches for the sink. The
 * options follow one of three sources: the main window's settings, the drop zone's own, or a
 * chosen preset.
 */
#include "dropzone/dropzonemanager.h"

#include "app/activationpolicy.h"
#include "app/openwithhandler.h"
#include "app/productlinks.h"
#include "core/fileclassification.h"
#include "core/filehelpers.h"
#include "core/mediaprobes.h"
#include "core/presetmanager.h"
#include "core/toolpaths.h"
#include "dropzone/dropzoneviewmodel.h"
#include "dropzone/views/dropzoneview.h"
#include "jobs/jobsettings.h"
#include "jobs/untakenfiles.h"
#include "platform/defaults.h"
#include "platform/settingvalue.h"
#include "platform/x11dragmonitor.h"
#include "settings/dropzonesettingsv2view.h"
#include "ui/main/compresssettings.h"

#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTextStream>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent>

// The manager is made on the first call and is not deleted, so its destructor does not run at
// program end. Monitoring is started on the new object directly: calling shared() again while the
// static is still being initialised would be undefined behaviour.
DropZoneManager &DropZoneManager::shared()
{
    static DropZoneManager *manager = [] {
        auto *created = new DropZoneManager(Defaults::shared(), PresetManager::shared());
        if (DropZoneSettings::dropZoneEnabled.value(created->defaults()))
            created->startMonitoring();
        return created;
    }();
    return *manager;
}

// dropZoneHeight() reads the mode from m_defaults while m_model is being initialised, so
// m_defaults has to be declared before m_model in the class.
DropZoneManager::DropZoneManager(Defaults &defaults, PresetManager &presets, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_presets(presets)
    , m_lostDrag(new QTimer(this))
    , m_model(new DropZoneViewModel(dropZoneHeight(), this))
    , m_builder(new QThreadPool(this))
{
    connect(&m_collector, &JobCollector::batchReady, this, &DropZoneManager::handOver);
    // With one thread, drops are built one after another in the order they were made, so a small
    // drop cannot overtake a large earlier one.
    m_builder->setMaxThreadCount(1);
    m_lostDrag->setSingleShot(true);
    m_lostDrag->setInterval(lostDragMs);
    connect(m_lostDrag, &QTimer::timeout, this, &DropZoneManager::dragEnded);
}

// Waits for the builder's tasks. The check started by dragStarted runs on the global pool and is
// not waited for; it is a static function with its own copy of the addresses, so it may outlive
// the manager.
DropZoneManager::~DropZoneManager()
{
    stopMonitoring();
    closeDropZoneWindow();
    m_builder->waitForDone();
}

// --- Drags and the window

bool DropZoneManager::canWatchDrags()
{
    // The answer decides two things: whether other programs' drags are monitored, and whether
    // showDropZoneWindow places the window or leaves its position to the desktop.
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

void DropZoneManager::startMonitoring()
{
    // Stopping first keeps a second start from leaving an older monitor connected, which would
    // report each drag twice.
    stopMonitoring();
    // Set before the platform check and before the monitor is started, so it stays true when
    // neither leads to a running monitor. Code that needs a monitor tests m_dragMonitor instead.
    m_monitoring = true;
    if (!canWatchDrags()) {
        // Monitoring may be started many times in a run; the flag limits the warning to the first.
        if (!m_warnedAboutWayland) {
            m_warnedAboutWayland = true;
            QTextStream(stdout) << "Warning: drags of other programs cannot be noticed on this desktop ("
                                << QGuiApplication::platformName()
                                << "); show the drop zone from the tray menu or its shortcut" << Qt::endl;
        }
        return;
    }
    m_dragMonitor = new X11DragMonitor(QString(), this);
    connect(m_dragMonitor, &X11DragMonitor::dragStarted, this, &DropZoneManager::dragStarted);
    connect(m_dragMonitor, &X11DragMonitor::pointerMoved, this, &DropZoneManager::updateHover);
    connect(m_dragMonitor, &X11DragMonitor::dragEnded, this, &DropZoneManager::dragEnded);
    // A monitor that could not start is removed at once, so a non-null m_dragMonitor means one
    // that started.
    if (!m_dragMonitor->start()) {
        delete m_dragMonitor;
        m_dragMonitor = nullptr;
    }
}

// Deleting the monitor also cuts its connections. A check of dragged items that finishes later
// finds m_dragMonitor null and opens no window. A window that is already open stays.
void DropZoneManager::stopMonitoring()
{
    m_monitoring = false;
    delete m_dragMonitor;
    m_dragMonitor = nullptr;
    // A batch waiting for its quiet period is still handed over: a drop is never swallowed.
}

void DropZoneManager::dragStarted(const QList<QUrl> &urls)
{
    // Counted before the empty-list return, so that every new drag makes earlier answers stale. If
    // drag 1's folder is still being read when drag 2 starts, its answer compares 1 with 2 and is
    // ignored.
    const int drag = ++m_dragNumber;
    // The screen is fixed here for the whole drag: placement and hover are measured against it
    // even if the pointer moves to another one. It is null when the pointer is on no screen, and
    // screen() then gives the primary one.
    m_screen = QGuiApplication::screenAt(QCursor::pos());
    if (urls.isEmpty())
        return;
    // Dragged folders are read off the main thread; the answer counts only for its own drag.
    auto *watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher, drag] {
        watcher->deleteLater();
        // The number alone is not enough: it does not change when a drag ends, so a slow answer
        // could still match after the drop. isDragging() rules that out, and the null test covers
        // monitoring stopped meanwhile.
        if (watcher->result() && drag == m_dragNumber && m_dragMonitor && m_dragMonitor->isDragging()) {
            showDropZoneWindow();
            // The timer starts with the window, not with the drag; updateHover only prolongs it
            // when it is already running, so a drag without supported files does not set it off.
            m_lostDrag->start();
        }
    });
    // Runs on the global pool rather than m_builder, so a long build of an earlier drop does not
    // delay the window for this drag.
    watcher->setFuture(QtConcurrent::run(&DropZoneManager::holdsSupportedItem, urls));
}

// Reached from the monitor or from the lost-drag timer, whichever comes first; stopping the timer
// keeps it from ending the same drag again. A window shown by hand is left open.
void DropZoneManager::dragEnded()
{
    m_lostDrag->stop();
    if (m_window && !m_window->isShownByHand())
        m_window->handleMouseRelease();
}

// Runs off the main thread and stops at the first supported file. Anything that is not a folder,
// even a path that does not exist, is judged by fileType() alone.
bool DropZoneManager::holdsSupportedItem(const QList<QUrl> &urls)
{
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (!QFileInfo(path).isDir()) {
            if (fileType(path).kind() != FileType::Kind::notSupported)
                return true;
            continue;
        }
        // Without the Hidden and FollowSymlinks flags, hidden entries are passed over and linked
        // folders are not entered, so a link pointing back up cannot make the walk endless.
        QDirIterator entries(path, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        // Each dropped folder gets a fresh allowance, and subfolders use it up as files do. With
        // an allowance of 3, three entries are examined and the fourth ends the search with true.
        int allowance = folderEntryAllowance;
        while (entries.hasNext()) {
            // A folder too big to look through is taken to hold something.
            if (allowance-- == 0)
                return true;
            const QFileInfo entry(entries.next());
            if (!entry.isDir() && fileType(entry.filePath()).kind() != FileType::Kind::notSupported)
                return true;
        }
    }
    return false;
}

// Read from the settings on each call, so a changed mode counts from the next pointer report or
// window placement. It sets the window's size and whether hovering picks a side.
bool DropZoneManager::isTwoPartMode() const
{
    return DropZoneSettings::dropZoneMode.value(m_defaults) == DropZoneMode::compressAndOpen;
}

int DropZoneManager::dropZoneHeight() const
{
    // No camera housing to make room for on these screens.
    return DropZoneView::windowSize(isTwoPartMode()).height();
}

// Can still be null when the desktop has no screen at all; callers have to test it.
QScreen *DropZoneManager::screen() const
{
    if (m_screen)
        return m_screen;
    return QGuiApplication::primaryScreen();
}

// Centred along the top edge of the drag's screen, in desktop coordinates. For a screen that
// starts at x 1920 and is 1920 wide, a window 400 wide gets x = 1920 + 960 - 200 = 2680.
QRect DropZoneManager::windowFrame() const
{
    const QRect geometry = screen() ? screen()->geometry() : QRect();
    const QSize size = DropZoneView::windowSize(isTwoPartMode());
    return QRect(geometry.x() + geometry.width() / 2 - size.width() / 2, geometry.y(), size.width(), size.height());
}

// Handles one pointer report during a drag: prolongs the lost-drag timer, updates the offsets,
// shows or hides the model's content and picks the hovered side.
void DropZoneManager::updateHover(const QPoint &pointer)
{
    if (m_lostDrag->isActive())
        m_lostDrag->start();
    const QScreen *current = screen();
    const QRect geometry = current ? current->geometry() : QRect();
    if (geometry.isEmpty()) {
        // Without a usable screen the divisions below would be by zero, so the hover state is
        // reset and listeners are told.
        m_offsetX = m_offsetY = 0;
        m_hoveredSide.reset();
        emit hoverChanged();
        return;
    }
    // The offsets are 0 at the middle of the screen and grow to the right and upwards. On a 1920
    // by 1080 screen at the origin, the pointer at (1440, 270) gives 480 / 960 = half of
    // offsetXMax and 270 / 540 = half of offsetYMax. They are not clamped, so a pointer on a
    // neighbouring screen goes beyond the maximum.
    const double centreX = geometry.x() + geometry.width() * 0.5;
    const double middleY = geometry.y() + geometry.height() * 0.5;
    // Measured across the drag's own screen, so a second screen gives the same range.
    m_offsetX = (pointer.x() - centreX) / (geometry.width() * 0.5) * offsetXMax;
    m_offsetY = (middleY - pointer.y()) / (geometry.height() * 0.5) * offsetYMax;

    // The band: the top 300 points of the screen, 150 points wider than the window on each side.
    const QRect frame = windowFrame();
    // The start is inside and the end is outside. A 400 wide window centred on a 1920 wide screen
    // has its left edge at 760, so the band runs from 610 up to and including 1309.
    const auto within = [](int value, int from, int length) { return value >= from && value < from + length; };
    std::optional<DropZoneSide> side;
    if (within(pointer.y(), geometry.top(), triggerBandHeight)
        && within(pointer.x(), frame.left() - 150, frame.width() + 300)) {
        // Pointer reports keep coming inside the band; the test makes this one show() per entry.
        if (!m_model->isShowing())
            m_model->show();
        if (isTwoPartMode() && frame.contains(pointer))
            side = pointer.x() >= centreX ? DropZoneSide::open : DropZoneSide::compress;
    } else if (m_model->isShowing() && !(m_window && m_window->isShownByHand())) {
        // The pointer has left the band, so the content is hidden, but the window stays open until
        // the drag ends and the content returns if the pointer does. The height is worked out
        // anew, as the mode may have changed since the model was made.
        m_model->hide(dropZoneHeight());
    }
    // The side is set only inside the window in two-part mode; elsewhere in the band it is empty.
    // The centre belongs to the right half: with the centre at 960, x 960 means open and 959 means
    // compress.
    m_hoveredSide = side;
    emit hoverChanged();
}

// Keeps to one window: an open one is moved to the current drag's screen rather than replaced.
// Afterwards m_window is set, which showByHand relies on.
void DropZoneManager::showDropZoneWindow()
{
    const QRect frame = windowFrame();
    if (m_window) {
        if (canWatchDrags())
            m_window->move(frame.topLeft());
        return;
    }
    // The view keeps this callback, so a guarded pointer is captured: if the manager is gone when
    // it is called, nothing happens.
    QPointer<DropZoneManager> self(this);
    auto *view = new DropZoneView(*this, [self] {
        if (self)
            self->closeDropZoneWindow();
    });
    // A Wayland program cannot choose where its top-level windows go, so there only the size is
    // set.
    if (canWatchDrags())
        view->setGeometry(frame);
    else
        view->resize(frame.size());
    m_window = view;
    view->show();
}

DropZoneView *DropZoneManager::window() const
{
    return m_window;
}

void DropZoneManager::closeDropZoneWindow()
{
    if (!m_window)
        return;
    DropZoneView *view = m_window;
    // Cleared before closing, so that if close() leads back here through the view's callback, the
    // second call returns at once.
    m_window = nullptr;
    view->close(); // deleted on close
}

// Also turns a window already opened by a drag into one shown by hand, which the end of a drag and
// a pointer outside the band then leave alone.
void DropZoneManager::showByHand()
{
    showDropZoneWindow();
    m_window->setShownByHand(true);
    // There may be no drag, hence no pointer report to make updateHover show the content, so it is
    // shown here.
    if (!m_model->isShowing())
        m_model->show();
}

// --- Dropped files

void DropZoneManager::setJobSink(JobCollector::JobSink sink)
{
    m_jobSink = std::move(sink);
}

void DropZoneManager::setGhostscriptAlert(GhostscriptAlert alert)
{
    // When set, the alert replaces the message box in showGhostscriptMissingAlert.
    m_ghostscriptAlert = std::move(alert);
}

void DropZoneManager::setMainWindowPresenter(MainWindowPresenter presenter)
{
    m_mainWindowPresenter = std::move(presenter);
}

void DropZoneManager::compressDroppedFiles(const QList<QUrl> &urls)
{
    // cleanPath also removes a trailing slash, so "/photos/" becomes "/photos". buildJobs compares
    // these paths as text to tell files dropped on their own from those found in folders.
    QStringList paths;
    for (const QUrl &url : urls) {
        // Only local files can be compressed; other addresses are left out.
        if (url.isLocalFile())
            paths.append(QDir::cleanPath(url.toLocalFile()));
    }
    // The settings are read here, on the main thread, and the builder gets a copy: changes made
    // while a long drop is being built do not affect it.
    const DropZoneOptions options = effectiveOptions();
    auto *watcher = new QFutureWatcher<BuiltDrop>(this);
    connect(watcher, &QFutureWatcher<BuiltDrop>::finished, this, [this, watcher] {
        watcher->deleteLater();
        dropBuilt(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(m_builder, &DropZoneManager::buildJobs, paths, options));
}

namespace {

// Which of the dropped folders a file was found in; -1 for a file dropped on its own.
qsizetype folderHolding(const QStringList &folders, const QString &path)
{
    // The slash is part of the comparison so that "/a/pics" does not claim "/a/pics2/x.png"; the
    // root folder already ends with one. When one dropped folder lies inside another, the one
    // listed first wins.
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QString &folder = folders[i];
        if (path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')))
            return i;
    }
    return -1;
}

} // namespace

// Runs on the builder thread and, being static, works from its arguments alone. Folders are
// expanded, and then each file becomes a job, becomes a job that fails with its name, is noted for
// its folder's log line, or is left out.
DropZoneManager::BuiltDrop DropZoneManager::buildJobs(const QStringList &paths, const DropZoneOptions &options)
{
    BuiltDrop drop;
    QStringList folders;
    QSet<QString> loose;
    for (const QString &path : paths) {
        if (QFileInfo(path).isDir())
            folders << path;
        else
            loose.insert(path);
    }
    // The other files of a dropped folder are only summed up in the log, one line a folder.
    QList<QStringList> leftInFolders(folders.size());
    for (const QString &path : expandFolders(paths, folderDepth)) {
        const FileType type = fileType(path);
        // No program can open it, nor can a folder this deep be listed: its run
        // fails at once, so that the heads-up names it rather than nothing.
        if (!fitsPathLimit(path)) {
            drop.jobs.append(UntakenFiles::makeJob(QUrl::fromLocalFile(path), options.outputFolder,
                                                   options.customOutputFolder, options.nestedFolderName,
                                                   options.outputFileNameFormat));
            continue;
        }
        if (!UntakenFiles::isTaken(path)) {
            // A file dropped both on its own and within its folder counts as dropped on its own,
            // so it gets a job that names it rather than only a place in the log. A path that
            // belongs to no folder and is not an existing file gets neither.
            const qsizetype folder = loose.contains(path) ? -1 : folderHolding(folders, path);
            if (folder >= 0) {
                leftInFolders[folder] << QFileInfo(path).fileName();
            } else if (QFileInfo(path).isFile()) {
                // A file dropped on its own fails in its run, so that the heads-up names it.
                drop.jobs.append(UntakenFiles::makeJob(QUrl::fromLocalFile(path), options.outputFolder,
                                                       options.customOutputFolder, options.nestedFolderName,
                                                       options.outputFileNameFormat));
            }
            continue;
        }
        // One flag serves the whole drop, so ten PDFs without Ghostscript lead to one alert, while
        // the other files still become jobs.
        if (type.kind() == FileType::Kind::pdf && !options.canCompressPdf) {
            drop.skippedPdf = true;
            continue;
        }
        // Extracting the sound of a silent video fails: ask the file.
        const bool hasAudio = type.kind() == FileType::Kind::video && MediaProbes::hasAudioTrack(path);
        // No output type means the options have nothing to make of this file; it is passed over
        // without a failing job.
        const std::optional<OutputType> outputType = options.outputType(type, hasAudio);
        if (!outputType)
            continue;
        drop.jobs.append(Job::create(QUrl::fromLocalFile(path), *outputType, options.outputFolder,
                                     options.customOutputFolder, options.nestedFolderName, options.outputFileNameFormat,
                                     options.removeFileAfterCompress));
    }
    for (qsizetype i = 0; i < folders.size(); ++i)
        UntakenFiles::log(QStringLiteral("in \"%1\"").arg(folders[i]), leftInFolders[i]);
    return drop;
}

// Back on the main thread, through the watcher's finished signal. The jobs go to the collector,
// which calls handOver once a batch is ready.
void DropZoneManager::dropBuilt(const BuiltDrop &drop)
{
    if (drop.skippedPdf) {
        // After the drop has been answered, so the dragging program is not kept waiting.
        QTimer::singleShot(0, this, &DropZoneManager::showGhostscriptMissingAlert);
    }
    // Also when the automatic drop zone is off: the window its shortcut opened takes drops all the same.
    m_collector.add(drop.jobs);
    // Sent for every drop, even one that gave no jobs, and before the batch is handed over. The
    // count includes the jobs made to fail.
    emit dropHandled(int(drop.jobs.size()));
}

// The signal is sent with or without a sink, after the sink has had the jobs.
void DropZoneManager::handOver(const QList<JobPtr> &jobs)
{
    if (m_jobSink)
        m_jobSink(jobs);
    emit jobsHandedOver(jobs);
}

void DropZoneManager::showGhostscriptMissingAlert()
{
    if (m_ghostscriptAlert) {
        m_ghostscriptAlert();
        return;
    }
    QMessageBox box(QMessageBox::Warning, tr("Ghostscript is not installed"), tr("Ghostscript is not installed"));
    box.setInformativeText(
        tr("Ghostscript is required for PDF compression. If you haven't set it up yet, check out our guide."));
    QPushButton *guide = box.addButton(tr("Open Guide"), QMessageBox::AcceptRole);
    box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    // exec() runs its own event loop, so drags and finished builds are still handled while the box
    // is open.
    box.exec();
    if (box.clickedButton() == guide)
        QDesktopServices::openUrl(
            QUrl(QString::fromLatin1(ProductLinks::website) + QLatin1String(ProductLinks::ghostscriptGuidePath)));
}

void DropZoneManager::openInMainWindow(const QList<QUrl> &urls)
{
    // The order matters: the presenter has its chance to bring up the main window before the files
    // are handed over.
    ActivationPolicy::set(ActivationPolicy::Policy::Regular);
    if (m_mainWindowPresenter)
        m_mainWindowPresenter();
    // Without a main window to take them the files are not kept.
    OpenWithHandler::shared().handOver(urls);
}

DropZoneCompressSettingsType DropZoneManager::settingsType() const
{
    return DropZoneSettings::dropZoneCompressionSettingsType.value(m_defaults);
}

// Empty in two cases: the drop zone does not use a preset, or the chosen id no longer finds one.
// effectiveImageQuality has to tell them apart, so it tests the settings type as well.
std::optional<CompressionPreset> DropZoneManager::chosenPreset() const
{
    if (settingsType() != DropZoneCompressSettingsType::preset)
        return std::nullopt;
    return m_presets.preset(DropZoneSettings::dropZonePresetId.value(m_defaults));
}

// Picks one option's value: the drop zone's own in custom mode, the preset's field in preset mode,
// otherwise the main window's. The settings type is read per call, so each option is resolved by
// itself. The member pointer lets one function serve options of different types.
template<typename T>
T DropZoneManager::resolve(const SettingValue<T> &global, const SettingValue<T> &own, T CompressionPreset::*field) const
{
    switch (settingsType()) {
    case DropZoneCompressSettingsType::custom:
        return own.value(m_defaults);
    case DropZoneCompressSettingsType::preset:
        // A preset deleted since it was chosen falls back to the main window's options.
        if (const std::optional<CompressionPreset> preset = chosenPreset())
            return (*preset).*field;
        break;
    case DropZoneCompressSettingsType::same:
        break;
    }
    return global.value(m_defaults);
}

// Mirroring is a main window choice that applies in the same and preset modes. The jobs see it as
// a custom folder, so three getters have to agree on this test: the folder becomes custom, its
// path the mirror destination, and the originals are kept.
bool DropZoneManager::usesMirrorFolder() const
{
    return settingsType() != DropZoneCompressSettingsType::custom
        && JobSettings::outputFolder.value(m_defaults) == OutputFolder::mirror;
}

ImageQuality DropZoneManager::effectiveImageQuality() const
{
    const ImageQuality quality = resolve(CompressSettings::imageQuality, DropZoneSettings::dropZoneImageQuality,
                                         &CompressionPreset::imageQuality);
    // The main window's target size belongs to its own files; a missing preset
    // does not carry it over.
    if (quality == ImageQuality::fileSize && settingsType() == DropZoneCompressSettingsType::preset && !chosenPreset())
        return ImageQuality::high;
    return quality;
}

// From here to effectiveEpubQuality, each getter names the same option in three places. The
// compiler checks only that the types match: imageSizeValue and gifDimensionValue are both int, so
// a mix-up between them would still build.
ImageFormat DropZoneManager::effectiveImageFormat() const
{
    return resolve(CompressSettings::outputImageFormat, DropZoneSettings::dropZoneImageFormat,
                   &CompressionPreset::imageFormat);
}

ImageSize DropZoneManager::effectiveImageSize() const
{
    return resolve(CompressSettings::imageSize, DropZoneSettings::dropZoneImageSize, &CompressionPreset::imageSize);
}

int DropZoneManager::effectiveImageSizeValue() const
{
    return resolve(CompressSettings::imageSizeValue, DropZoneSettings::dropZoneImageSizeValue,
                   &CompressionPreset::imageSizeValue);
}

VideoQuality DropZoneManager::effectiveGifQuality() const
{
    return resolve(CompressSettings::gifQuality, DropZoneSettings::dropZoneGifQuality, &CompressionPreset::gifQuality);
}

GifDimension DropZoneManager::effectiveGifDimension() const
{
    return resolve(CompressSettings::gifDimension, DropZoneSettings::dropZoneGifDimension,
                   &CompressionPreset::gifDimension);
}

int DropZoneManager::effectiveGifDimensionValue() const
{
    return resolve(CompressSettings::gifDimensionValue, DropZoneSettings::dropZoneGifDimensionValue,
                   &CompressionPreset::gifDimensionValue);
}

VideoQuality DropZoneManager::effectiveVideoQuality() const
{
    return resolve(CompressSettings::videoQuality, DropZoneSettings::dropZoneVideoQuality,
                   &CompressionPreset::videoQuality);
}

VideoFormat DropZoneManager::effectiveVideoFormat() const
{
    return resolve(CompressSettings::outputFormat, DropZoneSettings::dropZoneVideoFormat,
                   &CompressionPreset::videoFormat);
}

VideoDimension DropZoneManager::effectiveVideoDimension() const
{
    return resolve(CompressSettings::videoDimension, DropZoneSettings::dropZoneVideoDimension,
                   &CompressionPreset::videoDimension);
}

int DropZoneManager::effectiveVideoDimensionValue() const
{
    return resolve(CompressSettings::videoDimensionValue, DropZoneSettings::dropZoneVideoDimensionValue,
                   &CompressionPreset::videoDimensionValue);
}

bool DropZoneManager::effectiveRemoveAudio() const
{
    return resolve(CompressSettings::removeAudio, DropZoneSettings::dropZoneRemoveAudio,
                   &CompressionPreset::removeAudio);
}

PDFQuality DropZoneManager::effectivePdfQuality() const
{
    return resolve(CompressSettings::pdfQuality, DropZoneSettings::dropZonePdfQuality, &CompressionPreset::pdfQuality);
}

EPUBQuality DropZoneManager::effectiveEpubQuality() const
{
    return resolve(CompressSettings::epubQuality, DropZoneSettings::dropZoneEpubQuality,
                   &CompressionPreset::epubQuality);
}

// Presets play no part in where outputs go: in preset mode the main window's folder applies, just
// as in same mode.
OutputFolder DropZoneManager::effectiveOutputFolder() const
{
    if (usesMirrorFolder())
        return OutputFolder::custom;
    if (settingsType() == DropZoneCompressSettingsType::custom)
        return DropZoneSettings::dropZoneOutputFolder.value(m_defaults);
    return JobSettings::outputFolder.value(m_defaults);
}

// Must follow the same cases as effectiveOutputFolder, since the two are used as a pair.
QString DropZoneManager::effectiveCustomOutputFolder() const
{
    if (usesMirrorFolder())
        return JobSettings::mirrorDestinationFolder.value(m_defaults);
    if (settingsType() == DropZoneCompressSettingsType::custom)
        return DropZoneSettings::dropZoneCustomOutputFolder.value(m_defaults);
    return JobSettings::customOutputFolder.value(m_defaults);
}

QString DropZoneManager::effectiveNestedFolderName() const
{
    if (settingsType() == DropZoneCompressSettingsType::custom)
        return DropZoneSettings::dropZoneNestedFolderName.value(m_defaults);
    return JobSettings::nestedFolderName.value(m_defaults);
}

bool DropZoneManager::effectiveRemoveFileAfterCompress() const
{
    if (usesMirrorFolder())
        return false;
    if (settingsType() == DropZoneCompressSettingsType::custom)
        return DropZoneSettings::dropZoneRemoveFileAfterCompression.value(m_defaults);
    return CompressSettings::removeFileAfterCompress.value(m_defaults);
}

// Asks for the quality in effect, not the stored one, so the fallback to high for a missing preset
// also gives 0 here. The size itself comes from the main window's setting in all three modes.
double DropZoneManager::effectiveImageTargetFileSize() const
{
    if (effectiveImageQuality() != ImageQuality::fileSize)
        return 0;
    return CompressSettings::imageTargetFileSize.value(m_defaults);
}

double DropZoneManager::effectiveVideoTargetFileSize() const
{
    if (effectiveVideoQuality().kind() != VideoQuality::Kind::fileSize)
        return 0;
    return CompressSettings::videoTargetFileSize.value(m_defaults);
}

// Gathers the settings into plain values that can be handed to another thread, so that buildJobs
// needs neither the manager nor the settings store.
DropZoneOptions DropZoneManager::effectiveOptions() const
{
    DropZoneOptions options;
    RouteOptions &route = options.route;
    route.imageQuality = effectiveImageQuality();
    route.imageFormat = effectiveImageFormat();
    route.imageSize = effectiveImageSize();
    route.imageSizeValue = effectiveImageSizeValue();
    route.imageTargetFileSize = effectiveImageTargetFileSize();
    route.gifQuality = effectiveGifQuality();
    route.gifDimension = effectiveGifDimension();
    route.gifDimensionValue = effectiveGifDimensionValue();
    route.videoQuality = effectiveVideoQuality();
    route.videoFormat = effectiveVideoFormat();
    route.videoDimension = effectiveVideoDimension();
    route.videoDimensionValue = effectiveVideoDimensionValue();
    route.removeAudio = effectiveRemoveAudio();
    route.videoTargetFileSize = effectiveVideoTargetFileSize();
    // The drop zone and presets have no options for videos made into GIFs: the
    // main window's apply, at the frame rate its slider starts at.
    route.videoGifQuality = CompressSettings::videoGifQuality.value(m_defaults);
    route.videoGifDimension = CompressSettings::videoGifDimension.value(m_defaults);
    route.videoGifDimensionValue = CompressSettings::videoGifDimensionValue.value(m_defaults);
    route.pdfQuality = effectivePdfQuality();
    route.epubQuality = effectiveEpubQuality();
    options.outputFolder = effectiveOutputFolder();
    options.customOutputFolder = effectiveCustomOutputFolder();
    options.nestedFolderName = effectiveNestedFolderName();
    options.removeFileAfterCompress = effectiveRemoveFileAfterCompress();
    options.outputFileNameFormat = JobSettings::outputFileNameFormat.value(m_defaults);
    // An empty path means Ghostscript was not found; buildJobs then leaves PDFs out and sets
    // skippedPdf.
    options.canCompressPdf = !ToolPaths::ghostscript(m_defaults).isEmpty();
    return options;
}
