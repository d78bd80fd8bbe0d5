#pragma once

#include "core/compressionpreset.h"
#include "core/formatoptions.h"
#include "core/imageoptions.h"
#include "core/settingsoptions.h"
#include "core/videoquality.h"
#include "dropzone/dropzoneoptions.h"
#include "jobs/job.h"
#include "jobs/outputfolder.h"
#include "monitoring/jobcollector.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QUrl>

#include <functional>
#include <optional>

class Defaults;
class DropZoneView;
class DropZoneViewModel;
class PresetManager;
class QScreen;
class QThreadPool;
class QTimer;
class X11DragMonitor;
template<typename T> class SettingValue;

// The two halves of the two-part drop zone.
enum class DropZoneSide { compress, open };

// The single object behind the drop zone, the panel that shows at the top of
// the screen while files are dragged in another program. It notices such drags
// (X11), opens, places and closes the window, tracks the pointer, turns dropped
// files into jobs for the heads-up queue, and resolves the options those jobs
// get: the main window's ("same"), the drop zone's own ("custom") or a preset's.
// Every option is read from the settings when it is asked for; nothing is kept.
// Main thread only.
class DropZoneManager : public QObject
{
    Q_OBJECT
public:
    // The program's manager; its creation starts watching drags when the drop zone is enabled.
    static DropZoneManager &shared();

    // A manager over its own settings and presets (tests); both must outlive it.
    // It watches nothing until startMonitoring().
    DropZoneManager(Defaults &defaults, PresetManager &presets, QObject *parent = nullptr);
    ~DropZoneManager() override;

    Defaults &defaults() const { return m_defaults; }

    // --- Drags and the window.
    // Starts (or restarts) watching other programs' drags and handing dropped
    // files to the queue. Where drags cannot be watched (Wayland), says so once.
    void startMonitoring();
    void stopMonitoring();
    bool isMonitoring() const { return m_monitoring; }
    // Drags of other programs can be noticed on this desktop.
    static bool canWatchDrags();

    // Opens the window for a drag, or moves an open one.
    void showDropZoneWindow();
    void closeDropZoneWindow();
    // Shows the drop zone without a drag (where drags cannot be watched); it
    // stays until it is closed.
    void showByHand();
    DropZoneView *window() const;
    DropZoneViewModel &model() const { return *m_model; }

    bool isTwoPartMode() const;
    // The window's height and frame on the screen the drag is on, as large as
    // its texts need in the current language.
    int dropZoneHeight() const;
    QRect windowFrame() const;

    // The parallax offsets (-20…20 across the screen, -10…10 from the middle
    // up) and the half under the pointer, from the pointer's screen position.
    double offsetX() const { return m_offsetX; }
    double offsetY() const { return m_offsetY; }
    std::optional<DropZoneSide> hoveredSide() const { return m_hoveredSide; }
    void updateHover(const QPoint &pointer);
    // The button was released: the view hides and the window closes.
    void dragEnded();

    // Whether dragged items include a file worth a drop zone. A folder counts
    // when one of its first 2000 entries (hidden ones skipped) is supported,
    // or when it holds more than that. Blocking: reads folders.
    static bool holdsSupportedItem(const QList<QUrl> &urls);

    // --- Dropped files.
    // Where each quiet batch of jobs goes (the heads-up queue).
    void setJobSink(JobCollector::JobSink sink);
    // Shows that PDFs cannot be compressed without Ghostscript; tests answer it.
    using GhostscriptAlert = std::function<void()>;
    void setGhostscriptAlert(GhostscriptAlert alert);
    // Brings the main window forward (opening it if needed) before files are handed to it.
    using MainWindowPresenter = std::function<void()>;
    void setMainWindowPresenter(MainWindowPresenter presenter);

    // Builds jobs for the dropped items (folders walked off the main thread)
    // with the options in effect now; they go to the queue after 500 ms
    // without a further drop.
    void compressDroppedFiles(const QList<QUrl> &urls);
    // Puts the files into the main window's inputs; nothing is compressed.
    void openInMainWindow(const QList<QUrl> &urls);
    // Jobs built since the last hand-off.
    QList<JobPtr> jobQueue() const { return m_collector.collected(); }

    static constexpr int debounceMs = 500;
    static constexpr int folderEntryAllowance = 2000;
    static constexpr int folderDepth = 1000;
    static constexpr double offsetXMax = 20;
    static constexpr double offsetYMax = 10;
    static constexpr int triggerBandHeight = 300;
    // A drag's window closes when the pointer has not been heard of for this long.
    static constexpr int lostDragMs = 1500;

    // The source is not "custom" and the main window writes to a mirror folder:
    // drop-zone outputs then go flat into the mirror destination, inputs stay.
    bool usesMirrorFolder() const;

    // Options a preset can supply.
    ImageQuality effectiveImageQuality() const;
    ImageFormat effectiveImageFormat() const;
    ImageSize effectiveImageSize() const;
    int effectiveImageSizeValue() const;
    VideoQuality effectiveGifQuality() const;
    GifDimension effectiveGifDimension() const;
    int effectiveGifDimensionValue() const;
    VideoQuality effectiveVideoQuality() const;
    VideoFormat effectiveVideoFormat() const;
    VideoDimension effectiveVideoDimension() const;
    int effectiveVideoDimensionValue() const;
    bool effectiveRemoveAudio() const;
    PDFQuality effectivePdfQuality() const;
    EPUBQuality effectiveEpubQuality() const;

    // Where outputs go and what happens to the input; no preset supplies these.
    OutputFolder effectiveOutputFolder() const;
    QString effectiveCustomOutputFolder() const;
    QString effectiveNestedFolderName() const;
    bool effectiveRemoveFileAfterCompress() const;

    // The main window's target sizes, used when the effective quality is
    // "target file size" (a target of 0 would make nothing sensible); else 0.
    double effectiveImageTargetFileSize() const;
    double effectiveVideoTargetFileSize() const;

    // All of the above plus the name template and whether PDFs can be
    // compressed, resolved now, for building jobs off the main thread.
    DropZoneOptions effectiveOptions() const;

signals:
    // Offsets or hovered side changed.
    void hoverChanged();
    // A drop's jobs were added to jobQueue (possibly none).
    void dropHandled(int jobCount);
    void jobsHandedOver(const QList<JobPtr> &jobs);

private:
    struct BuiltDrop
    {
        QList<JobPtr> jobs;
        bool skippedPdf = false;
    };
    static BuiltDrop buildJobs(const QStringList &paths, const DropZoneOptions &options);
    void dragStarted(const QList<QUrl> &urls);
    void dropBuilt(const BuiltDrop &drop);
    void handOver(const QList<JobPtr> &jobs);
    void showGhostscriptMissingAlert();
    QScreen *screen() const;

    DropZoneCompressSettingsType settingsType() const;
    // The preset chosen on the settings page, when the source is "preset" and it exists.
    std::optional<CompressionPreset> chosenPreset() const;
    template<typename T>
    T resolve(const SettingValue<T> &global, const SettingValue<T> &own, T CompressionPreset::*field) const;

    Defaults &m_defaults;
    PresetManager &m_presets;

    bool m_monitoring = false;
    bool m_warnedAboutWayland = false;
    X11DragMonitor *m_dragMonitor = nullptr;
    int m_dragNumber = 0; // tells a finished folder scan whether its drag is still the current one
    QPointer<DropZoneView> m_window;
    QPointer<QScreen> m_screen; // the screen the drag was on
    QTimer *m_lostDrag; // closes a drag's window whose release was never seen
    DropZoneViewModel *m_model;
    double m_offsetX = 0;
    double m_offsetY = 0;
    std::optional<DropZoneSide> m_hoveredSide;

    JobCollector m_collector {debounceMs};
    // Builds one drop at a time, so that drops reach the queue in their order.
    QThreadPool *m_builder;
    JobCollector::JobSink m_jobSink;
    GhostscriptAlert m_ghostscriptAlert;
    MainWindowPresenter m_mainWindowPresenter;
};
