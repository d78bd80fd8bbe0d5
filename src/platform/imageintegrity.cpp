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

// How a TIFF file writes its numbers, from its header.
struct TIFFFormat
{
    bool bigEndian = false;
    bool big = false; // BigTIFF: offsets and counts of 8 bytes

    int offsetWidth() const { return big ? 8 : 4; }
    int countWidth() const { return big ? 8 : 2; }
    int entryWidth() const { return big ? 20 : 12; }

    quint64 number(const char *bytes, int width) const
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
};

// One list of the picture's strips or tiles: their offsets or their byte counts.
struct TIFFList
{
    int width = 0; // bytes of each number; 0 when the file states none
    QByteArray numbers;
};

// Tags of the lists, and the width of a number of the types they may have.
constexpr quint64 stripOffsets = 273, stripByteCounts = 279, tileOffsets = 324, tileByteCounts = 325;

int listNumberWidth(quint64 type)
{
    return type == 3 ? 2 : type == 4 ? 4 : type == 16 ? 8 : 0; // SHORT, LONG, LONG8
}

// The bytes at the offset; nothing unless the file holds them all.
std::optional<QByteArray> bytesAt(QIODevice &file, quint64 offset, quint64 count)
{
    const quint64 size = quint64(file.size());
    if (offset > size || size - offset < count || !file.seek(qint64(offset)))
        return std::nullopt;
    QByteArray bytes = file.read(qint64(count));
    if (quint64(bytes.size()) != count)
        return std::nullopt;
    return bytes;
}

std::optional<TIFFFormat> tiffFormat(const QByteArray &head)
{
    if (head.size() < 8)
        return std::nullopt;
    TIFFFormat format;
    format.bigEndian = head.startsWith("MM");
    const quint64 magic = format.number(head.constData() + 2, 2);
    format.big = magic == 43;
    if (magic != 42 && !(format.big && head.size() == 16 && format.number(head.constData() + 4, 2) == 8))
        return std::nullopt;
    return format;
}

// The entries of the directory at the offset; nothing when the file ends first.
std::optional<QByteArray> directoryEntries(QIODevice &file, const TIFFFormat &format, quint64 offset)
{
    const std::optional<QByteArray> count = bytesAt(file, offset, quint64(format.countWidth()));
    if (!count)
        return std::nullopt;
    const quint64 entries = format.number(count->constData(), format.countWidth());
    if (entries > quint64(file.size()) / quint64(format.entryWidth()))
        return std::nullopt;
    return bytesAt(file, offset + quint64(format.countWidth()), entries * quint64(format.entryWidth()));
}

// The list an entry holds, read where the entry says; nothing when the file ends first.
std::optional<TIFFList> listOfEntry(QIODevice &file, const TIFFFormat &format, const char *entry)
{
    TIFFList list;
    list.width = listNumberWidth(format.number(entry + 2, 2));
    const quint64 count = format.number(entry + 4, format.offsetWidth());
    if (list.width == 0)
        return list;
    if (count > quint64(file.size()) / quint64(list.width))
        return std::nullopt;
    const quint64 bytes = count * quint64(list.width);
    const char *value = entry + 4 + format.offsetWidth();
    if (bytes <= quint64(format.offsetWidth())) {
        list.numbers = QByteArray(value, qsizetype(bytes));
        return list;
    }
    const std::optional<QByteArray> numbers = bytesAt(file, format.number(value, format.offsetWidth()), bytes);
    if (!numbers)
        return std::nullopt;
    list.numbers = *numbers;
    return list;
}

// Whether every strip or tile with data lies within the file; true when the lists do not pair up.
bool listedDataFits(const TIFFFormat &format, const TIFFList &offsets, const TIFFList &byteCounts, quint64 size)
{
    if (offsets.width == 0 || byteCounts.width == 0)
        return true;
    const qsizetype count = offsets.numbers.size() / offsets.width;
    if (count != byteCounts.numbers.size() / byteCounts.width)
        return true;
    for (qsizetype i = 0; i < count; ++i) {
        const quint64 at = format.number(offsets.numbers.constData() + i * offsets.width, offsets.width);
        const quint64 length = format.number(byteCounts.numbers.constData() + i * byteCounts.width, byteCounts.width);
        if (length > 0 && (at > size || size - at < length))
            return false;
    }
    return true;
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
    const QByteArray head = file.seek(0) ? file.read(16) : QByteArray();
    const std::optional<TIFFFormat> format = tiffFormat(head);
    if (!format)
        return Verdict::whole;
    const quint64 directory = format->number(head.constData() + (format->big ? 8 : 4), format->offsetWidth());
    if (directory < 8)
        return Verdict::whole;
    const std::optional<QByteArray> entries = directoryEntries(file, *format, directory);
    if (!entries)
        return Verdict::cutShort;
    TIFFList offsets;
    TIFFList byteCounts;
    for (qsizetype at = 0; at + format->entryWidth() <= entries->size(); at += format->entryWidth()) {
        const char *entry = entries->constData() + at;
        const quint64 tag = format->number(entry, 2);
        if (tag != stripOffsets && tag != stripByteCounts && tag != tileOffsets && tag != tileByteCounts)
            continue;
        const std::optional<TIFFList> list = listOfEntry(file, *format, entry);
        if (!list)
            return Verdict::cutShort;
        (tag == stripOffsets || tag == tileOffsets ? offsets : byteCounts) = *list;
    }
    return listedDataFits(*format, offsets, byteCounts, quint64(file.size())) ? Verdict::whole : Verdict::cutShort;
}
