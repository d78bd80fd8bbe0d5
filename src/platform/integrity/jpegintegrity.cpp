#include "platform/integrity/jpegintegrity.h"

#include "platform/integrity/filewindow.h"
#include "platform/integrity/jpeglastscan.h"
#include "platform/integrity/jpegstructure.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <optional>

namespace {

using Verdict = ImageIntegrity::Verdict;

// A progressive file can hold any number of scans; past this the check stops keeping them.
constexpr qsizetype maxKeptScans = 20000;

// Whether the scans so far give every component all it needs: a scan each, or
// (progressive) every coefficient down to its last bit. Every progressive
// file of the encoders there are sends them all; one whose scans stop before
// was cut at a scan boundary.
bool scansCoverFrame(const JPEGStructure &structure)
{
    if (!structure.frame.progressive())
        return std::all_of(structure.scanned.begin(), structure.scanned.end(), [](bool s) { return s; });
    for (const auto &coefficients : structure.pointTransform) {
        for (const qint8 al : coefficients) {
            if (al != 0)
                return false;
        }
    }
    return true;
}

// Whether the check can read the coded data of the frame's scans.
bool scansReadable(const JPEGStructure &structure)
{
    const JPEGFrame &frame = structure.frame;
    return structure.followable && !frame.hierarchical() && frame.width != 0 && frame.height != 0;
}

// The data ends without the end marker: either the encoder left it off after
// the last scan, or the file was cut.
Verdict judgeJPEGWithoutEnd(QIODevice &file, const JPEGStructure &structure)
{
    if (structure.scans.isEmpty())
        return Verdict::cutShort;
    if (!scansReadable(structure))
        return Verdict::whole;
    if (structure.frame.arithmetic() && structure.frame.lossless())
        return Verdict::cutShort; // a coding the check does not read
    if (!scansCoverFrame(structure))
        return Verdict::cutShort;
    return JPEGLastScan::isWhole(file, structure) ? Verdict::whole : Verdict::cutShort;
}

// The end marker is there, but a file cut short and given a new one has it
// too: the scans must still give the frame all it needs, and the last scan's
// coded data must hold every unit. Bytes after the end marker are no part of
// the picture.
Verdict judgeJPEGWithEnd(QIODevice &file, const JPEGStructure &structure)
{
    if (structure.frame.marker == 0)
        return Verdict::whole; // tables alone, or no frame: decoders refuse it, not a question of length
    if (structure.scans.isEmpty() || !scansCoverFrame(structure))
        return Verdict::cutShort;
    if (!scansReadable(structure) || (structure.frame.arithmetic() && structure.frame.lossless()))
        return Verdict::whole;
    return JPEGLastScan::isWhole(file, structure) ? Verdict::whole : Verdict::cutShort;
}

bool isStartOfFrame(int marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

void readFrame(const QByteArray &payload, int marker, JPEGStructure &structure)
{
    JPEGFrame &frame = structure.frame;
    const auto *bytes = reinterpret_cast<const quint8 *>(payload.constData());
    const int count = payload.size() >= 6 ? bytes[5] : 0;
    if (frame.marker != 0 || count < 1 || count > 10 || payload.size() < 6 + 3 * count) {
        structure.followable = false;
        return;
    }
    frame.marker = marker;
    frame.height = qFromBigEndian<quint16>(bytes + 1);
    frame.width = qFromBigEndian<quint16>(bytes + 3);
    for (int i = 0; i < count; ++i) {
        const quint8 *c = bytes + 6 + 3 * i;
        const JPEGComponent component {c[0], c[1] >> 4, c[1] & 15};
        if (component.h < 1 || component.h > 4 || component.v < 1 || component.v > 4)
            structure.followable = false;
        frame.components.append(component);
    }
    structure.scanned.assign(size_t(count), false);
    std::array<qint8, 64> unsent;
    unsent.fill(-1);
    structure.pointTransform.assign(size_t(count), unsent);
}

// Where each Huffman table in the segment starting at `at` is defined.
void readTables(const QByteArray &payload, quint64 at, JPEGTables &tables, JPEGStructure &structure)
{
    qsizetype p = 0;
    while (p < payload.size()) {
        const int kind = quint8(payload[p]) >> 4, slot = quint8(payload[p]) & 15;
        if (payload.size() - p < 17 || kind > 1 || slot > 3) {
            structure.followable = false;
            return;
        }
        int values = 0;
        for (int i = 1; i <= 16; ++i)
            values += quint8(payload[p + i]);
        if (payload.size() - p < 17 + values) {
            structure.followable = false;
            return;
        }
        (kind == 0 ? tables.dcAt : tables.acAt)[slot] = at + quint64(p) + 1;
        p += 17 + values;
    }
}

// The arithmetic coder's conditioning, table by table.
void readConditioning(const QByteArray &payload, JPEGConditioning &conditioning, JPEGStructure &structure)
{
    for (qsizetype p = 0; p + 1 < payload.size(); p += 2) {
        const int kind = quint8(payload[p]) >> 4, slot = quint8(payload[p]) & 15;
        const int value = quint8(payload[p + 1]);
        const bool dcFits = kind == 0 && (value & 15) <= (value >> 4);
        const bool acFits = kind == 1 && value >= 1 && value <= 63;
        if (slot > 3 || !(dcFits || acFits)) {
            structure.followable = false;
            return;
        }
        if (kind == 0) {
            conditioning.dcLower[size_t(slot)] = quint8(value & 15);
            conditioning.dcUpper[size_t(slot)] = quint8(value >> 4);
        } else {
            conditioning.acSplit[size_t(slot)] = quint8(value);
        }
    }
}

// Which components a scan holds and which coefficients it sends.
std::optional<JPEGScan> readScan(const QByteArray &payload, JPEGStructure &structure)
{
    const auto *bytes = reinterpret_cast<const quint8 *>(payload.constData());
    const int count = payload.isEmpty() ? 0 : bytes[0];
    const JPEGFrame &frame = structure.frame;
    if (frame.marker == 0 || count < 1 || count > 4 || payload.size() < 1 + 2 * count + 3)
        return std::nullopt;
    JPEGScan scan;
    scan.count = count;
    for (int i = 0; i < count; ++i) {
        const quint8 *s = bytes + 1 + 2 * i;
        const auto found = std::find_if(frame.components.begin(), frame.components.end(),
                                        [&](const JPEGComponent &c) { return c.id == s[0]; });
        if (found == frame.components.end() || (s[1] >> 4) > 3 || (s[1] & 15) > 3)
            return std::nullopt;
        scan.components[i] = int(found - frame.components.begin());
    }
    const quint8 *tail = bytes + 1 + 2 * count;
    scan.ss = tail[0];
    scan.se = tail[1];
    scan.ah = tail[2] >> 4;
    scan.al = tail[2] & 15;
    if (frame.progressive()
        && (scan.ss > scan.se || scan.se > 63 || (scan.ss == 0) != (scan.se == 0) || (scan.ss > 0 && count != 1)))
        return std::nullopt;
    return scan;
}

void noteScan(const QByteArray &payload, JPEGStructure &structure, const JPEGTables &tables, quint64 dataAt)
{
    std::optional<JPEGScan> scan = readScan(payload, structure);
    if (!scan || structure.scans.size() >= maxKeptScans) {
        structure.followable = false;
        return;
    }
    const QByteArray selectors = payload.mid(1);
    for (int i = 0; i < scan->count; ++i) {
        const int component = scan->components[i];
        scan->dcTable[i] = quint8(selectors[2 * i + 1]) >> 4;
        scan->acTable[i] = quint8(selectors[2 * i + 1]) & 15;
        scan->dcTableAt[i] = tables.dcAt[size_t(scan->dcTable[i])];
        scan->acTableAt[i] = tables.acAt[size_t(scan->acTable[i])];
        structure.scanned[size_t(component)] = true;
        for (int k = scan->ss; k <= qMin(scan->se, 63); ++k)
            structure.pointTransform[size_t(component)][size_t(k)] = qint8(scan->al);
    }
    scan->conditioning = tables.conditioning;
    scan->restartInterval = tables.restartInterval;
    scan->dataAt = dataAt;
    structure.scans.append(*scan);
}

} // namespace

ImageIntegrity::Verdict JPEGIntegrity::check(QIODevice &file)
{
    // Segments follow the start marker up to the end marker; each scan's coded
    // data runs to the next marker. Bytes between segments are skipped, as
    // decoders skip them.
    FileWindow in(file, 2);
    JPEGStructure structure;
    JPEGTables tables;
    while (in.findFF()) {
        int marker = 0xFF;
        while (marker == 0xFF)
            marker = in.next();
        if (marker < 0)
            break;
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // stuffed bytes and restarts in coded data; markers without a segment
        if (marker == 0xD9)
            return judgeJPEGWithEnd(file, structure);
        if (marker == 0xD8)
            return Verdict::whole; // a second start: decoders refuse it, not a question of length
        const int high = in.next(), low = in.next();
        if (low < 0)
            return Verdict::cutShort;
        const int length = (high << 8) | low;
        if (length < 2)
            return Verdict::whole; // a structure decoders refuse
        const quint64 payloadAt = in.position();
        const bool kept
            = isStartOfFrame(marker) || marker == 0xC4 || marker == 0xCC || marker == 0xDA || marker == 0xDD;
        QByteArray payload(kept ? length - 2 : 0, Qt::Uninitialized);
        if (!(kept ? in.read(payload.data(), quint64(length - 2)) : in.skip(quint64(length - 2))))
            return Verdict::cutShort;
        if (isStartOfFrame(marker))
            readFrame(payload, marker, structure);
        else if (marker == 0xC4)
            readTables(payload, payloadAt, tables, structure);
        else if (marker == 0xCC)
            readConditioning(payload, tables.conditioning, structure);
        else if (marker == 0xDD && payload.size() >= 2)
            tables.restartInterval = qFromBigEndian<quint16>(payload.constData());
        else if (marker == 0xDA)
            noteScan(payload, structure, tables, in.position());
    }
    return judgeJPEGWithoutEnd(file, structure);
}
