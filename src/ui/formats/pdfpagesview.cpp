/*
 * Shows a PDF as a scrolled stack of pages whose sizes and pictures come from worker threads.
 * setFile starts loadPages; its answer fills the page list, lays it out and calls renderVisible,
 * which every accepted drawing calls again until the pages near the view are done. Resizing,
 * showing and scrolling reach the same function through one timer. Workers touch no member: they
 * get copies of what they need and the shared cancel flag, and an answer counts only while its
 * generation is the current one.
 */
#include "ui/formats/pdfpagesview.h"

#include "platform/contextfuture.h"
#include "platform/pdfpages.h"
#include "platform/readerscope.h"
#include "platform/threadpriority.h"
#include "ui/files/filesicons.h"
#include "ui/formats/thumbnailmaker.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QtConcurrent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMargin = 8; // around the pages and between them
// Each resize event starts this delay afresh, so pages are drawn again only after 150 ms without
// one.
constexpr int kResizeSettleMs = 150;
constexpr int kScrollSettleMs = 50;
// Drawings under way at once for one view: the previews' pool serves the thumbnails too.
constexpr int kParallelRenders = 2;

// The answer of the size reader. sizes stays unset when the file cannot be opened, and error may
// then be empty.
struct Loaded
{
    std::optional<QList<QSizeF>> sizes;
    QString error;
};

} // namespace

PdfPagesView::PdfPagesView(Zoom zoom, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_zoom(zoom)
{
    setObjectName(QStringLiteral("pdfPagesView"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(24);
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &PdfPagesView::renderVisible);
}

PdfPagesView::~PdfPagesView()
{
    cancelReads();
}

void PdfPagesView::cancelReads()
{
    // Workers hold their own reference to the flag, so it outlives this reset and even the view.
    // The next file gets a new flag that is still false.
    if (m_cancel)
        m_cancel->store(true);
    m_cancel.reset();
}

void PdfPagesView::setFile(const QString &path)
{
    cancelReads();
    // From here on, answers for the earlier file return early and cannot reach the new page list.
    ++m_generation;
    m_path = path;
    m_pages.clear();
    // Those dropped answers do not count themselves down, so the counter is cleared by hand.
    m_rendering = 0;
    verticalScrollBar()->setValue(0);
    layOutPages();
    if (path.isEmpty()) {
        setStatus(Status::empty);
        return;
    }
    m_cancel = std::make_shared<std::atomic_bool>(false);
    setStatus(Status::loading);
    loadPages();
}

QImage PdfPagesView::pageImage(int page) const
{
    return page >= 0 && page < m_pages.size() ? m_pages.at(page).image : QImage();
}

QRect PdfPagesView::pageRect(int page) const
{
    return page >= 0 && page < m_pages.size() ? m_pages.at(page).rect : QRect();
}

// The description for ready counts m_pages, so the list must be filled before ready is set.
void PdfPagesView::setStatus(Status status, const QString &error)
{
    m_error = error;
    if (status == Status::failed)
        setAccessibleDescription(tr("This PDF cannot be shown"));
    else if (status == Status::ready)
        setAccessibleDescription(tr("%n page(s)", nullptr, int(m_pages.size())));
    else
        setAccessibleDescription(QString());
    viewport()->update();
    // A file set while another is loading arrives with the same status: error and description are
    // renewed above, but no signal goes out.
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged(status);
}

void PdfPagesView::loadPages()
{
    const QString path = m_path;
    const quint64 generation = m_generation;
    const std::shared_ptr<std::atomic_bool> cancel = m_cancel;
    const QFuture<Loaded> loading = QtConcurrent::run(&ThumbnailMaker::pool(), [path, cancel] {
        ThreadPriority::makeCurrentThreadBackground();
        // The scope takes a bare pointer; the lambda's copy of cancel keeps the flag alive for it.
        const ReaderScope scope(cancel.get(), ReaderScope::Use::window);
        Loaded loaded;
        if (!ThumbnailMaker::qtPdfCanOpen(path))
            return loaded;
        loaded.sizes = PdfPages::pageSizes(path, &loaded.error);
        return loaded;
    });
    ContextFuture::then(this, loading, [this, generation](const Loaded &loaded) {
        if (generation != m_generation)
            return;
        // A document without pages counts as failed too.
        if (!loaded.sizes || loaded.sizes->isEmpty()) {
            setStatus(Status::failed, loaded.error);
            return;
        }
        for (const QSizeF &points : *loaded.sizes)
            m_pages.append(Page {points, {}, {}, {}, false});
        // The order matters: renderVisible does nothing until the status is ready, and it chooses
        // pages by the rectangles laid out here.
        layOutPages();
        setStatus(Status::ready);
        renderVisible();
    });
}

void PdfPagesView::layOutPages()
{
    const QSize room = viewport()->size();
    qreal widest = 0;
    qreal tallest = 0;
    for (const Page &page : std::as_const(m_pages)) {
        widest = std::max(widest, page.points.width());
        tallest = std::max(tallest, page.points.height());
    }
    // One scale for the whole document, as a printed one has: the widest page
    // takes the width, and in fitInView the tallest page the height too.
    qreal scale = 0;
    // In a view 616 px wide, a widest page of 600 points gives a scale of 1, and a page of 300
    // points is then 300 px wide and starts at x = 158. The lower bound of 1 keeps the scale
    // positive in a view narrower than its margins.
    if (widest > 0)
        scale = std::max(room.width() - 2 * kMargin, 1) / widest;
    if (m_zoom == Zoom::fitInView && tallest > 0)
        scale = std::min(scale, std::max(room.height() - 2 * kMargin, 1) / tallest);
    int top = kMargin;
    for (Page &page : m_pages) {
        // Rounding could bring a very thin page down to 0 px; at least 1 px keeps its rectangle
        // from being empty.
        const QSize shown(std::max(1, int(std::lround(page.points.width() * scale))),
                          std::max(1, int(std::lround(page.points.height() * scale))));
        page.rect = QRect(QPoint((room.width() - shown.width()) / 2, top), shown);
        // Two pages 100 px high start at 8 and 116, and the content ends at 224, with a margin
        // below the last page.
        top += shown.height() + kMargin;
    }
    m_contentSize = QSize(room.width(), m_pages.isEmpty() ? 0 : top);
    QScrollBar *bar = verticalScrollBar();
    bar->setPageStep(room.height());
    // Content shorter than the view gives a range of 0, and a scroll position beyond the new end
    // is pulled back.
    bar->setRange(0, std::max(0, m_contentSize.height() - room.height()));
    viewport()->update();
}

QRect PdfPagesView::visibleContent() const
{
    return QRect(QPoint(0, verticalScrollBar()->value()), viewport()->size());
}

QSize PdfPagesView::wantedPixels(const Page &page) const
{
    // Counted in device pixels: at a ratio of 2, a page of 300×400 asks for 600×800 before
    // boundedRenderSize is applied.
    return PdfPages::boundedRenderSize((QSizeF(page.rect.size()) * devicePixelRatioF()).toSize());
}

void PdfPagesView::renderVisible()
{
    // Before the view is shown and laid out, its pages have no size worth drawing.
    if (m_status != Status::ready || !isVisible() || viewport()->width() <= 2 * kMargin)
        return;
    const QRect visible = visibleContent();
    // Pages far from view give their pictures back; those next to it are drawn ahead.
    const QRect kept = visible.adjusted(0, -2 * visible.height(), 0, 2 * visible.height());
    // With a view 400 px high scrolled to 1000, pages touching 800 to 1600 are drawn and those
    // outside 200 to 2200 lose their pictures. The gap between the two bands spares a short scroll
    // back and forth from drawing again.
    const QRect ahead = visible.adjusted(0, -visible.height() / 2, 0, visible.height() / 2);
    for (int index = 0; index < m_pages.size(); ++index) {
        Page &page = m_pages[index];
        if (!page.rect.intersects(kept)) {
            page.image = QImage();
            continue;
        }
        // A page whose drawing is under way is passed over even if its size has changed since: the
        // answer calls this function again, which then sees the difference and asks anew.
        if (m_rendering >= kParallelRenders || !page.rect.intersects(ahead) || !page.rendering.isEmpty()
            || page.undrawable)
            continue;
        const QSize wanted = wantedPixels(page);
        if (page.image.size() != wanted)
            renderPage(index, wanted);
    }
}

void PdfPagesView::renderPage(int index, QSize pixels)
{
    Page &page = m_pages[index];
    // Marked before the worker starts, so that a call of renderVisible in the meantime neither
    // asks for this page twice nor exceeds the limit.
    page.rendering = pixels;
    ++m_rendering;
    const QString path = m_path;
    const quint64 generation = m_generation;
    const std::shared_ptr<std::atomic_bool> cancel = m_cancel;
    const QFuture<Rendered> rendering = QtConcurrent::run(&ThumbnailMaker::pool(), [path, index, pixels, cancel] {
        ThreadPriority::makeCurrentThreadBackground();
        const ReaderScope scope(cancel.get(), ReaderScope::Use::window);
        Rendered rendered;
        rendered.image = PdfPages::renderPage(path, index, pixels, &rendered.error);
        // A reader ended by the cancel flag says nothing about the file; a stop for another reason
        // is held against it.
        rendered.readerStopped = scope.stop() && scope.stop()->reason != ReaderStop::Reason::cancelled;
        return rendered;
    });
    ContextFuture::then(this, rendering, [this, generation, index](const Rendered &rendered) {
        // Checked before the counter and the index are used: setFile has cleared the counter, and
        // the page may no longer exist.
        if (generation != m_generation)
            return;
        --m_rendering;
        Page &page = m_pages[index];
        page.rendering = QSize();
        // A page that takes its reader down would take the next one down too: the
        // file is not read again.
        if (rendered.readerStopped) {
            cancelReads();
            // Another drawing may still be under way; the new generation drops its answer, whose
            // index would point into an emptied list.
            ++m_generation;
            m_pages.clear();
            layOutPages();
            setStatus(Status::failed, rendered.error);
            return;
        }
        // Without this mark, the call of renderVisible below would ask for the same page again and
        // again.
        page.undrawable = rendered.image.isNull();
        if (!rendered.image.isNull()) {
            page.image = rendered.image;
            page.image.setDevicePixelRatio(devicePixelRatioF());
            viewport()->update(page.rect.translated(0, -verticalScrollBar()->value()));
            emit pageRendered(index);
        }
        // A place is free now, so the next page in need of a picture gets its turn.
        renderVisible();
    });
}

void PdfPagesView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The layout follows at once, with the old pictures stretched; only the drawing waits for the
    // timer.
    layOutPages();
    m_settle.start(kResizeSettleMs);
}

void PdfPagesView::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    // renderVisible does nothing while the view is hidden, so showing it has to ask again, once
    // control is back in the event loop.
    m_settle.start(0);
}

void PdfPagesView::scrollContentsBy(int, int)
{
    viewport()->update();
    // A running timer is not restarted, so pages are also drawn during a long scroll and not just
    // at its end.
    if (!m_settle.isActive())
        m_settle.start(kScrollSettleMs);
}

void PdfPagesView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    // Pages lie on a darker ground; without pages the view is part of the window, as the other previews' icons.
    if (m_status != Status::ready) {
        painter.fillRect(event->rect(), palette().brush(QPalette::Window));
        paintNote(painter);
        return;
    }
    painter.fillRect(event->rect(), palette().brush(QPalette::Dark));
    const QRect visible = visibleContent();
    // Page rectangles are in content coordinates; this offset moves them into the viewport.
    const QPoint origin(0, -visible.top());
    for (const Page &page : std::as_const(m_pages)) {
        if (page.rect.intersects(visible))
            paintPage(painter, page, origin);
    }
}

void PdfPagesView::paintPage(QPainter &painter, const Page &page, QPoint origin) const
{
    const QRect shown = page.rect.translated(origin);
    // Until its picture comes, a page is a blank sheet; a picture of the size before
    // a resize stands in, stretched, until the new one comes.
    painter.fillRect(shown, Qt::white);
    if (!page.image.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(shown, page.image);
    }
}

void PdfPagesView::paintNote(QPainter &painter) const
{
    const QRect area = viewport()->rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    painter.setPen(palette().color(QPalette::PlaceholderText));
    if (m_status == Status::loading) {
        painter.drawText(area, Qt::AlignCenter, tr("Loading…"));
        return;
    }
    // An empty view gets its background and no note.
    if (m_status != Status::failed)
        return;
    // A third of the shorter side within limits: an area of 300×240 gives an icon of 80 px, one of
    // 600×600 gives 96 instead of 200.
    const int edge = std::clamp(std::min(area.width(), area.height()) / 3, 16, 96);
    const QString note = tr("This PDF cannot be shown");
    const int textHeight = painter.fontMetrics().height();
    // Icon, gap and text line are centred as one block: 80 + 8 + 16 px start 52 px above the
    // middle.
    const int top = area.center().y() - (edge + kMargin + textHeight) / 2;
    const QRect icon(area.center().x() - edge / 2, top, edge, edge);
    FilesIcons::pdf().paint(&painter, icon, Qt::AlignCenter, QIcon::Disabled);
    // QRect's bottom is its last row inside, so 1 is added to get below the icon before the gap.
    const QRect text(area.left(), icon.bottom() + 1 + kMargin, area.width(), textHeight);
    painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(note, Qt::ElideRight, area.width()));
}
