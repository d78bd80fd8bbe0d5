/*
 * Lays the page out as one column of header, guide cards and start button, centred vertically by a
 * stretch at each end. Every widget is created once in the constructor; the first show event then
 * fades in the header and, 400 ms later, the button, while the cards are visible from the start. A
 * click on the button writes a setting to false through the Defaults reference and does nothing
 * else, so the page neither closes itself nor emits a signal.
 */
#include "tools/views/doneview.h"

#include "app/appsettings.h"
#include "app/defaultbutton.h"
#include "app/nicebutton.h"
#include "tools/views/guidecard.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Sets the opacity to 0 at once, so the widget is unseen during the delay but keeps its place in
// the layout.
void fadeIn(QWidget *widget, int delayMs)
{
    auto *effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(0);
    widget->setGraphicsEffect(effect);
    // With the widget as context object the lambda is dropped if the widget is destroyed during
    // the delay.
    QTimer::singleShot(delayMs, widget, [widget, effect] {
        auto *fade = new QPropertyAnimation(effect, "opacity", widget);
        fade->setDuration(600);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        // Taking the effect off also deletes it, which is fine here because the animation has
        // ended; afterwards the widget paints directly again.
        QObject::connect(fade, &QPropertyAnimation::finished, widget, [widget] { widget->setGraphicsEffect(nullptr); });
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    });
}
} // namespace

DoneView::DoneView(Defaults &defaults, const QList<OnboardingGuide> &guides, QWidget *parent)
    : QWidget(parent)
    , m_defaults(defaults)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch(1);

    m_header = new QWidget(this);
    auto *header = new QVBoxLayout(m_header);
    header->setContentsMargins(0, 12, 0, 0);
    header->setSpacing(4);
    auto *title = new QLabel(tr("You’re ready to compress."), m_header);
    QFont titleFont = font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.35);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    header->addWidget(title);
    auto *subtitle = new QLabel(tr("A few guides to get more out of Tidalbyte."), m_header);
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setForegroundRole(QPalette::PlaceholderText);
    header->addWidget(subtitle);
    column->addWidget(m_header);

    auto *grid = new QWidget(this);
    // Taller where a language's captions need more lines.
    grid->setMinimumHeight(186);
    auto *gridRow = new QHBoxLayout(grid);
    gridRow->setContentsMargins(16, 0, 16, 0);
    gridRow->setSpacing(10);
    auto *compact = new QGridLayout;
    compact->setSpacing(10);
    // Guides past the fifth are ignored, and a shorter or empty list simply gives fewer cards.
    for (int i = 0; i < std::min<qsizetype>(guides.size(), 5); ++i) {
        auto *card = new GuideCard(guides.at(i), i == 0, grid);
        m_cards << card;
        if (i == 0) {
            card->setFixedWidth(180);
            gridRow->addWidget(card);
        } else {
            // Guides 1 to 4 fill two columns row by row: for i = 3 this is row (3 - 1) / 2 = 1,
            // column (3 - 1) % 2 = 0.
            compact->addWidget(card, (i - 1) / 2, (i - 1) % 2);
        }
    }
    gridRow->addLayout(compact, 1);
    column->addSpacing(14);
    column->addWidget(grid);

    m_start = new NiceButton(tr("Start compressing"), this);
    m_start->setAccessibleName(m_start->text());
    DefaultButton::set(this, m_start);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_start);
    buttonRow->addStretch(1);
    column->addSpacing(16);
    column->addLayout(buttonRow);
    column->addStretch(1);
    connect(m_start, &QPushButton::clicked, this,
            [this] { AppSettings::shouldShowOnboardingV2.setValue(m_defaults, false); });
}

void DoneView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events come again whenever the page is hidden and shown, and the fade must not replay.
    if (m_appeared)
        return;
    m_appeared = true;
    fadeIn(m_header, 0);
    fadeIn(m_start, 400);
}
