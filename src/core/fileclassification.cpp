#include "core/fileclassification.h"

#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QMimeDatabase>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUuid>

#include "platform/imagedecoder.h"

#include <algorithm>
#include <memory>

namespace {

// Whether a MIME type counts as one of the list's kinds.
bool typeConformsTo(const QMimeType &type, const QStringList &list)
{
    // A sound is no picture and no movie, whatever container holds it: WMA is an
    // ASF file like WMV, but with no picture in it.
    if (type.name().startsWith(QLatin1String("audio/")))
        return false;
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

const QMimeDatabase &mimeDatabase()
{
    static const QMimeDatabase database;
    return database;
}

// The MIME type of an extension; invalid for an empty or unknown one.
QMimeType typeOfExtension(const QString &extension)
{
    if (extension.isEmpty())
        return {};
    const QList<QMimeType> types = mimeDatabase().mimeTypesForFileName(QStringLiteral("x.") + extension);
    return types.isEmpty() ? QMimeType() : types.first();
}

// The content type of an extension, judged through its MIME type.
bool conformsTo(const QString &extension, const QStringList &list)
{
    const QMimeType type = typeOfExtension(extension);
    return type.isValid() && typeConformsTo(type, list);
}

// A kind of image taken, and how the image route reads it.
struct ImageKind
{
    const char *mimeType;
    ImageReading reading;
    const char *ffmpegDecoder; // for ImageReading::ffmpeg; empty where the demuxer picks it
};

// Kinds named "image/" that none of these decoders reads (drawings such as DWG and
// DXF, layered documents such as XCF, DjVu pages, camera raws but DNG) are not
// taken: every route would only fail on them.
constexpr ImageKind imageKinds[] = {
    // ffmpeg's image decoders; image2 picks a decoder by the extension alone, so
    // the kind's own is named for the extensions it does not know (".icb", ".rgb").
    {"image/jpeg", ImageReading::ffmpeg, "mjpeg"},
    {"image/png", ImageReading::ffmpeg, "png"},
    {"image/bmp", ImageReading::ffmpeg, "bmp"},
    {"image/tiff", ImageReading::ffmpeg, "tiff"},
    {"image/webp", ImageReading::ffmpeg, "webp"},
    {"image/avif", ImageReading::ffmpeg, ""},
    {"image/jxl", ImageReading::ffmpeg, "libjxl"},
    {"image/jp2", ImageReading::ffmpeg, "jpeg2000"},
    {"image/x-jp2-codestream", ImageReading::ffmpeg, "jpeg2000"},
    {"image/x-exr", ImageReading::ffmpeg, "exr"},
    {"image/vnd.adobe.photoshop", ImageReading::ffmpeg, "psd"},
    {"image/x-dds", ImageReading::ffmpeg, "dds"},
    {"image/x-tga", ImageReading::ffmpeg, "targa"},
    {"image/vnd.zbrush.pcx", ImageReading::ffmpeg, "pcx"},
    {"image/x-portable-anymap", ImageReading::ffmpeg, "ppm"},
    {"image/x-portable-bitmap", ImageReading::ffmpeg, "pbm"},
    {"image/x-portable-graymap", ImageReading::ffmpeg, "pgm"},
    {"image/x-portable-pixmap", ImageReading::ffmpeg, "ppm"},
    {"image/x-sgi", ImageReading::ffmpeg, "sgi"},
    {"image/x-rgb", ImageReading::ffmpeg, "sgi"},
    {"image/x-sun-raster", ImageReading::ffmpeg, "sunrast"},
    {"image/x-cmu-raster", ImageReading::ffmpeg, "sunrast"},
    {"image/x-xwindowdump", ImageReading::ffmpeg, "xwd"},
    {"image/x-xbitmap", ImageReading::ffmpeg, "xbm"},
    {"image/x-xpixmap", ImageReading::ffmpeg, "xpm"},
    {"image/x-photo-cd", ImageReading::ffmpeg, "photocd"},
    // Decoded here: libheif, LibRaw, Qt's image plugins; librsvg for SVG.
    {"image/heif", ImageReading::jpegCopy, ""},
    {"image/x-adobe-dng", ImageReading::jpegCopy, ""},
    {"image/vnd.microsoft.icon", ImageReading::pngCopy, ""},
    {"image/x-win-bitmap", ImageReading::pngCopy, ""},
    {"image/x-icns", ImageReading::pngCopy, ""},
    {"image/vnd.wap.wbmp", ImageReading::pngCopy, ""},
    // ffmpeg's librsvg decoder reads one gzip member and no text past libxml2's
    // bound; the drawing as our reader renders it goes to the tools instead.
    {"image/svg+xml-compressed", ImageReading::pngCopy, ""},
    {"image/svg+xml", ImageReading::inProcess, ""},
};

// The image kind a MIME type is (by its name or an alias), or none.
const ImageKind *imageKindOfType(const QMimeType &type)
{
    if (!type.isValid())
        return nullptr;
    for (const ImageKind &kind : imageKinds) {
        const QLatin1String name(kind.mimeType);
        if (type.name() == name || type.aliases().contains(name))
            return &kind;
    }
    return nullptr;
}

const ImageKind *imageKindOf(const QString &path)
{
    // Asked for each image job and each of thousands of dropped files: by extension, once.
    static QMutex mutex;
    static QHash<QString, const ImageKind *> byExtension; // guarded by mutex: any thread asks
    const QString extension = pathExtension(path);
    {
        const QMutexLocker lock(&mutex);
        const auto found = byExtension.constFind(extension);
        if (found != byExtension.cend())
            return *found;
    }
    const ImageKind *kind = imageKindOfType(typeOfExtension(extension));
    const QMutexLocker lock(&mutex);
    byExtension.insert(extension, kind);
    return kind;
}

// One private folder per process for converted copies; QTemporaryDir makes it 0700.
QString privateTemporaryFolder()
{
    static QMutex mutex;
    static std::unique_ptr<QTemporaryDir> folder;
    QMutexLocker locker(&mutex);
    // A finished job removes the folder once its last copy is gone: make a new one then.
    if (!folder || !folder->isValid() || !QFileInfo(folder->path()).isDir())
        folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tidalbyte-XXXXXX"));
    return folder->isValid() ? folder->path() : QString();
}

} // namespace

const QStringList &imageContentTypes()
{
    static const QStringList list = [] {
        QStringList types;
        for (const ImageKind &kind : imageKinds)
            types.append(QLatin1String(kind.mimeType));
        return types;
    }();
    return list;
}

const QStringList &videoContentTypes()
{
    static const QStringList list {QStringLiteral("video/mp4"),       QStringLiteral("video/*"),
                                   QStringLiteral("video/quicktime"), QStringLiteral("video/x-msvideo"),
                                   QStringLiteral("video/mpeg"),      QStringLiteral("video/x-matroska"),
                                   QStringLiteral("video/mp2t"),      QStringLiteral("application/vnd.ms-asf")};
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
    return imageKindOf(path) != nullptr;
}

std::optional<ImageReading> imageReading(const QString &path)
{
    const ImageKind *kind = imageKindOf(path);
    return kind ? std::optional<ImageReading>(kind->reading) : std::nullopt;
}

QString ffmpegImageDecoder(const QString &path)
{
    const ImageKind *kind = imageKindOf(path);
    return kind && kind->reading == ImageReading::ffmpeg ? QLatin1String(kind->ffmpegDecoder) : QString();
}

namespace {

FileType fileTypeOfExtension(const QString &extension)
{
    if (extension == QLatin1String("epub"))
        return FileType::epub();
    if (extension == QLatin1String("pdf"))
        return FileType::pdf();
    if (extension == QLatin1String("gif"))
        return FileType::gif();
    if (isImageFile(QStringLiteral("x.") + extension))
        return FileType::image(extension == QLatin1String("png") ? ImageType::png : ImageType::jpg);
    if (conformsTo(extension, videoContentTypes()) || videoExtensions().contains(extension))
        return FileType::video();
    return FileType::notSupported();
}

} // namespace

FileType fileType(const QString &path)
{
    // The kind follows from the extension alone; asking the MIME database again
    // for each of thousands of dropped files would hold up the window.
    static QMutex mutex;
    static QHash<QString, FileType> byExtension; // guarded by mutex: any thread classifies
    const QString extension = pathExtension(path);
    {
        const QMutexLocker lock(&mutex);
        const auto found = byExtension.constFind(extension);
        if (found != byExtension.cend())
            return *found;
    }
    const FileType type = fileTypeOfExtension(extension);
    const QMutexLocker lock(&mutex);
    byExtension.insert(extension, type);
    return type;
}

FileType::Kind untakenMediaKind(const QString &path)
{
    if (fileType(path).kind() != FileType::Kind::notSupported)
        return FileType::Kind::notSupported;
    const QMimeType type = typeOfExtension(pathExtension(path));
    if (type.isValid() && type.name().startsWith(QLatin1String("image/")))
        return FileType::Kind::image;
    if (type.isValid() && type.name().startsWith(QLatin1String("video/")))
        return FileType::Kind::video;
    return FileType::Kind::notSupported;
}

namespace {

// Where a kind's patterns stand in the list: the order an open panel offers them in.
int panelRank(FileType::Kind kind)
{
    switch (kind) {
    case FileType::Kind::video:
        return 0;
    case FileType::Kind::image:
    case FileType::Kind::gif:
        return 1;
    case FileType::Kind::pdf:
        return 2;
    case FileType::Kind::epub:
        return 3;
    case FileType::Kind::notSupported:
        break;
    }
    return 4;
}

QStringList makeAcceptedFilePatterns()
{
    QList<std::pair<int, QString>> ranked;
    QSet<QString> seen;
    const auto add = [&](FileType::Kind kind, const QString &pattern) {
        if (kind != FileType::Kind::notSupported && !seen.contains(pattern)) {
            seen.insert(pattern);
            ranked.append({panelRank(kind), pattern});
        }
    };
    static const QRegularExpression wildcard(QStringLiteral("[*?\\[]"));
    // Classification needs a type for "x.<extension>", and only a pattern of the
    // form "*.<extension>" gives one to every name with that extension: walking
    // those patterns meets every extension the intake takes.
    for (const QMimeType &type : mimeDatabase().allMimeTypes()) {
        for (const QString &glob : type.globPatterns()) {
            if (!glob.startsWith(QLatin1String("*.")))
                continue;
            const QString extension = glob.mid(2).toLower();
            if (!extension.contains(wildcard)) {
                add(fileType(QStringLiteral("x.") + extension).kind(), QStringLiteral("*.") + extension);
            } else if (imageKindOfType(type)) {
                add(FileType::Kind::image, glob);
            } else if (typeConformsTo(type, videoContentTypes())) {
                add(FileType::Kind::video, glob); // "*.anim[1-9j]"
            }
        }
    }
    for (const QString &extension : videoExtensions())
        add(fileType(QStringLiteral("x.") + extension).kind(), QStringLiteral("*.") + extension);
    std::sort(ranked.begin(), ranked.end());
    QStringList patterns;
    patterns.reserve(ranked.size());
    for (const auto &entry : std::as_const(ranked))
        patterns.append(entry.second);
    return patterns;
}

} // namespace

const QStringList &acceptedFilePatterns()
{
    static const QStringList patterns = makeAcceptedFilePatterns();
    return patterns;
}

std::optional<QString>
makeTemporaryCopy(const QString &path, const char *format, StillWriter::Result *result, const char *formatIfTransparent)
{
    StillWriter::Result written;
    const QString folder = privateTemporaryFolder();
    if (folder.isEmpty()) {
        if (result)
            *result = written;
        return std::nullopt;
    }
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString writtenExtension = dot > 0 ? name.mid(dot) : QString();
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const QString target = folder + QLatin1Char('/') + base + QLatin1Char('_') + uuid + writtenExtension;

    // Decoded and written where it is read (the image layer bounds the decoded
    // size of a file from outside and applies its orientation): however large
    // the picture, only the copy comes out.
    StillWriter::Options options;
    options.output = target;
    options.format = format;
    options.formatIfTransparent = formatIfTransparent ? QByteArray(formatIfTransparent) : QByteArray();
    options.sRgb = true;
    written = StillWriter::write(path, options);
    if (result)
        *result = written;
    if (!written.written) {
        QFile::remove(target);
        return std::nullopt;
    }
    return target;
}

std::optional<QString> makeTemporaryJPEGCopy(const QString &path)
{
    return makeTemporaryCopy(path, "jpeg");
}

std::optional<QString> makeTemporaryPNGCopy(const QString &path)
{
    return makeTemporaryCopy(path, "png");
}
