#include "ui/main/views/optionsformview.h"

#include "app/glassbackground.h"
#include "app/productlinks.h"
#include "core/filehelpers.h"
#include "core/toolpaths.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/views/compressviewparts.h"
#include "ui/main/views/inputsectionview.h"
#include "ui/main/views/outputsectionview.h"
#include "ui/main/views/runfailuresview.h"
#include "ui/main/views/runsummaryview.h"

#include <algorithm>

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
using Kind = CompressController::InputKind;
constexpr Kind panelOrder[] = {Kind::videos, Kind::images, Kind::gifs, Kind::pdfs, Kind::epubs};
} // namespace

OptionsFormView::OptionsFormView(CompressController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_scroll(new QScrollArea(this))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scrolled form shows its bar: the user sees there is more above or below.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->viewport()->setAutoFillBackground(false);
    setFixedWidth(formWidth);

    auto *content = new QWidget(m_scroll);
    content->setAutoFillBackground(false);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);

    m_column->addWidget(section(m_inputSection = new InputSectionView(controller)));
    m_column->addWidget(section(m_outputSection = new OutputSectionView(controller)));
    if (QWidget *picker = CompressViewParts::makePresetPicker(controller, nullptr))
        m_column->addWidget(m_presetPicker = section(picker));
    for (Kind kind : panelOrder) {
        if (QWidget *panel = CompressViewParts::makeOptionPanel(kind, controller, nullptr))
            m_column->addWidget(m_panels[int(kind)] = section(panel));
    }
    QWidget *results = CompressViewParts::makeResultsView(controller, nullptr);
    m_column->addWidget(m_results = section(results ? results : new RunSummaryView(controller)));
    m_column->addWidget(section(m_failures = new RunFailuresView(controller)));
    m_column->addWidget(m_errorBox = section(makeErrorBox()));

    // A link that wraps: in longer languages the sentence is wider than the form.
    const QString review = tr("💛 Enjoy the app? Please review us on Product Hunt ↗");
    m_reviewLink = new QLabel(
        QStringLiteral("<a href=\"review\" style=\"text-decoration: none\">%1</a>").arg(review.toHtmlEscaped()),
        content);
    m_reviewLink->setObjectName("reviewLink");
    m_reviewLink->setTextFormat(Qt::RichText);
    m_reviewLink->setWordWrap(true);
    m_reviewLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_reviewLink->setAccessibleName(review);
    connect(m_reviewLink, &QLabel::linkActivated, &m_controller, &CompressController::openProductHuntLink);
    m_column->addWidget(m_reviewLink);
    m_column->addStretch();
    m_scroll->setWidget(content);
    // The form lies on the card; setWidget() made its page opaque.
    content->setAutoFillBackground(false);
    // The form is as wide as the widest row needs: never narrower than its usual
    // width, wider where a language's words are longer, so nothing is cut off.
    content->installEventFilter(this);

    JobManager &queue = m_controller.jobManager();
    connect(&m_controller, &CompressController::stateChanged, this, &OptionsFormView::refresh);
    connect(&queue, &JobManager::inputFileURLsChanged, this, &OptionsFormView::refresh);
    connect(&queue, &JobManager::isRunningChanged, this, &OptionsFormView::refresh);
    connect(&queue, &JobManager::jobsChanged, this, &OptionsFormView::refresh);
    connect(&queue, &JobManager::currentIndexChanged, this, &OptionsFormView::refresh);
    connect(m_failures, &RunFailuresView::failuresChanged, this, &OptionsFormView::refresh);
    // After the sections have taken their new sizes; the results view reads the
    // disk off the main thread and may grow after that, so they are followed.
    connect(&queue, &JobManager::runEnded, this, [this] {
        setFollowingResults(true);
        QTimer::singleShot(0, this, &OptionsFormView::revealResults);
    });
    connect(&queue, &JobManager::isRunningChanged, this, [this](bool running) {
        if (running)
            setFollowingResults(false);
    });
    connect(&queue, &JobManager::inputFileURLsChanged, this, [this] { setFollowingResults(false); });
    connect(m_failures, &RunFailuresView::detailsOpened, this, [this](QWidget *row) {
        QPointer<QWidget> guard(row);
        QTimer::singleShot(0, this, [this, guard] {
            if (guard)
                revealRow(guard);
        });
    });
    m_scroll->viewport()->installEventFilter(this);
    refresh();
}

void OptionsFormView::setFollowingResults(bool on)
{
    if (m_followingResults == on)
        return;
    m_followingResults = on;
    // Only while following: the user's own scrolling or clicking in the form ends it.
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void OptionsFormView::revealRow(QWidget *row)
{
    m_scroll->widget()->layout()->activate();
    // The whole row when it fits, its top when it does not.
    m_scroll->ensureWidgetVisible(row, 0, m_column->spacing());
    const int top = row->mapTo(m_scroll->widget(), QPoint(0, 0)).y();
    QScrollBar *bar = m_scroll->verticalScrollBar();
    if (top - m_column->spacing() < bar->value())
        bar->setValue(top - m_column->spacing());
}

void OptionsFormView::revealResults()
{
    // The run's outcome: the results and the failures under them, whichever show.
    QWidget *failures = m_failures->parentWidget();
    QWidget *first = m_results->isVisible() ? m_results : failures;
    QWidget *last = failures->isVisible() ? failures : m_results;
    if (!first->isVisible())
        return;
    m_scroll->widget()->layout()->activate();
    const int spacing = m_column->spacing();
    const int view = m_scroll->viewport()->height();
    // As little scrolling as shows the whole outcome, and never past its top.
    int value = std::min(std::max(0, last->geometry().bottom() + 1 + spacing - view), first->y() - spacing);
    // The input header stays in sight as long as the outcome's first rows can be read below it.
    QWidget *inputs = m_inputSection->parentWidget();
    if (inputs->isVisible()) {
        const int header = std::max(0, inputs->y() - spacing);
        if (value > header && leadingRowsBottom(first) + spacing - header <= view)
            value = header;
    }
    QScrollBar *bar = m_scroll->verticalScrollBar();
    bar->setValue(std::clamp(value, 0, bar->maximum()));
}

int OptionsFormView::leadingRowsBottom(QWidget *section)
{
    // Results are seen from their first row; failures are read several at once, and a
    // header kept above them would leave room for only one or two.
    if (section == m_failures->parentWidget()) {
        if (QWidget *row = m_failures->lastRowReadAtOnce())
            return row->mapTo(m_scroll->widget(), QPoint(0, row->height())).y();
    }
    return firstRowBottom(section);
}

int OptionsFormView::firstRowBottom(QWidget *section)
{
    QLayoutItem *item = section->layout() ? section->layout()->itemAt(0) : nullptr;
    QWidget *content = item ? item->widget() : nullptr;
    QLayout *rows = content ? content->layout() : nullptr;
    if (!rows || rows->count() == 0)
        return section->geometry().bottom() + 1;
    const QRect row = rows->itemAt(0)->geometry();
    return content->mapTo(m_scroll->widget(), QPoint(0, row.bottom() + 1)).y();
}

QWidget *OptionsFormView::section(QWidget *content)
{
    auto *box = new GlassBackground(GlassBackground::Kind::Row);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(10, 8, 10, 8);
    content->setParent(box);
    layout->addWidget(content);
    return box;
}

QWidget *OptionsFormView::makeErrorBox()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    m_errorText = new QLabel(box);
    m_errorText->setWordWrap(true);
    QPalette red = m_errorText->palette();
    red.setColor(QPalette::WindowText, QColor(0xd7, 0x3a, 0x32));
    m_errorText->setPalette(red);
    column->addWidget(m_errorText);
    const QString site = QString::fromLatin1(ProductLinks::website);
    m_documentationButton = new QPushButton(tr("Open documentation"), box);
    connect(m_documentationButton, &QPushButton::clicked, this, [site] {
        QDesktopServices::openUrl(QUrl(site + QStringLiteral("/docs/troubleshooting/bad-cpu-type-in-executable")));
    });
    m_ghostscriptButton = new QPushButton(tr("Setup PDF compression"), box);
    connect(m_ghostscriptButton, &QPushButton::clicked, this, [site] {
        QDesktopServices::openUrl(QUrl(site + QStringLiteral("/docs/guides/getting-started/install-ghostscript")));
    });
    for (QPushButton *button : {m_documentationButton, m_ghostscriptButton}) {
        button->setAccessibleName(button->text());
        column->addWidget(button, 0, Qt::AlignLeft);
    }
    return box;
}

bool OptionsFormView::resultsShown(const CompressController &controller)
{
    const JobManager &queue = controller.jobManager();
    // During a run the results wait for the second job; no need to look at the disk before.
    if (queue.isRunning() && queue.currentIndex().value_or(0) < 2)
        return false;
    // Runs on every change of the window's state: only outputs a job has written are looked for on the
    // disk, and the jobs that wrote none (a long list of failures) are not even walked.
    const QList<JobPtr> jobs = queue.jobsWithOutput();
    const bool anyOutput = std::any_of(jobs.cbegin(), jobs.cend(), [](const JobPtr &job) {
        return job->outputWritten() && QFileInfo::exists(job->outputFileURL().toLocalFile());
    });
    return anyOutput;
}

bool OptionsFormView::reviewLinkShown(const CompressController &controller)
{
    const QList<JobPtr> jobs = controller.jobManager().jobs();
    if (!controller.shouldShowProductHuntLink() || jobs.isEmpty())
        return false;
    const JobPtr &first = jobs.first();
    const std::optional<qint64> output = fileSize(first->outputFileURL().toLocalFile());
    const std::optional<qint64> input = first->inputFileSize();
    return output && input && *output < *input;
}

void OptionsFormView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each showing of the form makes this window the receiver of opened and pasted files.
    QTimer::singleShot(0, &m_controller, &CompressController::installOpenWithHandlers);
}

bool OptionsFormView::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((watched == m_scroll->widget() && type == QEvent::LayoutRequest)
        || (watched == m_scroll->viewport() && type == QEvent::Resize)) {
        // The scroll bar coming or going resizes the viewport: the width is fitted again.
        QTimer::singleShot(0, this, &OptionsFormView::fitWidth);
        if (m_followingResults)
            QTimer::singleShot(0, this, &OptionsFormView::revealResults);
    }
    if (m_followingResults && (type == QEvent::Wheel || type == QEvent::MouseButtonPress || type == QEvent::KeyPress)) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && (widget == this || isAncestorOf(widget)))
            setFollowingResults(false);
    }
    return QWidget::eventFilter(watched, event);
}

void OptionsFormView::fitWidth()
{
    // A shown scroll bar takes its room out of the form's width, beside the sections.
    const QScrollBar *bar = m_scroll->verticalScrollBar();
    const int barWidth = bar->isVisibleTo(m_scroll) ? bar->sizeHint().width() : 0;
    const int needed = m_scroll->widget()->minimumSizeHint().width() + barWidth;
    const int width = std::clamp(needed, int(formWidth), widestWidth());
    if (width == this->width() && minimumWidth() == width)
        return;
    setFixedWidth(width);
    emit widthFitted(width);
}

int OptionsFormView::widestWidth() const
{
    // Past that the window would reach over its screen's edge: a row still wider is cut, the window stays whole.
    // A window already wider than its screen (sized so by hand) is not held to it.
    const QWidget *top = window();
    const QScreen *screen = top->screen();
    const int available = screen ? screen->availableGeometry().width() : 0;
    if (top == this || !screen || top->frameGeometry().width() > available)
        return maximumFormWidth;
    const int frame = top->frameGeometry().width() - top->width();
    const int rest = top->minimumSizeHint().width() - width();
    return std::clamp(available - frame - rest, int(formWidth), int(maximumFormWidth));
}

void OptionsFormView::refresh()
{
    const JobManager &queue = m_controller.jobManager();
    const bool hasInputs = !queue.inputFileURLs().isEmpty();
    const bool running = queue.isRunning();
    m_inputSection->parentWidget()->setVisible(hasInputs);
    m_outputSection->parentWidget()->setEnabled(!running);
    if (m_presetPicker) {
        m_presetPicker->setVisible(hasInputs);
        m_presetPicker->setEnabled(!running);
    }
    for (Kind kind : panelOrder) {
        if (QWidget *panel = m_panels[int(kind)])
            panel->setVisible(m_controller.hasInput(kind));
    }
    m_results->setVisible(resultsShown(m_controller));
    m_failures->parentWidget()->setVisible(m_failures->hasFailures());

    const std::optional<QString> error = m_controller.errorMessage();
    m_errorBox->setVisible(error.has_value());
    if (error) {
        m_errorText->setText(QStringLiteral("✖ ") + *error);
        const QString lower = error->toLower();
        m_documentationButton->setVisible(lower.contains(QLatin1String("bad cpu type in executable")));
        // The queue's text, in English or in the interface's language.
        const QString missing = ToolPaths::notInstalledText(QStringLiteral("gs")).toLower();
        m_ghostscriptButton->setVisible(lower.contains(QLatin1String("ghostscript is not installed"))
                                        || lower.contains(missing));
    }
    m_reviewLink->setVisible(reviewLinkShown(m_controller));
}
