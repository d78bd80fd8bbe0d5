#pragma once

#include "core/videoquality.h"
#include "jobs/filesettingsoverride.h"
#include "jobs/inputfile.h"
#include "ui/main/inputlayout.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QRect>
#include <QUrl>

#include <optional>

class Defaults;
class JobManager;

// What one main window holds besides its settings: its inputs and what is
// derived from them, the per-file trims and overrides, the outcome texts of
// the last run and the few fields only the views use, with the settings store
// and the queue it observes. It lives as long as the window and is not stored;
// the window's actions (intake, output folders, runs) write it and every change
// is announced by stateChanged().
class CompressWindowState : public QObject
{
    Q_OBJECT
public:
    // The five kinds of input that the file-type filter lists, in its order.
    enum class InputKind { images, videos, gifs, pdfs, epubs };

    CompressWindowState(Defaults &defaults, JobManager &jobManager, QObject *parent = nullptr);

    // The settings store this window reads and writes (keys in compresssettings.h).
    Defaults &defaults() const { return m_defaults; }
    JobManager &jobManager() const { return m_jobManager; }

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

    bool filter(InputKind kind) const { return m_filters[int(kind)]; }
    int count(InputKind kind) const { return m_counts[int(kind)]; }
    bool hasInput(InputKind kind) const { return m_hasInput[int(kind)]; }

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

    // Where a file sits in the tree of the inputs: the given folder it came
    // from and the folders below it, joined by "/"; empty for a file given by itself.
    QString folderPath(const QUrl &file) const;
    // A given folder: the intake keeps folders in directory form ("…/").
    static bool isFolderURL(const QUrl &url);
    static QStringList localPaths(const QList<QUrl> &urls);

signals:
    void stateChanged();

private:
    // Only the window's own actions write the fields directly: they change
    // several at once and announce the change once.
    friend class CompressIntake;
    friend class CompressRun;
    friend class OutputFolderChecks;

    void changed();

    Defaults &m_defaults;
    JobManager &m_jobManager;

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
};
