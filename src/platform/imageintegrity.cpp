#include "platform/imageintegrity.h"

#include "platform/imagedecoder.h"

#include <QFile>
#include <QtEndian>

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE declared first
#include <optional>
#include <zlib.h>

#include <jpeglib.h>

#include <jerror.h>

namespace {

using Verdict = ImageIntegrity::Verdict;

// What libjpeg said while it read the picture.
struct JPEGReport
{
    bool ended = false; // the data ran out (libjpeg then makes up an end marker)
    bool endedAmidComponents = false; // ... after a scan that held only some of the components
    bool scanCut = false; // a scan's data ended before its picture did
    bool gaveUp = false; // libjpeg stopped with an error
    bool progressive = false;
    bool coefficientsComplete = false; // progressive: every coefficient was sent to its last bit
};

struct JPEGErrors
{
    jpeg_error_mgr manager; // first: libjpeg hands back a pointer to it
    std::jmp_buf exit;
    JPEGReport *report = nullptr;
};

void noteJPEGMessage(j_common_ptr info, int level)
{
    if (level >= 0)
        return; // traces
    JPEGReport &report = *reinterpret_cast<JPEGErrors *>(info->err)->report;
    switch (info->err->msg_code) {
    case JWRN_JPEG_EOF:
        if (!report.ended) {
            const auto *decompress = reinterpret_cast<j_decompress_ptr>(info);
            report.ended = true;
            report.endedAmidComponents = decompress->comps_in_scan < decompress->num_components;
        }
        break;
    case JWRN_HIT_MARKER:
        report.scanCut = true;
        break;
    default:
        // Extra bytes between segments and the like: cameras write them, and the picture reads whole.
        break;
    }
}

[[noreturn]] void leaveJPEG(j_common_ptr info)
{
    auto *errors = reinterpret_cast<JPEGErrors *>(info->err);
    errors->report->gaveUp = true;
    std::longjmp(errors->exit, 1);
}

bool allCoefficientsComplete(const jpeg_decompress_struct &info)
{
    if (!info.coef_bits)
        return false;
    for (int component = 0; component < info.num_components; ++component) {
        for (int k = 0; k < DCTSIZE2; ++k) {
            if (info.coef_bits[component][k] != 0)
                return false;
        }
    }
    return true;
}

// Decodes the picture at an eighth of its size: every bit of the coded data is
// still read, but hardly any pixels are made.
void readJPEG(const QByteArray &data, JPEGReport &report)
{
    jpeg_decompress_struct info;
    JPEGErrors errors;
    errors.report = &report;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.emit_message = noteJPEGMessage;
    errors.manager.error_exit = leaveJPEG;
    jpeg_create_decompress(&info);
    if (setjmp(errors.exit) == 0) {
        // A progressive file keeps all its coefficients in memory: bounded like every decode.
        info.mem->max_memory_to_use = ImageDecoder::maxDecodedBytes;
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.constData()), data.size());
        jpeg_read_header(&info, TRUE);
        info.scale_num = 1;
        info.scale_denom = 8;
        info.dct_method = JDCT_IFAST;
        info.do_fancy_upsampling = FALSE;
        info.do_block_smoothing = FALSE;
        jpeg_start_decompress(&info);
        // A progressive file is read whole here: its last scan may have been the last one there was.
        report.progressive = info.progressive_mode;
        if (report.progressive)
            report.coefficientsComplete = allCoefficientsComplete(info);
        JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                   info.output_width * info.output_components, 1);
        while (info.output_scanline < info.output_height)
            jpeg_read_scanlines(&info, row, 1);
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
}

quint32 bigEndian32(const QByteArray &data, qsizetype at)
{
    return qFromBigEndian<quint32>(data.constData() + at);
}

// A TIFF file's numbers, in the byte order its header names.
class TIFFReader
{
public:
    explicit TIFFReader(QIODevice &file)
        : m_file(file)
    {
    }

    qint64 size() const { return m_file.size(); }
    bool bigEndian = false;

    // The unsigned number of `width` bytes at the offset; nothing when the file ends first.
    std::optional<quint64> numberAt(quint64 offset, int width)
    {
        if (offset > quint64(size()) || quint64(size()) - offset < quint64(width) || !m_file.seek(qint64(offset)))
            return std::nullopt;
        const QByteArray bytes = m_file.read(width);
        if (bytes.size() != width)
            return std::nullopt;
        return value(bytes.constData(), width);
    }

    quint64 value(const char *bytes, int width) const
    {
        switch (width) {
        case 2:
            return bigEndian ? qFromBigEndian<quint16>(bytes) : qFromLittleEndian<quint16>(bytes);
        case 4:
            return bigEndian ? qFromBigEndian<quint32>(bytes) : qFromLittleEndian<quint32>(bytes);
        default:
            return bigEndian ? qFromBigEndian<quint64>(bytes) : qFromLittleEndian<quint64>(bytes);
        }
    }

    QByteArray bytes(quint64 offset, quint64 count)
    {
        if (!m_file.seek(qint64(offset)))
            return {};
        return m_file.read(qint64(count));
    }

private:
    QIODevice &m_file;
};

// Bytes of one value of a TIFF field type; 0 for a type this check does not know.
int tiffTypeSize(quint64 type)
{
    switch (type) {
    case 1: // BYTE
    case 2: // ASCII
    case 6: // SBYTE
    case 7: // UNDEFINED
        return 1;
    case 3: // SHORT
    case 8: // SSHORT
        return 2;
    case 4: // LONG
    case 9: // SLONG
    case 11: // FLOAT
    case 13: // IFD
        return 4;
    case 5: // RATIONAL
    case 10: // SRATIONAL
    case 12: // DOUBLE
    case 16: // LONG8
    case 17: // SLONG8
    case 18: // IFD8
        return 8;
    default:
        return 0;
    }
}

} // namespace

ImageIntegrity::Verdict ImageIntegrity::check(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Verdict::whole; // the tools give the reason
    const QByteArray head = file.peek(12);
    if (head.startsWith("\xFF\xD8\xFF"))
        return checkJPEG(file.readAll());
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return checkPNG(file.readAll());
    if (head.size() == 12 && head.startsWith("RIFF") && head.mid(8) == "WEBP")
        return checkWebP(file.readAll());
    if (head.startsWith("II") || head.startsWith("MM"))
        return checkTIFF(file);
    return Verdict::whole;
}

ImageIntegrity::Verdict ImageIntegrity::checkJPEG(const QByteArray &data)
{
    JPEGReport report;
    readJPEG(data, report);
    if (report.scanCut)
        return Verdict::cutShort;
    // The data may end right after the picture, without the end marker: so it
    // does when no scan missed data and every component got its scan (sequential)
    // or every coefficient came in to its last bit (progressive).
    if (report.ended
        && (report.gaveUp || (report.progressive ? !report.coefficientsComplete : report.endedAmidComponents)))
        return Verdict::cutShort;
    // Anything libjpeg cannot read for other reasons (12-bit samples, lossless coding) is the tools' to judge.
    return Verdict::whole;
}

ImageIntegrity::Verdict ImageIntegrity::checkPNG(const QByteArray &data)
{
    // Chunks follow the signature up to IEND, each with its length, type, data and
    // a CRC of type and data. What comes after IEND is no part of the image.
    qsizetype at = 8;
    for (;;) {
        if (data.size() - at < 12)
            return Verdict::cutShort;
        const quint32 length = bigEndian32(data, at);
        if (length > 0x7FFFFFFFu)
            return Verdict::corrupt;
        if (qsizetype(length) > data.size() - at - 12)
            return Verdict::cutShort;
        const auto *typeAndData = reinterpret_cast<const Bytef *>(data.constData() + at + 4);
        const quint32 stored = bigEndian32(data, at + 8 + length);
        if (crc32_z(crc32_z(0, nullptr, 0), typeAndData, 4 + length) != stored)
            return Verdict::corrupt;
        if (data.mid(at + 4, 4) == "IEND")
            return Verdict::whole;
        at += 12 + length;
    }
}

ImageIntegrity::Verdict ImageIntegrity::checkWebP(const QByteArray &data)
{
    // libwebp refuses a RIFF size, or a chunk, that runs past the data it is given
    // as a truncated bitstream. Other oddities are left to it.
    const quint64 riffEnd = 8 + quint64(qFromLittleEndian<quint32>(data.constData() + 4));
    if (riffEnd > quint64(data.size()))
        return Verdict::cutShort;
    quint64 at = 12;
    while (at < riffEnd && riffEnd - at >= 8) {
        const quint64 chunkSize = qFromLittleEndian<quint32>(data.constData() + at + 4);
        if (chunkSize > quint64(data.size()) - at - 8)
            return Verdict::cutShort;
        at += 8 + chunkSize + (chunkSize & 1);
    }
    return Verdict::whole;
}

ImageIntegrity::Verdict ImageIntegrity::checkTIFF(QIODevice &file)
{
    // The first directory, its lists of strips or tiles, and the data they point
    // at must all lie within the file. They are read as the file states them:
    // libtiff would mend a cut strip's byte count from the file's size.
    TIFFReader tiff(file);
    const QByteArray head = tiff.bytes(0, 16);
    if (head.size() < 8)
        return Verdict::whole;
    tiff.bigEndian = head.startsWith("MM");
    const quint64 magic = tiff.value(head.constData() + 2, 2);
    const bool big = magic == 43;
    if (magic != 42 && !big)
        return Verdict::whole;
    if (big && (head.size() < 16 || tiff.value(head.constData() + 4, 2) != 8))
        return Verdict::whole;
    const int countWidth = big ? 8 : 2;
    const int entryWidth = big ? 20 : 12;
    const int inlineWidth = big ? 8 : 4;
    const quint64 directory = big ? tiff.value(head.constData() + 8, 8) : tiff.value(head.constData() + 4, 4);
    const quint64 size = quint64(tiff.size());

    if (directory < 8)
        return Verdict::whole;
    const std::optional<quint64> count = tiff.numberAt(directory, countWidth);
    if (!count)
        return Verdict::cutShort;
    if ((size - directory - quint64(countWidth)) / quint64(entryWidth) < *count)
        return Verdict::cutShort;
    const QByteArray entries = tiff.bytes(directory + quint64(countWidth), *count * quint64(entryWidth));
    if (quint64(entries.size()) != *count * quint64(entryWidth))
        return Verdict::cutShort;

    struct Array
    {
        quint64 type = 0;
        quint64 count = 0;
        QByteArray bytes;
    };
    Array offsets;
    Array byteCounts;
    for (quint64 i = 0; i < *count; ++i) {
        const char *entry = entries.constData() + i * quint64(entryWidth);
        const quint64 tag = tiff.value(entry, 2);
        // StripOffsets, StripByteCounts, TileOffsets, TileByteCounts: where the picture's data lies.
        if (tag != 273 && tag != 279 && tag != 324 && tag != 325)
            continue;
        const quint64 type = tiff.value(entry + 2, 2);
        const quint64 values = tiff.value(entry + 4, big ? 8 : 4);
        const char *valueField = entry + (big ? 12 : 8);
        const int typeSize = tiffTypeSize(type);
        if (typeSize == 0)
            continue;
        if (values > size / quint64(typeSize))
            return Verdict::cutShort;
        const quint64 bytes = values * quint64(typeSize);
        Array array {type, values, {}};
        if (bytes <= quint64(inlineWidth)) {
            array.bytes = QByteArray(valueField, qsizetype(bytes));
        } else {
            const quint64 at = tiff.value(valueField, inlineWidth);
            if (at > size || size - at < bytes)
                return Verdict::cutShort;
            array.bytes = tiff.bytes(at, bytes);
        }
        (tag == 273 || tag == 324 ? offsets : byteCounts) = array;
    }

    const auto isCount = [](quint64 type) { return type == 3 || type == 4 || type == 16; };
    if (offsets.count == 0 || offsets.count != byteCounts.count || !isCount(offsets.type) || !isCount(byteCounts.type))
        return Verdict::whole;
    const int offsetWidth = tiffTypeSize(offsets.type);
    const int countWidthOfStrips = tiffTypeSize(byteCounts.type);
    if (quint64(offsets.bytes.size()) != offsets.count * quint64(offsetWidth)
        || quint64(byteCounts.bytes.size()) != byteCounts.count * quint64(countWidthOfStrips))
        return Verdict::whole;
    for (quint64 i = 0; i < offsets.count; ++i) {
        const quint64 at = tiff.value(offsets.bytes.constData() + i * quint64(offsetWidth), offsetWidth);
        const quint64 length
            = tiff.value(byteCounts.bytes.constData() + i * quint64(countWidthOfStrips), countWidthOfStrips);
        if (length > 0 && (at > size || size - at < length))
            return Verdict::cutShort;
    }
    return Verdict::whole;
}
