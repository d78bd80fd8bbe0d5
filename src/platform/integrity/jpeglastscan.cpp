#include "platform/integrity/jpeglastscan.h"

#include "platform/integrity/jpegarithmeticscanreader.h"
#include "platform/integrity/jpegblockprogress.h"
#include "platform/integrity/jpegscanreader.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The bytes kept for the map of nonzero coefficients when an AC refinement
// scan has to be followed: a word a block, for a stretch of blocks at a time.
std::atomic<quint64> maxMapBytes {JPEGLastScan::defaultMaxMapBytes};

// A picture larger than the map is read in stretches, with a reader for each
// scan the refinement depends on, all held open at once.
constexpr qsizetype maxStretchReaders = 64;

// Whether an arithmetic decoder that had made up `madeUp` zero bytes past the
// end of the data when it finished the last block that brought anything new
// read a whole scan. The writer leaves off the zero bytes that end its data:
// the two it flushes the coder with when they are zero, and those of the
// blocks after the last new one, which cost next to nothing and shift out
// zeros. The decoder reads one byte ahead of the bits it uses, and one whole
// file in some thousands ends its last new block with a zero byte of its own.
// Data cut short is read on in made-up zeros, and the blocks it makes of them
// bring new coefficients past that.
bool madeUpFitsWholeScan(quint64 madeUp)
{
    constexpr quint64 lookAhead = 1, flush = 2, zeroByteOfItsOwn = 1;
    return madeUp <= lookAhead + flush + zeroByteOfItsOwn;
}

// Reads `scans` of one component side by side, one stretch of blocks at a
// time: each scan in turn up to the stretch's end, in the order they refine
// each other. The reader of the last of them, done; none when one falls short.
template<typename Reader>
std::unique_ptr<Reader>
readInStretches(QIODevice &file, const JPEGFrame &frame, const QList<const JPEGScan *> &scans, quint64 blocks)
{
    const quint64 stretch = qMax<quint64>(1, maxMapBytes / sizeof(quint64));
    if (scans.size() > maxStretchReaders)
        return nullptr;
    std::vector<quint64> nonzero(size_t(qMin(stretch, blocks)), 0);
    std::vector<std::unique_ptr<Reader>> readers;
    for (const JPEGScan *scan : scans) {
        readers.push_back(std::make_unique<Reader>(file, frame, *scan, &nonzero));
        if (!readers.back()->start() || readers.back()->mcus() != blocks)
            return nullptr;
    }
    for (quint64 first = 0; first < blocks; first += stretch) {
        std::fill(nonzero.begin(), nonzero.end(), 0);
        for (const std::unique_ptr<Reader> &reader : readers) {
            reader->mapFrom(first);
            if (!reader->readUntil(first + stretch))
                return nullptr;
        }
    }
    return std::move(readers.back());
}

// The component's AC scans before the last one.
QList<const JPEGScan *> earlierACScans(const JPEGStructure &structure)
{
    const JPEGScan &last = structure.scans.last();
    QList<const JPEGScan *> earlier;
    for (qsizetype i = 0; i + 1 < structure.scans.size(); ++i) {
        const JPEGScan &scan = structure.scans[i];
        if (scan.ss > 0 && scan.components[0] == last.components[0])
            earlier.append(&scan);
    }
    return earlier;
}

// Reads the scans the last one refines, then the last, with a map of all
// the component's blocks. In a large picture they are read side by side, each
// stage of them on a thread of its own following the stage before it block by
// block; the last scan is read here behind them.
bool readWithWholeMap(QIODevice &file,
                      const JPEGFrame &frame,
                      const QList<const JPEGScan *> &earlier,
                      const JPEGScan &last,
                      quint64 blocks)
{
    std::vector<quint64> nonzero(blocks, 0);
    const auto oneAfterAnother = [&] {
        for (const JPEGScan *scan : earlier) {
            if (!JPEGScanReader(file, frame, *scan, &nonzero).read())
                return false;
        }
        return JPEGScanReader(file, frame, last, &nonzero).read();
    };
    // Stages of consecutive scans; a stage's first scan follows the stage
    // before it. Below a few megapixels a thread costs more than it saves.
    constexpr qsizetype maxStages = 3;
    constexpr quint64 blocksWorthThreads = 32768;
    const auto *asFile = qobject_cast<const QFile *>(&file);
    const qsizetype stageCount = asFile && blocks >= blocksWorthThreads ? qMin(earlier.size(), maxStages) : 0;
    if (stageCount == 0)
        return oneAfterAnother();
    std::array<JPEGBlockProgress, maxStages> progress;
    std::atomic<bool> stop {false};
    const auto readStage = [&](qsizetype stage) {
        QFile own(asFile->fileName());
        bool whole = own.open(QIODevice::ReadOnly);
        const qsizetype from = earlier.size() * stage / stageCount;
        const qsizetype to = earlier.size() * (stage + 1) / stageCount;
        for (qsizetype i = from; whole && i < to; ++i) {
            JPEGScanReader reader(own, frame, *earlier[i], &nonzero);
            reader.follow(i == from && stage > 0 ? &progress[size_t(stage - 1)] : nullptr,
                          i + 1 == to ? &progress[size_t(stage)] : nullptr, &stop);
            whole = reader.read();
        }
        if (!whole)
            stop = true;
        progress[size_t(stage)].publish(JPEGBlockProgress::stopped);
    };
    std::vector<std::thread> threads;
    try {
        for (qsizetype stage = 0; stage < stageCount; ++stage)
            threads.emplace_back(readStage, stage);
    } catch (const std::system_error &) { // no thread to be had: one reader after another, here
        stop = true;
        for (JPEGBlockProgress &stage : progress)
            stage.publish(JPEGBlockProgress::stopped);
        for (std::thread &thread : threads)
            thread.join();
        std::fill(nonzero.begin(), nonzero.end(), 0);
        return oneAfterAnother();
    }
    JPEGScanReader reader(file, frame, last, &nonzero);
    reader.follow(&progress[size_t(stageCount - 1)], nullptr, &stop);
    const bool whole = reader.read();
    if (!whole)
        stop = true;
    for (std::thread &thread : threads)
        thread.join();
    return whole && !stop;
}

} // namespace

void JPEGLastScan::setMaxMapBytes(quint64 bytes)
{
    maxMapBytes = bytes;
}

bool JPEGLastScan::isWhole(QIODevice &file, const JPEGStructure &structure)
{
    if (structure.frame.arithmetic())
        return isWholeArithmetic(file, structure);
    const JPEGScan &last = structure.scans.last();
    if (!structure.frame.progressive() || last.ss == 0 || last.ah == 0)
        return JPEGScanReader(file, structure.frame, last, nullptr).read();
    const quint64 blocks = structure.frame.unitsOf(last.components[0]);
    const QList<const JPEGScan *> earlier = earlierACScans(structure);
    if (blocks > maxMapBytes / sizeof(quint64))
        return readInStretches<JPEGScanReader>(file, structure.frame, earlier + QList {&last}, blocks) != nullptr;
    return readWithWholeMap(file, structure.frame, earlier, last, blocks);
}

// Arithmetic-coded data ends without a sign of whether it is complete: the
// decoder makes up zeros past its end. How many it had made up when the last
// block that brought anything new was done tells. Where the last scan refines
// AC coefficients, the component's earlier AC scans are read for which
// coefficients are nonzero.
bool JPEGLastScan::isWholeArithmetic(QIODevice &file, const JPEGStructure &structure)
{
    const JPEGFrame &frame = structure.frame;
    const JPEGScan &last = structure.scans.last();
    std::unique_ptr<JPEGArithmeticScanReader> reader;
    if (frame.progressive() && last.ss > 0 && last.ah > 0) {
        reader = readInStretches<JPEGArithmeticScanReader>(file, frame, earlierACScans(structure) + QList {&last},
                                                           frame.unitsOf(last.components[0]));
    } else {
        reader = std::make_unique<JPEGArithmeticScanReader>(file, frame, last, nullptr);
        if (!reader->read())
            reader.reset();
    }
    return reader && madeUpFitsWholeScan(reader->madeUpBytesAtLastNews());
}
