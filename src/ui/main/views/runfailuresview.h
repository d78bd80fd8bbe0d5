#pragma once

#include "core/failure.h"

#include <QList>
#include <QWidget>

#include <memory>

class CompressController;
class Job;
class QLabel;
class QVBoxLayout;

// After a run in which files failed: how many failed, and for each (up to a
// screenful) its name and the reason in plain words, with the failure text of
// the tool behind a "Details" button. Hidden when nothing failed.
class RunFailuresView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int maximumRows = 20;
    // How many failures the form brings into view whole after a run, as the alert shows them.
    static constexpr int rowsReadAtOnce = 5;

    explicit RunFailuresView(CompressController &controller, QWidget *parent = nullptr);

    // Whether the last finished run left failures to show.
    bool hasFailures() const { return m_failed > 0; }
    QLabel *summaryLabel() const { return m_summary; }
    // The last of the first rowsReadAtOnce rows; none while nothing failed.
    QWidget *lastRowReadAtOnce() const;
    // Reads the queue's jobs again.
    void refresh();

signals:
    void failuresChanged();
    // A row's "Details" opened: the row is taller now.
    void detailsOpened(QWidget *row);

private:
    QWidget *makeRow(const QString &fileName, const Failure &failure);

    CompressController &m_controller;
    QLabel *m_summary;
    QVBoxLayout *m_rows;
    QLabel *m_more;
    int m_failed = 0;
    // What the rows show: the failed jobs, and how many jobs the run had.
    QList<std::shared_ptr<Job>> m_shown;
    qsizetype m_jobCount = -1;
};
