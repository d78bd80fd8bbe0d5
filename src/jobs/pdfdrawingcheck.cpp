#include "jobs/pdfdrawingcheck.h"

#include "platform/pdfpages.h"
#include "platform/readerscope.h"

#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <future>
#include <mutex>
#include <vector>

namespace {

// A cell's mean moves by a few levels where a picture is recompressed as JPEG or
// downsampled, by up to about this much on a sharp edge inside it.
constexpr int kCellMove = 48;
// So many moved cells make a page look otherwise: one lost word, a small lost
// logo. Fewer are taken for the edges of downsampled pictures.
constexpr int kChangedCells = 4;
// Pages drawn by one request of each file: the reader opens the file once for them.
constexpr int kPagesARequest = 16;

// Readers drawing pages side by side, at most.
constexpr int kMostReaders = 4;

// The first page of a chunk that is drawn otherwise (or whose output cannot be
// drawn); page -1 where none is.
struct Verdict
{
    int page = -1;
    bool undrawn = false;
};

bool cancelled(const std::atomic_bool *cancel)
{
    return cancel && cancel->load();
}

std::optional<QList<QImage>> cellsOf(const QString &path, int first)
{
    return PdfPages::pageCells(path, first, kPagesARequest, PDFDrawingCheck::dotsPerInch, PDFDrawingCheck::longestSide,
                               PDFDrawingCheck::cellSide);
}

Verdict compareChunk(const QString &inputPath, const QString &outputPath, int first)
{
    // A page the input's reader cannot draw cannot be compared, nor can any when it does not open.
    const std::optional<QList<QImage>> before = cellsOf(inputPath, first);
    if (!before)
        return {};
    const std::optional<QList<QImage>> after = cellsOf(outputPath, first);
    for (int i = 0; i < before->size(); ++i) {
        if (before->at(i).isNull())
            continue;
        if (!after || i >= after->size() || after->at(i).isNull())
            return {first + i, true};
        if (PDFDrawingCheck::looksOtherwise(PDFDrawingCheck::difference(before->at(i), after->at(i))))
            return {first + i, false};
    }
    return {};
}

} // namespace

PDFDrawingCheck::Difference PDFDrawingCheck::difference(const QImage &before, const QImage &after)
{
    const QImage first = before.convertToFormat(QImage::Format_RGB32);
    QImage second = after.convertToFormat(QImage::Format_RGB32);
    if (first.isNull() || second.isNull())
        return {};
    // A rewrite may round a page's size by a point.
    if (second.size() != first.size())
        second = second.scaled(first.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    Difference difference;
    for (int y = 0; y < first.height(); ++y) {
        const auto *had = reinterpret_cast<const QRgb *>(first.constScanLine(y));
        const auto *has = reinterpret_cast<const QRgb *>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x) {
            const int move = std::max({std::abs(qRed(had[x]) - qRed(has[x])), std::abs(qGreen(had[x]) - qGreen(has[x])),
                                       std::abs(qBlue(had[x]) - qBlue(has[x]))});
            difference.largest = std::max(difference.largest, move);
            if (move > kCellMove)
                ++difference.changedCells;
        }
    }
    return difference;
}

bool PDFDrawingCheck::looksOtherwise(const Difference &difference)
{
    return difference.changedCells >= kChangedCells;
}

std::optional<QString>
PDFDrawingCheck::outputKeepReason(const QString &inputPath, const QString &outputPath, const std::atomic_bool *cancel)
{
    const std::optional<QList<QSizeF>> sizes = PdfPages::pageSizes(inputPath);
    if (!sizes || sizes->isEmpty() || cancelled(cancel))
        return std::nullopt;
    const int chunks = int((sizes->size() + kPagesARequest - 1) / kPagesARequest);
    std::vector<Verdict> verdicts(static_cast<size_t>(chunks));
    std::atomic_int next {0};
    std::atomic_int firstFound {chunks}; // no chunk after the first that differs need be drawn
    std::mutex stopLock;
    std::optional<ReaderStop> inputStop;
    const auto work = [&] {
        for (int chunk = next++; chunk < std::min(chunks, firstFound.load()) && !cancelled(cancel); chunk = next++) {
            // Each thread is in a scope of its own: the input's stop is handed to
            // the job's below, the output's keeps the original.
            const ReaderScope scope(cancel);
            verdicts[size_t(chunk)] = compareChunk(inputPath, outputPath, chunk * kPagesARequest);
            if (scope.stop() && scope.stop()->path == inputPath
                && scope.stop()->reason != ReaderStop::Reason::cancelled) {
                const std::lock_guard<std::mutex> locked(stopLock);
                inputStop = scope.stop();
            }
            if (verdicts[size_t(chunk)].page >= 0) {
                int found = firstFound.load();
                while (chunk < found && !firstFound.compare_exchange_weak(found, chunk)) { }
            }
        }
    };
    // PDFium draws on one core a reader: a few readers side by side.
    const int readers = std::clamp(QThread::idealThreadCount() / 2, 1, kMostReaders);
    std::vector<std::future<void>> workers;
    for (int i = 1; i < std::min(readers, chunks); ++i)
        workers.push_back(std::async(std::launch::async, work));
    work();
    for (std::future<void> &worker : workers)
        worker.wait();
    if (cancelled(cancel))
        return std::nullopt;
    if (inputStop) {
        if (ReaderScope *scope = ReaderScope::current())
            scope->recordStop(*inputStop);
        return std::nullopt;
    }
    const QString file = QFileInfo(inputPath).fileName();
    for (const Verdict &verdict : verdicts) {
        if (verdict.page < 0)
            continue;
        if (verdict.undrawn)
            return tr("Page %1 of the compressed “%2” could not be drawn to be compared with the original, so the "
                      "original was kept")
                .arg(verdict.page + 1)
                .arg(file);
        return tr("Compressing “%1” would change how page %2 looks, so the original was kept")
            .arg(file)
            .arg(verdict.page + 1);
    }
    return std::nullopt;
}
