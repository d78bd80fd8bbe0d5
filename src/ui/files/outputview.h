#pragma once

#include "jobs/outputfoldergroup.h"

#include <QHash>
#include <QList>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

class CompressController;
class FileRevealer;
class Job;
class JobManager;
class QLabel;
class QListView;
class QPushButton;
class QStandardItemModel;
class QTimer;
class RevealOutputButton;

// The results of a run of the main queue: the outputs with what each saved,
// flags for outputs that did not shrink, kept originals and missed target
// sizes, AI renaming as it happens, "Copy" and "Reveal", the total saving and
// the time taken. The figures are read from the disk off the main thread
// after each change of the queue; the view shows the latest reading.
class OutputView : public QWidget
{
    Q_OBJECT
public:
    enum class HeaderIcon { None, Saved, Kept, Warning, Cancelled };
    enum class Note { None, KeptOriginal, KeptOriginalForReason, LargerOutput };
    // The list shows this many rows without scrolling.
    static constexpr int visibleRows = 6;

    // One listed output, as read from the disk.
    struct Row
    {
        std::shared_ptr<Job> job;
        QUrl outputURL;
        QString fileName;
        qint64 inputSize = 0; // 0 when unknown
        qint64 outputSize = 0; // 0 when unreadable
        std::optional<QString> reductionPercentText;
        bool failed = false;
        bool keptOriginal = false;
        bool targetSizeNotMet = false;
        bool isGifConversion = false;
        bool isAIRenaming = false;
        std::optional<QString> aiRenamedName;
        std::optional<QString> aiRenamingError;

        qint64 saving() const { return inputSize - outputSize; }
    };

    struct Snapshot
    {
        int jobCount = 0;
        int titleCount = 0; // with two or more jobs
        HeaderIcon headerIcon = HeaderIcon::Warning; // with fewer than two jobs
        QList<Row> rows; // jobs whose output exists and that have run, in queue order
        QList<OutputFolderGroup> groups;
        Note note = Note::None;
        // The jobs the note speaks of: originals kept, or outputs larger than their inputs.
        int noteCount = 0;
        // Why an original had to be kept (Note::KeptOriginalForReason): it names the file.
        QString keptReason;
        // With one job: its percentage and target-size flag for the size row.
        std::optional<QString> singleReductionPercentText;
        bool singleTargetSizeNotMet = false;
        // The size of every listed output, by path: what the next reading knows.
        QHash<QString, qint64> outputSizes;
        // The jobs "Cancel all" took off the list when it stopped the run; 0 for a run not cancelled.
        int cancelledCount = 0;
    };

    // Reads the disk: run it off the main thread. Outputs whose size is in `known`
    // are taken as they were read before: a finished output does not change, so
    // each is looked at once, not after every change of the queue.
    static Snapshot makeSnapshot(const QList<std::shared_ptr<Job>> &jobs,
                                 bool isRunning,
                                 std::optional<int> currentIndex,
                                 const QHash<QString, qint64> &known = {});
    // The outputs "Copy" puts on the clipboard: listed outputs of jobs that did not fail.
    static QList<QUrl> copiedOutputs(const Snapshot &snapshot);

    OutputView(JobManager &jobManager, FileRevealer &revealer, QWidget *parent = nullptr);
    explicit OutputView(QWidget *parent = nullptr);

    // The results of a main window's runs, with the window's total saving and time taken.
    static OutputView *createForWindow(CompressController &controller, QWidget *parent);

    void setReducedSizeString(const std::optional<QString> &text);
    void setTimeTaken(const std::optional<QString> &text);

    const Snapshot &snapshot() const { return m_snapshot; }
    // Reads the queue again now (also done after every change of the queue).
    void refresh();

    void copyOutputs();
    void revealJobOutput(int row);

    QString titleText() const;
    // What a cancelled run left undone; empty for a run that was not cancelled.
    QString cancelledText() const;
    QString noteText() const;
    // The icon the header shows now.
    HeaderIcon shownHeaderIcon() const;
    QPushButton *copyButton() const { return m_copy; }
    RevealOutputButton *revealButton() const { return m_reveal; }
    QListView *list() const { return m_list; }
    QLabel *headerIconLabel() const { return m_icon; }

signals:
    // A new reading of the queue is shown.
    void snapshotChanged();

private:
    void apply(const Snapshot &snapshot);
    void updateTexts();

    JobManager &m_jobManager;
    FileRevealer &m_revealer;
    Snapshot m_snapshot;
    // Sizes of finished outputs already read, kept for the run they belong to.
    QHash<QString, qint64> m_outputSizes;
    quint64 m_sizesGeneration = 0;
    std::optional<QString> m_reducedSizeString;
    std::optional<QString> m_timeTaken;
    bool m_reading = false;
    bool m_dirty = false;

    QLabel *m_icon;
    QLabel *m_title;
    QLabel *m_cancelled;
    QPushButton *m_copy;
    RevealOutputButton *m_reveal;
    QListView *m_list;
    QStandardItemModel *m_rows;
    QWidget *m_sizeRow;
    QLabel *m_sizeTitle;
    QLabel *m_sizeValue;
    QLabel *m_sizeTarget;
    QLabel *m_note;
    QWidget *m_timeRow;
    QLabel *m_timeValue;
    QTimer *m_pulse;
};
