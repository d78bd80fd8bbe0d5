#include "ui/formats/singlefilepreviewview.h"

#include "core/toolpaths.h"
#include "ui/files/fileinfooverlay.h"
#include "ui/files/filesicons.h"
#include "ui/formats/gifimage.h"
#include "ui/formats/pdfpagesview.h"
#include "ui/formats/singlevideoplayerview.h"
#include "ui/formats/thumbnailmaker.h"
#include "ui/main/compresscontroller.h"

#include <QPainter>

SingleFilePreviewView::SingleFilePreviewView(CompressController &controller, FileStatusStore &store, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_store(store)
{
    setObjectName("singleFilePreview");
    connect(&m_controller, &CompressController::stateChanged, this, &SingleFilePreviewView::refresh);
    refresh();
}

void SingleFilePreviewView::refresh()
{
    const QList<InputFile> &files = m_controller.inputFiles();
    setFile(files.size() == 1 ? std::optional<InputFile>(files.first()) : std::nullopt);
}

void SingleFilePreviewView::setFile(const std::optional<InputFile> &file)
{
    if (file.has_value() == m_file.has_value() && (!file || *file == *m_file))
        return;
    // One video after another: the card pauses the first and loads the second.
    auto *card = qobject_cast<SingleVideoPlayerView *>(m_content);
    if (card && file && file->fileType().kind() == FileType::Kind::video) {
        m_file = file;
        card->setFile(*file);
        return;
    }
    m_file = file;
    rebuild();
}

void SingleFilePreviewView::rebuild()
{
    ++m_generation;
    m_picture = QImage();
    m_loading = false;
    delete m_content;
    m_content = nullptr;
    delete m_overlay;
    m_overlay = nullptr;
    // A file of an unsupported kind shows nothing at all.
    if (!m_file || m_file->fileType().kind() == FileType::Kind::notSupported) {
        update();
        return;
    }
    if (m_file->fileType().kind() == FileType::Kind::video) {
        // The player card brings its own labels and controls.
        m_content = new SingleVideoPlayerView(m_controller, m_store, *m_file, this);
        m_content->setGeometry(rect());
        m_content->show();
        update();
        return;
    }
    if (m_file->fileType().kind() == FileType::Kind::gif) {
        m_content = new GIFImage(m_file->url(), this);
    } else if (m_file->fileType().kind() == FileType::Kind::pdf) {
        auto *view = new PdfPagesView(PdfPagesView::Zoom::fitInView, this);
        view->setAccessibleName(m_file->url().fileName());
        view->setFile(m_file->url().toLocalFile());
        m_content = view;
    }
    m_overlay = new FileInfoOverlay(FileInfoOverlay::Host::Card, m_controller, *m_file, m_store, this);
    const QUrl url = m_file->url();
    connect(
        m_overlay, &FileInfoOverlay::removeRequested, this, [this, url] { m_controller.removeInput(url); },
        Qt::QueuedConnection);
    m_overlay->show();
    // The document and the GIF lie between the label rows and take the mouse themselves.
    if (m_content) {
        m_content->show();
        m_content->raise();
    }
    m_overlay->setHovering(underMouse());
    resizeEvent(nullptr);
    m_loadPending = true;
    if (isVisible())
        loadPicture();
    update();
}

void SingleFilePreviewView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (m_overlay)
        m_overlay->setHovering(true);
}

void SingleFilePreviewView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (m_overlay)
        m_overlay->setHovering(false);
}

void SingleFilePreviewView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_loadPending)
        loadPicture();
}

void SingleFilePreviewView::loadPicture()
{
    m_loadPending = false;
    if (!m_file)
        return;
    const quint64 generation = m_generation;
    const InputFile file = *m_file;
    m_loading = true;
    // The size the card shows now, at least 800 px across, so a larger window stays sharp.
    const QSize box = size().expandedTo(QSize(800, 800)) * devicePixelRatioF();
    auto *watcher = new QFutureWatcher<ThumbnailMaker::Result>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation, file] {
        watcher->deleteLater();
        // Late: the card shows another file by now.
        if (generation != m_generation || !m_file || !(*m_file == file))
            return;
        const ThumbnailMaker::Result result = watcher->result();
        m_loading = false;
        const FileType::Kind kind = file.fileType().kind();
        if (kind != FileType::Kind::gif && kind != FileType::Kind::pdf)
            m_picture = result.picture;
        if (m_overlay) {
            m_overlay->setFileSize(result.fileSize);
            m_overlay->setDimensions(result.pixelSize);
        }
        update();
        emit pictureLoaded();
    });
    // GIFs and PDFs draw themselves; their worker pass reads only the size and pixel size.
    const FileType::Kind kind = file.fileType().kind();
    const QSize wanted = kind == FileType::Kind::gif || kind == FileType::Kind::pdf ? QSize(1, 1) : box;
    watcher->setFuture(ThumbnailMaker::start(file.url().toLocalFile(), kind, wanted, ThumbnailMaker::Shape::Fitted,
                                             ToolPaths::ffmpeg(m_controller.defaults())));
}

void SingleFilePreviewView::resizeEvent(QResizeEvent *event)
{
    if (event)
        QWidget::resizeEvent(event);
    if (m_overlay)
        m_overlay->setGeometry(rect());
    if (qobject_cast<SingleVideoPlayerView *>(m_content))
        m_content->setGeometry(rect());
    else if (m_content)
        m_content->setGeometry(rect().adjusted(0, 48, 0, -48));
}

void SingleFilePreviewView::paintEvent(QPaintEvent *)
{
    if (!m_file || m_content)
        return;
    QPainter painter(this);
    const QRect area = rect().adjusted(24, 24, -24, -24);
    if (!m_picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Fitted, never enlarged past the picture's own size.
        const QSize own = (QSizeF(m_picture.size()) / devicePixelRatioF()).toSize();
        const QSize shown = own.scaled(area.size(), Qt::KeepAspectRatio).boundedTo(own);
        painter.drawImage(QRect(area.center() - QPoint(shown.width() / 2, shown.height() / 2), shown), m_picture);
        return;
    }
    // No picture came: a book without a cover, an image its reader could not read.
    const FileType::Kind kind = m_file->fileType().kind();
    if ((kind == FileType::Kind::epub || kind == FileType::Kind::image) && !m_loading) {
        const QRect icon(area.center() - QPoint(60, 60), QSize(120, 120));
        (kind == FileType::Kind::epub ? FilesIcons::book() : FilesIcons::image())
            .paint(&painter, icon, Qt::AlignCenter, QIcon::Disabled);
        return;
    }
    if (m_loading) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(area, Qt::AlignCenter, tr("Loading…"));
    }
}
