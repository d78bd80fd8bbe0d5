#include "platform/imagemetadata.h"

#include "platform/readerclient.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <exiv2/exiv2.hpp>
#include <libheif/heif.h>
#include <zlib.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace {

// The XMP toolkit must be set up once before threads use it; exiv2 reports
// its own warnings on stderr, which would reach no one here.
void setUpExiv2()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::XmpParser::initialize();
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    });
}

std::unique_ptr<Exiv2::Image> openImage(const QString &path)
{
    setUpExiv2();
    try {
        std::unique_ptr<Exiv2::Image> image(
            Exiv2::ImageFactory::open(std::string(QFile::encodeName(path).constData())).release());
        if (!image)
            return nullptr;
        image->readMetadata();
        return image;
    } catch (const Exiv2::AnyError &) {
        return nullptr;
    } catch (const std::exception &) {
        return nullptr;
    }
}

// First-directory tags that describe how the file's own pixels are stored
// (TIFF, DNG): carried into another file they would state a wrong size, sample
// layout or compression. The colour profile goes only where the profile step
// puts it, in the container's own place. In order: New/SubfileType, ImageWidth,
// ImageLength, BitsPerSample, Compression, PhotometricInterpretation, FillOrder,
// StripOffsets, SamplesPerPixel, RowsPerStrip, StripByteCounts,
// PlanarConfiguration, T4/T6Options, PageNumber, Predictor, ColorMap, the four
// Tile tags, SubIFDs, ExtraSamples, SampleFormat, SMin/SMaxSampleValue,
// JPEGTables, JPEGProc, JPEGInterchangeFormat(Length), YCbCrSubSampling,
// InterColorProfile.
bool describesStoredPixels(const Exiv2::Exifdatum &datum)
{
    static const std::set<uint16_t> tags {0x00FE, 0x00FF, 0x0100, 0x0101, 0x0102, 0x0103, 0x0106, 0x010A, 0x0111,
                                          0x0115, 0x0116, 0x0117, 0x011C, 0x0124, 0x0125, 0x0129, 0x013D, 0x0140,
                                          0x0142, 0x0143, 0x0144, 0x0145, 0x014A, 0x0152, 0x0153, 0x0154, 0x0155,
                                          0x015B, 0x0200, 0x0201, 0x0202, 0x0212, 0x8773};
    return datum.groupName() == "Image" && tags.count(datum.tag());
}

bool isHeif(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(64);
    return head.size() >= 12
        && heif_check_filetype(reinterpret_cast<const uint8_t *>(head.constData()), int(head.size()))
        != heif_filetype_no;
}

// exiv2 0.27 takes HEIF files for QuickTime videos: it misses their Exif and
// makes up XMP of its own (the file's full path among it). libheif hands over
// the primary image's Exif and XMP blocks as they are stored. False when the
// file cannot be opened.
bool readHeifMetadata(const QString &path, Exiv2::ExifData &exif, Exiv2::XmpData &xmp)
{
    static std::once_flag once;
    std::call_once(once, [] { heif_init(nullptr); });
    heif_context *context = heif_context_alloc();
    heif_image_handle *handle = nullptr;
    const bool opened
        = heif_context_read_from_file(context, QFile::encodeName(path).constData(), nullptr).code == heif_error_Ok
        && heif_context_get_primary_image_handle(context, &handle).code == heif_error_Ok;
    if (opened) {
        const int count = heif_image_handle_get_number_of_metadata_blocks(handle, nullptr);
        std::vector<heif_item_id> ids(size_t(std::max(count, 0)));
        heif_image_handle_get_list_of_metadata_block_IDs(handle, nullptr, ids.data(), int(ids.size()));
        for (const heif_item_id id : ids) {
            const size_t size = heif_image_handle_get_metadata_size(handle, id);
            // Metadata blocks are small; a huge one is damage, not data.
            if (size < 4 || size > (size_t(16) << 20))
                continue;
            QByteArray data(qsizetype(size), Qt::Uninitialized);
            if (heif_image_handle_get_metadata(handle, id, data.data()).code != heif_error_Ok)
                continue;
            const QByteArray type = heif_image_handle_get_metadata_type(handle, id);
            const QByteArray contentType = heif_image_handle_get_metadata_content_type(handle, id);
            try {
                if (type == "Exif") {
                    // The block starts with the offset of the TIFF header behind these 4 bytes.
                    const quint64 start = 4
                        + ((quint64(quint8(data[0])) << 24) | (quint64(quint8(data[1])) << 16)
                           | (quint64(quint8(data[2])) << 8) | quint64(quint8(data[3])));
                    if (start < quint64(data.size()))
                        Exiv2::ExifParser::decode(exif, reinterpret_cast<const Exiv2::byte *>(data.constData()) + start,
                                                  uint32_t(quint64(data.size()) - start));
                } else if (type == "mime" && contentType == "application/rdf+xml") {
                    Exiv2::XmpParser::decode(xmp, data.toStdString());
                }
            } catch (const Exiv2::AnyError &) {
            } catch (const std::exception &) {
            }
        }
    }
    if (handle)
        heif_image_handle_release(handle);
    heif_context_free(context);
    return opened;
}

quint32 bigEndian32(const QByteArray &data, qsizetype at)
{
    return (quint32(quint8(data[at])) << 24) | (quint32(quint8(data[at + 1])) << 16)
        | (quint32(quint8(data[at + 2])) << 8) | quint32(quint8(data[at + 3]));
}

QByteArray bigEndianBytes(quint32 value)
{
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

// The PNG with one eXIf chunk holding `tiff` just before its picture data (its
// first IDAT, or in an animated PNG the first frame's fcTL, so the animation's
// chunks stay together), and no other eXIf; empty when the chunks do not add up.
QByteArray withExifChunk(const QByteArray &png, const QByteArray &tiff)
{
    QByteArray result = png.left(8);
    bool placed = false;
    for (qsizetype offset = 8; offset < png.size();) {
        if (png.size() - offset < 12)
            return {};
        const quint64 end = quint64(offset) + 12 + bigEndian32(png, offset);
        if (end > quint64(png.size()))
            return {};
        const QByteArray type = png.mid(offset + 4, 4);
        if ((type == "IDAT" || type == "fcTL") && !placed) {
            const QByteArray typeAndData = "eXIf" + tiff;
            const uLong crc
                = crc32(0, reinterpret_cast<const Bytef *>(typeAndData.constData()), uInt(typeAndData.size()));
            result += bigEndianBytes(quint32(tiff.size())) + typeAndData + bigEndianBytes(quint32(crc));
            placed = true;
        }
        if (type != "eXIf")
            result += png.mid(offset, qsizetype(end) - offset);
        offset = qsizetype(end);
    }
    return placed ? result : QByteArray();
}

// The readers of today (browsers, desktops, libpng) find a PNG's EXIF in its
// eXIf chunk; exiv2 0.27 writes it only as the text chunk "Raw profile type
// exif", which few of them read. An empty EXIF removes the chunk.
bool writePngExif(const QString &path, const Exiv2::ExifData &exif)
{
    Exiv2::Blob blob;
    if (!exif.empty())
        Exiv2::ExifParser::encode(blob, nullptr, 0, Exiv2::littleEndian, exif);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray png = file.readAll();
    file.close();
    const QByteArray tiff(reinterpret_cast<const char *>(blob.data()), qsizetype(blob.size()));
    const QByteArray written = withExifChunk(png, tiff);
    if (written.isEmpty())
        return false;
    QSaveFile save(path);
    return save.open(QIODevice::WriteOnly) && save.write(written) == written.size() && save.commit();
}

} // namespace

struct ImageMetadata::Private
{
    Exiv2::ExifData exif;
    Exiv2::XmpData xmp;
    Exiv2::IptcData iptc;
};

ImageMetadata::ImageMetadata()
    : d(std::make_unique<Private>())
{
}

ImageMetadata::~ImageMetadata() = default;

std::unique_ptr<ImageMetadata> ImageMetadata::read(const QString &path, QString *error)
{
    if (ReaderClient::forwards()) {
        const std::optional<QByteArray> serialized = ReaderClient::metadataRead(path, error);
        if (!serialized)
            return nullptr;
        auto metadata = fromSerialized(*serialized);
        if (!metadata && error)
            *error = QCoreApplication::translate("ImageMetadata", "Cannot read the metadata of “%1”")
                         .arg(QFileInfo(path).fileName());
        return metadata;
    }
    std::unique_ptr<ImageMetadata> metadata(new ImageMetadata);
    bool opened = false;
    if (isHeif(path)) {
        opened = readHeifMetadata(path, metadata->d->exif, metadata->d->xmp);
    } else if (const auto image = openImage(path)) {
        opened = true;
        metadata->d->exif = image->exifData();
        metadata->d->xmp = image->xmpData();
        metadata->d->iptc = image->iptcData();
    }
    if (!opened) {
        if (error)
            *error = QCoreApplication::translate("ImageMetadata", "Cannot read the metadata of “%1”")
                         .arg(QFileInfo(path).fileName());
        return nullptr;
    }
    auto &exif = metadata->d->exif;
    for (auto it = exif.begin(); it != exif.end();)
        it = describesStoredPixels(*it) ? exif.erase(it) : std::next(it);
    return metadata;
}

namespace {

constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;
constexpr quint32 kSerializedMark = 0x45584d31; // "EXM1"

} // namespace

// EXIF goes tag by tag, each with its type and its value's bytes, so that every
// tag arrives as read (exiv2's own EXIF encoder drops tags that a JPEG would
// not hold). XMP and IPTC go as the packet and the block exiv2 writes into
// files: what the program parses of them is what exiv2 made in the reader from
// what it parsed there first.
QByteArray ImageMetadata::serialized() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(kStreamVersion);
    stream << kSerializedMark << quint32(d->exif.count());
    for (const Exiv2::Exifdatum &datum : d->exif) {
        QByteArray value(qsizetype(datum.size()), Qt::Uninitialized);
        if (!value.isEmpty())
            datum.copy(reinterpret_cast<Exiv2::byte *>(value.data()), Exiv2::littleEndian);
        stream << QByteArray::fromStdString(datum.key()) << qint32(datum.typeId()) << value;
    }
    std::string xmp;
    QByteArray iptc;
    try {
        if (!d->xmp.empty())
            Exiv2::XmpParser::encode(xmp, d->xmp);
        if (!d->iptc.empty()) {
            Exiv2::DataBuf block = Exiv2::IptcParser::encode(d->iptc);
            iptc = QByteArray(reinterpret_cast<const char *>(block.pData_), qsizetype(block.size_));
        }
    } catch (const Exiv2::AnyError &) {
    }
    stream << QByteArray::fromStdString(xmp) << iptc;
    return bytes;
}

std::unique_ptr<ImageMetadata> ImageMetadata::fromSerialized(const QByteArray &bytes)
{
    setUpExiv2();
    QDataStream stream(bytes);
    stream.setVersion(kStreamVersion);
    quint32 mark = 0;
    quint32 count = 0;
    stream >> mark >> count;
    if (stream.status() != QDataStream::Ok || mark != kSerializedMark)
        return nullptr;
    std::unique_ptr<ImageMetadata> metadata(new ImageMetadata);
    try {
        for (quint32 index = 0; index < count; ++index) {
            QByteArray key;
            qint32 type = 0;
            QByteArray value;
            stream >> key >> type >> value;
            if (stream.status() != QDataStream::Ok)
                return nullptr;
            // A tag this exiv2 cannot name again is left behind, not the rest with it.
            try {
                std::unique_ptr<Exiv2::Value> read(Exiv2::Value::create(Exiv2::TypeId(type)).release());
                if (read->read(reinterpret_cast<const Exiv2::byte *>(value.constData()), long(value.size()),
                               Exiv2::littleEndian)
                    == 0)
                    metadata->d->exif.add(Exiv2::ExifKey(key.toStdString()), read.get());
            } catch (const Exiv2::AnyError &) {
            }
        }
        QByteArray xmp;
        QByteArray iptc;
        stream >> xmp >> iptc;
        if (stream.status() != QDataStream::Ok)
            return nullptr;
        if (!xmp.isEmpty())
            Exiv2::XmpParser::decode(metadata->d->xmp, xmp.toStdString());
        if (!iptc.isEmpty())
            Exiv2::IptcParser::decode(metadata->d->iptc, reinterpret_cast<const Exiv2::byte *>(iptc.constData()),
                                      uint32_t(iptc.size()));
    } catch (const Exiv2::AnyError &) {
        return nullptr;
    } catch (const std::exception &) {
        return nullptr;
    }
    return metadata;
}

bool ImageMetadata::isEmpty() const
{
    return d->exif.empty() && d->xmp.empty() && d->iptc.empty();
}

void ImageMetadata::setPixelSize(QSize size)
{
    try {
        d->exif["Exif.Photo.PixelXDimension"] = uint32_t(size.width());
        d->exif["Exif.Photo.PixelYDimension"] = uint32_t(size.height());
        d->exif["Exif.Image.Orientation"] = uint16_t(1);
        d->xmp["Xmp.tiff.ImageWidth"] = std::to_string(size.width());
        d->xmp["Xmp.tiff.ImageLength"] = std::to_string(size.height());
        // A second orientation in XMP would contradict the EXIF one.
        if (d->xmp.findKey(Exiv2::XmpKey("Xmp.tiff.Orientation")) != d->xmp.end())
            d->xmp["Xmp.tiff.Orientation"] = "1";
        // The embedded thumbnail shows the input at its old size and turn.
        Exiv2::ExifThumb(d->exif).erase();
    } catch (const Exiv2::AnyError &) {
    }
}

bool ImageMetadata::writeTo(const QString &path, QString *error) const
{
    // In this process: the file written is an output this program made, not a file from outside.
    auto image = openImage(path);
    const QString name = QFileInfo(path).fileName();
    if (!image.get()) {
        if (error)
            *error = QCoreApplication::translate("ImageMetadata", "Cannot open “%1” as an image").arg(name);
        return false;
    }
    try {
        const bool png = image->imageType() == Exiv2::ImageType::png;
        image->setExifData(png ? Exiv2::ExifData() : d->exif);
        image->setXmpData(d->xmp);
        if (image->supportsMetadata(Exiv2::mdIptc))
            image->setIptcData(d->iptc);
        image->writeMetadata();
        if (png && !writePngExif(path, d->exif)) {
            if (error)
                *error = QCoreApplication::translate("ImageMetadata", "Cannot write the metadata of “%1”").arg(name);
            return false;
        }
        return true;
    } catch (const Exiv2::AnyError &e) {
        // exiv2's texts carry the full path; name the file only.
        if (error)
            *error = QCoreApplication::translate("ImageMetadata", "Cannot write the metadata of “%1” (exiv2 error %2)")
                         .arg(name)
                         .arg(e.code());
    } catch (const std::exception &) {
        if (error)
            *error = QCoreApplication::translate("ImageMetadata", "Cannot write the metadata of “%1”").arg(name);
    }
    return false;
}

QString ImageMetadata::exifValue(const QString &key) const
{
    try {
        const auto it = d->exif.findKey(Exiv2::ExifKey(key.toStdString()));
        return it == d->exif.end() ? QString() : QString::fromStdString(it->toString());
    } catch (const Exiv2::AnyError &) {
        return {};
    }
}

QString ImageMetadata::xmpValue(const QString &key) const
{
    try {
        const auto it = d->xmp.findKey(Exiv2::XmpKey(key.toStdString()));
        return it == d->xmp.end() ? QString() : QString::fromStdString(it->toString());
    } catch (const Exiv2::AnyError &) {
        return {};
    }
}

std::optional<ImageMetadata::Resolution> ImageMetadata::resolution(const QString &path)
{
    // Through read(), so that HEIF files give their Exif too.
    const auto metadata = read(path);
    if (!metadata)
        return std::nullopt;
    try {
        const auto &exif = metadata->d->exif;
        const auto unit = exif.findKey(Exiv2::ExifKey("Exif.Image.ResolutionUnit"));
        const auto x = exif.findKey(Exiv2::ExifKey("Exif.Image.XResolution"));
        const auto y = exif.findKey(Exiv2::ExifKey("Exif.Image.YResolution"));
        if (unit == exif.end() || x == exif.end() || y == exif.end() || unit->count() < 1 || x->count() < 1
            || y->count() < 1)
            return std::nullopt;
        return Resolution {int(unit->toLong()), double(x->toFloat()), double(y->toFloat())};
    } catch (const Exiv2::AnyError &) {
        return std::nullopt;
    }
}

bool ImageMetadata::knowsFormat(const QString &path)
{
    if (ReaderClient::forwards())
        return ReaderClient::metadataKnowsFormat(path);
    if (isHeif(path))
        return true;
    setUpExiv2();
    try {
        return Exiv2::ImageFactory::getType(std::string(QFile::encodeName(path).constData())) != Exiv2::ImageType::none;
    } catch (const Exiv2::AnyError &) {
        return false;
    }
}

QByteArray ImageMetadata::iccProfile(const QString &path)
{
    auto image = openImage(path);
    if (!image.get() || !image->iccProfileDefined())
        return {};
    const Exiv2::DataBuf *profile = image->iccProfile();
    return QByteArray(reinterpret_cast<const char *>(profile->pData_), qsizetype(profile->size_));
}
