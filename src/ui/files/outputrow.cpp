/*
 * Draws one output file as up to three lines: the name with its size, the state of an AI renaming,
 * and, with two or more jobs, the saving with its warnings. Both sizeHint() and paint() read the
 * view's current snapshot, using the index only as a position in its rows. They add up the same
 * line heights under the same conditions, so a line changed in one must be changed in the other.
 */
#include "ui/files/outputrow.h"

#include "app/secondarytext.h"
#include "core/bytecountformatter.h"
#include "ui/files/airenamingsymboleffect.h"
#include "ui/files/filesicons.h"
#include "ui/files/filestatusbadge.h"
#include "ui/files/outputview.h"

#include <QApplication>
#include <QDateTime>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kPad = 6, kLineGap = 2;

QColor secondary(const QPalette &palette)
{
    return SecondaryText::color(palette, QPalette::Text);
}

QFont smaller(const QFont &font)
{
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * 0.85);
    return small;
}

void paintWarning(QPainter *painter, const QRectF &rect)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The sign is drawn in the largest square centred in the rectangle, with each point a fraction
    // of its side. For a side of 20 the tip lies 1.6 below the top and the base at 18.
    const qreal s = std::min(rect.width(), rect.height());
    const QPointF o(rect.center().x() - s / 2, rect.center().y() - s / 2);
    QPainterPath triangle;
    triangle.moveTo(o + QPointF(s / 2, s * 0.08));
    triangle.lineTo(o + QPointF(s * 0.96, s * 0.9));
    triangle.lineTo(o + QPointF(s * 0.04, s * 0.9));
    triangle.closeSubpath();
    painter->setPen(Qt::NoPen);
    painter->setBrush(FileStatusBadge::orange());
    painter->drawPath(triangle);
    // The stroke grows with the sign but stays at least 1.2 wide: a side of 18 gives 2, a side of
    // 9 gives 1.2. The round cap turns the single point below into a dot.
    painter->setPen(QPen(Qt::white, std::max<qreal>(1.2, s / 9), Qt::SolidLine, Qt::RoundCap));
    painter->drawLine(o + QPointF(s / 2, s * 0.38), o + QPointF(s / 2, s * 0.6));
    painter->drawPoint(o + QPointF(s / 2, s * 0.75));
    painter->restore();
}
} // namespace

OutputRow::OutputRow(const OutputView &view, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_view(view)
{
}

QString OutputRow::detailText(bool keptOriginal, qint64 saving, const std::optional<QString> &percent)
{
    // A kept original has no saving to report, so the other two arguments are ignored.
    if (keptOriginal)
        return tr("Original kept");
    QString text = ByteCountFormatter::shared().string(saving);
    if (saving >= 1)
        //: Before the bytes saved, as in "Reduced 1.2 MB".
        text = tr("Reduced") + QLatin1Char(' ') + text;
    // The percentage follows with or without the leading word: a saving of 1.2 MB with "35%" reads
    // "Reduced 1.2 MB (35%)", while a saving below one byte shows the plain byte count first.
    if (percent)
        text += QLatin1Char(' ') + tr("(%1)").arg(*percent);
    return text;
}

QSize OutputRow::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const OutputView::Snapshot &snapshot = m_view.snapshot();
    const int row = index.row();
    // The snapshot may hold fewer rows than the index suggests; such a row gets an invalid size
    // here and is not painted below.
    if (row < 0 || row >= snapshot.rows.size())
        return {};
    const OutputView::Row &item = snapshot.rows[row];
    const int line = option.fontMetrics.height();
    const int small = QFontMetrics(smaller(option.font)).height();
    // With a line height of 16 and a small one of 14, a plain row is 28 high, a renaming or its
    // error makes it 44, and the saving line makes it 68.
    int height = kPad * 2 + line;
    if (item.isAIRenaming || item.aiRenamingError)
        height += kLineGap + small;
    if (snapshot.jobCount >= 2)
        height += 8 + line;
    return {300, height};
}

void OutputRow::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const OutputView::Snapshot &snapshot = m_view.snapshot();
    const int row = index.row();
    if (row < 0 || row >= snapshot.rows.size())
        return;
    const OutputView::Row &item = snapshot.rows[row];
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.text.clear();
    const QWidget *widget = option.widget;
    (widget ? widget->style() : QApplication::style())
        ->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

    painter->save();
    const QPalette &palette = option.palette;
    const QRect area = option.rect.adjusted(4, kPad, -4, -kPad);
    // The separator belongs to the lower of two rows, so the first row has none.
    if (row > 0) {
        QColor line = palette.color(QPalette::Text);
        line.setAlphaF(0.15);
        painter->setPen(line);
        painter->drawLine(option.rect.topLeft(), option.rect.topRight());
    }
    const QFontMetrics &metrics = option.fontMetrics;
    const int lineHeight = metrics.height();
    int y = area.top();

    // Name line: sparkles after a renaming, the name, the size at the right.
    const QString size = ByteCountFormatter::shared().string(item.outputSize);
    const int sizeWidth = metrics.horizontalAdvance(size);
    int x = area.left();
    if (item.aiRenamedName) {
        AIRenamingSymbolEffect::paintSparkles(painter, QRectF(x, y + 2, lineHeight - 4, lineHeight - 4),
                                              secondary(palette));
        x += lineHeight;
    }
    painter->setPen(palette.color(QPalette::Text));
    // The name ends 12 pixels before the size. With the right edge at 300, a size 50 wide and x at
    // 4, it has 234 pixels and is shortened in the middle beyond that.
    painter->drawText(QRect(x, y, area.right() - sizeWidth - 12 - x, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(item.fileName, Qt::ElideMiddle, area.right() - sizeWidth - 12 - x));
    painter->drawText(QRect(area.right() - sizeWidth, y, sizeWidth + 1, lineHeight), Qt::AlignRight | Qt::AlignVCenter,
                      size);
    y += lineHeight;

    const QFont small = smaller(option.font);
    const int smallHeight = QFontMetrics(small).height();
    if (item.isAIRenaming || item.aiRenamingError) {
        y += kLineGap;
        painter->setFont(small);
        int sx = area.left();
        // A renaming under way takes precedence over an error, and the two share one line, as
        // sizeHint() counts it once.
        if (item.isAIRenaming) {
            // The opacity is worked out from the clock at the moment of painting, so the symbol
            // pulses only as long as the row is repainted.
            AIRenamingSymbolEffect::paintSparkles(
                painter, QRectF(sx, y + 1, smallHeight - 2, smallHeight - 2), secondary(palette),
                AIRenamingSymbolEffect::opacityAt(QDateTime::currentMSecsSinceEpoch()));
            sx += smallHeight + 2;
            painter->setPen(secondary(palette));
            painter->drawText(QRect(sx, y, area.right() - sx, smallHeight), Qt::AlignLeft | Qt::AlignVCenter,
                              tr("AI renaming..."));
        } else {
            painter->setPen(QColor(0xe0, 0x31, 0x2b));
            // Without a renaming under way, the outer condition guarantees that the error is set,
            // so it can be read here.
            painter->drawText(QRect(sx, y, area.right() - sx, smallHeight), Qt::AlignLeft | Qt::AlignVCenter,
                              QFontMetrics(small).elidedText(*item.aiRenamingError, Qt::ElideRight, area.width()));
        }
        // The saving line is measured with the row's normal font and has to be drawn in it.
        painter->setFont(option.font);
        y += smallHeight;
    }

    if (snapshot.jobCount >= 2) {
        y += 8;
        x = area.left();
        const qint64 saving = item.saving();
        // The sign marks an output that saved less than one byte, except where the original was
        // kept or the job was a GIF conversion.
        if (!item.keptOriginal && saving < 1 && !item.isGifConversion) {
            paintWarning(painter, QRectF(x, y + 2, lineHeight - 4, lineHeight - 4));
            x += lineHeight;
        }
        const QString detail = detailText(item.keptOriginal, saving, item.reductionPercentText);
        painter->setPen(secondary(palette));
        painter->drawText(QRect(x, y, metrics.horizontalAdvance(detail) + 1, lineHeight),
                          Qt::AlignLeft | Qt::AlignVCenter, detail);
        // From here x runs along the line, so the target note starts 8 pixels after the detail
        // text, however long that is.
        x += metrics.horizontalAdvance(detail) + 8;
        if (item.targetSizeNotMet) {
            paintWarning(painter, QRectF(x, y + 3, smallHeight - 3, smallHeight - 3));
            x += smallHeight;
            painter->setFont(small);
            painter->setPen(FileStatusBadge::orange());
            // The note stops one line height before the right edge; the icon below starts 3 pixels
            // after that point.
            painter->drawText(QRect(x, y, area.right() - x - lineHeight, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                              tr("Couldn't reach target size"));
            painter->setFont(option.font);
        }
        // The icon is part of this line, so a row from a single job shows none.
        FilesIcons::openExternal().paint(painter,
                                         QRect(area.right() - lineHeight + 3, y + 2, lineHeight - 4, lineHeight - 4));
    }
    painter->restore();
}
