#pragma once

#include "jobs/inputfile.h"
#include "ui/formats/thumbnailmaker.h"

#include <QFutureWatcher>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <optional>

class CompressController;
class FileInfoOverlay;
class FileStatusStore;

// One square cell of the file grid: the file's thumbnail (made on the previews'
// thread pool; a spinner, or a book for an EPUB, until it is there), a badge
// for GIFs, PDFs and books, the info overlay, and on a click the file's detail
// sheet. Videos have a tile of their own (VideoPreviewView). It takes keyboard
// focus: Return or Space opens the sheet, Delete removes the file.
class PreviewTile : public QWidget
{
    Q_OBJECT
public:
    PreviewTile(CompressController &controller,
                const InputFile &file,
                int edge,
                FileStatusStore &store,
                QWidget *parent = nullptr);
    ~PreviewTile() override;

    InputFile file() const { return m_file; }
    int edge() const { return m_edge; }
    void setEdge(int edge);
    bool hasThumbnail() const { return !m_thumbnail.isNull(); }
    QImage thumbnail() const { return m_thumbnail; }
    // False when the worker found nothing to show (the spinner or book stays).
    bool isLoading() const { return m_loading; }
    // The load ended without a picture of the file.
    bool isUnreadable() const { return m_unreadable; }
    FileInfoOverlay *overlay() const { return m_overlay; }

    // Opens the file's detail sheet, as a click does.
    virtual void openSheet();
    // Asks for the file's removal when the list may lose it now (as the remove button does).
    void requestRemoval();

    QSize sizeHint() const override;

    // Shows the thumbnails that arrived, as many as fit into this turn of the
    // event loop; the rest in the next ones.
    static void showArrivals();

signals:
    void removeRequested(const InputFile &file);
    // The thumbnail arrived, or the worker gave up on this file.
    void loadFinished();

protected:
    // Starts a thumbnail for `pixels` square; only the newest one started is shown.
    void startLoad();
    virtual QFuture<ThumbnailMaker::Result> makeThumbnail(QSize pixels);
    CompressController &controller() const { return m_controller; }
    FileStatusStore &store() const { return m_store; }
    std::optional<QSize> pixelSize() const { return m_pixelSize; }

    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showArrived();
    void setSpinning(bool spinning);
    QRectF spinnerRect() const;
    // The tile without its spinner: background, thumbnail or placeholder, badge and frame.
    QPixmap paintFace(qreal ratio) const;
    // paintFace() of a tile still without a thumbnail, shared by every such tile.
    QPixmap placeholderFace(qreal ratio) const;
    void paintPlaceholder(QPainter &painter, const QRectF &square) const;
    void paintBadge(QPainter &painter, const QRectF &square) const;

    CompressController &m_controller;
    InputFile m_file;
    FileStatusStore &m_store;
    int m_edge;
    int m_loadedEdge = 0;
    QImage m_thumbnail;
    std::optional<QSize> m_pixelSize;
    bool m_loading = false;
    // The load ended without a picture: the tile shows its kind's icon.
    bool m_unreadable = false;
    // Results of loads started before the last one are dropped.
    quint64 m_generation = 0;
    QFutureWatcher<ThumbnailMaker::Result> *m_watcher = nullptr;
    std::optional<ThumbnailMaker::Result> m_arrived; // waits for its turn to be shown
    FileInfoOverlay *m_overlay;
    bool m_spinning = false;
    QPixmap m_face; // made by paintFace(), dropped when what it shows changes
};
