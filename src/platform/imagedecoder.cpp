/*
 * Decodes pictures and animations and answers questions about their size, transparency, format and
 * colour profile. Many public calls first ask ReaderClient whether to pass the work on. Otherwise
 * kindOf sends HEIF to libheif, DNG to LibRaw and drawings to the SVG reader, and leaves the rest
 * to the GIF, PNG and WebP code or to Qt. Sizes stated in the headers are held against common
 * bounds before pixels are decoded. Failures come back as null or empty results, with a text for
 * the user where the caller gave a place for it.
 */
#include "platform/imagedecoder.h"

#include "platform/apngreader.h"
#include "platform/gifcanvas.h"
#include "platform/gifdecoder.h"
#include "platform/giftiming.h"
#include "platform/imagemetadata.h"
#include "platform/previewimage.h"
#include "platform/readerclient.h"
#include "platform/svgdocument.h"
#include "platform/tiffreader.h"
#include "platform/webpanimation.h"

#include <QColorSpace>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QTransform>
#include <QtEndian>

#include <libheif/heif.h>
#include <libraw/libraw.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// Which reader a file goes to. Other takes the rest, such as GIF, PNG, TIFF and WebP, and also a
// file that could not be opened.
enum class Kind { Heif, Dng, Svg, Other };

// Asked before any reader opens the file: opening a FIFO waits for a writer,
// and a device never ends.
bool isPlainFile(const QString &path)
{
    // isFile follows links, so a link to a plain file passes; a missing file does not.
    return QFileInfo(path).isFile();
}

// What Qt's SVG reader takes for its own (gzip, or text that opens like XML):
// such a file is read here, through the bounded SVG reader, whatever its name.
bool looksLikeSvg(const QByteArray &head)
{
    // Any gzip data counts as a compressed drawing; its content is not looked at here.
    if (head.startsWith("\x1f\x8b"))
        return true;
    // Blanks at the start are trimmed, so an indented <svg still matches. The longest pattern,
    // <!DOCTYPE svg, takes 13 of the 16 bytes.
    const QByteArray start = head.left(16).trimmed();
    return start.startsWith("<?xml") || start.startsWith("<svg") || start.startsWith("<!--")
        || start.startsWith("<!DOCTYPE svg");
}

Kind kindOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Kind::Other;
    const QByteArray head = file.read(64);
    // Everything but a clear no counts as HEIF, so a variant libheif does not support still goes
    // there and gets its error text. The content is tested before the suffix, so a HEIF picture
    // with a wrong name is recognised.
    if (head.size() >= 12
        && heif_check_filetype(reinterpret_cast<const uint8_t *>(head.constData()), int(head.size()))
            != heif_filetype_no)
        return Kind::Heif;
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The big-endian mark has a zero byte in the middle, so its length is given; as a plain string
    // it would end after MM.
    const bool tiffHeader = head.startsWith("II*\0") || head.startsWith(QByteArray("MM\0*", 4));
    // A DNG is a TIFF by its content, so the suffix has to decide and the header only confirms it.
    // A TIFF under another name goes to Other.
    if (suffix == QLatin1String("dng") && tiffHeader)
        return Kind::Dng;
    if (suffix == QLatin1String("svg") || suffix == QLatin1String("svgz") || looksLikeSvg(head))
        return Kind::Svg;
    return Kind::Other;
}

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString tooLarge(const QString &path, qint64 width, qint64 height)
{
    return QCoreApplication::translate("ImageDecoder", "“%1” is too large to open (%2 × %3 pixels)")
        .arg(fileName(path))
        .arg(width)
        .arg(height);
}

QString tooLargeAnimation(const QString &path, qint64 width, qint64 height)
{
    return QCoreApplication::translate("ImageDecoder", "“%1” is too large to open (an animation of %2 × %3 pixels)")
        .arg(fileName(path))
        .arg(width)
        .arg(height);
}

// Whether the frames, composed one at a time on one canvas, stay within the work an animation may take.
bool fitsWork(qint64 width, qint64 height, qint64 frames)
{
    // Divides the limit instead of multiplying the three numbers, which could overflow. With a
    // limit of 1000, frames of 10 × 10 pixels fit up to 1000 / 10 / 10 = 10 of them. A single
    // frame or an unknown size passes, and the tests before the divisions keep zero out of them.
    return frames <= 1 || width <= 0 || height <= 0 || frames <= ImageDecoder::maxAnimationPixels / width / height;
}

// Whether `canvases` pictures of w × h pixels at 4 bytes each stay within the bound.
bool fitsCanvases(qint64 width, qint64 height, int canvases)
{
    // Divided step by step so that nothing overflows: a bound of 4000 bytes and two canvases leave
    // 4000 / 4 / 2 = 500 pixels, so at a height of 20 a width of 25 still passes.
    return width > 0 && height > 0 && width <= ImageDecoder::maxDecodedBytes / 4 / canvases / height;
}

void setError(QString *error, const QString &text)
{
    // Callers that only want a yes or no pass null.
    if (error)
        *error = text;
}

// Whether the last read on this thread was refused by a limit of the library
// itself rather than by anything wrong in the file.
thread_local bool libraryLimitRefused = false;

// libheif's reason, in words where it is its own limit that refused the file.
QString heifError(const QString &path, const heif_error &result, const char *context)
{
    if (result.subcode == heif_suberror_Security_limit_exceeded) {
        // Remembered for lastReadPassedLibraryLimit, which is the only way a caller learns of it
        // apart from the text.
        libraryLimitRefused = true;
        // libheif files the limit under memory it could not have, which is not so.
        QString detail = QString::fromUtf8(result.message).trimmed();
        const QLatin1String limit("Security limit exceeded: ");
        // Keeps only what follows the prefix: from "Out of memory: Security limit exceeded: too
        // many tiles" it leaves "too many tiles". Without the prefix the whole message stays.
        if (const qsizetype at = detail.indexOf(limit); at >= 0)
            detail = detail.mid(at + limit.size());
        return QCoreApplication::translate("ImageDecoder",
                                           "“%1” cannot be read: it is more than the HEIF reader allows (%2)")
            .arg(fileName(path), detail);
    }
    // The caller only marks context for translation; it is looked up here and needs %1 for the
    // file and %2 for the reason.
    return QCoreApplication::translate("ImageDecoder", context)
        .arg(fileName(path), QString::fromUtf8(result.message).trimmed());
}

// Qt's own decode limit is a process-wide setting; keep it equal to ours so the
// two never disagree about an image between them.
void setUpQtReaders()
{
    static std::once_flag once;
    // Qt takes the limit in megabytes, hence the shift: 268435456 >> 20 is 256. call_once lets
    // several threads arrive here together.
    std::call_once(once, [] { QImageReader::setAllocationLimit(int(ImageDecoder::maxDecodedBytes >> 20)); });
}

// Owns the context and the image handle, so that the early returns of its users release both.
struct HeifContext
{
    heif_context *context = heif_context_alloc();
    heif_image_handle *handle = nullptr;
    ~HeifContext()
    {
        // The handle goes before the context it was taken from, and is null when the file could
        // not be read.
        if (handle)
            heif_image_handle_release(handle);
        heif_context_free(context);
    }
};

// Opens the file and takes its primary image without decoding pixels. A result that is not null
// has positive sides, both as shown and as stored; null means that error has been set, where one
// was given.
std::unique_ptr<HeifContext> openHeif(const QString &path, QString *error)
{
    static std::once_flag once;
    std::call_once(once, [] { heif_init(nullptr); });
    auto heif = std::make_unique<HeifContext>();
    heif_error result = heif_context_read_from_file(heif->context, QFile::encodeName(path).constData(), nullptr);
    // The second step runs only after the first worked, so result holds the error of whichever
    // step failed.
    if (result.code == heif_error_Ok)
        result = heif_context_get_primary_image_handle(heif->context, &heif->handle);
    if (result.code != heif_error_Ok) {
        setError(error, heifError(path, result, QT_TRANSLATE_NOOP("ImageDecoder", "Cannot read “%1”: %2")));
        return nullptr;
    }
    // libheif decodes an image whose size box (ispe) states no pixels, or is
    // missing, without a size to bound the decode by: no picture has a side of
    // 0, so the header is damaged, not the picture too large.
    const int width = heif_image_handle_get_width(heif->handle);
    const int height = heif_image_handle_get_height(heif->handle);
    if (width <= 0 || height <= 0 || heif_image_handle_get_ispe_width(heif->handle) <= 0
        || heif_image_handle_get_ispe_height(heif->handle) <= 0) {
        setError(error,
                 QCoreApplication::translate("ImageDecoder",
                                             "Cannot read “%1”: its header gives the picture no size (%2 × %3 "
                                             "pixels), so the file is damaged")
                     .arg(fileName(path))
                     .arg(width)
                     .arg(height));
        return nullptr;
    }
    return heif;
}

// Decodes the primary image to 8-bit RGB, or RGBA when it has an alpha channel, and attaches the
// file's colour profile.
QImage readHeif(const QString &path, QString *error)
{
    const auto heif = openHeif(path, error);
    if (!heif)
        return {};
    const int width = heif_image_handle_get_width(heif->handle);
    const int height = heif_image_handle_get_height(heif->handle);
    // Has to come before heif_decode_image, which takes the memory for the pixels.
    if (!ImageDecoder::fitsDecodeBound(width, height)) {
        setError(error, tooLarge(path, width, height));
        return {};
    }
    const bool alpha = heif_image_handle_has_alpha_channel(heif->handle);
    heif_image *image = nullptr;
    const heif_error result
        = heif_decode_image(heif->handle, &image, heif_colorspace_RGB,
                            alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr);
    if (result.code != heif_error_Ok) {
        setError(error, heifError(path, result, QT_TRANSLATE_NOOP("ImageDecoder", "Cannot decode “%1”: %2")));
        return {};
    }
    int stride = 0;
    const uint8_t *plane = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
    QImage decoded;
    if (plane) {
        // The QImage only borrows libheif's memory, which heif_image_release frees further down,
        // so a deep copy is taken. The stride is passed on because rows may be longer than their
        // pixels.
        decoded = QImage(plane, heif_image_get_width(image, heif_channel_interleaved),
                         heif_image_get_height(image, heif_channel_interleaved), stride,
                         alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888)
                      .copy();
    }
    // A size of 0 means the file carries no raw profile. The picture is then returned without a
    // colour space, which is no error.
    QByteArray profile(qsizetype(heif_image_handle_get_raw_color_profile_size(heif->handle)), Qt::Uninitialized);
    if (!profile.isEmpty()
        && heif_image_handle_get_raw_color_profile(heif->handle, profile.data()).code == heif_error_Ok)
        decoded.setColorSpace(QColorSpace::fromIccProfile(profile));
    heif_image_release(image);
    if (decoded.isNull())
        setError(error, QCoreApplication::translate("ImageDecoder", "Cannot decode “%1”").arg(fileName(path)));
    return decoded;
}

// Needs only open_file, not the pixels. The values 5 and 6 are 101 and 110 in binary and share bit
// 4, while 3 (a half turn) lacks it. A 6000 × 4000 picture with flip 6 becomes 4000 × 6000 when
// the orientation is applied.
std::optional<QSize> dngSize(LibRaw &raw, ImageDecoder::Orientation orientation)
{
    const auto &sizes = raw.imgdata.sizes;
    QSize size(sizes.width, sizes.height);
    if (size.isEmpty())
        return std::nullopt;
    // LibRaw flips 5 and 6 turn the picture by 90°.
    if (orientation == ImageDecoder::Orientation::Applied && (sizes.flip & 4))
        size.transpose();
    return size;
}

QImage readDng(const QString &path, QString *error)
{
    // On the heap, as a LibRaw object is large for a thread's stack.
    auto raw = std::make_unique<LibRaw>();
    // Uses the white balance the camera recorded. The 8 bits a channel are what the QImage format
    // further down needs.
    raw->imgdata.params.use_camera_wb = 1;
    raw->imgdata.params.output_bps = 8;
    if (raw->open_file(QFile::encodeName(path).constData()) != LIBRAW_SUCCESS) {
        setError(error,
                 QCoreApplication::translate("ImageDecoder", "Cannot read “%1”: not a readable DNG file")
                     .arg(fileName(path)));
        return {};
    }
    // dcraw_process turns the picture, so the size is taken turned as well, and an error names the
    // sides as the user would see them.
    const auto size = dngSize(*raw, ImageDecoder::Orientation::Applied);
    if (!size) {
        setError(error,
                 QCoreApplication::translate("ImageDecoder", "Cannot read “%1”: no image in it").arg(fileName(path)));
        return {};
    }
    if (!ImageDecoder::fitsDecodeBound(size->width(), size->height())) {
        setError(error, tooLarge(path, size->width(), size->height()));
        return {};
    }
    // The three steps build on each other and must run in this order. status keeps the first
    // failure, stops the later steps and supplies the reason in the message.
    int status = raw->unpack();
    if (status == LIBRAW_SUCCESS)
        status = raw->dcraw_process();
    libraw_processed_image_t *processed = status == LIBRAW_SUCCESS ? raw->dcraw_make_mem_image(&status) : nullptr;
    QImage decoded;
    // Only a bitmap of three colours at 8 bits matches Format_RGB888. The rows lie without
    // padding, so 100 pixels take 300 bytes. The copy has to be made before dcraw_clear_mem frees
    // the data.
    if (processed && processed->type == LIBRAW_IMAGE_BITMAP && processed->colors == 3 && processed->bits == 8) {
        decoded
            = QImage(processed->data, processed->width, processed->height, processed->width * 3, QImage::Format_RGB888)
                  .copy();
    }
    if (processed)
        LibRaw::dcraw_clear_mem(processed);
    if (decoded.isNull()) {
        setError(error,
                 QCoreApplication::translate("ImageDecoder", "Cannot decode “%1”: %2")
                     .arg(fileName(path), QString::fromUtf8(libraw_strerror(status))));
    }
    return decoded;
}

QImage readSvg(const QString &path, QString *error)
{
    const auto document = SvgDocument::load(path, error);
    if (!document)
        return {};
    // A drawing is rendered at its own size, which is checked before render makes a canvas of it.
    const QSize size = document->pixelSize();
    if (!ImageDecoder::fitsDecodeBound(size.width(), size.height())) {
        setError(error, tooLarge(path, size.width(), size.height()));
        return {};
    }
    return document->render(size, false, error);
}

// A drawing whose text is past the bound, or whose size is.
std::optional<QString> svgRefusal(const QString &path)
{
    QString error;
    bool tooLargeText = false;
    const auto document = SvgDocument::load(path, &error, &tooLargeText);
    // A drawing that fails to load for another reason than its length is not refused here; that
    // error is left to the read itself.
    if (!document)
        return tooLargeText ? std::optional<QString>(error) : std::nullopt;
    const QSize size = document->pixelSize();
    if (ImageDecoder::fitsDecodeBound(size.width(), size.height()))
        return std::nullopt;
    return tooLarge(path, size.width(), size.height());
}

// The picture as shown, the way Qt's readers turn it.
QImage upright(QImage image, QImageIOHandler::Transformations transformation)
{
    // Qt's value 7 has the bits for mirror, flip and a quarter turn all set, and is done as a
    // single turn by 270°. The other values are taken bit by bit, mirroring first and turning
    // last: 5 mirrors left to right and then turns by 90°. Changing that order would give another
    // picture.
    if (transformation == QImageIOHandler::TransformationRotate270)
        return image.transformed(QTransform().rotate(270));
    image = image.mirrored(transformation & QImageIOHandler::TransformationMirror,
                           transformation & QImageIOHandler::TransformationFlip);
    if (transformation & QImageIOHandler::TransformationRotate90)
        image = image.transformed(QTransform().rotate(90));
    return image;
}

// The reader's next image; a TIFF page of grey and alpha, which Qt's reader
// makes opaque, through libtiff.
QImage readPicture(QImageReader &reader, const QString &path, int index)
{
    if (reader.format() == "tiff" && TiffReader::hasGreyAlpha(path, index)) {
        const QImage image = TiffReader::readGreyAlpha(path, index);
        // The page did not come through QImageReader, whose automatic turning therefore has no
        // effect on it, so the turn is applied here.
        return image.isNull() ? image : upright(image, reader.transformation());
    }
    return reader.read();
}

QImage readWithQt(const QString &path, QString *error)
{
    setUpQtReaders();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Comes from the header. An invalid size only means that the reader cannot tell it in advance,
    // so reading goes on, under the allocation limit set in Qt.
    const QSize size = reader.size();
    if (size.isValid() && !ImageDecoder::fitsDecodeBound(size.width(), size.height())) {
        setError(error, tooLarge(path, size.width(), size.height()));
        return {};
    }
    QImage image = readPicture(reader, path, 0);
    if (image.isNull()) {
        setError(error,
                 QCoreApplication::translate("ImageDecoder", "Cannot read “%1”: %2")
                     .arg(fileName(path), reader.errorString()));
    }
    return image;
}

// The frame count an animated PNG states in its acTL chunk, which comes before
// the first image data; 1 for a PNG without one, 0 for no PNG.
int pngFrameCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.read(8) != QByteArray("\x89PNG\r\n\x1A\n", 8))
        return 0;
    // Walks from chunk to chunk without reading the image data. The walk ends at acTL, at the
    // first IDAT or IEND, or where the file stops.
    for (;;) {
        const QByteArray head = file.read(8);
        // Also the way out when a damaged length has led past the end of the file.
        if (head.size() < 8)
            return 1;
        // The position is now at the chunk's data, so the step at the end of the loop covers data
        // and CRC: a 13-byte IHDR is left by a seek of 13 + 4 = 17. It is added in 64 bits, as a
        // length near 4 GB would overflow 32.
        const quint32 length = qFromBigEndian<quint32>(head.constData());
        const QByteArray type = head.mid(4);
        if (type == "IDAT" || type == "IEND")
            return 1;
        if (type == "acTL") {
            const QByteArray body = file.read(4);
            // acTL holds two 32-bit numbers, the frames and the plays, so a length under 8 is no
            // valid chunk and the file counts as a still.
            if (length < 8 || body.size() < 4)
                return 1;
            const quint32 frames = qFromBigEndian<quint32>(body.constData());
            // The number is unsigned in the file and capped so that it cannot turn negative:
            // 0xffffffff gives 2147483647. Both 0 and 1 mean a still picture.
            return frames > 1 ? int(std::min<quint32>(frames, std::numeric_limits<int>::max())) : 1;
        }
        // The length and CRC fields around the chunk's data.
        if (!file.seek(file.pos() + qint64(length) + 4))
            return 1;
    }
}

// Opens the path at once, so callers make sure first that it is a plain file.
bool startsAsGif(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(6);
    return head == "GIF87a" || head == "GIF89a";
}

QString noAnimation(const QString &path)
{
    return QCoreApplication::translate("ImageDecoder", "Cannot read “%1”: %2")
        .arg(fileName(path), QCoreApplication::translate("ImageDecoder", "it is no animation"));
}

// A GIF's frames composed by our own reader, as browsers show them (Qt's paints
// the background colour where browsers clear to transparent).
bool readGifFrames(const QString &path,
                   int *loopCount,
                   const std::function<bool(const QImage &, int)> &take,
                   QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error,
                 QCoreApplication::translate("ImageDecoder", "Cannot read “%1”: %2")
                     .arg(fileName(path), file.errorString()));
        return false;
    }
    // The byte bound is handed to the decoder, which reports passing it as End::tooLarge, either
    // at the start or at a later frame.
    GifDecoder gif(file, ImageDecoder::maxDecodedBytes);
    if (!gif.start()) {
        if (gif.end() == GifDecoder::End::tooLarge)
            setError(error, tooLargeAnimation(path, gif.screen().width(), gif.screen().height()));
        else
            setError(error, noAnimation(path));
        return false;
    }
    bool stopped = false;
    // The number of plays is written before take runs, so the callback already sees it. No count
    // in the file gives 1, a count of 0 gives 0 for endless, and a count of 3 gives 4.
    while (!stopped && gif.next()) {
        // A count of N repeats N times after the first play.
        if (loopCount)
            *loopCount = !gif.loopCount() ? 1 : *gif.loopCount() == 0 ? 0 : *gif.loopCount() + 1;
        // GIF delays are hundredths of a second, so a shown delay of 10 is passed on as 100 ms.
        stopped = !take(gif.canvas(), GifTiming::shownDelay(gif.delay()) * 10);
    }
    // A take that returns false has what it wanted, which is a success and not an error.
    if (stopped)
        return true;
    if (gif.end() == GifDecoder::End::tooLarge) {
        setError(error, tooLargeAnimation(path, gif.screen().width(), gif.screen().height()));
        return false;
    }
    // A file that breaks off after one or more frames still counts as read; only one without a
    // single frame is reported.
    if (gif.frames() == 0) {
        setError(error, noAnimation(path));
        return false;
    }
    return true;
}

// A GIF's first frame as browsers show it.
QImage readGifStill(const QString &path, QString *error)
{
    QImage first;
    QString reason;
    // The return value is not needed: a null picture shows the failure, and reason holds its text.
    readGifFrames(
        path, nullptr,
        [&](const QImage &frame, int) {
            // A deep copy, so the still shares no memory with the decoder's canvas. Returning
            // false ends the reading after this first frame.
            first = frame.copy();
            return false;
        },
        &reason);
    if (first.isNull())
        setError(error,
                 reason.isEmpty()
                     ? QCoreApplication::translate("ImageDecoder", "Cannot decode “%1”").arg(fileName(path))
                     : reason);
    return first;
}

} // namespace

bool ImageDecoder::isGif(const QString &path)
{
    return isPlainFile(path) && startsAsGif(path);
}

// Returns 0 for what cannot be read and at least 1 for what can. HEIF, DNG and drawings count as
// one image, whatever else the file holds.
int ImageDecoder::imageCount(const QString &path)
{
    if (ReaderClient::forwards())
        return ReaderClient::imageCount(path);
    if (!isPlainFile(path))
        return 0;
    if (kindOf(path) != Kind::Other)
        return 1;
    // 0 stands for no PNG and lets the file go on to Qt; a still PNG gives 1 and is answered here.
    if (const int frames = pngFrameCount(path))
        return frames;
    setUpQtReaders();
    QImageReader reader(path);
    if (!reader.canRead())
        return 0;
    // A reader may give 0 when it does not know the number, though canRead has just found a
    // picture.
    return std::max(reader.imageCount(), 1);
}

bool ImageDecoder::isAnimation(const QString &path)
{
    if (ReaderClient::forwards())
        return ReaderClient::isAnimation(path);
    if (!isPlainFile(path))
        return false;
    if (kindOf(path) != Kind::Other)
        return false;
    if (const int frames = pngFrameCount(path))
        return frames > 1;
    setUpQtReaders();
    QImageReader reader(path);
    // A TIFF with several pages has a count above 1 as well, so the count alone does not make an
    // animation.
    return reader.supportsAnimation() && reader.imageCount() > 1;
}

QImage ImageDecoder::readPage(const QString &path, int index, QString *error)
{
    if (ReaderClient::forwards())
        return ReaderClient::readPage(path, index, error);
    // Qt's SVG reader inflates without a bound: a drawing is one page, read here.
    if (isPlainFile(path) && kindOf(path) == Kind::Svg) {
        // Pages count from 0 in the code and from 1 in the messages, so index 1 is reported as
        // page 2.
        if (index == 0)
            return readSvg(path, error);
        setError(error,
                 QCoreApplication::translate("ImageDecoder", "Cannot read page %1 of “%2”: %3")
                     .arg(index + 1)
                     .arg(fileName(path), QCoreApplication::translate("ImageDecoder", "it has one page")));
        return {};
    }
    setUpQtReaders();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // A new reader already stands at the first image, so index 0 needs no jump, which a reader for
    // single images might refuse.
    if (index > 0 && !reader.jumpToImage(index)) {
        setError(error,
                 QCoreApplication::translate("ImageDecoder", "Cannot read page %1 of “%2”: %3")
                     .arg(index + 1)
                     .arg(fileName(path), reader.errorString()));
        return {};
    }
    // Asked after the jump, because the pages of one file may differ in size.
    const QSize size = reader.size();
    if (size.isValid() && !ImageDecoder::fitsDecodeBound(size.width(), size.height())) {
        setError(error, tooLarge(path, size.width(), size.height()));
        return {};
    }
    QImage image = readPicture(reader, path, index);
    if (image.isNull()) {
        setError(error,
                 QCoreApplication::translate("ImageDecoder", "Cannot read page %1 of “%2”: %3")
                     .arg(index + 1)
                     .arg(fileName(path), reader.errorString()));
    }
    return image;
}

// Tries WebP, GIF and PNG readers before Qt's, and turns drawings away on the way. take gets each
// frame with its time in milliseconds and returns false to stop. loopCount may be null; otherwise
// it receives the number of plays, with 0 for endless.
bool ImageDecoder::readFrames(const QString &path,
                              int *loopCount,
                              const std::function<bool(const QImage &, int)> &take,
                              QString *error)
{
    if (ReaderClient::forwards())
        return ReaderClient::readFrames(path, loopCount, take, error);
    // Qt leaves what the first frames of an animated WebP do not draw undefined.
    if (WebPAnimation::frameCount(path))
        return WebPAnimation::readFrames(path, maxDecodedBytes, loopCount, take, error);
    if (isGif(path))
        return readGifFrames(path, loopCount, take, error);
    // Never handed to Qt's SVG reader, which inflates without a bound.
    if (isPlainFile(path) && kindOf(path) == Kind::Svg) {
        setError(error,
                 QCoreApplication::translate("ImageDecoder", "Cannot read “%1”: %2")
                     .arg(fileName(path), QCoreApplication::translate("ImageDecoder", "it is no animation")));
        return false;
    }
    setUpQtReaders();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Checked before the first frame is read, and also before an animated PNG is handed to its own
    // reader.
    const QSize size = reader.size();
    if (size.isValid() && !ImageDecoder::fitsDecodeBound(size.width(), size.height())) {
        setError(error, tooLarge(path, size.width(), size.height()));
        return false;
    }
    // Qt reads an animated PNG as its still image.
    if (pngFrameCount(path) > 1)
        return ApngReader::readFrames(path, loopCount, take, error);
    const int frames = reader.imageCount();
    if (!reader.supportsAnimation() || frames < 1) {
        setError(error,
                 QCoreApplication::translate("ImageDecoder", "Cannot read “%1”: %2")
                     .arg(fileName(path), reader.errorString()));
        return false;
    }
    // Qt counts the repeats after the first play, and -1 for ever.
    const int loops = reader.loopCount();
    // Converted to plays, as readGifFrames does: -1 gives 0, 0 gives 1 and 2 gives 3.
    if (loopCount)
        *loopCount = loops < 0 ? 0 : loops + 1;
    for (int index = 0; index < frames; ++index) {
        const QImage frame = reader.read();
        if (frame.isNull()) {
            setError(error,
                     QCoreApplication::translate("ImageDecoder", "Cannot read frame %1 of “%2”: %3")
                         .arg(index + 1)
                         .arg(fileName(path), reader.errorString()));
            return false;
        }
        // Asked after read(), when it tells how long the frame just read stays on screen. A stop
        // by take leaves the loop and still returns true.
        if (!take(frame, reader.nextImageDelay()))
            break;
    }
    return true;
}

// Hands take the frames shrunk to fit into box. take also gets a pointer to the box and may change
// it, which then holds for the frames that follow.
bool ImageDecoder::readFramesScaled(const QString &path,
                                    QSize box,
                                    int *loopCount,
                                    const std::function<bool(const QImage &, int, QSize *)> &take,
                                    QString *error)
{
    if (ReaderClient::forwards())
        return ReaderClient::readFramesScaled(path, box, loopCount, take, error);
    return readFrames(
        path, loopCount,
        [&](const QImage &frame, int durationMs) {
            // An empty box asks for no scaling, and a frame that already fits is passed as it is,
            // so nothing is enlarged.
            if (box.isEmpty() || (frame.width() <= box.width() && frame.height() <= box.height()))
                return take(frame, durationMs, &box);
            // Keeps the proportions: a 400 × 200 frame in a 100 × 100 box becomes 100 × 50.
            return take(frame.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation), durationMs, &box);
        },
        error);
}

std::optional<QString> ImageDecoder::animationWorkRefusal(const QString &path, qint64 frames, QSize canvas)
{
    if (fitsWork(canvas.width(), canvas.height(), frames))
        return std::nullopt;
    // The plural form takes an int, so the count is capped for the text only; the sum below uses
    // the full number.
    const int count = int(std::min<qint64>(frames, std::numeric_limits<int>::max()));
    // Multiplied as double, since the product may not fit 64 bits. 2000 frames of 1000 × 1000
    // pixels come to 2.0 billion.
    const double billions = double(frames) * canvas.width() * canvas.height() / 1e9;
    return QCoreApplication::translate("ImageDecoder",
                                       "“%1” is too large to convert: %n frames of %2 × %3 pixels come to %4 billion "
                                       "pixels, more than the %5 billion an animation may have. Cut it to fewer "
                                       "frames or make it smaller, then try again.",
                                       nullptr, count)
        .arg(fileName(path))
        .arg(canvas.width())
        .arg(canvas.height())
        .arg(QLocale().toString(billions, 'f', 1))
        .arg(QLocale().toString(double(maxAnimationPixels) / 1e9, 'f', 0));
}

// Counts 4 bytes a pixel and divides, so that large sides cannot overflow. With a bound of 4000
// and a height of 3 the widest picture is 4000 / 4 / 3 = 333: it needs 3996 bytes, while 334 would
// need 4008. A side of 0 or less never fits, which also keeps the division from meeting a zero.
bool ImageDecoder::fitsDecodeBound(qint64 width, qint64 height)
{
    return width > 0 && height > 0 && width <= maxDecodedBytes / 4 / height;
}

// Gives the reason why a file should not be opened, found without decoding a still picture of the
// common kinds. An empty answer does not promise that the file can be read: one whose size cannot
// be told passes too, and its reader reports the error.
std::optional<QString> ImageDecoder::openingRefusal(const QString &path)
{
    if (ReaderClient::forwards())
        return ReaderClient::openingRefusal(path);
    // libheif alone reads these here: a header it refuses tells neither the
    // size nor the transparency, though ffmpeg may still decode the picture.
    if (isPlainFile(path) && kindOf(path) == Kind::Heif) {
        QString error;
        if (!openHeif(path, &error))
            return error;
    }
    // A GIF's canvas is read from its own blocks: each image may widen it, and
    // the count of images tells a still from an animation without decoding one.
    if (const std::optional<GifCanvas> gif = GifCanvas::read(path)) {
        const QSize size = gif->size;
        if (gif->decodedBytes() > maxDecodedBytes)
            return gif->images > 1 ? tooLargeAnimation(path, size.width(), size.height())
                                   : tooLarge(path, size.width(), size.height());
        // A GIF with one image passes this at once, as a single frame is no animation work.
        return animationWorkRefusal(path, gif->images, size);
    }
    if (isPlainFile(path) && kindOf(path) == Kind::Svg)
        return svgRefusal(path);
    // The stored size is enough, since turning a picture does not change its number of pixels.
    const std::optional<QSize> size = pixelSize(path, Orientation::AsStored);
    if (!size)
        return std::nullopt;
    // An animation is composed frame by frame: the canvas before a frame stays beside it.
    const bool animation = isAnimation(path);
    // The second canvas halves the area allowed, so an animation may be refused at a size that a
    // still picture can have.
    if (!fitsCanvases(size->width(), size->height(), animation ? 2 : 1))
        return animation ? tooLargeAnimation(path, size->width(), size->height())
                         : tooLarge(path, size->width(), size->height());
    // Counted from the headers: WebP's frame chunks, APNG's animation control.
    const qint64 frames = animation ? WebPAnimation::frameCount(path).value_or(pngFrameCount(path)) : 1;
    return animationWorkRefusal(path, frames, *size);
}

// Kept for each thread and cleared when read starts, so it has to be asked on the same thread and
// directly after the read. Other calls that open a HEIF file, such as pixelSize, can set it as
// well.
bool ImageDecoder::lastReadPassedLibraryLimit()
{
    return libraryLimitRefused;
}

QImage ImageDecoder::read(const QString &path, QString *error)
{
    if (ReaderClient::forwards())
        return ReaderClient::read(path, error);
    // Without this the answer for an earlier file on this thread would stick to the present one.
    libraryLimitRefused = false;
    if (!QFileInfo(path).isFile()) {
        setError(error,
                 QCoreApplication::translate("ImageDecoder", "Cannot read “%1”: no such file").arg(fileName(path)));
        return {};
    }
    // The three kinds with their own readers return from the switch; Other goes on to the GIF test
    // and then to Qt.
    switch (kindOf(path)) {
    case Kind::Heif:
        return readHeif(path, error);
    case Kind::Dng:
        return readDng(path, error);
    case Kind::Svg:
        return readSvg(path, error);
    case Kind::Other:
        break;
    }
    // Uses the reader of the animation, so that the still looks like its first frame.
    if (startsAsGif(path))
        return readGifStill(path, error);
    return readWithQt(path, error);
}

// True for HEIF, DNG and drawings. A GIF gives false, as kindOf files it under Other.
bool ImageDecoder::readsWithoutQt(const QString &path)
{
    return isPlainFile(path) && kindOf(path) != Kind::Other;
}

std::optional<QSize> ImageDecoder::pixelSize(const QString &path, Orientation orientation)
{
    if (ReaderClient::forwards())
        return ReaderClient::pixelSize(path, orientation);
    if (!isPlainFile(path))
        return std::nullopt;
    switch (kindOf(path)) {
    case Kind::Heif: {
        const auto heif = openHeif(path, nullptr);
        if (!heif)
            return std::nullopt;
        // libheif reports the size with the file's rotation already applied.
        QSize size(heif_image_handle_get_width(heif->handle), heif_image_handle_get_height(heif->handle));
        // The ispe size is the one before the file's rotation: a picture stored as 4000 × 3000 and
        // turned by 90° gives 4000 × 3000 here and 3000 × 4000 when applied.
        if (orientation == Orientation::AsStored) {
            size = QSize(heif_image_handle_get_ispe_width(heif->handle),
                         heif_image_handle_get_ispe_height(heif->handle));
        }
        return size.isEmpty() ? std::nullopt : std::optional<QSize>(size);
    }
    case Kind::Dng: {
        auto raw = std::make_unique<LibRaw>();
        if (raw->open_file(QFile::encodeName(path).constData()) != LIBRAW_SUCCESS)
            return std::nullopt;
        return dngSize(*raw, orientation);
    }
    case Kind::Svg: {
        const auto document = SvgDocument::load(path, nullptr);
        if (!document)
            return std::nullopt;
        return document->pixelSize();
    }
    case Kind::Other:
        break;
    }
    setUpQtReaders();
    QImageReader reader(path);
    QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    // QImageReader::size does not include the turn. The bit tested is set in each of the four
    // orientations that swap the sides, with or without mirroring.
    if (orientation == Orientation::Applied && (reader.transformation() & QImageIOHandler::TransformationRotate90))
        size.transpose();
    return size;
}

// Unknown means that the header or the decode gave no answer, or that the picture is too large to
// decode for one. The cheap tests on the header come first, and decoding is the last resort.
ImageDecoder::Alpha ImageDecoder::alpha(const QString &path)
{
    if (ReaderClient::forwards())
        return ReaderClient::alpha(path);
    if (!isPlainFile(path))
        return Alpha::absent;
    const auto answer = [](bool alpha) { return alpha ? Alpha::present : Alpha::absent; };
    switch (kindOf(path)) {
    case Kind::Heif: {
        const auto heif = openHeif(path, nullptr);
        return heif ? answer(heif_image_handle_has_alpha_channel(heif->handle)) : Alpha::unknown;
    }
    case Kind::Dng:
        return Alpha::absent;
    case Kind::Svg:
        // A drawing lies on a transparent canvas.
        return SvgDocument::load(path) ? Alpha::present : Alpha::unknown;
    case Kind::Other:
        break;
    }
    setUpQtReaders();
    QImageReader reader(path);
    // Not a kind read here: the tools judge it.
    if (!reader.canRead())
        return Alpha::absent;
    const QSize size = reader.size();
    // Keeps the decode at the end of this method from running on a picture past the bound.
    if (size.isValid() && !fitsDecodeBound(size.width(), size.height()))
        return Alpha::unknown;
    // Has to come before the format test: Qt makes such a page opaque and would answer absent.
    if (reader.format() == "tiff" && TiffReader::hasGreyAlpha(path))
        return Alpha::present;
    // A header that did not read leaves the reader's other header fields unset
    // (the JPEG reader's pixel format is then whatever the memory held): ask for
    // the format only once the size has come out of the header.
    const QImage::Format format = size.isValid() ? reader.imageFormat() : QImage::Format_Invalid;
    // Only values between the two ends name a format; toPixelFormat must not be asked about
    // others.
    const bool known = format > QImage::Format_Invalid && format < QImage::NImageFormats;
    // A palette's transparency (PNG tRNS) is in its colour table, which the header does not give.
    const bool palette
        = format == QImage::Format_Indexed8 || format == QImage::Format_Mono || format == QImage::Format_MonoLSB;
    if (known && !palette)
        return answer(QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::UsesAlpha);
    // Readers that cannot tell from the header: decode once and look.
    const QImage picture = reader.read();
    // For a picture with a palette hasAlphaChannel looks at the colour table, so one transparent
    // entry is enough for present.
    return picture.isNull() ? Alpha::unknown : answer(picture.hasAlphaChannel());
}

bool ImageDecoder::hasAlpha(const QString &path)
{
    // Unknown counts as no here; a caller that has to tell the two apart needs alpha().
    return alpha(path) == Alpha::present;
}

QByteArray ImageDecoder::embeddedICCProfile(const QString &path)
{
    if (ReaderClient::forwards())
        return ReaderClient::embeddedICCProfile(path);
    // HEIF profiles come from libheif, as the raw bytes in the file; other kinds are left to
    // ImageMetadata.
    if (kindOf(path) == Kind::Heif) {
        const auto heif = openHeif(path, nullptr);
        if (!heif)
            return {};
        QByteArray profile(qsizetype(heif_image_handle_get_raw_color_profile_size(heif->handle)), Qt::Uninitialized);
        // Covers both a file without a raw profile, which has size 0, and one whose profile cannot
        // be read.
        if (profile.isEmpty()
            || heif_image_handle_get_raw_color_profile(heif->handle, profile.data()).code != heif_error_Ok)
            return {};
        return profile;
    }
    return ImageMetadata::iccProfile(path);
}

namespace {

bool writeAll(int fd, const QByteArray &bytes)
{
    // write may take fewer bytes than asked, so each turn goes on from what is already written: 10
    // bytes may go as 6 and then 4. Empty input succeeds without a call.
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t count = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        // A signal came before anything was written, so the same piece is tried again.
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

} // namespace

QImage ImageDecoder::readData(const QByteArray &bytes, const QString &name, QString *error, QSize box)
{
    // Checked before forwarding, so that data past the limit is neither passed on nor copied into
    // memory once more.
    if (bytes.size() > maxDataBytes) {
        setError(error,
                 QCoreApplication::translate("ImageDecoder", "Cannot read “%1”: it is larger than %2 MB")
                     .arg(fileName(name))
                     .arg(maxDataBytes >> 20));
        return {};
    }
    if (ReaderClient::forwards())
        return ReaderClient::readData(bytes, name, box, error);
    // The readers take a path: the bytes lie in a file that exists in memory
    // only, and goes with the process however it ends.
    const int fd = ::memfd_create("tidalbyte-picture", MFD_CLOEXEC);
    if (fd < 0 || !writeAll(fd, bytes)) {
        // Taken before close, which may overwrite errno.
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
        setError(error,
                 QCoreApplication::translate("ImageDecoder", "Cannot read “%1”: %2").arg(fileName(name), reason));
        return {};
    }
    // Opening this path gives a reader its own file position at the start, although the writes
    // left the descriptor's at the end. The descriptor has to stay open until the reading is done.
    // The path has no suffix, so kindOf judges by the content alone.
    const QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
    QString said;
    const QImage image = box.isValid() ? PreviewImage::read(path, box, false) : read(path, &said);
    ::close(fd);
    if (image.isNull()) {
        // The preview path is not given said, so it leaves the text empty and needs this one. With
        // descriptor 12 it reads “12”, which the replacement below turns into the caller's name.
        if (said.isEmpty())
            said = QCoreApplication::translate("ImageDecoder", "Cannot decode “%1”").arg(fileName(path));
        // The readers named the descriptor's file.
        setError(error,
                 said.replace(QStringLiteral("“%1”").arg(fileName(path)), QStringLiteral("“%1”").arg(fileName(name))));
    }
    return image;
}

// Names the three kinds with their own readers itself, without depending on which plugins Qt has.
// One name covers everything that libheif recognises.
QByteArray ImageDecoder::imageFormat(const QString &path)
{
    if (ReaderClient::forwards())
        return ReaderClient::imageFormat(path);
    if (!isPlainFile(path))
        return {};
    switch (kindOf(path)) {
    case Kind::Heif:
        return "heif";
    case Kind::Dng:
        return "dng";
    case Kind::Svg:
        return "svg";
    case Kind::Other:
        break;
    }
    setUpQtReaders();
    // By the content alone, as QImageReader finds a reader for it.
    return QImageReader::imageFormat(path);
}
