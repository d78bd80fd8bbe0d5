/*
 * Draws one row of the file tree and answers the tooltip over its status badge. The node index
 * comes from the view's model through NodeIndexRole, and the rest is read directly from m_model,
 * so both must be the same FileTreeModel. layout() works out the rectangles for painting and for
 * hit testing, which keeps the hover area on the drawn badge. File rows show a size and the
 * store's status; folder rows show file counts and a badge derived from their progress.
 */
#include "ui/files/filetreerow.h"

#include "app/secondarytext.h"
#include "core/bytecountformatter.h"
#include "jobs/filestatusstore.h"
#include "ui/files/filesicons.h"
#include "ui/files/filestatusbadge.h"
#include "ui/files/filetreemodel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace {
constexpr int kSpacing = 6, kChevron = 12, kIcon = 20, kStatus = 18, kMinGap = 8, kMargin = 8;

QIcon iconFor(const FileTree::Node &node, bool expanded, const std::optional<FileType> &type)
{
    if (node.isFolder)
        return FilesIcons::folder(expanded);
    // A file without a recorded type gets the icon for unsupported files.
    return FilesIcons::forKind(type ? type->kind() : FileType::Kind::notSupported);
}

QColor secondary(const QPalette &palette)
{
    return SecondaryText::color(palette, QPalette::Text);
}
} // namespace

// The model is held by reference and must outlive the delegate.
FileTreeRow::FileTreeRow(FileTreeModel &model, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{
}

QString FileTreeRow::sizeText(int nodeIndex) const
{
    const FileTree::Node &node = m_model.tree().node(nodeIndex);
    if (!node.isFolder) {
        const std::optional<qint64> size = m_model.fileSize(nodeIndex);
        // Until the size is known the text is empty and takes no width, so the name gets the room.
        return size ? ByteCountFormatter::shared().string(*size) : QString();
    }
    const FolderProgress progress = m_model.progress(nodeIndex);
    // A folder of 12 files reads "12" until the first one finishes, then for example "3/12".
    if (progress.done < 1)
        return tr("%1").arg(node.fileCount);
    return tr("%1/%2").arg(progress.done).arg(node.fileCount);
}

// Places chevron and icon from the left, badge and size from the right, and gives the name what
// remains. In a row 300 wide at depth 0, the name starts at 8 + 12 + 6 + 20 + 6 = 52. The badge
// starts at 274, a size 40 wide at 274 - 6 - 40 = 228, and the name gets 228 - 8 - 52 = 168.
FileTreeRow::Layout FileTreeRow::layout(const QStyleOptionViewItem &option, int nodeIndex) const
{
    const FileTree::Node &node = m_model.tree().node(nodeIndex);
    const QRect r = option.rect.adjusted(kMargin, 0, -kMargin, 0);
    Layout l;
    int x = r.left() + node.depth * kIndent;
    l.chevron = QRect(x, r.top(), kChevron, r.height());
    x += kChevron + kSpacing;
    l.icon = QRect(x, r.top(), kIcon, r.height());
    x += kIcon + kSpacing;
    // QRect::right() is the last pixel inside, hence the + 1: with right at 291 the badge covers
    // 274 to 291, which is 18 pixels.
    l.status = QRect(r.right() - kStatus + 1, r.center().y() - kStatus / 2, kStatus, kStatus);
    const int sizeWidth = option.fontMetrics.horizontalAdvance(sizeText(nodeIndex));
    l.size = QRect(l.status.left() - kSpacing - sizeWidth, r.top(), sizeWidth, r.height());
    // Deep nesting in a narrow view can leave less than nothing; the width then stops at 0.
    l.name = QRect(x, r.top(), std::max(0, l.size.left() - kMinGap - x), r.height());
    return l;
}

void FileTreeRow::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int nodeIndex = index.data(FileTreeModel::NodeIndexRole).toInt();
    const FileTree::Node &node = m_model.tree().node(nodeIndex);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The style draws just the row's panel, with its selection; name and icon are painted by hand
    // below.
    opt.text.clear();
    opt.icon = QIcon();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

    const Layout l = layout(option, nodeIndex);
    const bool expanded = node.isFolder && m_model.isExpanded(nodeIndex);
    // The view uses the same painter for other rows, so pen, font and antialiasing must be put
    // back at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (node.isFolder) {
        // Chevron pointing right, turned down when open.
        QPainterPath chevron;
        const QPointF c = QRectF(l.chevron).center();
        if (expanded) {
            // Offsets are from the centre and y grows downwards, so the middle point at +2 is the
            // tip.
            chevron.moveTo(c + QPointF(-4, -2));
            chevron.lineTo(c + QPointF(0, 2));
            chevron.lineTo(c + QPointF(4, -2));
        } else {
            chevron.moveTo(c + QPointF(-2, -4));
            chevron.lineTo(c + QPointF(2, 0));
            chevron.lineTo(c + QPointF(-2, 4));
        }
        painter->setPen(QPen(secondary(option.palette), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawPath(chevron);
    }
    const auto type = m_model.fileTypes().constFind(nodeIndex);
    const QIcon icon
        = iconFor(node, expanded, type == m_model.fileTypes().cend() ? std::nullopt : std::optional<FileType>(*type));
    // At most 16 pixels, less in a lower row, and centred: in the 20 wide column that leaves 2 on
    // either side.
    const int iconSide = std::min(16, l.icon.height());
    icon.paint(painter,
               QRect(l.icon.left() + (l.icon.width() - iconSide) / 2, l.icon.center().y() - iconSide / 2 + 1, iconSide,
                     iconSide));

    const bool selected = option.state & QStyle::State_Selected;
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    // Cutting in the middle keeps both the start of the name and its extension readable.
    painter->drawText(l.name, Qt::AlignVCenter | Qt::AlignLeft,
                      option.fontMetrics.elidedText(node.name, Qt::ElideMiddle, l.name.width()));
    // The secondary colour is derived from the normal text colour, so a selected row uses the
    // highlight's text colour instead.
    painter->setPen(selected ? option.palette.color(QPalette::HighlightedText) : secondary(option.palette));
    painter->drawText(l.size, Qt::AlignVCenter | Qt::AlignRight, sizeText(nodeIndex));
    paintStatus(painter, l.status, nodeIndex);
    painter->restore();
}

void FileTreeRow::paintStatus(QPainter *painter, const QRect &rect, int nodeIndex) const
{
    const FileTree::Node &node = m_model.tree().node(nodeIndex);
    const qreal phase = FileStatusBadge::spinnerPhase();
    if (!node.isFolder) {
        FileStatusBadge::paint(painter, rect, m_model.statusStore().status(node.url), phase);
        return;
    }
    const auto progress = m_model.progress().constFind(nodeIndex);
    // Completion is tested before the current folder, so a finished folder shows its result and no
    // spinner. With 12 of 12 done and one failed it gets the orange mark; with 5 of 12 it spins if
    // the current file lies beneath it and otherwise stays blank.
    if (progress != m_model.progress().cend() && progress->done >= node.fileCount) {
        if (progress->failed > 0)
            FileStatusBadge::paint(painter, rect, FileStatusBadge::Symbol::Exclamation, FileStatusBadge::orange(),
                                   phase);
        else
            FileStatusBadge::paint(painter, rect, FileStatusBadge::Symbol::Check,
                                   FileStatusBadge::circleColor(FileStatusBadge::Symbol::Check), phase);
    } else if (m_model.currentFolders().contains(nodeIndex)) {
        FileStatusBadge::paint(painter, rect, FileStatusBadge::Symbol::Spinner, {}, phase);
    }
}

QString FileTreeRow::statusHelp(int nodeIndex) const
{
    const FileTree::Node &node = m_model.tree().node(nodeIndex);
    if (!node.isFolder)
        return FileStatusBadge::helpText(m_model.statusStore().status(node.url));
    // Empty for folders, which sends helpEvent() on to the default tooltip.
    return {};
}

QSize FileTreeRow::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Leaves 10 pixels around the text: a font 20 high asks for 30, unless the minimum row height
    // is larger.
    return {200, std::max(kMinimumRowHeight, option.fontMetrics.height() + 10)};
}

bool FileTreeRow::helpEvent(QHelpEvent *event,
                            QAbstractItemView *view,
                            const QStyleOptionViewItem &option,
                            const QModelIndex &index)
{
    if (!event || !view || !index.isValid() || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const int nodeIndex = index.data(FileTreeModel::NodeIndexRole).toInt();
    const QString help = statusHelp(nodeIndex);
    // The mouse position and option.rect are both in viewport coordinates, so they compare
    // directly. Away from the badge the base class shows the model's tooltip, the node's status
    // key.
    if (!help.isEmpty() && layout(option, nodeIndex).status.contains(event->pos())) {
        QToolTip::showText(event->globalPos(), help, view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
