/*
 * Turns the failed jobs of a finished run into a summary line and a list of rows. Four signals of
 * the queue lead to refresh(), which collects the failures, compares them with what is on show,
 * and rebuilds the rows only if something differs. After a rebuild it emits failuresChanged, and
 * opening a row's details emits detailsOpened, so that the surrounding form can react to the new
 * height.
 */
#include "ui/main/views/runfailuresview.h"

#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "ui/files/filestatusbadge.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/failurereason.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

RunFailuresView::RunFailuresView(CompressController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_summary(new QLabel(this))
    , m_rows(new QVBoxLayout)
    , m_more(new QLabel(this))
{
    setObjectName("runFailures");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_summary->setObjectName("failuresSummary");
    m_summary->setWordWrap(true);
    QFont bold = m_summary->font();
    bold.setBold(true);
    m_summary->setFont(bold);
    QPalette orange = m_summary->palette();
    orange.setColor(QPalette::WindowText, FileStatusBadge::orange());
    m_summary->setPalette(orange);
    column->addWidget(m_summary);
    m_rows->setSpacing(6);
    // The layout was created without a parent; adding it here hands it over to the column, which
    // then owns it.
    column->addLayout(m_rows);
    m_more->setWordWrap(true);
    column->addWidget(m_more);

    JobManager &queue = m_controller.jobManager();
    connect(&queue, &JobManager::isRunningChanged, this, &RunFailuresView::refresh);
    connect(&queue, &JobManager::inputFileURLsChanged, this, &RunFailuresView::refresh);
    // Removing an input after a run empties the queue after its input list has changed.
    connect(&queue, &JobManager::jobsChanged, this, &RunFailuresView::refresh);
    connect(&queue, &JobManager::runEnded, this, &RunFailuresView::refresh);
    refresh();
}

// While the queue runs the job list counts as empty, so the failures of the previous run disappear
// as a new one starts. The lists are compared by job pointer, so new job objects lead to new rows
// even for the same files. The job count starts at -1, which no list can have, so the first call
// always goes through.
void RunFailuresView::refresh()
{
    const JobManager &queue = m_controller.jobManager();
    const QList<JobPtr> jobs = queue.isRunning() ? QList<JobPtr>() : queue.jobs();
    QList<JobPtr> failed;
    for (const JobPtr &job : jobs) {
        const std::optional<Failure> failure = job->failure();
        // A job the user cancelled carries a failure too, but is not reported as one.
        if (failure && failure->kind != FailureKind::cancelled)
            failed.append(job);
    }
    // The same outcome again (a later change of the queue): the rows stay, Details open or shut as they were.
    if (failed == m_shown && jobs.size() == m_jobCount)
        return;
    m_shown = failed;
    m_jobCount = jobs.size();
    // takeAt() gives up the layout item only, and deleting the item does not delete its widget, so
    // both are deleted here.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Counts all failures, also those beyond the row limit; the summary and hasFailures() rely on
    // that.
    m_failed = int(failed.size());
    m_summary->setText(jobs.size() == 1 ? tr("The file failed")
                                        : tr("%n of %1 files failed", nullptr, m_failed).arg(jobs.size()));
    for (int i = 0; i < failed.size() && i < maximumRows; ++i) {
        const JobPtr &job = failed.at(i);
        const QString input = job->tmpInputFileURL().value_or(job->inputFileURL()).toLocalFile();
        m_rows->addWidget(makeRow(QFileInfo(input).fileName(), job->failure().value_or(Failure())));
    }
    // With 23 failures and the limit of 20, twenty rows are built and the line says 3 more. With
    // 20 or fewer the number is zero or negative and the line is hidden.
    const int hidden = m_failed - maximumRows;
    m_more->setText(hidden > 0 ? tr("… and %n more", nullptr, hidden) : QString());
    m_more->setVisible(hidden > 0);
    // Sent last, so that a receiver finds the new rows and counts in place.
    emit failuresChanged();
}

// With 3 rows this is the third, with 12 the fifth, as rowsReadAtOnce caps the count at 5.
QWidget *RunFailuresView::lastRowReadAtOnce() const
{
    const int rows = std::min(m_rows->count(), int(rowsReadAtOnce));
    return rows > 0 ? m_rows->itemAt(rows - 1)->widget() : nullptr;
}

// Builds a row whose details start closed, matching the unchecked button. The widgets belong to
// the row, so deleting the row in refresh() removes them and their connections together.
QWidget *RunFailuresView::makeRow(const QString &fileName, const Failure &failure)
{
    auto *row = new QWidget(this);
    row->setObjectName("failureRow");
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *top = new QHBoxLayout;
    auto *name = new QLabel(fileName, row);
    name->setObjectName("failedFileName");
    name->setWordWrap(true);
    top->addWidget(name, 1);
    auto *details = new QToolButton(row);
    details->setObjectName("failureDetails");
    details->setText(tr("Details"));
    details->setAccessibleName(tr("Details of %1").arg(fileName));
    details->setCheckable(true);
    details->setAutoRaise(true);
    top->addWidget(details, 0, Qt::AlignTop);
    column->addLayout(top);
    // The file's own reason is the line, as the log has it; the general words for
    // its kind and any further lines of the tool wait behind "Details".
    auto *reason = new QLabel(FailureReason::ownLine(failure), row);
    reason->setObjectName("failureReason");
    reason->setWordWrap(true);
    reason->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    column->addWidget(reason);
    const QString detail = FailureReason::details(failure);
    // Without further text there is nothing to open, so the button is hidden.
    details->setVisible(!detail.isEmpty());
    auto *toolText = new QLabel(detail, row);
    toolText->setObjectName("failureText");
    toolText->setWordWrap(true);
    toolText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    toolText->setForegroundRole(QPalette::PlaceholderText);
    toolText->setVisible(false);
    column->addWidget(toolText);
    connect(details, &QToolButton::toggled, toolText, &QWidget::setVisible);
    // Connected after the line that shows the text. Slots run in the order they were connected, so
    // the text is already visible when detailsOpened goes out and the receiver can measure the
    // taller row.
    connect(details, &QToolButton::toggled, this, [this, row](bool open) {
        if (open)
            emit detailsOpened(row);
    });
    return row;
}
