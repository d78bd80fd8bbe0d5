#include "platform/svgdocument.h"

#include "platform/imagedecoder.h"
#include "platform/readerclient.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

// glib names a struct member "signals", which Qt defines as a macro.
#undef signals
#include <librsvg/rsvg.h>

struct SvgDocument::Private
{
    RsvgHandle *handle = nullptr;
    QSizeF size;
    QString name;
    QString path; // read and drawn by the reader process when there is no handle here
    ~Private()
    {
        if (handle)
            g_object_unref(handle);
    }
};

namespace {

enum class TextStatus { read, unreadable, tooLarge, outOfMemory };

struct Text
{
    TextStatus status = TextStatus::unreadable;
    QByteArray bytes;
};

bool isGzip(const QByteArray &bytes)
{
    return bytes.size() >= 2 && uchar(bytes[0]) == 0x1f && uchar(bytes[1]) == 0x8b;
}

// Inflated in steps into a buffer that stops one byte past `limit`: a stream
// that holds more is known to without being held whole. Every member counts
// towards the limit.
Text inflateGzip(const QByteArray &packed, qint64 limit)
{
    z_stream stream {};
    if (inflateInit2(&stream, MAX_WBITS + 16) != Z_OK)
        return {TextStatus::outOfMemory, {}};
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.constData()));
    stream.avail_in = uInt(packed.size());
    constexpr qsizetype step = qsizetype(1) << 20;
    Text text;
    int status = Z_OK;
    try {
        while (status == Z_OK && text.bytes.size() <= limit) {
            const qsizetype done = text.bytes.size();
            const qsizetype room = std::min<qsizetype>(step, limit + 1 - done);
            // Grown by hand: Qt's own growth would reserve up to twice the bound.
            if (text.bytes.capacity() < done + room)
                text.bytes.reserve(std::min<qsizetype>(limit + 1, std::max(done * 2, done + room)));
            text.bytes.resize(done + room);
            stream.next_out = reinterpret_cast<Bytef *>(text.bytes.data() + done);
            stream.avail_out = uInt(room);
            status = inflate(&stream, Z_NO_FLUSH);
            text.bytes.resize(done + room - qsizetype(stream.avail_out));
            // gzip reads members one after another as one text (cat a.gz b.gz);
            // what follows the last one, trailing zeros or other bytes, it ignores.
            if (status == Z_STREAM_END && stream.avail_in >= 2 && stream.next_in[0] == 0x1f
                && stream.next_in[1] == 0x8b)
                status = inflateReset(&stream);
        }
    } catch (const std::bad_alloc &) {
        inflateEnd(&stream);
        return {TextStatus::outOfMemory, {}};
    }
    inflateEnd(&stream);
    if (text.bytes.size() > limit)
        return {TextStatus::tooLarge, {}};
    text.status = status == Z_STREAM_END ? TextStatus::read : TextStatus::unreadable;
    return text;
}

Text readText(const QString &path)
{
    QFile file(path);
    // A FIFO or a device would hold the reader: only a plain file is read.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    if (file.size() > SvgDocument::maxTextBytes)
        return {TextStatus::tooLarge, {}};
    try {
        QByteArray bytes = file.read(SvgDocument::maxTextBytes + 1);
        if (bytes.size() > SvgDocument::maxTextBytes)
            return {TextStatus::tooLarge, {}};
        if (isGzip(bytes))
            return inflateGzip(bytes, SvgDocument::maxTextBytes);
        return {TextStatus::read, bytes};
    } catch (const std::bad_alloc &) {
        return {TextStatus::outOfMemory, {}};
    }
}

QString textRefusal(const QString &name, TextStatus status)
{
    switch (status) {
    case TextStatus::tooLarge:
        return QCoreApplication::translate("SvgDocument", "“%1” is too large to open (more than %2 MB of SVG text)")
            .arg(name)
            .arg(SvgDocument::maxTextBytes >> 20);
    case TextStatus::outOfMemory:
        return QCoreApplication::translate("SvgDocument", "“%1” is too large to open (not enough memory to read it)")
            .arg(name);
    case TextStatus::read:
    case TextStatus::unreadable:
        break;
    }
    return QCoreApplication::translate("SvgDocument", "“%1” is not a readable SVG document").arg(name);
}

// librsvg reads the text from memory; the file stays its base, for the pictures
// a drawing names beside it.
RsvgHandle *parse(const QString &path, const QByteArray &text)
{
    GInputStream *stream = g_memory_input_stream_new_from_data(text.constData(), gssize(text.size()), nullptr);
    GFile *base = g_file_new_for_path(QFile::encodeName(path).constData());
    GError *gerror = nullptr;
    // libxml2 refuses a text or attribute past 10 MB (a long path's data) unless
    // told otherwise; the text is already held to maxTextBytes.
    RsvgHandle *handle = rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAG_UNLIMITED, nullptr, &gerror);
    g_object_unref(base);
    g_object_unref(stream);
    // GLib's message names the whole path; the caller says what it means for the content.
    if (gerror)
        g_error_free(gerror);
    return handle;
}

} // namespace

SvgDocument::SvgDocument()
    : d(std::make_unique<Private>())
{
}

SvgDocument::~SvgDocument() = default;

std::unique_ptr<SvgDocument> SvgDocument::load(const QString &path, QString *error, bool *tooLarge)
{
    const QString name = QFileInfo(path).fileName();
    if (ReaderClient::forwards()) {
        const std::optional<QSizeF> size = ReaderClient::svgSize(path, error, tooLarge);
        if (!size)
            return nullptr;
        std::unique_ptr<SvgDocument> document(new SvgDocument);
        document->d->size = *size;
        document->d->name = name;
        document->d->path = path;
        return document;
    }
    // librsvg would inflate a gzipped file without a bound: it is handed the text instead.
    const Text text = readText(path);
    if (tooLarge)
        *tooLarge = text.status == TextStatus::tooLarge || text.status == TextStatus::outOfMemory;
    RsvgHandle *handle = text.status == TextStatus::read ? parse(path, text.bytes) : nullptr;
    if (!handle) {
        if (error)
            *error = textRefusal(name, text.status);
        return nullptr;
    }
    std::unique_ptr<SvgDocument> document(new SvgDocument);
    document->d->handle = handle;
    document->d->name = name;

    double width = 0;
    double height = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) && width > 0 && height > 0) {
        document->d->size = QSizeF(width, height);
    } else {
        gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
        RsvgLength w, h;
        RsvgRectangle viewBox;
        rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
        if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) {
            document->d->size = QSizeF(viewBox.width, viewBox.height);
        } else {
            // Neither absolute sizes nor a view box: librsvg measures the drawing itself.
            G_GNUC_BEGIN_IGNORE_DEPRECATIONS
            RsvgDimensionData dimensions;
            rsvg_handle_get_dimensions(handle, &dimensions);
            G_GNUC_END_IGNORE_DEPRECATIONS
            document->d->size = QSizeF(dimensions.width, dimensions.height);
        }
    }
    if (document->d->size.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("SvgDocument", "“%1” has no drawing size").arg(name);
        return nullptr;
    }
    return document;
}

QSizeF SvgDocument::size() const
{
    return d->size;
}

QSize SvgDocument::pixelSize() const
{
    // A document may declare any length: held to the int range it stays too large to draw instead of wrapping round.
    const auto side = [](double length) {
        return int(std::clamp(std::ceil(length - 1e-6), 1.0, double(std::numeric_limits<int>::max())));
    };
    return QSize(side(d->size.width()), side(d->size.height()));
}

QImage SvgDocument::render(QSize pixelSize, bool opaqueWhite, QString *error) const
{
    if (!ImageDecoder::fitsDecodeBound(pixelSize.width(), pixelSize.height())) {
        if (error)
            *error = QCoreApplication::translate("SvgDocument", "Cannot draw “%1” at %2 × %3 pixels")
                         .arg(d->name)
                         .arg(pixelSize.width())
                         .arg(pixelSize.height());
        return {};
    }
    if (!d->handle)
        return ReaderClient::svgRender(d->path, pixelSize, opaqueWhite, error);
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelSize.width(), pixelSize.height());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        if (error)
            *error = QCoreApplication::translate("SvgDocument", "Cannot draw “%1”: out of memory").arg(d->name);
        return {};
    }
    cairo_t *cr = cairo_create(surface);
    if (opaqueWhite) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    }
    const double sx = pixelSize.width() / d->size.width();
    const double sy = pixelSize.height() / d->size.height();
    if (sx != 1 || sy != 1)
        cairo_scale(cr, sx, sy);
    const RsvgRectangle viewport {0, 0, d->size.width(), d->size.height()};
    GError *gerror = nullptr;
    const bool drawn = rsvg_handle_render_document(d->handle, cr, &viewport, &gerror);
    cairo_destroy(cr);
    QImage image;
    if (drawn) {
        cairo_surface_flush(surface);
        // Cairo's ARGB32 is premultiplied native-endian words, the same layout as Qt's.
        const QImage wrapped(cairo_image_surface_get_data(surface), pixelSize.width(), pixelSize.height(),
                             cairo_image_surface_get_stride(surface), QImage::Format_ARGB32_Premultiplied);
        // Copy out before the surface goes: the wrapper only borrows its memory.
        image = opaqueWhite ? wrapped.convertToFormat(QImage::Format_RGB32) : wrapped.copy();
    } else if (error) {
        *error = QCoreApplication::translate("SvgDocument", "Cannot draw “%1”: %2")
                     .arg(d->name,
                          gerror ? QString::fromUtf8(gerror->message)
                                 : QCoreApplication::translate("SvgDocument", "unknown error"));
    }
    if (gerror)
        g_error_free(gerror);
    cairo_surface_destroy(surface);
    return image;
}
