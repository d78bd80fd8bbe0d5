#include "ui/formats/thumbnailmaker.h"

#include "core/epubcover.h"
#include "core/filehelpers.h"
#include "core/processrunner.h"
#include "platform/imagedecoder.h"
#include "platform/pdfpages.h"
#include "platform/pdfstructure.h"
#include "platform/playlistsniffer.h"
#include "platform/previewimage.h"
#include "platform/readerscope.h"
#include "platform/threadpriority.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

namespace {

constexpr qint64 prescaleThreshold = 25'000'000;
constexpr int prescaleWidth = 1024;

} // namespace

QThreadPool &ThumbnailMaker::pool()
{
    static QThreadPool *previews = [] {
        auto *made = new QThreadPool;
        // Leave cores to the queue's tools and the other windows.
        made->setMaxThreadCount(qBound(1, QThread::idealThreadCount() / 2, 4));
        return made;
    }();
    return *previews;
}

QFuture<ThumbnailMaker::Result> ThumbnailMaker::start(
    const QString &path, FileType::Kind kind, QSize box, Shape shape, const QString &ffmpeg, double videoSeconds)
{
    return QtConcurrent::run(&pool(), [=] {
        // Decoding fifty large photos must not take the CPU from the thread that paints the window.
        ThreadPriority::makeCurrentThreadBackground();
        return make(path, kind, box, shape, ffmpeg, videoSeconds);
    });
}

bool ThumbnailMaker::needsPrescale(std::optional<qint64> fileSize)
{
    return fileSize && *fileSize >= prescaleThreshold;
}

QImage ThumbnailMaker::prescaled(const QImage &image)
{
    if (image.isNull() || image.width() <= 0)
        return image;
    const int height = qMax(1, int(qint64(image.height()) * prescaleWidth / image.width()));
    return image.scaled(prescaleWidth, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage ThumbnailMaker::centreSquare(const QImage &image)
{
    if (image.isNull() || image.width() == image.height())
        return image;
    const int edge = qMin(image.width(), image.height());
    return image.copy((image.width() - edge) / 2, (image.height() - edge) / 2, edge, edge);
}

QRectF ThumbnailMaker::pageRect(QSizeF page, QSize canvas)
{
    if (page.width() <= 0 || page.height() <= 0 || canvas.isEmpty())
        return {};
    const qreal scale = qMin(canvas.width() / page.width(), canvas.height() / page.height());
    const QSizeF drawn = page * scale;
    return QRectF(QPointF((canvas.width() - drawn.width()) * 0.5, (canvas.height() - drawn.height()) * 0.5), drawn);
}

QImage ThumbnailMaker::readImage(const QString &path, QSize box, Shape shape)
{
    return PreviewImage::read(path, box, shape == Shape::Square);
}

QImage ThumbnailMaker::shaped(const QImage &picture, QSize box, Shape shape)
{
    if (picture.isNull() || box.isEmpty())
        return picture;
    if (shape == Shape::Square) {
        const QImage square = centreSquare(picture);
        if (square.width() <= box.width())
            return square;
        return square.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (picture.width() <= box.width() && picture.height() <= box.height())
        return picture;
    return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

bool ThumbnailMaker::qtPdfCanOpen(const QString &path)
{
    // QtPdf 6.4 reads a page under 1,000 nested nodes in a third of a second and
    // spins past a minute under 3,000, or on a page whose kid is itself.
    constexpr int kDeepestPage = 1001; // the root and 1,000 nodes nested in it

    return PDFStructure::isPlainPageTree(path, kDeepestPage);
}

QImage ThumbnailMaker::pdfPage(const QString &path, QSize canvas)
{
    if (canvas.isEmpty() || !qtPdfCanOpen(path))
        return {};
    const std::optional<QList<QSizeF>> pages = PdfPages::pageSizes(path);
    if (!pages || pages->isEmpty())
        return {};
    const QRectF target = pageRect(pages->first(), canvas);
    if (target.isEmpty())
        return {};
    const QImage page = PdfPages::renderPage(path, 0, target.size().toSize().expandedTo(QSize(1, 1)));
    if (page.isNull())
        return {};
    QImage sheet(canvas, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.drawImage(target.topLeft(), page);
    return sheet;
}

QImage ThumbnailMaker::epubCover(const QString &path, QSize box)
{
    const std::optional<QByteArray> bytes = extractEPUBCover(path);
    if (!bytes)
        return {};
    // Decoded in the reader process under the book's name: a cover that takes
    // the reader down ends this preview only.
    return ImageDecoder::readData(*bytes, path, nullptr, box);
}

QImage ThumbnailMaker::videoFrame(const QString &path, const QString &ffmpeg, double seconds)
{
    const QString program = ffmpeg.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("ffmpeg")) : ffmpeg;
    // ffmpeg would show what a playlist names, from anywhere.
    if (program.isEmpty() || PlaylistSniffer::isPlaylist(path))
        return {};
    QProcess process;
    process.setProgram(program);
    QStringList arguments {"-hide_banner", "-v", "error", "-nostdin", "-protocol_whitelist", "file"};
    // Before the input: a fast seek to the key frame before, then decoded up to the time itself.
    if (seconds > 0)
        arguments << "-ss" << QString::number(seconds, 'f', 3);
    arguments << "-i" << path << "-frames:v"
              << "1"
              << "-an"
              << "-f"
              << "image2pipe"
              << "-c:v"
              << "png"
              << "pipe:1";
    process.setArguments(arguments);
    process.setStandardErrorFile(QProcess::nullDevice());
    // Through the runner: it drains the frame as it comes (larger than a pipe's
    // buffer), and the ffmpeg ends with the program, as the queue's tools do.
    ProcessRunner::Options options;
    options.timeoutMs = 20000;
    options.keepBytes = ImageDecoder::maxDecodedBytes;
    const ProcessRunner::Result result = ProcessRunner::run(process, options);
    if (result.outcome != ProcessRunner::Outcome::finished)
        return {};
    const QByteArray &png = result.standardOutput;
    QImage frame = QImage::fromData(png, "PNG");
    // A time past the last frame gives no frame at all: show the first one then.
    if (frame.isNull() && seconds > 0)
        return videoFrame(path, ffmpeg, 0);
    return frame;
}

ThumbnailMaker::Result ThumbnailMaker::make(
    const QString &path, FileType::Kind kind, QSize box, Shape shape, const QString &ffmpeg, double videoSeconds)
{
    Result result;
    // A FIFO would hold the reader until a writer comes, a device for ever: no picture.
    if (!QFileInfo(path).isFile())
        return result;
    result.fileSize = fileSize(path);
    // A file that ends its reader once is not handed to another for the same preview.
    const ReaderScope readers(nullptr, ReaderScope::Use::window);
    QImage picture;
    switch (kind) {
    case FileType::Kind::image:
    case FileType::Kind::gif:
        result.pixelSize = ImageDecoder::pixelSize(path);
        picture = readImage(path, box, shape);
        if (needsPrescale(result.fileSize))
            picture = prescaled(picture);
        break;
    case FileType::Kind::pdf:
        picture = pdfPage(path, shape == Shape::Square ? box : box.isEmpty() ? QSize(600, 800) : box);
        break;
    case FileType::Kind::epub:
        picture = epubCover(path, box);
        break;
    case FileType::Kind::video:
        picture = videoFrame(path, ffmpeg, videoSeconds);
        if (!picture.isNull())
            result.pixelSize = picture.size();
        if (needsPrescale(result.fileSize))
            picture = prescaled(picture);
        break;
    case FileType::Kind::notSupported:
        break;
    }
    result.picture = shaped(picture, box, shape);
    return result;
}
