/*
 * Draws the empty input area by hand and turns clicks and keys into one clicked() signal carrying
 * a screen position. Entering and leaving the area run an animation that moves m_scale between 1.0
 * and hoverScale, and each step repaints the block scaled about its centre. The layout functions
 * reserve room for the fully grown drawing from the start, so hovering changes neither the
 * widget's size nor the line breaks. paintEvent() and heightForWidth() share textLines() and
 * blockHeight(), which keeps the measured and the painted block in step.
 */
#include "ui/main/views/dropareaview.h"

#include "app/focusring.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QVariantAnimation>
#include <QtMath>

#include <algorithm>

namespace {
constexpr int iconSize = 64;
constexpr qreal hoverScale = 1.1;
constexpr int iconGap = 12;
constexpr int lineGap = 2;
constexpr int textMargin = 12;

// The text broken into lines no wider than `width`: between words where it can
// be, within a word longer than the line.
QStringList wrapped(const QString &text, const QFont &font, qreal width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    // A line takes in its share of the text only once its width is set, so setLineWidth() has to
    // come before the next createLine(), which starts where this line ended and turns invalid when
    // the text is used up.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Trimming drops the space left at a break, which would otherwise push the centred line
        // off centre.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// A screen reader speaks the area as the button it acts as (a click or Space opens the panel).
QAccessibleInterface *accessibleDropArea(const QString &, QObject *object)
{
    if (auto *area = qobject_cast<DropAreaView *>(object))
        return new QAccessibleWidget(area, QAccessible::Button);
    // nullptr lets Qt go on to its other accessibility factories for objects that are not drop
    // areas.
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
    // The static initialiser registers the factory once, when the first drop area is made, however
    // many follow.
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

// Always wraps for the hovered scale, whatever m_scale is now, so words do not jump between lines
// during the animation. For a width of 165 the room is 165 / 1.1 - 24 = 126; the lower bound of 1
// keeps the line width positive in a very narrow widget.
QStringList DropAreaView::textLines(int width) const
{
    // Drawn grown about the centre while hovered: the lines fit the grown drawing too.
    const qreal room = std::max(1.0, width / hoverScale - 2 * textMargin);
    QStringList lines;
    //: Between "Click to select videos / images / …" and "drop them here", each on a line of its own.
    for (const QString &text : {invitationText(), tr("or"), tr("drop them here")})
        lines << wrapped(text, font(), room);
    return lines;
}

// Unscaled height of pictures, gap and text. With three lines and a font height of 16 it is 128 +
// 12 + 3 * 18 = 194.
int DropAreaView::blockHeight(int lineCount) const
{
    return 2 * iconSize + iconGap + lineCount * (fontMetrics().height() + lineGap);
}

// Scales the block to its hovered size before adding the margins: a block of 194 becomes 213.4,
// rounded up to 214, plus 24 gives 238.
int DropAreaView::heightForWidth(int width) const
{
    return int(std::ceil(blockHeight(int(textLines(width).size())) * hoverScale)) + 2 * textMargin;
}

// The narrowest width is that of the two picture columns when grown: 128 * 1.1 = 140.8, rounded up
// to 141, plus 24 makes 165. The height follows from wrapping the text at that width.
QSize DropAreaView::minimumSizeHint() const
{
    const int width = int(std::ceil(2 * iconSize * hoverScale)) + 2 * textMargin;
    return {width, heightForWidth(width)};
}

// Starts from the scale on screen, not from an end point, so a pointer that leaves halfway through
// the growth shrinks the drawing from there without a jump.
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
    // A press that is dragged off the area and let go outside does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(event->globalPosition().toPoint());
}

void DropAreaView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A key press has no pointer position, so the area's centre stands in as the place for
        // whatever the click opens.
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
    // Moving the origin to the centre, scaling and moving back keeps the centre fixed while all
    // that is drawn after it grows outwards.
    painter.translate(centre);
    painter.scale(m_scale, m_scale);
    painter.translate(-centre);

    const int line = fontMetrics().height();
    const QStringList lines = textLines(width());
    int y = (height() - blockHeight(int(lines.size()))) / 2;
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
    y += 2 * iconSize + iconGap;
    painter.setPen(palette().color(QPalette::WindowText));
    for (const QString &text : lines) {
        painter.drawText(QRect(0, y, width(), line), Qt::AlignHCenter | Qt::AlignVCenter, text);
        y += line + lineGap;
    }
    if (FocusRing::isShown(this)) {
        // The ring follows the widget's real edge, so the hover scaling must be undone first or it
        // would be drawn outside the widget.
        painter.resetTransform();
        FocusRing::paint(&painter, QRectF(rect()), 12, palette());
    }
}
