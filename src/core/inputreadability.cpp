#include "core/inputreadability.h"

#include "core/fileclassification.h"
#include "platform/imagedecoder.h"
#include "platform/integrity/imageintegrity.h"
#include "platform/mediainfo.h"
#include "platform/stillwriter.h"
#include "platform/tiffreader.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QtEndian>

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

// Formats told apart by their first bytes alone.
enum class Signature { none, jpeg, png, gif, webp, tiff, heif, isoMedia, pdf, zip };

// Brands of an ISO media file that make it a HEIF or AVIF still (or sequence) rather than a video.
bool hasHeifBrand(const QByteArray &head)
{
    static const QByteArrayList brands {"heic", "heix", "hevc", "hevx", "heim", "heis", "hevm",
                                        "hevs", "mif1", "mif2", "msf1", "avif", "avis"};
    // The major brand, then the compatible ones after the minor version, up to the box's end.
    const qsizetype end = qMin(head.size(), qsizetype(qFromBigEndian<quint32>(head.constData())));
    for (qsizetype at = 8; at + 4 <= end; at += at == 8 ? 8 : 4) {
        if (brands.contains(head.mid(at, 4)))
            return true;
    }
    return false;
}

Signature signatureOf(const QByteArray &head)
{
    if (head.startsWith("\xFF\xD8\xFF"))
        return Signature::jpeg;
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return Signature::png;
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return Signature::gif;
    if (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return Signature::webp;
    if (head.startsWith(QByteArray("II*\0", 4)) || head.startsWith(QByteArray("MM\0*", 4))
        || head.startsWith(QByteArray("II+\0", 4)) || head.startsWith(QByteArray("MM\0+", 4)))
        return Signature::tiff;
    if (head.size() >= 12 && head.mid(4, 4) == "ftyp")
        return hasHeifBrand(head) ? Signature::heif : Signature::isoMedia;
    if (head.startsWith("%PDF-"))
        return Signature::pdf;
    if (head.startsWith(QByteArray("PK\3\4", 4)))
        return Signature::zip;
    return Signature::none;
}

// The signatures a file of the name's format may start with; none where the name is not judged.
QList<Signature> signaturesForName(const QString &path)
{
    using S = Signature;
    static const QHash<QString, QList<Signature>> byExtension {
        {"jpg", {S::jpeg}},
        {"jpeg", {S::jpeg}},
        {"jpe", {S::jpeg}},
        {"jfif", {S::jpeg}},
        {"png", {S::png}},
        {"apng", {S::png}},
        {"gif", {S::gif}},
        {"webp", {S::webp}},
        {"tif", {S::tiff}},
        {"tiff", {S::tiff}},
        {"dng", {S::tiff}},
        {"heic", {S::heif}},
        {"heif", {S::heif}},
        {"hif", {S::heif}},
        {"avif", {S::heif}},
        {"pdf", {S::pdf}},
        {"epub", {S::zip}},
        // Motion JPEG is a run of JPEG pictures.
        {"mjpeg", {S::jpeg}},
        {"mjpg", {S::jpeg}},
    };
    const QString extension = pathExtension(path);
    if (const auto found = byExtension.constFind(extension); found != byExtension.cend())
        return *found;
    // Of the signatures known here, a video or sound file may only be an ISO media file.
    if (fileType(path).kind() == FileType::Kind::video)
        return {S::isoMedia};
    return {};
}

} // namespace

bool InputReadability::contentContradictsName(const QString &path)
{
    const QList<Signature> expected = signaturesForName(path);
    // Only a regular file is read: a FIFO would hold the reader until a writer comes.
    if (expected.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const Signature found = signatureOf(file.read(64));
    // Every GIF reader wants the GIF signature and no other: whatever else is
    // named ".gif" (a BMP, a page of HTML) is no GIF.
    if (expected == QList<Signature> {Signature::gif})
        return found != Signature::gif;
    return found != Signature::none && !expected.contains(found);
}

bool InputReadability::contentMatchesName(const QString &path)
{
    static const QMimeDatabase database;
    if (!QFileInfo(path).isFile())
        return false;
    const QMimeType byName = database.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    const QMimeType byContent = database.mimeTypeForFile(path, QMimeDatabase::MatchContent);
    // Every type inherits the default one (bytes of no known kind): that is no match.
    if (byContent.isDefault() || byName.isDefault())
        return false;
    return byName == byContent || byName.inherits(byContent.name()) || byContent.inherits(byName.name());
}

InputReadability::Verdict InputReadability::ofImage(const QString &path, QString *limit)
{
    if (ImageIntegrity::check(path) != ImageIntegrity::Verdict::whole)
        return Verdict::broken;
    // Decoded where it is read; only whether it decodes comes back.
    const StillWriter::Result decoded = StillWriter::write(path, {});
    if (decoded.written)
        return Verdict::readable;
    // The library's own limit refused it: it says nothing of damage.
    if (decoded.failedAt == StillWriter::Step::libraryLimit) {
        if (limit)
            *limit = decoded.error;
        return Verdict::noReader;
    }
    // Qt converts only some TIFF sample formats; libtiff reads them all.
    if (hasTiffHeader(path) && TiffReader::readsWhole(path))
        return Verdict::readable;
    if (!contentMatchesName(path))
        return Verdict::broken;
    // A reader that knows the content and still fails has found it damaged.
    return !ImageDecoder::imageFormat(path).isEmpty() || decodedOutsideQt(path) ? Verdict::broken : Verdict::noReader;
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
