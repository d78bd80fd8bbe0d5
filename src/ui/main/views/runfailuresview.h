#pragma once

#include "core/failure.h"

#include <QWidget>

class CompressController;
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

    explicit RunFailuresView(CompressController &controller, QWidget *parent = nullptr);

    // Whether the last finished run left failures to show.
    bool hasFailures() const { return m_failed > 0; }
    QLabel *summaryLabel() const { return m_summary; }
    // Reads the queue's jobs again.
    void refresh();

signals:
    void failuresChanged();

private:
    QWidget *makeRow(const QString &fileName, const Failure &failure);

    CompressController &m_controller;
    QLabel *m_summary;
    QVBoxLayout *m_rows;
    QLabel *m_more;
    int m_failed = 0;
};
