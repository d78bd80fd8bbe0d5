#pragma once

#include <QWidget>

class CompressController;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

// The outcome of the last run where no results view is installed: the size
// saved and the time taken, each output that exists with its saving, and a
// button that shows the outputs in the file manager.
class RunSummaryView : public QWidget
{
    Q_OBJECT
public:
    explicit RunSummaryView(CompressController &controller, QWidget *parent = nullptr);

    QLabel *summary() const { return m_summary; }
    QListWidget *outputs() const { return m_outputs; }
    QPushButton *revealButton() const { return m_reveal; }

    // Updates at once (the view otherwise waits a moment to gather changes).
    void refresh();

private:
    void reveal();

    CompressController &m_controller;
    QLabel *m_summary;
    QListWidget *m_outputs;
    QPushButton *m_reveal;
    QTimer *m_pending;
};
