/*
 * Shows the state of a FeedbackBoardModel as one of three stacked pages, with a veil on top during
 * a refresh. Showing the view or pressing a button asks the model to load; the model's signals
 * then lead back to updateState(), which picks the page, and updateCards(), which brings the two
 * columns in line with the model's rows. Cards are reused by id, and a press on one goes to the
 * model rather than changing the card. New requests are written in a separate sheet, which has the
 * model load again once one has been sent.
 */
#include "feedback/views/feedbackboardview.h"

#include "app/appwindow.h"
#include "app/secondarytext.h"
#include "app/themeicon.h"
#include "app/windowcontentfactory.h"
#include "feedback/feedbackbackendclient.h"
#include "feedback/feedbackboardmodel.h"
#include "feedback/views/busyindicator.h"
#include "feedback/views/feedbackrowview.h"
#include "feedback/views/newfeedbackview.h"
#include "platform/defaults.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The window's own title strip is this high; the content starts below it.
constexpr int kTitleHeight = 28;

// The veil over the list while a refresh runs.
class RefreshOverlay : public QWidget
{
public:
    // The veil is a sibling of the page stack and lies over it, so while it is visible clicks do
    // not reach the cards below.
    explicit RefreshOverlay(QWidget *parent)
        : QWidget(parent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new BusyIndicator(24, this), 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QColor veil = palette().color(QPalette::WindowText);
        // The text colour at alpha 0.186 darkens a light theme and lightens a dark one.
        veil.setAlphaF(0.62 * 0.3);
        painter.fillRect(rect(), veil);
    }
};

QToolButton *toolButton(const QString &icon, const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(ThemeIcon::tinted(icon, QPalette::WindowText));
    button->setToolTip(tip);
    // The button shows only an icon, so the tip also serves as its name for screen readers.
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    return button;
}
} // namespace

FeedbackBoardView::FeedbackBoardView(QWidget *parent)
    : FeedbackBoardView(FeedbackBackendClient::shared(), Defaults::shared(), parent)
{
}

// The model is made in the initialiser list because the title row and the error page connect their
// buttons to it. The signals are connected only after all pages and the overlay exist, since
// updateState() and updateCards() use them without null checks.
FeedbackBoardView::FeedbackBoardView(FeedbackBackendClient &client, Defaults &defaults, QWidget *parent)
    : QWidget(parent)
    , m_client(client)
    , m_defaults(defaults)
    , m_model(new FeedbackBoardModel(client, defaults, this))
{
    setObjectName("feedbackBoardView");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_titleRow = makeTitleRow());
    m_stack = new QStackedWidget(this);
    // The pages must be added in the order of the Page enum: updateState() and page() convert
    // between the enum and the stack index by a plain cast.
    m_stack->addWidget(makeLoadingPage());
    m_stack->addWidget(makeErrorPage());
    m_stack->addWidget(makeListPage());
    column->addWidget(m_stack, 1);
    // The overlay is in no layout, so resizeEvent() and updateState() have to place it over the
    // stack by hand.
    m_overlay = new RefreshOverlay(this);
    m_overlay->hide();

    connect(m_model, &FeedbackBoardModel::stateChanged, this, &FeedbackBoardView::updateState);
    connect(m_model, &FeedbackBoardModel::feedbacksChanged, this, &FeedbackBoardView::updateCards);
    connect(m_model, &FeedbackBoardModel::upvotesChanged, this, &FeedbackBoardView::updateCards);
    updateState();
}

FeedbackBoardView::~FeedbackBoardView() = default;

void FeedbackBoardView::registerWindowContent()
{
    WindowContentFactory::registerFactory(
        QStringLiteral("feedback-board"),
        [](const WindowContentRequest &, QWidget *parent) { return new FeedbackBoardView(parent); });
}

QWidget *FeedbackBoardView::makeTitleRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 0, 8, 0);
    auto *title = new QLabel(tr("Feedback Board"), row);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    layout->addStretch();
    m_refresh = toolButton(QStringLiteral("view-refresh-symbolic"), tr("Refresh"), row);
    connect(m_refresh, &QToolButton::clicked, m_model, &FeedbackBoardModel::refreshRequests);
    m_add = toolButton(QStringLiteral("list-add-symbolic"), tr("New Feedback"), row);
    connect(m_add, &QToolButton::clicked, this, &FeedbackBoardView::showAddFeedback);
    layout->addWidget(m_refresh);
    layout->addWidget(m_add);
    return row;
}

QWidget *FeedbackBoardView::makeLoadingPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->addStretch();
    layout->addWidget(new BusyIndicator(24, page), 0, Qt::AlignHCenter);
    auto *text = new QLabel(tr("Loading requests..."), page);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    layout->addStretch();
    return page;
}

QWidget *FeedbackBoardView::makeErrorPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(16);
    layout->addStretch();
    auto *icon = new QLabel(page);
    icon->setPixmap(
        ThemeIcon::tinted(QStringLiteral("dialog-warning-symbolic"), QColor(0xff, 0x95, 0x00), 48).pixmap(48, 48));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    auto *title = new QLabel(tr("Error"), page);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    m_errorText = new QLabel(page);
    // The message is shown literally, so markup characters in it are not interpreted, and it can
    // be selected for copying.
    m_errorText->setTextFormat(Qt::PlainText);
    m_errorText->setWordWrap(true);
    m_errorText->setAlignment(Qt::AlignCenter);
    m_errorText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    SecondaryText::apply(m_errorText);
    layout->addWidget(m_errorText);
    auto *tryAgain = new QPushButton(tr("Try Again"), page);
    tryAgain->setAccessibleName(tryAgain->text());
    // Leaves 48 pixels of room on each side of the button's natural width.
    tryAgain->setMinimumWidth(tryAgain->sizeHint().width() + 2 * 48);
    connect(tryAgain, &QPushButton::clicked, m_model, [this] { m_model->loadRequests(true); });
    m_tryAgain = tryAgain;
    layout->addWidget(tryAgain, 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}

QWidget *FeedbackBoardView::makeListPage()
{
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the scroll area, so with no horizontal bar the cards wrap
    // their text instead of running off the side.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(m_scroll);
    content->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);
    for (QVBoxLayout *&column : m_columns) {
        column = new QVBoxLayout;
        column->setSpacing(8);
        // This stretch stays the last item of its column and pushes the cards to the top;
        // updateCards() counts on it when it inserts.
        column->addStretch();
        row->addLayout(column, 1);
    }
    m_scroll->setWidget(content);
    return m_scroll;
}

QSize FeedbackBoardView::sizeHint() const
{
    // The width stays 800; only the height is fitted to the free area of the screen.
    const QSize wanted(800, 620);
    const QScreen *screen = this->screen();
    return screen ? QSize(wanted.width(), AppWindow::fittedSize(wanted, {}, screen->availableGeometry()).height())
                  : wanted;
}

void FeedbackBoardView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    moveTitleIntoWindow();
    // Each showing of the board reads the list anew; a window brought back
    // from the taskbar (a spontaneous show) keeps what it has.
    if (!event->spontaneous())
        m_model->loadRequests(true);
}

void FeedbackBoardView::moveTitleIntoWindow()
{
    // Hosted by a window with its own title strip, the title and the buttons
    // sit in that strip, like a toolbar.
    auto *window = qobject_cast<AppWindow *>(this->window());
    // Once the title row has another parent the move is done, so later showings stop here and add
    // no second spacing.
    if (!window || !window->hasTitleStrip() || m_titleRow->parentWidget() != this)
        return;
    // Removing the row from the layout does not change its parent; the window's strip takes it
    // over in the next step. The spacing then keeps the pages clear of the strip.
    layout()->removeWidget(m_titleRow);
    window->setTitleStripContent(m_titleRow);
    static_cast<QVBoxLayout *>(layout())->insertSpacing(0, kTitleHeight);
}

void FeedbackBoardView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_overlay->setGeometry(m_stack->geometry());
}

FeedbackBoardView::Page FeedbackBoardView::page() const
{
    return Page(m_stack->currentIndex());
}

// Loading takes precedence over an error, and an error over the list. A refresh does not change
// the page but only lays the veil over it.
void FeedbackBoardView::updateState()
{
    if (m_model->isLoading())
        m_stack->setCurrentIndex(int(Page::loading));
    else if (m_model->errorMessage())
        m_stack->setCurrentIndex(int(Page::error));
    else
        m_stack->setCurrentIndex(int(Page::list));
    // With no error the text is cleared, so an old message does not linger on the hidden page.
    m_errorText->setText(m_model->errorMessage().value_or(QString()));
    m_overlay->setGeometry(m_stack->geometry());
    m_overlay->setVisible(m_model->isRefreshing());
    m_overlay->raise();
}

QList<FeedbackRowView *> FeedbackBoardView::column(int index) const
{
    QList<FeedbackRowView *> cards;
    QVBoxLayout *layout = m_columns[index];
    for (int i = 0; i < layout->count(); ++i) {
        // The trailing stretch has no widget, so the cast gives null and it is skipped.
        if (auto *card = qobject_cast<FeedbackRowView *>(layout->itemAt(i)->widget()))
            cards.append(card);
    }
    return cards;
}

// Goes through the model's rows in order and moves each card still needed from m_cards to kept.
// What is left in m_cards at the end belongs to rows that are gone and is deleted.
void FeedbackBoardView::updateCards()
{
    const QList<Feedback> rows = m_model->sortedFeedbacks();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QHash<QString, FeedbackRowView *> kept;
    QWidget *content = m_scroll->widget();
    for (int i = 0; i < rows.size(); ++i) {
        const Feedback &row = rows.at(i);
        // Ids that differ only in letter case count as the same request; the form, for one,
        // creates its ids in upper case.
        const QString key = row.id.toLower();
        if (kept.contains(key))
            continue; // one card per id
        FeedbackRowView *card = m_cards.take(key);
        if (!card) {
            card = new FeedbackRowView(content);
            // Connected once, when the card is made. The request is read from the card at the time
            // of the press, so a reused card reports the row it shows now.
            connect(card, &FeedbackRowView::upvotePressed, this,
                    [this, card] { m_model->pressUpvote(card->request()); });
        }
        // Reused cards are refreshed too, so votes, status and age are current; all cards measure
        // their age from the same moment.
        card->setRequest(row, m_model->isUpvoted(row.id), m_model->isUpvoting(row.id), now);
        kept.insert(key, card);
        // Even positions fill the left column, odd ones the right.
        QVBoxLayout *column = m_columns[kept.size() % 2 == 1 ? 0 : 1];
        // The card is taken out first so that a reused one can move to its new place and count()
        // is right for the insertion. Position count() - 1 is just before the stretch. The side
        // follows kept.size(), not i, so a skipped duplicate leaves no gap: for rows A, A, B the
        // second card, B, goes right although its i is 2.
        column->removeWidget(card);
        column->insertWidget(column->count() - 1, card);
    }
    qDeleteAll(m_cards); // requests no longer listed
    m_cards = kept;
}

void FeedbackBoardView::showAddFeedback()
{
    // Only one sheet at a time. m_sheet is a QPointer and the sheet deletes itself on closing, so
    // it turns null by itself and the next press opens a new one.
    if (m_sheet)
        return;
    m_sheet = new NewFeedbackView(
        m_client, m_defaults, [this] { m_model->loadRequests(false); }, this);
    m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once; the result arrives later through the callback given above.
    m_sheet->open();
}

NewFeedbackView *FeedbackBoardView::addSheet() const
{
    return m_sheet;
}
