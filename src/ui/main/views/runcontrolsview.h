#pragma once

#include <QString>
#include <QWidget>

class CompressController;
class NiceButton;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;

// The bottom of the option side: the Compress (or Convert) button while the
// queue is idle, the progress of the running queue with pause and cancel, and
// the paused queue's Resume.
class RunControlsView : public QWidget
{
    Q_OBJECT
public:
    enum class Face { start, running, paused };

    explicit RunControlsView(CompressController &controller, QWidget *parent = nullptr);

    Face face() const { return m_face; }
    // "Convert" for videos alone turned into GIFs, else "Compress".
    static QString startTitle(const CompressController &controller);

    NiceButton *startButton() const { return m_start; }
    QProgressBar *progressBar() const { return m_bar; }
    QLabel *statusLabel() const { return m_status; }
    QLabel *counterLabel() const { return m_counter; }
    QLabel *trailingLabel() const { return m_trailing; }
    QLabel *currentFileLabel() const { return m_currentFile; }
    QToolButton *pauseButton() const { return m_pause; }
    QPushButton *resumeButton() const { return m_resume; }

private:
    QWidget *makeRunningPanel();
    QWidget *makePausedPanel();
    QToolButton *makeCancelButton(QWidget *parent);
    void refresh();
    void refreshRunning();
    void refreshCurrentFile();
    QString elapsedText() const;

    CompressController &m_controller;
    QStackedWidget *m_faces;
    NiceButton *m_start;
    QProgressBar *m_bar = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_counter = nullptr;
    QLabel *m_trailing = nullptr;
    QLabel *m_currentFile = nullptr;
    QToolButton *m_pause = nullptr;
    QPushButton *m_resume = nullptr;
    QWidget *m_runningPanel = nullptr;
    QWidget *m_pausedPanel = nullptr;
    QTimer *m_clock;
    Face m_face = Face::start;
};
