/*
 * Draws one entry of the onboarding's step list: a disc with a number or check mark, and the
 * step's title. Each view keeps its own index and the whole list, and compares that index with the
 * position of the current step to appear finished, current or ahead. setCurrentStep and the hover
 * events only change state and request a repaint; the look is worked out anew in paintEvent.
 */
#include "tools/views/onboardingstepview.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int iconSize = 20;
constexpr int spacing = 12;
constexpr int padding = 8;
} // namespace

OnboardingStepView::OnboardingStepView(const QList<OnboardingStep> &allSteps, int index, QWidget *parent)
    : QWidget(parent)
    , m_allSteps(allSteps)
    , m_index(index)
{
    QFont semibold = font();
    semibold.setWeight(QFont::DemiBold);
    setFont(semibold);
    setAttribute(Qt::WA_Hover);
    // value() returns a default step for an index outside the list, where at() would assert.
    setAccessibleName(OnboardingSteps::title(m_allSteps.value(m_index)));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void OnboardingStepView::setCurrentStep(OnboardingStep step)
{
    if (m_currentStep == step)
        return;
    m_currentStep = step;
    update();
}

int OnboardingStepView::currentPosition() const
{
    // Gives -1 when the current step is not in the list, and then every entry counts as ahead and
    // is dimmed.
    return m_allSteps.indexOf(m_currentStep);
}

QString OnboardingStepView::iconName() const
{
    if (m_index < currentPosition())
        return QStringLiteral("checkmark.circle.fill");
    // The index counts from 0 and the label from 1, so index 0 gives "1.circle.fill".
    return QString::number(m_index + 1) + QStringLiteral(".circle.fill");
}

qreal OnboardingStepView::itemOpacity() const
{
    return m_index > currentPosition() ? 0.3 : 1.0;
}

QSize OnboardingStepView::sizeHint() const
{
    const int text = fontMetrics().horizontalAdvance(OnboardingSteps::title(m_allSteps.value(m_index)));
    // A title 80 wide gives 8 + 20 + 12 + 80 + 8 = 128. The height follows the taller of icon and
    // font, plus 8 on each side. The fixed size policy makes this the actual size.
    return {padding + iconSize + spacing + text + padding,
            padding + std::max(iconSize, fontMetrics().height()) + padding};
}

void OnboardingStepView::enterEvent(QEnterEvent *event)
{
    m_isHover = true;
    update();
    QWidget::enterEvent(event);
}

void OnboardingStepView::leaveEvent(QEvent *event)
{
    m_isHover = false;
    update();
    QWidget::leaveEvent(event);
}

void OnboardingStepView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = palette().color(QPalette::WindowText);
    if (m_isHover) {
        QColor hover = primary;
        hover.setAlphaF(0.1);
        painter.setPen(Qt::NoPen);
        painter.setBrush(hover);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
    // Set after the hover background, so that keeps its full strength on dimmed entries as well.
    painter.setOpacity(itemOpacity());
    const bool finished = m_index < currentPosition();
    const bool ahead = m_index > currentPosition();
    const QRectF circle(padding, (height() - iconSize) / 2.0, iconSize, iconSize);
    // Finished steps show a green check mark (the symbol's own colours); the others a numbered disc.
    const QColor disc = finished ? QColor(0x30, 0xb0, 0x50)
        : ahead                  ? palette().color(QPalette::PlaceholderText)
                                 : primary;
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(circle);
    // Picks a mark that contrasts with the disc: the green has lightness (176 + 48) / 2 = 112,
    // below 140, so its check is white.
    const QColor mark = disc.lightness() > 140 ? Qt::black : Qt::white;
    if (finished) {
        QPainterPath check;
        // The offsets are tied to the 20 pixel disc: with its left edge at 8, the check runs
        // through x = 13.5, 16.5 and 23.
        check.moveTo(circle.left() + 5.5, circle.center().y());
        check.lineTo(circle.left() + 8.5, circle.center().y() + 3.5);
        check.lineTo(circle.right() - 5, circle.top() + 6);
        painter.setPen(QPen(mark, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(check);
    } else {
        QFont number = font();
        number.setPixelSize(12);
        number.setBold(true);
        painter.setFont(number);
        painter.setPen(mark);
        painter.drawText(circle, Qt::AlignCenter, QString::number(m_index + 1));
    }
    // Restores the widget's semibold font, the one sizeHint measured, after the number's smaller
    // font.
    painter.setFont(font());
    painter.setPen(ahead ? palette().color(QPalette::PlaceholderText) : primary);
    // Starts at 8 + 20 + 12 = 40 and runs to the right edge, so the text also has the right
    // padding as spare room.
    const QRectF text(circle.right() + spacing, 0, width() - circle.right() - spacing, height());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, OnboardingSteps::title(m_allSteps.value(m_index)));
}
