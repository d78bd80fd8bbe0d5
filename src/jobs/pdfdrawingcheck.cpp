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

// The mean of a cell and its neighbours moves by up to about 30 where a picture
// is recompressed as JPEG (a screenshot's thin coloured lines) or downsampled,
// or a glyph is drawn a little otherwise; a lost line of text moves it by about
// 50, a lost figure or picture mask by more.
constexpr int kCellMove = 36;
// So many moved cells make a page look otherwise: a lost word, a small lost logo.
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
    const int width = first.width();
    const int height = first.height();
    // How each cell's colour moved, signed, channel by channel.
    std::vector<int> moves(size_t(width) * size_t(height) * 3);
    for (int y = 0; y < height; ++y) {
        const auto *had = reinterpret_cast<const QRgb *>(first.constScanLine(y));
        const auto *has = reinterpret_cast<const QRgb *>(second.constScanLine(y));
        int *move = &moves[size_t(y) * size_t(width) * 3];
        for (int x = 0; x < width; ++x) {
            move[x * 3] = qRed(has[x]) - qRed(had[x]);
            move[x * 3 + 1] = qGreen(has[x]) - qGreen(had[x]);
            move[x * 3 + 2] = qBlue(has[x]) - qBlue(had[x]);
        }
    }
    // Taken over each cell and its neighbours: an edge drawn a little aside
    // moves ink from one cell to the next, which cancels out; ink that went
    // (a word, a figure) or came (a picture's hidden part, black) does not.
    Difference difference;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int largest = 0;
            for (int channel = 0; channel < 3; ++channel) {
                int sum = 0;
                for (int dy = std::max(y - 1, 0); dy <= std::min(y + 1, height - 1); ++dy) {
                    for (int dx = std::max(x - 1, 0); dx <= std::min(x + 1, width - 1); ++dx)
                        sum += moves[(size_t(dy) * size_t(width) + size_t(dx)) * 3 + size_t(channel)];
                }
                largest = std::max(largest, std::abs(sum) / 9);
            }
            difference.largest = std::max(difference.largest, largest);
            if (largest > kCellMove)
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
