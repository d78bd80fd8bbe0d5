#pragma once

#include "core/settingsoptions.h"
#include "dropzone/views/elidabletext.h"
#include "jobs/job.h"

#include <QList>
#include <QPointer>
#include <QTransform>
#include <QWidget>

#include <optional>

class HUDJobManager;
class ProgressBar;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTimer;
class QToolButton;
class QVariantAnimation;

// The heads-up window's content: a black panel hanging from the top edge of
// the screen that shows the heads-up queue's run (i/n files, percentage, bar,
// current file, stop) and then its result ("Saved as …"/"Saved to …", or the
// originals kept; the size, an inline rename of a single output; a failure mark
// and the number of failed files when any failed). It hides itself after the
// result has been shown for a while and then asks for its window to close;
// its timers belong to it, so they never act on a later window.
class NotchView : public QWidget
{
    Q_OBJECT
public:
    // What the texts are made of, as read from the queue.
    struct State
    {
        bool isRunning = false;
        QList<JobPtr> jobs;
        JobPtr currentJob;
        std::optional<int> currentIndex;
        double currentProgress = 0;
        bool progressKnown = true;
        // The current job runs again at a lower quality: its bar starts over.
        bool retrying = false;
        bool aiRenaming = false;

        static State of(const HUDJobManager &queue);
    };

    // --- The texts.
    static QString counterText(const State &state);
    static QString unitLabel(const State &state);
    static QString percentageText(double progress);
    static QString statusLine(const State &state);
    // The status line with its names marked, so that fitting it shortens them alone.
    static ElidableText statusText(const State &state);
    // The jobs of the list that failed.
    static int failedCount(const State &state);
    // The jobs of the list whose result is their original (kept in place or copied).
    static int keptCount(const State &state);
    // "Saved to …" for the folders that hold the run's outputs; empty when none does.
    static ElidableText savedToText(const State &state);
    // "Saved to %1" with the count of the other folders in it.
    static QString savedToPattern(int folderCount);
    // Beside the result symbol: "2 failed"; empty when none failed.
    static QString failedText(const State &state);
    // The folders that hold the run's written outputs, in job order; kept originals
    // and failed jobs wrote nothing.
    static QStringList outputFolders(const State &state);
    // Absent when no size is shown; reads the output's size from disk after a one-job run.
    static std::optional<QString> sizeText(const State &state);
    static QString outputBaseName(const State &state);
    static QString outputExtension(const State &state);
    // A video of unknown length, a PDF or an EPUB shows a busy bar instead of a share.
    static bool showsBusyIndicator(const State &state);

    // Panel geometry.
    static constexpr int windowWidth = 354;
    static constexpr int windowHeight = 100;
    static constexpr int flareSize = 12;
    static constexpr int resultDismissMs = 5000;
    static constexpr int renameDismissMs = 1000;
    static constexpr int hideMs = 500;

    NotchView(HUDJobManager &queue,
              NotchStyle style,
              std::optional<int> dismissDelayMs = std::nullopt,
              QWidget *parent = nullptr);
    ~NotchView() override;

    bool isCompact() const;
    bool isMinimized() const { return m_minimized; }
    bool isEditingName() const { return m_editingName; }
    bool isHiding() const { return m_hiding; }
    QRect panelRect() const;
    // See-through around the panel with a compositor; without one the window is
    // cut to the panel's shape and drawn opaque, as transparent pixels would show black.
    bool isTranslucent() const { return m_translucent; }

    // --- Actions.
    void setMinimized(bool minimized);
    // Hides the panel; closeRequested follows once it has gone.
    void dismiss();
    void scheduleAutoDismiss(int ms);
    void revealOutputs();
    void beginRename();
    void commitRename();
    void cancelRename();
    void stop();

    // Parts, for tests and screenshots.
    QLabel *counterLabel() const { return m_counter; }
    QLabel *unitLabelWidget() const { return m_unit; }
    QLabel *percentageLabel() const { return m_percentage; }
    QLabel *statusLabel() const { return m_status; }
    QLabel *sizeLabel() const { return m_size; }
    QToolButton *stopButton() const { return m_stop; }
    QToolButton *minimizeButton() const { return m_minimize; }
    QToolButton *renameButton() const { return m_rename; }
    QLineEdit *nameField() const { return m_nameField; }
    ProgressBar *progressBar() const { return m_bar; }
    QProgressBar *busyIndicator() const { return m_busy; }
    QLabel *resultSymbol() const { return m_symbol; }
    QLabel *failedLabel() const { return m_failed; }
    bool hasPendingAutoDismiss() const;

signals:
    // The panel has hidden: its window may close now.
    void closeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void layoutContent();
    // Where the panel is drawn as it grows and shrinks.
    QTransform panelTransform() const;
    double cornerRadius() const { return isCompact() ? 8 : 16; }
    void followPanelShape();
    void compositorChanged(bool active);
    void animateTo(double reveal);
    void endEditing();
    void setStatusText(const ElidableText &text);
    void fitStatusText();

    QPointer<HUDJobManager> m_queue;
    NotchStyle m_style;
    std::optional<int> m_dismissDelayMs;

    bool m_minimized = false;
    bool m_editingName = false;
    bool m_hiding = false;
    bool m_shown = false;
    bool m_translucent;
    bool m_wasRunning = false;
    bool m_wasAIRenaming = false;
    double m_reveal = 0; // 0 hidden … 1 shown
    ElidableText m_statusText;

    QTimer *m_workItem; // the automatic dismissal after a run, an AI rename or a rename
    QTimer *m_autoDismiss; // the caller's delay
    QVariantAnimation *m_animation;

    QWidget *m_content;
    QWidget *m_header;
    QWidget *m_detail;
    QLabel *m_counter;
    QLabel *m_unit;
    QLabel *m_percentage;
    QLabel *m_failed;
    QLabel *m_symbol;
    ProgressBar *m_bar;
    QProgressBar *m_busy;
    QToolButton *m_stop;
    QToolButton *m_minimize;
    QWidget *m_statusGroup;
    QLabel *m_status;
    QToolButton *m_rename;
    QWidget *m_renameGroup;
    QLineEdit *m_nameField;
    QLabel *m_extension;
    QLabel *m_size;
};
