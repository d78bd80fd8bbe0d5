#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>

// A PDF's pages stacked one under the other to scroll through, fitted to the
// view's width or each wholly in view. The pages are drawn by the reader
// process (PdfPages) on the previews' threads, only those in view or close to
// it, and again at the new size once a resize settles; a page not drawn yet is
// a blank sheet of its own proportions. A file its reader cannot read shows the
// PDF icon and a short note in place of pages. Changing the file or closing the
// view ends the reads still running for it.
class PdfPagesView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class Zoom {
        fitToWidth, // every page as wide as the view
        fitInView // every page wholly in view
    };
    Q_ENUM(Zoom)
    enum class Status { empty, loading, ready, failed };
    Q_ENUM(Status)

    explicit PdfPagesView(Zoom zoom, QWidget *parent = nullptr);
    ~PdfPagesView() override;

    // Starts reading the file's pages; an empty path shows nothing.
    void setFile(const QString &path);
    QString file() const { return m_path; }

    Status status() const { return m_status; }
    // Why the file shows no pages, once failed.
    QString error() const { return m_error; }
    int pageCount() const { return int(m_pages.size()); }
    // The page's picture as drawn last; null until one came.
    QImage pageImage(int page) const;
    // Where the page lies in the scrolled content, in device-independent pixels.
    QRect pageRect(int page) const;

signals:
    void statusChanged(PdfPagesView::Status status);
    void pageRendered(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Page
    {
        QSizeF points;
        QRect rect; // in the content, laid out by layOutPages
        QImage image; // as drawn last, of any size
        QSize rendering; // the pixel size of the drawing under way; empty when none
        bool undrawable = false; // the reader answered that it cannot draw it: not asked again
    };
    struct Rendered
    {
        QImage image;
        QString error;
        bool readerStopped = false;
    };

    void setStatus(Status status, const QString &error = {});
    void loadPages();
    void layOutPages();
    QRect visibleContent() const;
    QSize wantedPixels(const Page &page) const;
    void renderVisible();
    void renderPage(int index, QSize pixels);
    void paintPage(QPainter &painter, const Page &page, QPoint origin) const;
    void paintNote(QPainter &painter) const;
    void cancelReads();

    const Zoom m_zoom;
    QString m_path;
    Status m_status = Status::empty;
    QString m_error;
    QList<Page> m_pages;
    QSize m_contentSize;
    int m_rendering = 0; // drawings under way for this file
    quint64 m_generation = 0; // counts the files shown: late answers for an earlier one are dropped
    // Set when the file changes or the view goes: the reads under way for it end
    // their reader. Shared with the workers, which read it.
    std::shared_ptr<std::atomic_bool> m_cancel;
    QTimer m_settle; // a resize or scroll that settled: draw what is now in view
};
