#pragma once

#include "jobs/inputfile.h"
#include "ui/formats/thumbnailmaker.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QImage>

#include <optional>

class CompressController;
class FileInfoOverlay;
class FileStatusStore;
class QPdfDocument;
class QPdfView;

// The large view of one input, opened from its tile: the picture (images and
// video stills), the playing GIF, the PDF document to scroll, or the book's
// cover. Window-modal; Esc and the close button end it. Images and GIFs carry
// the info overlay, whose "Remove" closes the sheet and removes the file.
class DetailSheet : public QDialog
{
    Q_OBJECT
public:
    DetailSheet(CompressController &controller,
                const InputFile &file,
                FileStatusStore &store,
                std::optional<QSize> pixelSize,
                QWidget *parent);

    // Opens a sheet over `from`'s window; it deletes itself when closed.
    static DetailSheet *present(CompressController &controller,
                                const InputFile &file,
                                FileStatusStore &store,
                                std::optional<QSize> pixelSize,
                                QWidget *from);

    // Picture size, or the available size without one. A picture at least as
    // tall as the available height is fitted to that height, and a picture
    // wider than the available width is narrowed to it as well.
    static QSizeF sheetSize(std::optional<QSizeF> picture, QSizeF available);
    // The window's content size, 500×500 without a window.
    static QSizeF availableSize(const QWidget *from);

    InputFile file() const { return m_file; }
    bool hasPicture() const { return !m_picture.isNull(); }
    FileInfoOverlay *overlay() const { return m_overlay; }
    QPdfDocument *pdfDocument() const { return m_pdf; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

signals:
    void pictureLoaded();

private:
    void buildPicture(std::optional<QSize> pixelSize, QSizeF available);
    void buildGif(QSizeF available);
    void buildPdf(QSizeF available);
    void buildEpub();
    void addOverlay();
    void addCloseBar();
    void loadPicture(QSize box, ThumbnailMaker::Shape shape);

    CompressController &m_controller;
    InputFile m_file;
    FileStatusStore &m_store;
    FileInfoOverlay *m_overlay = nullptr;
    QPdfDocument *m_pdf = nullptr;
    QImage m_picture;
    bool m_paintsPicture = false;
    bool m_loading = false;
    QFutureWatcher<ThumbnailMaker::Result> *m_watcher = nullptr;
};
