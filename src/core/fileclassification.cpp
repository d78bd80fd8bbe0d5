#include "core/fileclassification.h"

#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QMimeDatabase>
#include <QMutex>
#include <QTemporaryDir>
#include <QUuid>

#include <libheif/heif.h>
#include <libraw/libraw.h>

#include <memory>

namespace {

// The content type of an extension, judged through its MIME type.
bool conformsTo(const QString &extension, const QStringList &list)
{
    if (extension.isEmpty())
        return false;
    static const QMimeDatabase database;
    const QList<QMimeType> types = database.mimeTypesForFileName(QStringLiteral("x.") + extension);
    if (types.isEmpty())
        return false;
    const QMimeType type = types.first();
    for (const QString &entry : list) {
        if (entry.endsWith(QLatin1String("/*"))) {
            if (type.name().startsWith(entry.chopped(1)))
                return true;
            continue;
        }
        if (type.inherits(entry))
            return true;
    }
    return false;
}

// One private folder per process for converted copies; QTemporaryDir makes it 0700.
QString privateTemporaryFolder()
{
    static QMutex mutex;
    static std::unique_ptr<QTemporaryDir> folder;
    QMutexLocker locker(&mutex);
    if (!folder || !folder->isValid())
        folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tidalbyte-XXXXXX"));
    return folder->isValid() ? folder->path() : QString();
}

QImage withProfile(QImage image, const QByteArray &icc)
{
    if (!icc.isEmpty()) {
        const QColorSpace space = QColorSpace::fromIccProfile(icc);
        if (space.isValid()) {
            image.setColorSpace(space);
            image.convertToColorSpace(QColorSpace::SRgb);
        }
    }
    return image;
}

QImage decodeHeif(const QString &path)
{
    std::unique_ptr<heif_context, decltype(&heif_context_free)> context(heif_context_alloc(), heif_context_free);
    if (!context)
        return {};
    if (heif_context_read_from_file(context.get(), QFile::encodeName(path).constData(), nullptr).code != heif_error_Ok)
        return {};
    heif_image_handle *rawHandle = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &rawHandle).code != heif_error_Ok)
        return {};
    std::unique_ptr<heif_image_handle, decltype(&heif_image_handle_release)> handle(rawHandle,
                                                                                    heif_image_handle_release);
    heif_image *rawImage = nullptr;
    if (heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr).code
        != heif_error_Ok)
        return {};
    std::unique_ptr<heif_image, decltype(&heif_image_release)> image(rawImage, heif_image_release);
    int stride = 0;
    const uint8_t *data = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    if (!data || width <= 0 || height <= 0)
        return {};
    QImage decoded = QImage(data, width, height, stride, QImage::Format_RGB888).copy();

    QByteArray icc;
    const heif_color_profile_type profileType = heif_image_handle_get_color_profile_type(handle.get());
    if (profileType == heif_color_profile_type_prof || profileType == heif_color_profile_type_rICC) {
        icc.resize(qsizetype(heif_image_handle_get_raw_color_profile_size(handle.get())));
        if (heif_image_handle_get_raw_color_profile(handle.get(), icc.data()).code != heif_error_Ok)
            icc.clear();
    }
    return withProfile(decoded, icc);
}

QImage decodeRaw(const QString &path)
{
    // LibRaw is large; keep it off the stack.
    auto raw = std::make_unique<LibRaw>();
    if (raw->open_file(QFile::encodeName(path).constData()) != LIBRAW_SUCCESS)
        return {};
    raw->imgdata.params.output_bps = 8;
    raw->imgdata.params.output_color = 1; // sRGB
    raw->imgdata.params.use_camera_wb = 1;
    if (raw->unpack() != LIBRAW_SUCCESS || raw->dcraw_process() != LIBRAW_SUCCESS)
        return {};
    int error = LIBRAW_SUCCESS;
    libraw_processed_image_t *processed = raw->dcraw_make_mem_image(&error);
    if (!processed)
        return {};
    QImage image;
    if (processed->type == LIBRAW_IMAGE_BITMAP && processed->colors == 3 && processed->bits == 8) {
        image
            = QImage(processed->data, processed->width, processed->height, processed->width * 3, QImage::Format_RGB888)
                  .copy();
        image.setColorSpace(QColorSpace::SRgb);
    }
    LibRaw::dcraw_clear_mem(processed);
    return image;
}

} // namespace

const QStringList &imageContentTypes()
{
    static const QStringList list {QStringLiteral("image/*"), QStringLiteral("image/bmp"),
                                   QStringLiteral("image/jpeg")};
    return list;
}

const QStringList &videoContentTypes()
{
    static const QStringList list {QStringLiteral("video/mp4"),       QStringLiteral("video/*"),
                                   QStringLiteral("video/quicktime"), QStringLiteral("video/vnd.avi"),
                                   QStringLiteral("video/mpeg"),      QStringLiteral("video/x-matroska"),
                                   QStringLiteral("video/mp2t")};
    return list;
}

const QStringList &pdfContentTypes()
{
    static const QStringList list {QStringLiteral("application/pdf")};
    return list;
}

const QStringList &epubContentTypes()
{
    static const QStringList list {QStringLiteral("application/epub+zip")};
    return list;
}

const QStringList &videoExtensions()
{
    static const QStringList list {QStringLiteral("mkv"), QStringLiteral("ts"), QStringLiteral("mts")};
    return list;
}

QString pathExtension(const QString &path)
{
    const QString name = path.section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == name.size() - 1)
        return {};
    return name.mid(dot + 1).toLower();
}

bool isImageFile(const QString &path)
{
    return conformsTo(pathExtension(path), imageContentTypes());
}

FileType fileType(const QString &path)
{
    const QString extension = pathExtension(path);
    if (extension == QLatin1String("epub"))
        return FileType::epub();
    if (extension == QLatin1String("pdf"))
        return FileType::pdf();
    if (extension == QLatin1String("gif"))
        return FileType::gif();
    if (conformsTo(extension, imageContentTypes()))
        return FileType::image(extension == QLatin1String("png") ? ImageType::png : ImageType::jpg);
    if (conformsTo(extension, videoContentTypes()) || videoExtensions().contains(extension))
        return FileType::video();
    return FileType::notSupported();
}

std::optional<QString> makeTemporaryJPEGCopy(const QString &path)
{
    const QString extension = pathExtension(path);
    // Try the decoder the name suggests first, the other one second.
    QImage image = extension == QLatin1String("dng") ? decodeRaw(path) : decodeHeif(path);
    if (image.isNull())
        image = extension == QLatin1String("dng") ? decodeHeif(path) : decodeRaw(path);
    if (image.isNull())
        return std::nullopt;

    const QString folder = privateTemporaryFolder();
    if (folder.isEmpty())
        return std::nullopt;
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString writtenExtension = dot > 0 ? name.mid(dot) : QString();
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const QString target = folder + QLatin1Char('/') + base + QLatin1Char('_') + uuid + writtenExtension;

    QImageWriter writer(target, "jpeg");
    if (!writer.write(image)) {
        QFile::remove(target);
        return std::nullopt;
    }
    return target;
}
