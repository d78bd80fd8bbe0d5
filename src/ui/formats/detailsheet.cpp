/*
 * Builds one of four views when the sheet is constructed, chosen by the file's kind, and keeps it
 * until the sheet closes. GIF and PDF content lives in child widgets, while pictures and book
 * covers are decoded in the background by loadPicture and drawn by paintEvent, with
 * m_paintsPicture telling the two ways apart. The result handler fills m_picture, passes the
 * figures to the overlay if there is one, and repaints. Pictures and GIFs close through the
 * overlay, PDFs and books through a button bar.
 */
#include "ui/formats/detailsheet.h"

#include "app/themeicon.h"
#include "core/toolpaths.h"
#include "ui/files/fileinfooverlay.h"
#include "ui/files/filesicons.h"
#include "ui/formats/gifimage.h"
#include "ui/formats/pdfpagesview.h"
#include "ui/formats/thumbnailmaker.h"
#include "ui/main/compresscontroller.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

DetailSheet::DetailSheet(const Subject &subject, QWidget *parent)
    : InputFileSheet(subject, QStringLiteral("detailSheet"), parent)
{
    const QSizeF available = availableSize(parent);
    switch (m_file.fileType().kind()) {
    case FileType::Kind::gif:
        buildGif(subject.pixelSize, available);
        break;
    case FileType::Kind::pdf:
        buildPdf(available);
        break;
    case FileType::Kind::epub:
        buildEpub();
        break;
    default:
        buildPicture(subject.pixelSize, available);
        break;
    }
}

void DetailSheet::buildPicture(std::optional<QSize> pixelSize, QSizeF available)
{
    m_paintsPicture = true;
    const QSize size
        = sheetSize(pixelSize ? std::optional<QSizeF>(QSizeF(*pixelSize)) : std::nullopt, available).toSize();
    // Each side is raised to its minimum on its own: 600 by 40 opens as 600 by 150. The decoding
    // box below still uses the size before this step.
    resize(size.expandedTo(QSize(200, 150)));
    addOverlay();
    // The whole picture is decoded only now, and only as large as the sheet shows it.
    loadPicture(size * devicePixelRatioF(), ThumbnailMaker::Shape::Fitted);
}

void DetailSheet::buildGif(std::optional<QSize> pixelSize, QSizeF available)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *gif = new GIFImage(m_file.url(), this);
    layout->addWidget(gif);
    resize(sheetSize(pixelSize ? std::optional<QSizeF>(QSizeF(*pixelSize)) : std::nullopt, available)
               .toSize()
               .expandedTo(QSize(200, 150)));
    // The overlay comes after the GIF view and is raised, so it lies on top of it.
    addOverlay();
    // The GIF view decodes frames itself; the overlay's figures come from the file and its header.
    const QFileInfo info(m_file.url().toLocalFile());
    m_overlay->setFileSize(info.exists() ? std::optional<qint64>(info.size()) : std::nullopt);
    m_overlay->setDimensions(pixelSize && !pixelSize->isEmpty() ? pixelSize : std::nullopt);
    // The header is read in the reader; a size the tile did not know yet fits the sheet to it then.
    connect(gif, &GIFImage::gifSizeRead, this, [this, gif, pixelSize, available] {
        // The signal also comes when no size could be read; the sheet and the overlay then stay as
        // they are. They also stay when the tile's size was already right.
        const QSize gifSize = gif->gifSize();
        if (!gifSize.isValid() || gifSize.isEmpty() || pixelSize == gifSize)
            return;
        resize(sheetSize(QSizeF(gifSize), available).toSize().expandedTo(QSize(200, 150)));
        m_overlay->setDimensions(gifSize);
    });
}

void DetailSheet::buildPdf(QSizeF available)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    // One document for the sheet's whole life.
    m_pdf = new PdfPagesView(PdfPagesView::Zoom::fitToWidth, this);
    m_pdf->setAccessibleName(m_file.url().fileName());
    m_pdf->setFile(m_file.url().toLocalFile());
    layout->addWidget(m_pdf, 1);
    addCloseBar();
    // The sheet takes 600 by 800 or less: with 1200 by 700 available it opens at 600 by 700.
    resize(QSizeF(qMin(600.0, available.width()), qMin(800.0, available.height())).toSize());
}

void DetailSheet::buildEpub()
{
    m_paintsPicture = true;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 8);
    // The stretch holds the space where paintEvent draws the cover and pushes the close bar to the
    // bottom.
    layout->addStretch(1);
    addCloseBar();
    resize(480, 640);
    loadPicture(QSize(480 - 48, 640 - 80) * devicePixelRatioF(), ThumbnailMaker::Shape::Fitted);
}

void DetailSheet::addOverlay()
{
    m_overlay = new FileInfoOverlay(FileInfoOverlay::Host::Sheet, m_controller, m_file, m_store, this);
    // The overlay is in no layout, so its geometry is set by hand here and again in resizeEvent.
    m_overlay->setGeometry(rect());
    m_overlay->raise();
    connect(m_overlay, &FileInfoOverlay::closeRequested, this, &QDialog::reject);
    connect(m_overlay, &FileInfoOverlay::removeRequested, this, [this] {
        const QUrl url = m_file.url();
        // The URL and the controller are taken out of the sheet first, so that the removal after
        // reject() no longer reads the sheet's members.
        CompressController &controller = m_controller;
        reject();
        controller.removeInput(url);
    });
}

void DetailSheet::addCloseBar()
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setAccessibleName(tr("Close"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(8, 0, 8, 0);
    bar->addStretch();
    bar->addWidget(buttons);
    // The cast relies on the caller having already installed a QVBoxLayout, so the builders create
    // theirs before calling this.
    static_cast<QVBoxLayout *>(layout())->addLayout(bar);
}

void DetailSheet::loadPicture(QSize box, ThumbnailMaker::Shape shape)
{
    m_loading = true;
    m_watcher = new QFutureWatcher<ThumbnailMaker::Result>(this);
    // Connected before setFuture so that a job that finishes quickly is not missed. The watcher is
    // a child of the sheet, so no result is delivered once the sheet is destroyed.
    connect(m_watcher, &QFutureWatcherBase::finished, this, [this] {
        // pictureLoaded follows even when the result holds no picture; listeners have to ask
        // hasPicture().
        const ThumbnailMaker::Result result = m_watcher->result();
        m_loading = false;
        m_picture = result.picture;
        if (m_overlay) {
            m_overlay->setFileSize(result.fileSize);
            m_overlay->setDimensions(result.pixelSize);
        }
        update();
        emit pictureLoaded();
    });
    m_watcher->setFuture(ThumbnailMaker::start(m_file.url().toLocalFile(), m_file.fileType().kind(), box, shape,
                                               ToolPaths::ffmpeg(m_controller.defaults())));
}

void DetailSheet::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (m_overlay)
        m_overlay->setGeometry(rect());
}

void DetailSheet::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    if (!m_paintsPicture)
        return;
    QPainter painter(this);
    const bool epub = m_file.fileType().kind() == FileType::Kind::epub;
    // The book's margins leave 64 px at the bottom for the close bar: a 480 by 640 sheet gives the
    // cover 432 by 552.
    const QRect area = epub ? rect().adjusted(24, 24, -24, -64) : rect();
    if (!m_picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Small pictures are enlarged as well: 400 by 300 in an area of 800 by 800 is drawn at 800
        // by 600.
        const QSize fitted = m_picture.size().scaled(area.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(area.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted), m_picture);
        return;
    }
    // A book without a cover gets a greyed icon once loading is over; a picture that failed to
    // load leaves the area empty.
    if (epub && !m_loading) {
        const QRect book(area.center() - QPoint(80, 80), QSize(160, 160));
        FilesIcons::book().paint(&painter, book, Qt::AlignCenter, QIcon::Disabled);
        return;
    }
    if (m_loading)
        painter.drawText(area, Qt::AlignCenter, tr("Loading…"));
}
