#pragma once

#include "tools/installationmanager.h"

#include <QWidget>

class InstallProgressBar;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// What the installation step and the tools repair share: the manager's state as
// progress, ready or failure content, and one row per program saying where it
// was found or how to get it.
class InstallationStateView : public QWidget
{
    Q_OBJECT
public:
    enum class Face { progress, validating, ready, failure };

    explicit InstallationStateView(InstallationManager &manager, QWidget *parent = nullptr);

    InstallationManager &manager() const { return m_manager; }
    Face face() const { return m_face; }
    // "66%" for 0.666…
    static QString percentText(double progress);
    InstallProgressBar *progressBar() const { return m_bar; }
    QLabel *percentLabel() const { return m_percent; }
    QLabel *errorLabel() const { return m_error; }
    QPushButton *retryButton() const { return m_retry; }
    QPushButton *packagesButton() const { return m_packages; }
    QPushButton *ghostscriptButton() const { return m_ghostscript; }
    QLabel *toolLabel(InstallationManager::Tool tool) const { return m_toolLabels[int(tool)]; }
    // What will not work while some programs are missing; shown with the failure.
    QLabel *consequencesLabel() const { return m_consequences; }

signals:
    void retryRequested();
    // Each time the ready content is shown.
    void readyShown();

protected:
    // Where a subclass adds what follows "Compression tools are ready.".
    QVBoxLayout *readyLayout() const { return m_readyLayout; }
    // Where a subclass adds a button beside "Try Again".
    QHBoxLayout *failureButtons() const { return m_failureButtons; }
    void refresh();

private:
    QWidget *makeProgressPage();
    QWidget *makeReadyPage();
    QWidget *makeFailurePage();
    QWidget *makeToolRows();
    void refreshTools();

    InstallationManager &m_manager;
    Face m_face = Face::progress;
    QStackedWidget *m_faces;
    QStackedWidget *m_meter; // bar and percentage, or the spinner while validating
    InstallProgressBar *m_bar;
    QLabel *m_percent;
    QLabel *m_error;
    QLabel *m_packageMessage;
    QLabel *m_consequences;
    QHBoxLayout *m_failureButtons;
    QPushButton *m_retry;
    QPushButton *m_packages;
    QPushButton *m_ghostscript;
    QVBoxLayout *m_readyLayout;
    std::array<QLabel *, 4> m_toolLabels {};
    bool m_packageKit = false; // asked once: a D-Bus round trip per redraw is too much
};
