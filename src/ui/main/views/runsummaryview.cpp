/*
 * Sums up a run from the controller's totals and the output files found on disk. Changes of the
 * queue start a short timer that ends in refresh(), while the end of a run calls refresh()
 * directly. refresh() rebuilds the summary and the list from nothing each time, so it keeps no
 * state between calls.
 */
#include "ui/main/views/runsummaryview.h"

#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/outputfoldergroup.h"
#include "ui/main/compresscontroller.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

RunSummaryView::RunSummaryView(CompressController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_summary(new QLabel(this))
    , m_outputs(new QListWidget(this))
    , m_reveal(new QPushButton(tr("Show in Folder"), this))
    , m_pending(new QTimer(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(tr("Results"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);
    m_summary->setObjectName("resultsSummary");
    m_summary->setWordWrap(true);
    column->addWidget(m_summary);
    m_outputs->setObjectName("resultsList");
    m_outputs->setAccessibleName(tr("Results"));
    m_outputs->setSelectionMode(QAbstractItemView::NoSelection);
    m_outputs->setUniformItemSizes(true);
    m_outputs->setMaximumHeight(160);
    column->addWidget(m_outputs);
    m_reveal->setAccessibleName(m_reveal->text());
    connect(m_reveal, &QPushButton::clicked, this, &RunSummaryView::reveal);
    column->addWidget(m_reveal, 0, Qt::AlignLeft);

    // Rows are read from the disk: gather bursts of queue changes into one update.
    m_pending->setSingleShot(true);
    // Each further change starts the wait again: changes at 0, 100 and 200 ms lead to one update
    // at about 500 ms.
    m_pending->setInterval(300);
    connect(m_pending, &QTimer::timeout, this, &RunSummaryView::refresh);
    JobManager &queue = m_controller.jobManager();
    // start() also exists with an interval argument; qOverload picks the one without, which keeps
    // the interval set above.
    for (auto signal : {&JobManager::jobsChanged, &JobManager::currentIndexChanged})
        connect(&queue, signal, m_pending, qOverload<>(&QTimer::start));
    connect(&queue, &JobManager::isRunningChanged, m_pending, qOverload<>(&QTimer::start));
    connect(&m_controller, &CompressController::runFinished, this, &RunSummaryView::refresh);
    refresh();
}

void RunSummaryView::refresh()
{
    // A direct call already covers the changes being waited for, so the pending update is dropped.
    m_pending->stop();
    QStringList parts;
    // Either part can be missing, so the text is joined from those present and the label is hidden
    // when there are none.
    if (const std::optional<QString> saved = m_controller.reducedSizeString())
        parts << tr("Saved %1").arg(*saved);
    if (const std::optional<QString> time = m_controller.timeTaken())
        parts << tr("in %1").arg(*time);
    m_summary->setText(parts.join(QLatin1Char(' ')));
    m_summary->setVisible(!parts.isEmpty());

    m_outputs->clear();
    for (const JobPtr &job : m_controller.jobManager().jobs()) {
        const QString output = job->outputFileURL().toLocalFile();
        // A job that has not produced its file, for instance because it is still waiting or
        // failed, gets no row.
        if (!QFileInfo::exists(output))
            continue;
        QString row = QFileInfo(output).fileName();
        // The reduction takes precedence; the note about a kept original appears only when there
        // is no reduction text.
        if (const std::optional<QString> reduction = job->reductionPercentText())
            row += QStringLiteral("  −%1").arg(*reduction);
        else if (job->keptOriginal())
            row += tr("  (original kept)");
        m_outputs->addItem(row);
    }
    // The list is the measure here: with no output on disk there is nothing to show in a folder.
    m_reveal->setEnabled(m_outputs->count() > 0);
}

// Collects the output URLs afresh from the queue, since the rows hold only display text and no
// paths.
void RunSummaryView::reveal()
{
    QList<QUrl> files;
    for (const JobPtr &job : m_controller.jobManager().jobs())
        files << job->outputFileURL();
    OutputFolderGroup::revealInFinder(files);
}
