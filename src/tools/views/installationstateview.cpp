/*
 * Mirrors an installation manager's state in widgets. Signals from the manager lead to refresh,
 * which turns the state into a Face and selects the matching page, and to refreshTools, which
 * rewrites the tool rows and decides which buttons and notes are visible. All pages and rows are
 * built in the constructor before the first refresh, because both methods use their widgets
 * without null checks. The package buttons call the manager directly, whereas retry and readiness
 * go out as signals for a subclass or owner to act on.
 */
#include "tools/views/installationstateview.h"

#include "tools/views/installprogressbar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using Tool = InstallationManager::Tool;

namespace {
QLabel *centredLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}
} // namespace

InstallationStateView::InstallationStateView(InstallationManager &manager, QWidget *parent)
    : QWidget(parent)
    , m_manager(manager)
{
    m_packageKit = manager.canInstallPackages();
    // The order of adding fixes the page indexes that refresh relies on: 0 progress, 1 ready, 2
    // failure.
    m_faces = new QStackedWidget(this);
    m_faces->addWidget(makeProgressPage());
    m_faces->addWidget(makeReadyPage());
    m_faces->addWidget(makeFailurePage());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 8);
    column->addWidget(m_faces);
    column->addWidget(makeToolRows());

    connect(&manager, &InstallationManager::stateChanged, this, &InstallationStateView::refresh);
    // Progress updates touch only the bar and the number, so frequent signals do not rebuild the
    // tool rows.
    connect(&manager, &InstallationManager::progressChanged, this, [this](double progress) {
        m_bar->setProgress(progress);
        m_percent->setText(percentText(progress));
    });
    connect(&manager, &InstallationManager::toolsChanged, this, &InstallationStateView::refreshTools);
    connect(&manager, &InstallationManager::isInstallingPackagesChanged, this, &InstallationStateView::refreshTools);
    // A success clears and hides an earlier message. A failure message stays until the next
    // package result or until refresh leaves the failure face.
    connect(&manager, &InstallationManager::packagesFinished, this, [this](bool succeeded, const QString &message) {
        m_packageMessage->setText(succeeded ? QString() : message);
        m_packageMessage->setVisible(!succeeded);
    });
    // If the manager is already done, readyShown is emitted here, before a subclass constructor
    // has had a chance to connect to it. Such a subclass has to check face() later.
    refresh();
}

// Only a full 1.0 reads as 100%, since 0.999 gives 99%. Zero, negative values and NaN fail the
// comparison and give 0%.
QString InstallationStateView::percentText(double progress)
{
    // Whole percent, rounded toward zero.
    return tr("%1%").arg(progress > 0 ? int(progress * 100.0) : 0);
}

QWidget *InstallationStateView::makeProgressPage()
{
    auto *page = new QWidget(this);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    column->addWidget(centredLabel(tr("Setting up compression tools."), page));
    auto *note = centredLabel(tr("This takes a few minutes, and you only do it once."), page);
    note->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(note);

    // The meter is a stack inside the progress page, so checking and downloading share the same
    // texts and only the bar row (index 0) and the spinner row (index 1) are exchanged.
    m_meter = new QStackedWidget(page);
    auto *barRow = new QWidget(m_meter);
    auto *row = new QHBoxLayout(barRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    m_bar = new InstallProgressBar(barRow);
    row->addWidget(m_bar);
    m_percent = new QLabel(barRow);
    // A fixed width keeps the centred bar from shifting as the text grows from "0%" to "100%".
    m_percent->setFixedWidth(40);
    m_percent->setAlignment(Qt::AlignCenter);
    row->addWidget(m_percent);
    row->addStretch(1);
    m_meter->addWidget(barRow);
    auto *spinnerRow = new QWidget(m_meter);
    auto *spinnerLayout = new QHBoxLayout(spinnerRow);
    spinnerLayout->setContentsMargins(0, 0, 0, 0);
    auto *spinner = new QProgressBar(spinnerRow);
    spinner->setRange(0, 0); // no value: busy
    spinner->setTextVisible(false);
    spinner->setFixedSize(120, 10);
    spinner->setAccessibleName(tr("Checking the tools"));
    spinnerLayout->addStretch(1);
    spinnerLayout->addWidget(spinner);
    spinnerLayout->addStretch(1);
    m_meter->addWidget(spinnerRow);
    // The same height for both rows keeps the texts above from moving when the meter switches.
    m_meter->setFixedHeight(24);
    column->addWidget(m_meter);
    column->addStretch(1);
    return page;
}

QWidget *InstallationStateView::makeReadyPage()
{
    auto *page = new QWidget(this);
    // The layout is kept for subclasses and has a stretch only at the top; whoever appends to it
    // adds the closing stretch, or the content sits at the bottom.
    m_readyLayout = new QVBoxLayout(page);
    m_readyLayout->setContentsMargins(0, 0, 0, 0);
    m_readyLayout->addStretch(1);
    auto *ready = centredLabel(tr("Compression tools are ready."), page);
    ready->setContentsMargins(8, 8, 8, 8);
    m_readyLayout->addWidget(ready);
    return page;
}

QWidget *InstallationStateView::makeFailurePage()
{
    auto *page = new QWidget(this);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    column->addWidget(centredLabel(tr("The setup didn’t finish."), page));
    m_error = centredLabel(QString(), page);
    m_error->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_error);
    m_packageMessage = centredLabel(QString(), page);
    m_packageMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Starts hidden because it depends on a package result and not on the failure itself; the
    // consequences label below is likewise shown only by refreshTools.
    m_packageMessage->hide();
    column->addWidget(m_packageMessage);
    m_consequences = centredLabel(QString(), page);
    m_consequences->hide();
    column->addWidget(m_consequences);
    auto *buttons = new QHBoxLayout;
    m_failureButtons = buttons;
    buttons->addStretch(1);
    m_packages = new QPushButton(tr("Install with Package Manager"), page);
    m_packages->setAccessibleName(m_packages->text());
    // Passes false where the Ghostscript button passes true; otherwise the two requests are the
    // same.
    connect(m_packages, &QPushButton::clicked, this, [this] { m_manager.installPackages(false); });
    buttons->addWidget(m_packages);
    m_retry = new QPushButton(tr("Try Again"), page);
    m_retry->setAccessibleName(m_retry->text());
    // Only forwarded as a signal: this class does not decide what a retry does.
    connect(m_retry, &QPushButton::clicked, this, &InstallationStateView::retryRequested);
    buttons->addWidget(m_retry);
    buttons->addStretch(1); // a subclass inserts before this stretch
    column->addLayout(buttons);
    column->addStretch(1);
    return page;
}

QWidget *InstallationStateView::makeToolRows()
{
    auto *rows = new QWidget(this);
    auto *grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(1, 1);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    int row = 0;
    // The enum value serves as index into m_toolLabels, so each tool listed must have a value from
    // 0 to 3. refreshTools walks the same list and expects a label for every entry.
    for (Tool tool : {Tool::ffmpeg, Tool::pngquant, Tool::gifski, Tool::ghostscript}) {
        auto *name = new QLabel(InstallationManager::toolName(tool), rows);
        name->setToolTip(InstallationManager::usedFor(tool));
        QFont bold = small;
        bold.setBold(true);
        name->setFont(bold);
        auto *status = new QLabel(rows);
        status->setFont(small);
        status->setWordWrap(true);
        status->setTextInteractionFlags(Qt::TextSelectableByMouse);
        status->setForegroundRole(QPalette::PlaceholderText);
        m_toolLabels[int(tool)] = status;
        grid->addWidget(name, row, 0, Qt::AlignTop);
        grid->addWidget(status, row, 1, Qt::AlignTop);
        ++row;
    }
    // Ghostscript is only needed for PDFs: offered here, never installed unasked.
    m_ghostscript = new QPushButton(tr("Install"), rows);
    m_ghostscript->setAccessibleName(tr("Install Ghostscript"));
    m_ghostscript->setToolTip(tr("Install Ghostscript"));
    connect(m_ghostscript, &QPushButton::clicked, this, [this] { m_manager.installPackages(true); });
    // After the loop row is 4, so row - 1 = 3 is the row of the last tool. Ghostscript must stay
    // last in the list for the button to sit beside it.
    grid->addWidget(m_ghostscript, row - 1, 2, Qt::AlignTop);
    return rows;
}

void InstallationStateView::refresh()
{
    using State = InstallationManager::State;
    const State state = m_manager.state();
    // Remembered so that readyShown marks a change: a second stateChanged while already done emits
    // nothing.
    const Face before = m_face;
    switch (state) {
    case State::done:
        m_face = Face::ready;
        break;
    case State::error:
        m_face = Face::failure;
        break;
    case State::validating:
        m_face = Face::validating;
        break;
    // All remaining states, idle included, look like progress.
    default:
        m_face = Face::progress;
        break;
    }
    // Progress and validating both use page 0 and differ only in the meter.
    m_faces->setCurrentIndex(m_face == Face::ready ? 1 : m_face == Face::failure ? 2 : 0);
    m_meter->setCurrentIndex(m_face == Face::validating ? 1 : 0);
    m_bar->setProgress(m_manager.overallProgress());
    m_percent->setText(percentText(m_manager.overallProgress()));
    m_error->setText(m_manager.errorText());
    // Without this an old package message would reappear with the next failure.
    if (m_face != Face::failure)
        m_packageMessage->hide();
    // Has to follow the choice of m_face, which decides whether the consequences are visible. The
    // signal comes last, so receivers find the view fully updated.
    refreshTools();
    if (m_face == Face::ready && before != Face::ready)
        emit readyShown();
}

// Rebuilds everything that depends on single tools, and runs on its own when only the tools or the
// package installation change.
void InstallationStateView::refreshTools()
{
    using Kind = InstallationManager::ToolStatus::Kind;
    bool packageMissing = false;
    for (Tool tool : {Tool::ffmpeg, Tool::pngquant, Tool::gifski, Tool::ghostscript}) {
        const InstallationManager::ToolStatus status = m_manager.status(tool);
        QString text;
        switch (status.kind) {
        case Kind::found:
            text = tr("Found: %1").arg(status.path);
            break;
        case Kind::downloading:
            text = tr("Downloading…");
            break;
        case Kind::missing:
            text = InstallationManager::usedFor(tool) + QLatin1Char(' ') + status.hint;
            break;
        }
        m_toolLabels[int(tool)]->setText(text);
        // One missing tool with a known package is enough to offer the package manager.
        // Ghostscript is left out because it has its own button: if it alone is missing, only that
        // button appears.
        if (tool != Tool::ghostscript && status.kind == Kind::missing
            && !InstallationManager::packageName(tool).isEmpty())
            packageMissing = true;
        if (tool == Tool::ghostscript)
            m_ghostscript->setVisible(m_packageKit && status.kind == Kind::missing);
    }
    const QString consequences = m_manager.canContinueWithoutMissing() ? m_manager.missingConsequences() : QString();
    m_consequences->setText(consequences);
    // Needs both the failure face and a text; the text is empty whenever the manager does not
    // allow going on without the missing tools.
    m_consequences->setVisible(m_face == Face::failure && !consequences.isEmpty());
    const bool busy = m_manager.isInstallingPackages();
    m_packages->setVisible(m_packageKit && packageMissing);
    // While packages are being installed both buttons stay visible but disabled, so no second
    // request can start from here.
    m_packages->setEnabled(!busy);
    m_ghostscript->setEnabled(!busy);
}
