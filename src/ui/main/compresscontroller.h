#pragma once

#include "core/presetmanager.h"
#include "jobs/filesettingsoverride.h"
#include "jobs/inputfile.h"
#include "jobs/jobmanager.h"
#include "jobs/jobsettings.h"
#include "ui/main/compressdialogs.h"
#include "ui/main/compresssettings.h"
#include "ui/main/inputlayout.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QRect>
#include <QThreadPool>
#include <QUrl>

#include <memory>
#include <optional>

class Defaults;
class ModifierKeys;
class RandomDraw;

// The behaviour behind the main compress window: its inputs, the options it
// binds, where outputs go and the runs it starts. It holds no widget; the
// views read its state, call its actions and redraw on stateChanged().
class CompressController : public QObject
{
    Q_OBJECT
public:
    // The five kinds of input that the file-type filter lists, in its order.
    enum class InputKind { images, videos, gifs, pdfs, epubs };

    CompressController(Defaults &defaults,
                       JobManager &jobManager,
                       CompressDialogs &dialogs,
                       ModifierKeys &modifiers,
                       RandomDraw &random,
                       QObject *parent = nullptr);
    ~CompressController() override;

    // The settings store this window reads and writes (keys in compresssettings.h).
    Defaults &defaults() const { return m_defaults; }
    JobManager &jobManager() const { return m_jobManager; }

    // Window state.
    const QList<QUrl> &inputPaths() const { return m_inputPaths; }
    const QList<QUrl> &allValidatedFiles() const { return m_allValidatedFiles; }
    const QList<InputFile> &inputFiles() const { return m_inputFiles; }
    const QHash<QUrl, double> &startTimes() const { return m_startTimes; }
    const QHash<QUrl, double> &endTimes() const { return m_endTimes; }
    const QHash<QUrl, FileSettingsOverride> &settingsOverrides() const { return m_settingsOverrides; }
    void setStartTime(const QUrl &url, std::optional<double> seconds);
    void setEndTime(const QUrl &url, std::optional<double> seconds);
    void setSettingsOverride(const QUrl &url, const FileSettingsOverride &override);

    InputLayout inputLayout() const { return m_inputLayout; }
    void setInputLayout(InputLayout layout);

    bool filter(InputKind kind) const;
    // Every change of a filter re-applies the filters.
    void setFilter(InputKind kind, bool on);
    int count(InputKind kind) const;
    bool hasInput(InputKind kind) const;

    bool isInputWebM() const { return m_isInputWebM; }
    bool showPreserveTransparency() const { return m_showPreserveTransparency; }
    bool shouldPreserveTransparency() const { return m_shouldPreserveTransparency; }
    void setShouldPreserveTransparency(bool on);
    bool hasAudio() const { return m_hasAudio; }
    bool checkingAudioTrack() const { return m_checkingAudioTrack; }
    double fpsValue() const { return m_fpsValue; }
    void setFpsValue(double fps);
    std::optional<QString> errorMessage() const { return m_errorMessage; }
    std::optional<QString> timeTaken() const { return m_timeTaken; }
    std::optional<QString> reducedSizeString() const { return m_reducedSizeString; }
    QDateTime startDate() const { return m_startDate; }
    bool shouldShowProductHuntLink() const { return m_shouldShowProductHuntLink; }
    QString subfolderProcessingLimitText() const { return m_subfolderProcessingLimitText; }
    void setSubfolderProcessingLimitText(const QString &text);
    QString nestedFolderNameText() const { return m_nestedFolderNameText; }
    // The folder-name field: a non-empty name is stored as typed, an empty one
    // stores "compressed"; a name that would leave the input's folder is refused.
    void setNestedFolderNameText(const QString &text);
    // Copies the stored name into the field, as the row does when shown.
    void loadNestedFolderNameText();

    // State that only the views read and write; kept here with the rest of the
    // window's state so that it lives as long as the window.
    bool showFileTypesPopover() const { return m_showFileTypesPopover; }
    void setShowFileTypesPopover(bool shown);
    std::optional<QRect> lastWindowRect() const { return m_lastWindowRect; }
    void setLastWindowRect(const std::optional<QRect> &rect);
    bool isHovering() const { return m_isHovering; }
    void setHovering(bool hovering);
    double settingRotation() const { return m_settingRotation; }
    void setSettingRotation(double degrees);
    int feedbackBoardAnimationTrigger() const { return m_feedbackBoardAnimationTrigger; }
    void replayFeedbackBoardAnimation();

    // The video quality levels the video options offer now.
    QList<VideoQuality> availableVideoQualities() const;
    // Some image input, and every image input a PNG.
    bool isInputPNG() const;

    // A new input list as the window keeps it: standardised, in tree order,
    // unsupported files left out, with its counts and layout. Pure and
    // thread-safe, so that a long list is made off the window's thread.
    struct PreparedInputs
    {
        QList<QUrl> files;
        int counts[5] = {0, 0, 0, 0, 0};
        bool hasInput[5] = {false, false, false, false, false};
        InputLayout layout = InputLayout::grid;
    };
    static PreparedInputs prepareInputs(const QList<QUrl> &urls, const QList<QUrl> &roots, int thumbnailPreviewLimit);

    // Input intake.
    void selectFiles(CompressDialogs::InputChoice choice);
    void addPastedURLs(const QList<QUrl> &urls);
    // addPastedURLs with the folder walk, the file checks and the ordering on
    // a worker thread; the result reaches the window in the order of the calls.
    // Drops and pastes take this way: a big folder must not freeze the window.
    void addPastedURLsInBackground(const QList<QUrl> &urls);
    void handleNewURLs(const QList<QUrl> &files, const QList<QUrl> &roots);
    void appendInputs(const QList<QUrl> &files, const QList<QUrl> &roots);
    void setInputs(const QList<QUrl> &urls);
    QList<QUrl> classifyInputs(const QList<QUrl> &urls);
    void setInputFiles(const QList<QUrl> &urls);
    void applyFileTypeFilters();
    void removeInput(const QUrl &url);
    void resetOnLastWindowClosed();
    int maxSubfolderDepth() const;
    void validateSubfolderLimit();
    void updateWebMFlag(const QList<QUrl> &urls);
    void checkAudioTracks(const QList<QUrl> &urls);
    void checkTransparency(const QList<QUrl> &urls);
    void showGhostscriptAlert();
    void installOpenWithHandlers();

    // Subfolder controls. While their picker shows (a given folder has a
    // subfolder and outputs are not mirrored), a new depth rule or limit, from
    // here or from any other writer of the settings, re-expands the folders.
    bool subfolderPickerShown() const;
    void setSubfolderProcessing(SubfolderProcessing processing);

    // Output folder.
    // Writes the setting and reacts as the picker does.
    void setOutputFolder(OutputFolder folder);
    void outputFolderChanged(OutputFolder previous, OutputFolder current);
    void chooseCustomOutputFolder();
    bool chooseMirrorDestination();
    bool checkMirrorDestination(const QList<QUrl> &roots);

    // Runs.
    void startCompression();
    QList<JobManager::JobPtr> makeJobs(const QList<QUrl> &files, const QList<QUrl> &roots);
    void finishRun(const QList<JobManager::JobPtr> &jobs);
    // The review link was followed: it is not offered again.
    void openProductHuntLink();
    // Clears the selected preset once a compared option differs from it.
    void checkPresetDrift();

    // Where a file sits in the tree of the inputs: the given folder it came
    // from and the folders below it, joined by "/"; empty for a file given by itself.
    QString folderPath(const QUrl &file) const;

    // A stored path as the path rows show it: a leading home folder becomes "~/".
    static QString displayPath(const QString &path);
    // A URL as the intake keeps it: a plain, clean local path, folders (by the
    // file system) in directory form.
    static QUrl standardizedURL(const QUrl &url);

signals:
    void stateChanged();
    // A run started from this window ended and its outcome texts are set.
    void runFinished();

private:
    void applyInputs(const PreparedInputs &prepared);
    void changed();
    void settingChanged(const QString &key);
    QList<QUrl> expand(const QList<QUrl> &roots, int depth) const;
    bool hasFolderRoot() const;
    void setPresenceFlags(const QList<QUrl> &urls);
    void startProbes(const QList<QUrl> &urls);
    void showAlert(const QString &message, const QString &text);
    void runAndFinish();

    Defaults &m_defaults;
    PresetManager m_presets;
    JobManager &m_jobManager;
    CompressDialogs &m_dialogs;
    ModifierKeys &m_modifiers;
    RandomDraw &m_random;

    QList<QUrl> m_inputPaths;
    QList<QUrl> m_allValidatedFiles;
    QList<InputFile> m_inputFiles;
    QHash<QUrl, double> m_startTimes;
    QHash<QUrl, double> m_endTimes;
    QHash<QUrl, FileSettingsOverride> m_settingsOverrides;
    InputLayout m_inputLayout = InputLayout::grid;
    bool m_filters[5] = {true, true, true, true, true};
    int m_counts[5] = {0, 0, 0, 0, 0};
    bool m_hasInput[5] = {false, false, false, false, false};
    bool m_isInputWebM = false;
    bool m_showPreserveTransparency = false;
    bool m_shouldPreserveTransparency = false;
    bool m_hasAudio = false;
    bool m_checkingAudioTrack = false;
    double m_fpsValue = 30.0;
    std::optional<QString> m_errorMessage;
    std::optional<QString> m_timeTaken;
    std::optional<QString> m_reducedSizeString;
    QDateTime m_startDate = QDateTime::currentDateTime();
    bool m_shouldShowProductHuntLink = false;
    QString m_subfolderProcessingLimitText = QStringLiteral("1");
    QString m_nestedFolderNameText;
    bool m_showFileTypesPopover = false;
    std::optional<QRect> m_lastWindowRect;
    bool m_isHovering = false;
    double m_settingRotation = 0.0;
    int m_feedbackBoardAnimationTrigger = 0;
    // The waits for the end of the current Compress: the queue's report, and
    // the stop of a paused run (a Cancel then reports nothing).
    QMetaObject::Connection m_runEnd;
    QMetaObject::Connection m_pausedRunStop;

    // Probes of an earlier input list must not write flags (or settings) for
    // the list shown now: each batch carries the generation it was started in.
    quint64 m_probeGeneration = 0;
    // One worker thread runs the background intakes one after the other, so their results keep their order.
    QThreadPool m_intakePool;
    SubfolderProcessing m_lastSubfolderProcessing;
    qint64 m_lastSubfolderLimit;
};
