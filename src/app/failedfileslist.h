#pragma once

#include "jobs/runfeedback.h"

#include <QList>
#include <QTextBrowser>

// The failed files of a run, for an alert: each file's name, the reason in
// plain words and the tool's own text below it. As tall as its entries up to
// five of them, however many lines they wrap to; longer lists scroll. The text
// can be selected and copied.
class FailedFilesList : public QTextBrowser
{
    Q_OBJECT
public:
    static constexpr int preferredWidth = 440;
    static constexpr int visibleEntries = 5;

    explicit FailedFilesList(const QList<FailureAlert::FailedFile> &files, QWidget *parent = nullptr);

    const QList<FailureAlert::FailedFile> &files() const { return m_files; }

protected:
    void changeEvent(QEvent *event) override;

private:
    // The entries in the current palette and font; the height follows them.
    void fill();
    // The height that shows the first entries whole, laid out as at the list's narrowest.
    int entriesHeight() const;

    QList<FailureAlert::FailedFile> m_files;
};
