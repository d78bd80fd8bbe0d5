/*
 * Shows the compression history as a list under running totals, or an empty page once the history
 * is loaded and has no records. The model's signals refresh the visible page and the page size
 * picker, and changes in the settings refresh the totals and the two "keep history" switches. Both
 * switches edit the same setting, but only the one on the list page also clears the history. The
 * empty page is built on demand, so m_emptyPage and m_emptySwitch can be null. Clicking a row
 * reveals its file if it still exists.
 */
#include "ui/files/compresshistoryview.h"

#include "app/secondarytext.h"
#include "app/windowcontentfactory.h"
#include "core/bytecountformatter.h"
#include "jobs/jobsettings.h"
#include "platform/defaults.h"
#include "platform/filerevealer.h"
#include "ui/files/compressionhistorymodel.h"
#include "ui/files/filesicons.h"
#include "ui/files/historycell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const int kOfferedPageSizes[] = {50, 100, 200, 500};

QLabel *secondaryLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    SecondaryText::apply(label);
    return label;
}
} // namespace

CompressHistoryView::CompressHistoryView(QWidget *parent)
    : CompressHistoryView(Defaults::shared(), FileRevealer::shared(), parent)
{
}

// The model and the stack are created in the initializer list because makeListPage() already
// connects the list and the picker to the model.
CompressHistoryView::CompressHistoryView(Defaults &defaults, FileRevealer &revealer, QWidget *parent)
    : QWidget(parent)
    , m_defaults(defaults)
    , m_revealer(revealer)
    , m_model(new CompressionHistoryModel(defaults, this))
    , m_stack(new QStackedWidget(this))
{
    setMinimumSize(400, 200);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    // The empty state is built when first shown: its icon is the costliest part of the window.
    m_listPage = makeListPage();
    m_stack->addWidget(m_listPage);

    // These connections follow makeListPage(), because their handlers use the labels, the switch
    // and the picker made there.
    connect(m_model, &CompressionHistoryModel::loaded, this, &CompressHistoryView::updateState);
    connect(m_model, &QAbstractItemModel::modelReset, this, &CompressHistoryView::updatePageSizePicker);
    connect(&m_defaults, &Defaults::changed, this, [this](const QString &key) {
        if (key == JobSettings::shouldSaveCompressionHistory.key()) {
            const bool on = JobSettings::shouldSaveCompressionHistory.value(m_defaults);
            // Without the blockers, turning history off on the empty page would uncheck the list
            // page's switch here, and its handler would clear the history. QSignalBlocker accepts
            // the null pointer of an empty page not built yet.
            const QSignalBlocker emptyBlock(m_emptySwitch), listBlock(m_listSwitch);
            if (m_emptySwitch)
                m_emptySwitch->setChecked(on);
            m_listSwitch->setChecked(on);
        } else if (key == JobSettings::videoCompressed.key() || key == JobSettings::imageCompressed.key()
                   || key == JobSettings::gifCompressed.key() || key == JobSettings::sizeReduced.key()) {
            updateTotals();
        }
    });
    // The first fill is done by hand, as no change has been signalled yet.
    updateTotals();
    updateState();
}

void CompressHistoryView::registerWindowContent()
{
    WindowContentFactory::registerFactory(
        QStringLiteral("compressionHistory"),
        [](const WindowContentRequest &, QWidget *parent) { return new CompressHistoryView(parent); });
}

// Asks for enough width to show a long sample row whole and enough height for eight rows, but
// never less than the layout's own hint.
QSize CompressHistoryView::sizeHint() const
{
    const QSize base = QWidget::sizeHint();
    const ByteCountFormatter &bytes = ByteCountFormatter::shared();
    // A camera's file name with a note, such as many outputs carry.
    const QString name = QStringLiteral("IMG_20260714_183205_holiday-at-sea-04.jpeg");
    // The sample figures belong together: 14'123'456 less 12'345'678 leaves 1'777'778, a reduction
    // of about 87 percent.
    const QString reduced = CompressionHistoryModel::reducedText(bytes.string(12'345'678), 0.875);
    const QString sizes = bytes.string(14'123'456) + QStringLiteral(" → ") + bytes.string(1'777'778);
    const QFontMetrics metrics = m_list->fontMetrics();
    const int frame = 2 * m_list->frameWidth();
    const int bar = m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list);
    const QMargins margins = m_listPage->layout()->contentsMargins();
    const int width
        = HistoryCell::wholeWidth(metrics, name, reduced, sizes) + frame + bar + margins.left() + margins.right();
    constexpr int rows = 8;
    QStyleOptionViewItem option;
    option.initFrom(m_list);
    // The delegate receives an invalid index, so it must be able to give its row height without a
    // record.
    const int rowHeight = m_list->itemDelegate()->sizeHint(option, QModelIndex()).height();
    // Swaps the list's own hint for eight rows. With a base of 400, a list hint of 192, rows of 40
    // and a frame of 2 the height is 400 - 192 + 320 + 2 = 530.
    const int height = base.height() - m_list->sizeHint().height() + rows * rowHeight + frame;
    return {std::max(base.width(), width), std::max(base.height(), height)};
}

QWidget *CompressHistoryView::makeEmptyPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->addStretch();
    auto *icon = new QLabel(page);
    icon->setPixmap(FilesIcons::document().pixmap(64, 64));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    auto *title = new QLabel(tr("No files has been compressed"), page);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    QLabel *description = secondaryLabel(tr("Your compression history will appear here."), page);
    description->setAlignment(Qt::AlignCenter);
    layout->addWidget(description);
    m_emptySwitch = new QCheckBox(tr("Keep compression history"), page);
    m_emptySwitch->setAccessibleName(m_emptySwitch->text());
    // Set before the connection, so taking over the stored value does not write it back.
    m_emptySwitch->setChecked(JobSettings::shouldSaveCompressionHistory.value(m_defaults));
    // Nothing to clear here: the switch changes only the setting.
    connect(m_emptySwitch, &QCheckBox::toggled, this, [this](bool on) { keepHistoryToggled(on, false); });
    layout->addWidget(m_emptySwitch, 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}

QWidget *CompressHistoryView::makeListPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(12, 12, 12, 0);

    auto *header = new QHBoxLayout;
    auto *totals = new QVBoxLayout;
    m_totalFiles = new QLabel(page);
    m_totalSize = new QLabel(page);
    totals->addWidget(m_totalFiles);
    totals->addWidget(m_totalSize);
    header->addLayout(totals);
    header->addStretch();
    auto *keep = new QVBoxLayout;
    m_listSwitch = new QCheckBox(tr("Keep compression history"), page);
    m_listSwitch->setAccessibleName(m_listSwitch->text());
    // As on the empty page, the stored value is taken over before the handler is connected.
    m_listSwitch->setChecked(JobSettings::shouldSaveCompressionHistory.value(m_defaults));
    connect(m_listSwitch, &QCheckBox::toggled, this, [this](bool on) { keepHistoryToggled(on, true); });
    keep->addWidget(m_listSwitch, 0, Qt::AlignRight);
    // Wraps rather than being cut off: the window takes its width from the page before the totals are known.
    QLabel *keepNote = secondaryLabel(tr("Disabling this will also clear the compression history"), page);
    keepNote->setWordWrap(true);
    keepNote->setAlignment(Qt::AlignRight | Qt::AlignTop);
    keep->addWidget(keepNote, 0, Qt::AlignRight);
    header->addLayout(keep);
    layout->addLayout(header);

    auto *pageRow = new QHBoxLayout;
    pageRow->addWidget(secondaryLabel(tr("Latest compression:"), page));
    //: Before the number of rows a page of the history shows.
    QLabel *show = secondaryLabel(tr("Show"), page);
    pageRow->addWidget(show);
    m_pageSize = new QComboBox(page);
    m_pageSize->setAccessibleName(tr("Show"));
    show->setBuddy(m_pageSize);
    // activated is emitted only when the user picks an entry, so updatePageSizePicker() can change
    // the selection without setting the model's page size again.
    connect(m_pageSize, &QComboBox::activated, this,
            [this](int index) { m_model->setPageSize(m_pageSize->itemData(index).toInt()); });
    pageRow->addWidget(m_pageSize);
    QLabel *local = secondaryLabel(tr("Data is stored locally on your device."), page);
    QFont italic = local->font();
    italic.setItalic(true);
    local->setFont(italic);
    // Takes the rest of the row and wraps there rather than being cut off.
    local->setWordWrap(true);
    local->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pageRow->addWidget(local, 1);
    layout->addLayout(pageRow);
    updatePageSizePicker();

    m_list = new QListView(page);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new HistoryCell(m_list));
    // The view measures one row and uses that height for the rest, so the delegate must give all
    // rows the same height.
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setAlternatingRowColors(true);
    m_list->setMouseTracking(true);
    m_list->setCursor(Qt::PointingHandCursor);
    m_list->setAccessibleName(tr("Compression history"));
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) { revealRow(index.row()); });
    // Adds the keyboard: activating the current row with Enter does the same as a click.
    connect(m_list, &QListView::activated, this, [this](const QModelIndex &index) { revealRow(index.row()); });
    layout->addWidget(m_list, 1);
    return page;
}

// Brings the picker in line with the model's page size; it runs once while the page is built and
// again after each model reset.
void CompressHistoryView::updatePageSizePicker()
{
    if (!m_pageSize)
        return;
    const int current = m_model->pageSize();
    QList<int> sizes(std::begin(kOfferedPageSizes), std::end(kOfferedPageSizes));
    // A page size outside the offered ones is appended so that it can be shown as selected: 75
    // gives 50, 100, 200, 500, 75.
    if (!sizes.contains(current))
        sizes << current;
    // The list is reset whenever it is read: refilling an unchanged picker would lay the window out again.
    QList<int> shown;
    for (int i = 0; i < m_pageSize->count(); ++i)
        shown << m_pageSize->itemData(i).toInt();
    if (shown == sizes && m_pageSize->currentData().toInt() == current)
        return;
    const QSignalBlocker block(m_pageSize);
    m_pageSize->clear();
    for (int size : sizes)
        m_pageSize->addItem(QString::number(size), size);
    // The lookup succeeds because the current size was added above if it was missing.
    m_pageSize->setCurrentIndex(m_pageSize->findData(current));
}

// Both switches end here. Switching on only stores the setting; switching off from the list page,
// with clears true, also empties the history.
void CompressHistoryView::keepHistoryToggled(bool on, bool clears)
{
    JobSettings::shouldSaveCompressionHistory.setValue(m_defaults, on);
    if (!on && clears)
        m_model->clearHistory();
}

// The totals come from counters in the settings and not from the model's records, so they are
// available before the history has been read.
void CompressHistoryView::updateTotals()
{
    const qint64 files = JobSettings::videoCompressed.value(m_defaults) + JobSettings::imageCompressed.value(m_defaults)
        + JobSettings::gifCompressed.value(m_defaults);
    m_totalFiles->setText(tr("Total compressed files: %1").arg(files));
    m_totalSize->setText(tr("Total reduced size: %1")
                             .arg(ByteCountFormatter::shared().string(JobSettings::sizeReduced.value(m_defaults))));
}

void CompressHistoryView::updateState()
{
    // Until the list is read, its page shows the totals and no rows, not a claim that nothing was compressed.
    const bool empty = m_model->isLoaded() && m_model->totalCount() == 0;
    // Built at most once and then kept in the stack, so later changes between the two states only
    // switch pages.
    if (empty && !m_emptyPage) {
        m_emptyPage = makeEmptyPage();
        m_stack->addWidget(m_emptyPage);
    }
    m_stack->setCurrentWidget(empty ? m_emptyPage : m_listPage);
}

bool CompressHistoryView::isShowingEmptyState() const
{
    // Before the empty page is first needed its pointer is null, and the list page is the one
    // showing.
    return m_emptyPage && m_stack->currentWidget() == m_emptyPage;
}

// Returns the switch of the visible page. It is not null for the empty state, because
// makeEmptyPage() sets it before that page can be shown.
QCheckBox *CompressHistoryView::keepHistorySwitch() const
{
    return isShowingEmptyState() ? m_emptySwitch : m_listSwitch;
}

QString CompressHistoryView::totalFilesText() const
{
    return m_totalFiles ? m_totalFiles->text() : QString();
}

QString CompressHistoryView::totalSizeText() const
{
    return m_totalSize ? m_totalSize->text() : QString();
}

void CompressHistoryView::revealRow(int row)
{
    // The bound is the number of rows the model currently exposes, which is what a row of the view
    // refers to.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QString path = m_model->record(row).fileName;
    // The file may have been moved or deleted since it was recorded; the click then does nothing.
    if (QFileInfo::exists(path))
        m_revealer.reveal({QUrl::fromLocalFile(path)});
}

void CompressHistoryView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Done on each show and not just the first, so the reset also happens when a hidden view comes
    // back.
    m_model->resetVisibleCount();
}
