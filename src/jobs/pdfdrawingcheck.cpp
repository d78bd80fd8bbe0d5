#include "jobs/pdfdrawingcheck.h"

#include "platform/pdfpages.h"
#include "platform/readerscope.h"

#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <utility>

namespace {

// The mean of a cell and its neighbours moves by up to about 30 where a picture
// is recompressed as JPEG (a screenshot's thin coloured lines) or downsampled,
// or a glyph is drawn a little otherwise; a lost line of text moves it by about
// 50, a lost figure or picture mask by more.
constexpr int kCellMove = 36;
// So many moved cells make a page look otherwise: a lost word, a small lost logo.
constexpr int kChangedCells = 4;
// Pages drawn by one request of each file, at most: the reader opens the file,
// and PDFium reads its fonts, once for them (a request costs about as much as
// drawing a page). A file is cut into a whole number of requests for each
// reader, so that all end together, but none of fewer pages than the least.
constexpr int kPagesARequest = 16;
constexpr int kLeastPagesARequest = 8;

// Readers drawing pages side by side, at most.
constexpr int kMostReaders = 4;

// The input's cells drawn ahead and not yet compared, at most: those of about a
// thousand pages of letter size. Past it the drawing ahead waits.
constexpr qint64 kMostHeldBytes = qint64(64) * 1024 * 1024;

// How often a wait looks at the job's cancel.
constexpr std::chrono::milliseconds kPoll(50);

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

// PDFium draws on one core a reader: a few readers side by side.
int readers()
{
    return std::clamp(QThread::idealThreadCount() / 2, 1, kMostReaders);
}

// Readers drawing the input's pages while Ghostscript runs: half as many, so
// that its core and those reading the input's text stay free. A drawing that
// takes longer than Ghostscript is then mostly done when it ends.
int readersAhead()
{
    return std::max(1, readers() / 2);
}

std::optional<QList<QImage>> cellsOf(const QString &path, int first, int count)
{
    return PdfPages::pageCells(path, first, count, PDFDrawingCheck::dotsPerInch, PDFDrawingCheck::longestSide,
                               PDFDrawingCheck::cellSide);
}

qint64 bytesOf(const std::optional<QList<QImage>> &cells)
{
    qint64 bytes = 0;
    for (const QImage &cell : cells.value_or(QList<QImage>()))
        bytes += cell.sizeInBytes();
    return bytes;
}

// A page the input's reader cannot draw cannot be compared, nor can any when it does not open.
Verdict judge(const std::optional<QList<QImage>> &before, const std::optional<QList<QImage>> &after, int first)
{
    if (!before)
        return {};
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

template<typename Work> std::optional<std::future<void>> onThreadOfItsOwn(Work work)
{
    try {
        return std::async(std::launch::async, std::move(work));
    } catch (const std::system_error &) {
        return std::nullopt;
    }
}

} // namespace

// What the drawing ahead, the comparing threads and the owner share. The
// readers of each request end when `stop` is set; the rest is under `lock`.
struct PDFDrawingCheck::Comparison::Shared
{
    enum class State { waiting, drawing, drawn };
    struct Chunk
    {
        State state = State::waiting;
        std::optional<QList<QImage>> cells; // the input's, drawn ahead; moved out by the comparison
        Verdict verdict;
    };

    Shared(const QString &path, const std::atomic_bool *jobCancel)
        : inputPath(path)
        , cancel(jobCancel)
    {
    }

    const QString inputPath;
    const std::atomic_bool *const cancel; // the job's
    std::atomic_bool stop {false}; // ends every reader of the comparison at once

    std::mutex lock;
    std::condition_variable changed;
    // Guarded by `lock`, from here on.
    bool sized = false; // the input's pages are counted: chunks are known
    int pagesARequest = kPagesARequest;
    std::vector<Chunk> chunks;
    int nextCompared = 0;
    int firstFound = INT_MAX; // no chunk after the first that differs need be drawn
    qint64 heldBytes = 0; // of the cells drawn ahead and not yet taken
    std::optional<ReaderStop> inputStop; // what ended a reader on the input, but for a stop of its own
    int drawingAhead = 0; // threads drawing ahead that have not ended

    // Under lock: whether the comparison is over before its end (a cancel, its
    // owner's going, the input's reader ended); a cancel sets `stop`.
    bool stopped()
    {
        if (cancelled(cancel))
            stop = true;
        return stop || inputStop;
    }

    void wake()
    {
        const std::lock_guard<std::mutex> locked(lock);
        changed.notify_all();
    }

    // Each request in a scope of its own, as a job's reads are: a stop on the
    // input is the job's to fail with (once the check is asked for its reason).
    template<typename Read> auto readInput(Read read)
    {
        const ReaderScope scope(&stop);
        auto result = read();
        if (scope.stop() && scope.stop()->reason != ReaderStop::Reason::cancelled) {
            const std::lock_guard<std::mutex> locked(lock);
            if (!inputStop)
                inputStop = scope.stop();
            changed.notify_all();
        }
        return result;
    }

    void countPages()
    {
        const std::optional<QList<QSizeF>> sizes = readInput([&] { return PdfPages::pageSizes(inputPath); });
        const int pages = sizes ? int(sizes->size()) : 0;
        const int rounds = std::max(1, (pages + readers() * kPagesARequest - 1) / (readers() * kPagesARequest));
        const int perRequest
            = std::clamp((pages + rounds * readers() - 1) / (rounds * readers()), kLeastPagesARequest, kPagesARequest);
        const std::lock_guard<std::mutex> locked(lock);
        pagesARequest = perRequest;
        chunks.resize(size_t((pages + perRequest - 1) / perRequest));
        sized = true;
        changed.notify_all();
    }

    // Under `locked`: the first chunk that no one draws yet, and that may need
    // to be; -1 where none is, or the drawing ahead holds all it may.
    int nextAhead()
    {
        if (heldBytes >= kMostHeldBytes)
            return -1;
        for (int i = 0; i < std::min(int(chunks.size()), firstFound); ++i) {
            if (chunks[size_t(i)].state == State::waiting)
                return i;
        }
        return -1;
    }

    bool anyWaiting()
    {
        return std::any_of(chunks.cbegin(), chunks.cbegin() + std::min(int(chunks.size()), firstFound),
                           [](const Chunk &chunk) { return chunk.state == State::waiting; });
    }

    // The threads begun with the comparison (the first counts the pages): the
    // input's chunks in order, while the comparison has not taken them, within
    // what it may hold.
    void drawAhead(bool counting)
    {
        if (counting)
            countPages();
        std::unique_lock<std::mutex> locked(lock);
        while (!sized && !stopped())
            changed.wait_for(locked, kPoll);
        while (!stopped() && anyWaiting()) {
            const int chunk = nextAhead();
            if (chunk < 0) {
                changed.wait_for(locked, kPoll);
                continue;
            }
            chunks[size_t(chunk)].state = State::drawing;
            const int first = chunk * pagesARequest;
            const int count = pagesARequest;
            locked.unlock();
            std::optional<QList<QImage>> cells = readInput([&] { return cellsOf(inputPath, first, count); });
            locked.lock();
            heldBytes += bytesOf(cells);
            chunks[size_t(chunk)].cells = std::move(cells);
            chunks[size_t(chunk)].state = State::drawn;
            changed.notify_all();
        }
        --drawingAhead;
        changed.notify_all();
    }

    // Under `locked`: the input's cells of `chunk`, taken from the drawing ahead,
    // waited for where it draws them, or drawn here where no one has begun to.
    // Nothing when the comparison stopped.
    std::optional<std::optional<QList<QImage>>> takeInput(std::unique_lock<std::mutex> &locked, int chunk)
    {
        Chunk &taken = chunks[size_t(chunk)];
        while (!stopped()) {
            if (taken.state == State::drawn) {
                heldBytes -= bytesOf(taken.cells);
                changed.notify_all();
                return std::exchange(taken.cells, std::nullopt);
            }
            if (taken.state == State::waiting) {
                taken.state = State::drawing;
                const int first = chunk * pagesARequest;
                const int count = pagesARequest;
                locked.unlock();
                std::optional<QList<QImage>> cells = readInput([&] { return cellsOf(inputPath, first, count); });
                locked.lock();
                taken.state = State::drawn;
                if (stopped())
                    break;
                return cells;
            }
            changed.wait_for(locked, kPoll);
        }
        return std::nullopt;
    }

    // A comparing thread: the output's chunks in order, each against the input's.
    void compare(const QString &outputPath)
    {
        std::unique_lock<std::mutex> locked(lock);
        while (!sized && !stopped())
            changed.wait_for(locked, kPoll);
        while (!stopped() && nextCompared < std::min(int(chunks.size()), firstFound)) {
            const int chunk = nextCompared++;
            const int first = chunk * pagesARequest;
            const int count = pagesARequest;
            locked.unlock();
            std::optional<QList<QImage>> after;
            {
                // An output that ends its reader keeps the original: its verdict says so.
                const ReaderScope scope(&stop);
                after = cellsOf(outputPath, first, count);
            }
            locked.lock();
            const std::optional<std::optional<QList<QImage>>> before = takeInput(locked, chunk);
            if (!before)
                break;
            chunks[size_t(chunk)].verdict = judge(*before, after, first);
            if (chunks[size_t(chunk)].verdict.page >= 0)
                firstFound = std::min(firstFound, chunk);
        }
        changed.notify_all();
    }
};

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

PDFDrawingCheck::Comparison::Comparison(const QString &inputPath, const std::atomic_bool *cancel)
    : m_shared(std::make_shared<Shared>(inputPath, cancel))
{
    for (int i = 0; i < readersAhead(); ++i) {
        {
            const std::lock_guard<std::mutex> locked(m_shared->lock);
            ++m_shared->drawingAhead;
        }
        std::optional<std::future<void>> ahead
            = onThreadOfItsOwn([shared = m_shared, counting = i == 0] { shared->drawAhead(counting); });
        if (!ahead) {
            const std::lock_guard<std::mutex> locked(m_shared->lock);
            --m_shared->drawingAhead;
            break;
        }
        m_ahead.push_back(std::move(*ahead));
    }
}

PDFDrawingCheck::Comparison::~Comparison()
{
    m_shared->stop = true;
    m_shared->wake();
    for (std::future<void> &worker : m_workers)
        worker.wait();
    for (std::future<void> &ahead : m_ahead)
        ahead.wait();
}

bool PDFDrawingCheck::Comparison::inputDrawn() const
{
    const std::lock_guard<std::mutex> locked(m_shared->lock);
    return m_shared->drawingAhead == 0;
}

void PDFDrawingCheck::Comparison::compareWith(const QString &outputPath)
{
    if (m_ahead.empty()) {
        // No thread drew ahead: the comparing threads draw the input's pages too.
        m_shared->countPages();
    }
    // The drawing ahead that still runs is among the readers side by side.
    int stillAhead = 0;
    {
        const std::lock_guard<std::mutex> locked(m_shared->lock);
        stillAhead = m_shared->drawingAhead;
    }
    const int threads = std::max(1, readers() - stillAhead);
    for (int i = 0; i < threads; ++i) {
        std::optional<std::future<void>> worker
            = onThreadOfItsOwn([shared = m_shared, outputPath] { shared->compare(outputPath); });
        if (!worker)
            break;
        m_workers.push_back(std::move(*worker));
    }
    if (m_workers.empty())
        m_outputPath = outputPath;
}

std::optional<QString> PDFDrawingCheck::Comparison::keepReason()
{
    Shared &shared = *m_shared;
    if (!m_outputPath.isEmpty())
        shared.compare(m_outputPath);
    for (std::future<void> &worker : m_workers) {
        while (worker.wait_for(kPoll) != std::future_status::ready) {
            if (cancelled(shared.cancel)) {
                shared.stop = true;
                shared.wake();
            }
        }
    }
    m_workers.clear();
    if (cancelled(shared.cancel))
        return std::nullopt;
    const std::lock_guard<std::mutex> locked(shared.lock);
    if (shared.inputStop) {
        if (ReaderScope *scope = ReaderScope::current())
            scope->recordStop(*shared.inputStop);
        return std::nullopt;
    }
    const QString file = QFileInfo(shared.inputPath).fileName();
    for (const Shared::Chunk &chunk : shared.chunks) {
        const Verdict &verdict = chunk.verdict;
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

std::optional<QString>
PDFDrawingCheck::outputKeepReason(const QString &inputPath, const QString &outputPath, const std::atomic_bool *cancel)
{
    Comparison comparison(inputPath, cancel);
    comparison.compareWith(outputPath);
    return comparison.keepReason();
}
