#pragma once

#include "jobs/runfeedback.h"

#include <QList>
#include <QTextBrowser>

// The failed files of a run, for an alert: each file's name, the reason in
// plain words and the tool's own text below it. As tall as its entries up to
// about fifteen lines; longer lists scroll. The text can be selected and copied.
class FailedFilesList : public QTextBrowser
{
    Q_OBJECT
public:
    static constexpr int preferredWidth = 440;

    explicit FailedFilesList(const QList<FailureAlert::FailedFile> &files, QWidget *parent = nullptr);

    const QList<FailureAlert::FailedFile> &files() const { return m_files; }

protected:
    void changeEvent(QEvent *event) override;

private:
    // The entries in the current palette and font; the height follows them.
    void fill();

    QList<FailureAlert::FailedFile> m_files;
};
