#include "core/inputreadability.h"

#include "platform/imagedecoder.h"
#include "platform/integrity/imageintegrity.h"
#include "platform/mediainfo.h"
#include "platform/tiffreader.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>

namespace {

bool hasTiffHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    return head == QByteArray("II*\0", 4) || head == QByteArray("MM\0*", 4) || head == QByteArray("II+\0", 4)
        || head == QByteArray("MM\0+", 4);
}

// Kinds that ImageDecoder reads with libraries of its own rather than through Qt.
bool decodedOutsideQt(const QString &path)
{
    static const QStringList extensions {"svg", "svgz", "heic", "heif", "avif", "dng"};
    return extensions.contains(QFileInfo(path).suffix().toLower());
}

} // namespace

bool InputReadability::contentMatchesName(const QString &path)
{
    static const QMimeDatabase database;
    const QMimeType byName = database.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    const QMimeType byContent = database.mimeTypeForFile(path, QMimeDatabase::MatchContent);
    // Every type inherits the default one (bytes of no known kind): that is no match.
    if (byContent.isDefault() || byName.isDefault())
        return false;
    return byName == byContent || byName.inherits(byContent.name()) || byContent.inherits(byName.name());
}

InputReadability::Verdict InputReadability::ofImage(const QString &path)
{
    if (ImageIntegrity::check(path) != ImageIntegrity::Verdict::whole)
        return Verdict::broken;
    if (!ImageDecoder::read(path).isNull())
        return Verdict::readable;
    // Qt converts only some TIFF sample formats; libtiff reads them all.
    if (hasTiffHeader(path) && TiffReader::readsWhole(path))
        return Verdict::readable;
    if (!contentMatchesName(path))
        return Verdict::broken;
    // A reader that knows the content and still fails has found it damaged.
    return QImageReader(path).canRead() || decodedOutsideQt(path) ? Verdict::broken : Verdict::noReader;
}

InputReadability::Verdict InputReadability::ofMedia(const QString &path)
{
    const std::optional<MediaInfo> info = MediaInfo::read(path, MediaInfo::Detail::headers);
    if (!info)
        return Verdict::broken;
    if (info->hasVideo && MediaInfo::frameAt(path, 0).isNull())
        return Verdict::broken;
    return Verdict::readable;
}
