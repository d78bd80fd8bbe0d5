#include "platform/svgdocument.h"

#include "platform/imagedecoder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

// glib names a struct member "signals", which Qt defines as a macro.
#undef signals
#include <librsvg/rsvg.h>

struct SvgDocument::Private
{
    RsvgHandle *handle = nullptr;
    QSizeF size;
    QString name;
    ~Private()
    {
        if (handle)
            g_object_unref(handle);
    }
};

SvgDocument::SvgDocument()
    : d(std::make_unique<Private>())
{
}

SvgDocument::~SvgDocument() = default;

std::unique_ptr<SvgDocument> SvgDocument::load(const QString &path, QString *error)
{
    const QString name = QFileInfo(path).fileName();
    GFile *file = g_file_new_for_path(QFile::encodeName(path).constData());
    GError *gerror = nullptr;
    RsvgHandle *handle = rsvg_handle_new_from_gfile_sync(file, RSVG_HANDLE_FLAGS_NONE, nullptr, &gerror);
    g_object_unref(file);
    if (!handle) {
        // GLib's message names the whole path; keep only what it says about the content.
        if (error)
            *error = QCoreApplication::translate("SvgDocument", "“%1” is not a readable SVG document").arg(name);
        if (gerror)
            g_error_free(gerror);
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
