/*
 * Lays out one request as a card and fills it from the values passed to setRequest(). The
 * constructor builds the fixed widgets once; setRequest() can then be called again with a newer
 * row, which lets a card be reused. Nothing is fetched or counted here: a click is passed on as
 * upvotePressed(), and the card looks different only after the next setRequest().
 */
#include "feedback/views/feedbackrowview.h"

#include "app/secondarytext.h"
#include "feedback/relativetimetext.h"
#include "feedback/requeststatus.h"
#include "feedback/views/upvotebutton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QLabel *plainLabel(QWidget *parent, bool selectable)
{
    auto *label = new QLabel(parent);
    // Texts from the backend are shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (selectable)
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QFont caption(const QFont &base, QFont::Weight weight = QFont::Normal)
{
    QFont font = base;
    // Scales the given font, so captions follow the application's font size rather than a fixed
    // one.
    font.setPointSizeF(base.pointSizeF() * 0.85);
    font.setWeight(weight);
    return font;
}

} // namespace

// The response label is a child of the response block, so m_responseBlock has to stay declared
// before m_response in the class: members are initialised in the order of declaration.
FeedbackRowView::FeedbackRowView(QWidget *parent)
    : QFrame(parent)
    , m_content(plainLabel(this, true))
    , m_upvote(new UpvoteButton(this))
    , m_responseBlock(new QWidget(this))
    , m_response(plainLabel(m_responseBlock, true))
    , m_time(new QLabel(this))
    , m_badge(new QLabel(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(m_content, 1, Qt::AlignTop);
    top->addWidget(m_upvote, 0, Qt::AlignTop);
    column->addLayout(top);
    // A signal connected to a signal: the click is forwarded with no handling in between.
    connect(m_upvote, &QAbstractButton::clicked, this, &FeedbackRowView::upvotePressed);

    auto *responseColumn = new QVBoxLayout(m_responseBlock);
    responseColumn->setContentsMargins(0, 0, 0, 0);
    responseColumn->setSpacing(4);
    auto *heading = new QLabel(tr("Developer's response:"), m_responseBlock);
    heading->setFont(caption(font(), QFont::DemiBold));
    SecondaryText::apply(heading);
    responseColumn->addWidget(heading);
    QFont italic = m_response->font();
    italic.setItalic(true);
    m_response->setFont(italic);
    responseColumn->addWidget(m_response);
    column->addWidget(m_responseBlock);

    auto *footer = new QHBoxLayout;
    m_time->setFont(caption(font()));
    SecondaryText::apply(m_time);
    footer->addWidget(m_time, 0, Qt::AlignVCenter);
    footer->addStretch();
    m_badge->setTextFormat(Qt::PlainText);
    m_badge->setFont(caption(font(), QFont::Medium));
    footer->addWidget(m_badge, 0, Qt::AlignVCenter);
    column->addLayout(footer);
}

bool FeedbackRowView::canUpvote() const
{
    return RequestStatusText::isOpenForUpvotes(m_request.status);
}

void FeedbackRowView::setRequest(const Feedback &request, bool isUpvoted, bool isUpvoting, const QDateTime &now)
{
    // Stored first, because styleBadge() and canUpvote() below read the status from m_request.
    m_request = request;
    m_content->setText(request.content);
    // A missing response and one of nothing but whitespace both become empty, which hides the
    // whole block with its heading.
    const QString response = request.response.value_or(QString()).trimmed();
    m_response->setText(response);
    m_responseBlock->setVisible(!response.isEmpty());
    m_time->setText(RelativeTimeText::abbreviated(request.created_at, now));
    m_badge->setText(RequestStatusText::title(request.status));
    m_badge->setAccessibleName(m_badge->text());
    styleBadge();
    m_upvote->setState(request.upvotes, isUpvoted, isUpvoting, canUpvote());
}

void FeedbackRowView::styleBadge()
{
    const QColor color = RequestStatusText::badgeColor(m_request.status);
    QColor fill = color;
    fill.setAlphaF(0.2);
    // Half the badge's height, counting the 4 px padding above and below, gives fully round ends:
    // a font height of 16 gives 12.
    const int radius = (QFontMetrics(m_badge->font()).height() + 8) / 2;
    // Text and fill share one colour, the fill at a fifth of its strength: orange #ff9500 is
    // filled with rgba(255, 149, 0, 0.2).
    m_badge->setStyleSheet(QStringLiteral("QLabel { color: %1; background-color: rgba(%2, %3, %4, 0.2); "
                                          "border-radius: %5px; padding: 4px 8px; }")
                               .arg(color.name())
                               .arg(fill.red())
                               .arg(fill.green())
                               .arg(fill.blue())
                               .arg(radius));
}

void FeedbackRowView::paintEvent(QPaintEvent *)
{
    // The card: a lighter panel of the window's own palette with a soft outline.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The theme counts as dark when the window colour is in the lower half of the lightness range,
    // 0 to 255.
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    QColor fill = palette().color(QPalette::Base);
    fill.setAlphaF(dark ? 0.55 : 0.75);
    QColor outline = palette().color(QPalette::WindowText);
    outline.setAlphaF(0.62 * 0.5);
    painter.setBrush(fill);
    painter.setPen(QPen(outline, 1));
    // The half-pixel inset puts the 1 px outline on pixel centres, so it is sharp and not cut off
    // at the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

void FeedbackRowView::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        m_upvote->update();
}
