#pragma once

#include "ui/formats/inputfilesheet.h"
#include "ui/formats/thumbnailmaker.h"

#include <QFutureWatcher>
#include <QImage>

#include <optional>

class FileInfoOverlay;
class PdfPagesView;

// The large view of one input, opened from its tile: the picture (images and
// video stills), the playing GIF, the PDF document to scroll, or the book's
// cover. Window-modal; Esc and the close button end it. Images and GIFs carry
// the info overlay, whose "Remove" closes the sheet and removes the file.
class DetailSheet : public InputFileSheet
{
    Q_OBJECT
public:
    DetailSheet(const Subject &subject, QWidget *parent);

    bool hasPicture() const { return !m_picture.isNull(); }
    FileInfoOverlay *overlay() const { return m_overlay; }
    PdfPagesView *pdfView() const { return m_pdf; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

signals:
    void pictureLoaded();

private:
    void buildPicture(std::optional<QSize> pixelSize, QSizeF available);
    void buildGif(std::optional<QSize> pixelSize, QSizeF available);
    void buildPdf(QSizeF available);
    void buildEpub();
    void addOverlay();
    void addCloseBar();
    void loadPicture(QSize box, ThumbnailMaker::Shape shape);

    FileInfoOverlay *m_overlay = nullptr;
    PdfPagesView *m_pdf = nullptr;
    QImage m_picture;
    bool m_paintsPicture = false;
    bool m_loading = false;
    QFutureWatcher<ThumbnailMaker::Result> *m_watcher = nullptr;
};
