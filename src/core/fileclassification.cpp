#include "core/fileclassification.h"

#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QMimeDatabase>
#include <QMutex>
#include <QTemporaryDir>
#include <QUuid>

#include "platform/imagedecoder.h"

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
    // A finished job removes the folder once its last copy is gone: make a new one then.
    if (!folder || !folder->isValid() || !QFileInfo(folder->path()).isDir())
        folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tidalbyte-XXXXXX"));
    return folder->isValid() ? folder->path() : QString();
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

namespace {

FileType fileTypeOfExtension(const QString &extension)
{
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

namespace {

std::optional<QString> makeTemporaryCopy(const QString &path, const char *format)
{
    // The image layer bounds the decoded size of a file from outside and applies its orientation.
    QImage image = ImageDecoder::read(path);
    if (image.isNull())
        return std::nullopt;
    if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace::SRgb)
        image.convertToColorSpace(QColorSpace::SRgb);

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

    QImageWriter writer(target, format);
    if (!writer.write(image)) {
        QFile::remove(target);
        return std::nullopt;
    }
    return target;
}

} // namespace

std::optional<QString> makeTemporaryJPEGCopy(const QString &path)
{
    return makeTemporaryCopy(path, "jpeg");
}

std::optional<QString> makeTemporaryPNGCopy(const QString &path)
{
    return makeTemporaryCopy(path, "png");
}
