#include "platform/integrity/jpeglastscan.h"

#include "platform/integrity/jpegblockprogress.h"
#include "platform/integrity/jpegscanreader.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

#include <memory>

namespace {

// The bytes kept for the map of nonzero coefficients when an AC refinement
// scan has to be followed: a word a block, for a stretch of blocks at a time.
std::atomic<quint64> maxMapBytes {JPEGLastScan::defaultMaxMapBytes};

// A picture larger than the map is read in stretches, with a reader for each
// scan the refinement depends on, all held open at once.
constexpr qsizetype maxStretchReaders = 64;

// Reads `scans` side by side, one stretch of blocks at a time: each scan in
// turn up to the stretch's end, in the order they refine each other.
bool readInStretches(QIODevice &file, const JPEGFrame &frame, const QList<const JPEGScan *> &scans, quint64 blocks)
{
    const quint64 stretch = qMax<quint64>(1, maxMapBytes / sizeof(quint64));
    if (scans.size() > maxStretchReaders)
        return false;
    std::vector<quint64> nonzero(size_t(qMin(stretch, blocks)), 0);
    std::vector<std::unique_ptr<JPEGScanReader>> readers;
    for (const JPEGScan *scan : scans) {
        readers.push_back(std::make_unique<JPEGScanReader>(file, frame, *scan, &nonzero));
        if (!readers.back()->start() || readers.back()->mcus() != blocks)
            return false;
    }
    for (quint64 first = 0; first < blocks; first += stretch) {
        std::fill(nonzero.begin(), nonzero.end(), 0);
        for (const std::unique_ptr<JPEGScanReader> &reader : readers) {
            reader->mapFrom(first);
            if (!reader->readUntil(first + stretch))
                return false;
        }
    }
    return true;
}

} // namespace

void JPEGLastScan::setMaxMapBytes(quint64 bytes)
{
    maxMapBytes = bytes;
}

bool JPEGLastScan::isWhole(QIODevice &file, const JPEGStructure &structure)
{
    const JPEGScan &last = structure.scans.last();
    if (!structure.frame.progressive() || last.ss == 0 || last.ah == 0)
        return JPEGScanReader(file, structure.frame, last, nullptr).read();
    const quint64 blocks = structure.frame.unitsOf(last.components[0]);
    QList<const JPEGScan *> earlier;
    for (qsizetype i = 0; i + 1 < structure.scans.size(); ++i) {
        const JPEGScan &scan = structure.scans[i];
        if (scan.ss > 0 && scan.components[0] == last.components[0])
            earlier.append(&scan);
    }
    if (blocks > maxMapBytes / sizeof(quint64))
        return readInStretches(file, structure.frame, earlier + QList {&last}, blocks);
    std::vector<quint64> nonzero(blocks, 0);
    const auto oneAfterAnother = [&] {
        for (const JPEGScan *scan : earlier) {
            if (!JPEGScanReader(file, structure.frame, *scan, &nonzero).read())
                return false;
        }
        return JPEGScanReader(file, structure.frame, last, &nonzero).read();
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
            JPEGScanReader reader(own, structure.frame, *earlier[i], &nonzero);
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
    JPEGScanReader reader(file, structure.frame, last, &nonzero);
    reader.follow(&progress[size_t(stageCount - 1)], nullptr, &stop);
    const bool whole = reader.read();
    if (!whole)
        stop = true;
    for (std::thread &thread : threads)
        thread.join();
    return whole && !stop;
}
