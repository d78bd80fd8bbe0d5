#include "ui/main/views/dropareaview.h"

#include "app/focusring.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace {
constexpr int iconSize = 64;
constexpr qreal hoverScale = 1.1;

// A screen reader speaks the area as the button it acts as (a click or Space opens the panel).
QAccessibleInterface *accessibleDropArea(const QString &, QObject *object)
{
    if (auto *area = qobject_cast<DropAreaView *>(object))
        return new QAccessibleWidget(area, QAccessible::Button);
    return nullptr;
}
} // namespace

DropAreaView::DropAreaView(QWidget *parent)
    : QWidget(parent)
    , m_animation(new QVariantAnimation(this))
{
    // The program's own pictures, not the theme's: they are part of its look.
    m_icons[0] = QIcon(QStringLiteral(":/icons/video-x-generic.svg"));
    m_icons[1] = QIcon(QStringLiteral(":/icons/image-x-generic.svg"));
    m_icons[2] = QIcon(QStringLiteral(":/icons/x-office-document.svg"));
    m_icons[3] = QIcon(QStringLiteral(":/icons/folder.svg"));
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    static const bool speaksAsAButton = (QAccessible::installFactory(&accessibleDropArea), true);
    Q_UNUSED(speaksAsAButton);
    setAccessibleName(invitationText());
    setToolTip(tr("Choose files or a folder"));
    m_animation->setDuration(180);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_scale = value.toReal();
        update();
    });
}

QString DropAreaView::invitationText()
{
    return tr("Click to select videos / images / gifs / pdfs / epubs / folders");
}

void DropAreaView::animateTo(qreal scale)
{
    m_animation->stop();
    m_animation->setStartValue(m_scale);
    m_animation->setEndValue(scale);
    m_animation->start();
}

void DropAreaView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    animateTo(hoverScale);
    emit hoveringChanged(true);
}

void DropAreaView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    animateTo(1.0);
    emit hoveringChanged(false);
}

void DropAreaView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(event->globalPosition().toPoint());
}

void DropAreaView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit clicked(mapToGlobal(rect().center()));
        return;
    }
    QWidget::keyPressEvent(event);
}

void DropAreaView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.scale(m_scale, m_scale);
    painter.translate(-centre);

    const QFontMetrics metrics(font());
    const int line = metrics.height();
    const int blockHeight = 2 * iconSize + 12 + 3 * line + 4;
    int y = (height() - blockHeight) / 2;
    const int x = (width() - 2 * iconSize) / 2;
    // Each picture grows by a further 5 % about its own centre while hovered.
    const qreal iconScale = 1.0 + (m_scale - 1.0) / (hoverScale - 1.0) * 0.05;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const QRectF box(x + column * iconSize, y + row * iconSize, iconSize, iconSize);
            const QSizeF grown = box.size() * iconScale;
            const QRectF target(box.center() - QPointF(grown.width(), grown.height()) / 2, grown);
            m_icons[row * 2 + column].paint(&painter, target.toAlignedRect());
        }
    }
    y += 2 * iconSize + 12;
    painter.setPen(palette().color(QPalette::WindowText));
    //: Between "Click to select videos / images / …" and "drop them here", each on a line of its own.
    const QStringList lines {invitationText(), tr("or"), tr("drop them here")};
    for (const QString &text : lines) {
        painter.drawText(QRect(0, y, width(), line), Qt::AlignHCenter | Qt::AlignVCenter, text);
        y += line + 2;
    }
    if (FocusRing::isShown(this)) {
        painter.resetTransform();
        FocusRing::paint(&painter, QRectF(rect()), 12, palette());
    }
}
