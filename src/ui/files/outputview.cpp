/*
 * Turns the state of the job queue into a results panel in two steps: a worker thread builds a
 * Snapshot from the jobs and the disk, then the GUI thread stores it and fills the widgets from
 * it. refresh() starts a reading, makeSnapshot() does it, and apply() takes the result and passes
 * on to updateTexts(). Titles, notes, copying and revealing work from the stored m_snapshot, so
 * they agree with the list on screen rather than with the live queue. Output sizes go out with a
 * reading and come back with its result, as a cache tied to the current run by a generation
 * number. The saving and time strings arrive separately through setters, so updateTexts() must
 * cope with either source changing first.
 */
#include "ui/files/outputview.h"

#include "ai/airenamingmanager.h"
#include "app/secondarytext.h"
#include "core/filehelpers.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/clipboardwriter.h"
#include "platform/filerevealer.h"
#include "ui/files/filestatusbadge.h"
#include "ui/files/outputrow.h"
#include "ui/files/revealoutputbutton.h"
#include "ui/main/compresscontroller.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// The output's size, from what was read before where it was.
std::optional<qint64> outputSize(const QString &path, const QHash<QString, qint64> &known)
{
    // A hit costs no disk access, and a stored 0 counts as a hit too, since the test is for the
    // key and not for the value.
    if (const auto it = known.constFind(path); it != known.cend())
        return it.value();
    return fileSize(path);
}

// Copies what the view needs out of the job, so that painting and texts later work from one
// moment's values. Missing sizes become 0 here, which keeps saving() a plain subtraction: input
// 1000 and output 600 give 400, input 600 and output 1000 give -400.
OutputView::Row readRow(const std::shared_ptr<Job> &job, const QHash<QString, qint64> &known)
{
    OutputView::Row row;
    row.job = job;
    row.outputURL = job->outputFileURL();
    row.fileName = QFileInfo(row.outputURL.toLocalFile()).fileName();
    row.inputSize = job->inputFileSize().value_or(0);
    row.outputSize = outputSize(row.outputURL.toLocalFile(), known).value_or(0);
    row.reductionPercentText = job->reductionPercentText();
    row.failed = job->error().has_value();
    row.keptOriginal = job->keptOriginal();
    row.targetSizeNotMet = job->targetSizeNotMet();
    // A video made into a GIF is not expected to shrink: no warning for it.
    row.isGifConversion = job->outputType().kind() == OutputType::Kind::gif;
    row.isAIRenaming = job->isAIRenaming();
    row.aiRenamedName = job->aiRenamedName();
    row.aiRenamingError = job->aiRenamingError();
    return row;
}

// Draws at twice the side in pixels with a device pixel ratio of 2, so the coordinates below still
// run from 0 to side: for side 20 the pixmap is 40 by 40 pixels and the triangle's tip sits at
// (10, 1.6).
QPixmap headerPixmap(OutputView::HeaderIcon icon, const QPalette &palette, int side)
{
    QPixmap pixmap(side * 2, side * 2);
    pixmap.setDevicePixelRatio(2);
    // A new QPixmap has undefined contents; without this fill the corners around the symbol, and
    // the whole picture for None, would show garbage.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QRectF rect(0, 0, side, side);
    switch (icon) {
    case OutputView::HeaderIcon::Saved:
        FileStatusBadge::paint(&painter, rect, FileStatusBadge::Symbol::Check,
                               FileStatusBadge::circleColor(FileStatusBadge::Symbol::Check), 0);
        break;
    case OutputView::HeaderIcon::Kept: {
        QColor gray = palette.color(QPalette::Text);
        gray.setAlphaF(0.55);
        FileStatusBadge::paint(&painter, rect, FileStatusBadge::Symbol::Check, gray, 0);
        break;
    }
    case OutputView::HeaderIcon::Warning: {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath triangle;
        triangle.moveTo(side / 2.0, side * 0.08);
        triangle.lineTo(side * 0.96, side * 0.9);
        triangle.lineTo(side * 0.04, side * 0.9);
        triangle.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(FileStatusBadge::orange());
        painter.drawPath(triangle);
        // The round cap matters for the dot of the exclamation mark: drawPoint() with this pen
        // gives a disc as wide as the bar above it.
        painter.setPen(QPen(Qt::white, side / 9.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(side / 2.0, side * 0.38), QPointF(side / 2.0, side * 0.6));
        painter.drawPoint(QPointF(side / 2.0, side * 0.75));
        break;
    }
    case OutputView::HeaderIcon::Cancelled: {
        // A stop sign: the run did not get through its files.
        QColor gray = palette.color(QPalette::Text);
        gray.setAlphaF(0.55);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gray);
        painter.drawEllipse(rect.adjusted(side * 0.04, side * 0.04, -side * 0.04, -side * 0.04));
        // The cross takes the palette's Base colour, so it looks cut out of the gray disc in light
        // and dark themes alike.
        painter.setPen(QPen(palette.color(QPalette::Base), side / 9.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(side * 0.34, side * 0.34), QPointF(side * 0.66, side * 0.66));
        painter.drawLine(QPointF(side * 0.66, side * 0.34), QPointF(side * 0.34, side * 0.66));
        break;
    }
    case OutputView::HeaderIcon::None:
        break;
    }
    return pixmap;
}

QLabel *secondaryLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    SecondaryText::apply(label);
    return label;
}

} // namespace

// Builds everything the view shows in one pass over the queue, then settles the header icon and
// the single note. It touches no widget, which is what lets refresh() run it on a worker thread.
OutputView::Snapshot OutputView::makeSnapshot(const QList<std::shared_ptr<Job>> &jobs,
                                              bool isRunning,
                                              std::optional<int> currentIndex,
                                              const QHash<QString, qint64> &known)
{
    Snapshot snapshot;
    snapshot.jobCount = int(jobs.size());
    // Positions count from 1, the loop from 0. With position 3, i = 0 and 1 are listed and i = 2
    // onwards is skipped. A run without a position gives 0, which skips every job.
    const int current = currentIndex.value_or(0);
    QList<QUrl> listed;
    for (int i = 0; i < jobs.size(); ++i) {
        // While a run goes, only jobs before the one in progress.
        if (isRunning && i + 1 >= current)
            continue;
        const QString path = jobs[i]->outputFileURL().toLocalFile();
        // A path in the cache was listed by an earlier reading, so its existence is not checked
        // again; other jobs are left out until their file is there.
        if (!known.contains(path) && !QFileInfo::exists(path))
            continue;
        snapshot.rows.append(readRow(jobs[i], known));
        listed.append(snapshot.rows.last().outputURL);
        // Filled from the listed rows alone, so a path that drops off the list also drops out of
        // the cache handed to the next reading.
        snapshot.outputSizes.insert(path, snapshot.rows.last().outputSize);
    }
    snapshot.groups = OutputFolderGroup::group(listed);
    // During a run this counts the jobs passed, not the rows: at position 4 it is 3 even if one of
    // those three has no output. Without a position it is 0. After the run it is the number of
    // rows.
    snapshot.titleCount = isRunning ? std::max(0, currentIndex.value_or(1) - 1) : int(snapshot.rows.size());

    // Passing the sizes just gathered spares a second disk read when the first job is listed. An
    // empty queue gives a default Row, with zero sizes and all flags false.
    const Row first = jobs.isEmpty() ? Row {} : readRow(jobs.first(), snapshot.outputSizes);
    if (!jobs.isEmpty()) {
        snapshot.singleReductionPercentText = first.reductionPercentText;
        snapshot.singleTargetSizeNotMet = first.targetSizeNotMet;
    }
    // The order decides: a real saving of at least one byte wins over the kept and GIF flags. A
    // saving of exactly 0 falls through, and so ends as Warning unless one of those flags is set.
    if (first.saving() >= 1 && !jobs.isEmpty())
        snapshot.headerIcon = HeaderIcon::Saved;
    else if (first.keptOriginal)
        snapshot.headerIcon = HeaderIcon::Kept;
    else if (first.isGifConversion)
        snapshot.headerIcon = HeaderIcon::None;
    else
        snapshot.headerIcon = HeaderIcon::Warning;

    // An original kept for a reason of its own says so first: "well-optimized" would be wrong for it.
    for (const std::shared_ptr<Job> &job : jobs) {
        // The first job in queue order with a reason ends the search. noteCount stays 0 for this
        // note, as the text comes whole from keptReason.
        if (job->keptOriginal() && !job->error() && job->keepOriginalReason()) {
            snapshot.note = Note::KeptOriginalForReason;
            snapshot.keptReason = *job->keepOriginalReason();
            return snapshot;
        }
    }
    snapshot.noteCount = int(std::count_if(jobs.cbegin(), jobs.cend(), [](const std::shared_ptr<Job> &job) {
        return job->keptOriginal() && !job->error();
    }));
    // Kept originals take precedence over larger outputs: with one of the first and three of the
    // second, the note speaks of the one kept and the count is 1.
    if (snapshot.noteCount > 0) {
        snapshot.note = Note::KeptOriginal;
        return snapshot;
    }
    // Only listed outputs can be larger: a job without an output saved nothing and lost nothing.
    // Each job by its own kind: a GIF made from a video may grow, an image may not.
    snapshot.noteCount = int(std::count_if(snapshot.rows.cbegin(), snapshot.rows.cend(), [](const Row &row) {
        return !row.isGifConversion && row.outputSize > row.inputSize;
    }));
    if (snapshot.noteCount > 0)
        snapshot.note = Note::LargerOutput;
    return snapshot;
}

QList<QUrl> OutputView::copiedOutputs(const Snapshot &snapshot)
{
    QList<QUrl> urls;
    for (const Row &row : snapshot.rows) {
        if (!row.failed)
            urls.append(row.outputURL);
    }
    return urls;
}

OutputView::OutputView(QWidget *parent)
    : OutputView(JobManager::shared(), FileRevealer::shared(), parent)
{
}

// Child labels such as m_sizeTitle take m_sizeRow as their parent, and m_timeValue takes
// m_timeRow. Members are initialised in the order the class declares them, so the row widgets must
// stay declared before their labels.
OutputView::OutputView(JobManager &jobManager, FileRevealer &revealer, QWidget *parent)
    : QWidget(parent)
    , m_jobManager(jobManager)
    , m_revealer(revealer)
    , m_icon(new QLabel(this))
    , m_title(new QLabel(this))
    , m_cancelled(new QLabel(this))
    , m_copy(new QPushButton(tr("Copy"), this))
    , m_reveal(new RevealOutputButton(revealer, this))
    , m_list(new QListView(this))
    , m_rows(new QStandardItemModel(this))
    , m_sizeRow(new QWidget(this))
    , m_sizeTitle(new QLabel(m_sizeRow))
    , m_sizeValue(new QLabel(m_sizeRow))
    , m_sizeTarget(new QLabel(m_sizeRow))
    , m_note(new QLabel(this))
    , m_timeRow(new QWidget(this))
    , m_timeValue(new QLabel(m_timeRow))
    , m_pulse(new QTimer(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto *header = new QHBoxLayout;
    header->addWidget(m_icon);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    header->addWidget(m_title);
    header->addStretch();
    m_copy->setAccessibleName(tr("Copy"));
    m_copy->setToolTip(tr("Copy the output files"));
    connect(m_copy, &QPushButton::clicked, this, &OutputView::copyOutputs);
    header->addWidget(m_copy);
    header->addWidget(m_reveal);
    layout->addLayout(header);
    m_cancelled->setObjectName(QStringLiteral("cancelledText"));
    m_cancelled->setWordWrap(true);
    SecondaryText::apply(m_cancelled);
    m_cancelled->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(m_cancelled);

    m_list->setModel(m_rows);
    // The delegate holds a reference to this view and belongs to m_list, itself a child of the
    // view.
    m_list->setItemDelegate(new OutputRow(*this, m_list));
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Takes no room until apply() has rows to measure.
    m_list->setFixedHeight(0);
    m_list->setCursor(Qt::PointingHandCursor);
    m_list->setAccessibleName(tr("Output files"));
    m_list->viewport()->setAutoFillBackground(false);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) { revealJobOutput(index.row()); });
    connect(m_list, &QListView::activated, this, [this](const QModelIndex &index) { revealJobOutput(index.row()); });
    layout->addWidget(m_list);

    auto *sizeLayout = new QHBoxLayout(m_sizeRow);
    sizeLayout->setContentsMargins(0, 0, 0, 0);
    sizeLayout->addWidget(m_sizeTitle);
    sizeLayout->addStretch();
    sizeLayout->addWidget(m_sizeValue);
    QPalette orange = m_sizeTarget->palette();
    // WindowText is the palette role a QLabel draws its text with.
    orange.setColor(QPalette::WindowText, FileStatusBadge::orange());
    m_sizeTarget->setPalette(orange);
    m_sizeTarget->setText(QStringLiteral("⚠ ") + tr("Couldn't reach target size"));
    sizeLayout->addWidget(m_sizeTarget);
    layout->addWidget(m_sizeRow);

    m_note->setWordWrap(true);
    layout->addWidget(m_note);

    auto *timeLayout = new QHBoxLayout(m_timeRow);
    timeLayout->setContentsMargins(0, 0, 0, 0);
    timeLayout->addWidget(new QLabel(tr("Time taken"), m_timeRow));
    timeLayout->addStretch();
    timeLayout->addWidget(m_timeValue);
    layout->addWidget(m_timeRow);
    // Each row one line high; room the view is given beyond its rows stays under them.
    for (QWidget *row : {static_cast<QWidget *>(m_title), m_sizeRow, m_timeRow})
        row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addStretch();

    // About 16 repaints a second. apply() starts the timer while a listed row is being renamed and
    // stops it otherwise, so an idle list costs nothing.
    m_pulse->setInterval(60);
    connect(m_pulse, &QTimer::timeout, m_list->viewport(), qOverload<>(&QWidget::update));

    for (auto signal : {&JobManager::jobsChanged, &JobManager::currentIndexChanged, &JobManager::currentJobChanged})
        connect(&m_jobManager, signal, this, &OutputView::refresh);
    connect(&m_jobManager, &JobManager::isRunningChanged, this, [this](bool running) {
        // A new run may write new files under the names of the last one's.
        if (running) {
            // Both steps come before refresh(). If a reading is under way, refresh() merely marks
            // it dirty; the changed generation then makes its sizes be dropped, and the follow-up
            // reading starts with an empty cache.
            m_outputSizes.clear();
            ++m_sizesGeneration;
        }
        refresh();
    });
    connect(&m_jobManager, &JobManager::runEnded, this, &OutputView::refresh);
    connect(&AIRenamingManager::shared(), &AIRenamingManager::jobRenamingChanged, this, &OutputView::refresh);
    // The first reading arrives later through the event loop, so the widgets are set up for an
    // empty snapshot until then.
    updateTexts();
    refresh();
}

OutputView *OutputView::createForWindow(CompressController &controller, QWidget *parent)
{
    auto *view = new OutputView(controller.jobManager(), FileRevealer::shared(), parent);
    const auto update = [view, &controller] {
        view->setReducedSizeString(controller.reducedSizeString());
        view->setTimeTaken(controller.timeTaken());
    };
    // With the view as context the connection ends when the view is destroyed, so the lambda's
    // plain pointer is not used after that.
    connect(&controller, &CompressController::stateChanged, view, update);
    // The signal reports later changes; this call fetches the values the controller has already.
    update();
    return view;
}

void OutputView::setReducedSizeString(const std::optional<QString> &text)
{
    m_reducedSizeString = text;
    updateTexts();
}

void OutputView::setTimeTaken(const std::optional<QString> &text)
{
    m_timeTaken = text;
    updateTexts();
}

// Merges bursts of signals: three changes during one reading lead to one further reading, not
// three. The queue's state is copied here, on the calling thread, and the worker gets the copies.
void OutputView::refresh()
{
    // One reading at a time; changes meanwhile are read once it is done.
    if (m_reading) {
        m_dirty = true;
        return;
    }
    m_reading = true;
    m_dirty = false;
    const QList<std::shared_ptr<Job>> jobs = m_jobManager.jobs();
    const bool running = m_jobManager.isRunning();
    const std::optional<int> current = m_jobManager.currentIndex();
    // Read with the list it belongs to: a cancel cuts the list and counts what it cut at once.
    const int cancelled = running ? 0 : m_jobManager.cancelledJobCount();
    // The view may be destroyed while the worker runs. The worker just carries this pointer along;
    // it is tested on the application's thread, which is why the result is posted to the
    // application object and not to the view.
    QPointer<OutputView> self(this);
    const quint64 generation = m_sizesGeneration;
    (void)QtConcurrent::run([self, jobs, running, current, known = m_outputSizes, generation, cancelled] {
        Snapshot snapshot = makeSnapshot(jobs, running, current, known);
        snapshot.cancelledCount = cancelled;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, snapshot = std::move(snapshot), generation] {
                if (!self)
                    return;
                // Must be cleared before the refresh() below, which would otherwise return at once
                // and leave the changes unread.
                self->m_reading = false;
                // Sizes read before a new run began are not kept for it.
                if (generation == self->m_sizesGeneration)
                    self->m_outputSizes = snapshot.outputSizes;
                self->apply(snapshot);
                if (self->m_dirty)
                    self->refresh();
            },
            Qt::QueuedConnection);
    });
}

void OutputView::apply(const Snapshot &snapshot)
{
    // Stored first, because the layout, the row heights and the texts further down may ask for the
    // new values.
    m_snapshot = snapshot;
    // Rows come and go at the end during a run: only those change, the view keeps the others.
    const int rowCount = int(m_snapshot.rows.size());
    // Going from 5 rows to 3 removes two items starting at index 3. Items are not tied to jobs:
    // the loop below rewrites the data of those that remain, so item i stands for rows[i], which
    // revealJobOutput() relies on.
    if (m_rows->rowCount() > rowCount)
        m_rows->removeRows(rowCount, m_rows->rowCount() - rowCount);
    for (int i = m_rows->rowCount(); i < rowCount; ++i) {
        auto *item = new QStandardItem;
        item->setEditable(false);
        m_rows->appendRow(item);
    }
    bool renaming = false;
    for (int i = 0; i < m_snapshot.rows.size(); ++i) {
        const Row &row = m_snapshot.rows[i];
        QStandardItem *item = m_rows->item(i);
        // Names for screen readers and tests; the delegate draws the row.
        QString text = row.fileName;
        if (m_snapshot.jobCount >= 2)
            text += QStringLiteral(", ")
                + OutputRow::detailText(row.keptOriginal, row.saving(), row.reductionPercentText);
        item->setData(text, Qt::DisplayRole);
        item->setData(text, Qt::AccessibleTextRole);
        item->setData(row.outputURL.toLocalFile(), Qt::ToolTipRole);
        renaming = renaming || row.isAIRenaming;
    }
    // Rows change height with AI renaming lines: lay them out again.
    m_list->doItemsLayout();
    // As high as its rows, up to a handful shown whole; more scroll inside the list.
    int listHeight = 0;
    // With ten rows the height is the sum of the first six, measured one by one because rows can
    // differ in height.
    for (int i = 0; i < std::min(rowCount, int(visibleRows)); ++i)
        listHeight += m_list->sizeHintForRow(i);
    m_list->setFixedHeight(listHeight + 2 * m_list->frameWidth());
    if (renaming)
        m_pulse->start();
    else
        m_pulse->stop();
    m_reveal->setGroups(m_snapshot.groups);
    updateTexts();
    // Comes last, so that listeners find the new snapshot and the finished texts.
    emit snapshotChanged();
}

QString OutputView::titleText() const
{
    if (m_snapshot.jobCount >= 2)
        return tr("Output files (%1)").arg(m_snapshot.titleCount);
    return tr("Output file");
}

QString OutputView::cancelledText() const
{
    const int cancelled = m_snapshot.cancelledCount;
    if (cancelled <= 0)
        return {};
    // Cancelled jobs are no longer in jobCount, so they are added back: 3 jobs left and 2 cut off
    // read as 2 of 5.
    const int total = m_snapshot.jobCount + cancelled;
    if (total == 1)
        return tr("Cancelled: the file was not processed");
    // The count the verb agrees with is the one the catalogues' plural forms follow.
    return tr("Cancelled: %n of %1 files were not processed", nullptr, cancelled).arg(total);
}

// A cancelled run comes first, whatever the number of jobs. The snapshot's own icon describes the
// first job alone, so it is used with fewer than two jobs.
OutputView::HeaderIcon OutputView::shownHeaderIcon() const
{
    // Not the check of a run that got through all its files.
    if (m_snapshot.cancelledCount > 0)
        return HeaderIcon::Cancelled;
    return m_snapshot.jobCount >= 2 ? HeaderIcon::Saved : m_snapshot.headerIcon;
}

QString OutputView::noteText() const
{
    const bool single = m_snapshot.jobCount == 1;
    const int count = m_snapshot.noteCount;
    switch (m_snapshot.note) {
    case Note::KeptOriginal:
        if (single)
            return tr("Input is already well-optimized, so the original was kept. Try lower quality or "
                      "resolution for a smaller file.");
        // One affected input among several jobs is not the single case: with four jobs and a count
        // of 1 the sentence names the number and says "its original".
        return count == 1 ? tr("%n input is already well-optimized, so its original was kept. Try lower quality or "
                               "resolution for a smaller file.",
                               nullptr, count)
                          : tr("%n inputs are already well-optimized, so their originals were kept. Try lower "
                               "quality or resolution for smaller files.",
                               nullptr, count);
    case Note::KeptOriginalForReason:
        return m_snapshot.keptReason;
    case Note::LargerOutput:
        if (single)
            return tr("Input is already well-optimized. Try lower quality or resolution for smaller output.");
        return count == 1
            ? tr("%n input is already well-optimized. Try lower quality or resolution for smaller output.", nullptr,
                 count)
            : tr("%n inputs are already well-optimized. Try lower quality or resolution for smaller output.", nullptr,
                 count);
    case Note::None:
        break;
    }
    return {};
}

// Recomputes its texts and visibility from stored state, so the setters and apply() can call it in
// any order and as often as they like.
void OutputView::updateTexts()
{
    // The icon follows the height of the font, so it grows with the title beside it.
    const int side = fontMetrics().height();
    const HeaderIcon icon = shownHeaderIcon();
    m_icon->setPixmap(headerPixmap(icon, palette(), side));
    m_icon->setVisible(icon != HeaderIcon::None);
    m_title->setText(titleText());
    const QString cancelled = cancelledText();
    m_cancelled->setText(cancelled);
    m_cancelled->setVisible(!cancelled.isEmpty());

    const bool single = m_snapshot.jobCount == 1;
    m_sizeRow->setVisible(m_reducedSizeString.has_value());
    m_sizeTitle->setText(single ? tr("Size reduced") : tr("Total size reduced"));
    QString value = m_reducedSizeString.value_or(QString());
    // The percentage belongs to one job, so a total over several goes without it. A saving of "400
    // KB" with "40%" becomes "400 KB (40%)".
    if (single && m_snapshot.singleReductionPercentText)
        value += QLatin1Char(' ') + tr("(%1)").arg(*m_snapshot.singleReductionPercentText);
    m_sizeValue->setText(value);
    // The label sits inside m_sizeRow, so it stays hidden while there is no reduced size to show,
    // even when the target was missed.
    m_sizeTarget->setVisible(single && m_snapshot.singleTargetSizeNotMet);

    const QString note = noteText();
    // This local hides the widget's palette() for the rest of the method, hence this->palette()
    // below. The colour is set on each call because the same label serves both warnings and quiet
    // notes.
    QPalette palette = m_note->palette();
    palette.setColor(QPalette::WindowText,
                     m_snapshot.note == Note::LargerOutput ? FileStatusBadge::orange()
                                                           : SecondaryText::color(this->palette()));
    m_note->setPalette(palette);
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());

    m_timeRow->setVisible(m_timeTaken.has_value());
    m_timeValue->setText(m_timeTaken.value_or(QString()));
}

void OutputView::copyOutputs()
{
    // Runs before the outputs are gathered, so it also happens when no listed output qualifies for
    // copying.
    ClipboardWriter::clear();
    const QList<QUrl> urls = copiedOutputs(m_snapshot);
    if (!urls.isEmpty())
        ClipboardWriter::writeFileUrls(urls);
    m_copy->setText(tr("Copied!"));
    // Each press schedules its own reset; an earlier one is not cancelled.
    QTimer::singleShot(2000, this, [this] { m_copy->setText(tr("Copy")); });
}

void OutputView::revealJobOutput(int row)
{
    // The method is public and takes a plain number, so an index outside the current rows, such as
    // the -1 of an invalid model index, is ignored.
    if (row < 0 || row >= m_snapshot.rows.size())
        return;
    m_revealer.reveal({m_snapshot.rows[row].outputURL});
}
