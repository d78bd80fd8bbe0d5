#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QString>

#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <vector>

// Whether Ghostscript's rewrite of a PDF draws its pages as the input does. A
// rewrite may lose what no count of the file's parts tells: a picture's soft mask
// (the picture then shows what the mask hid, often a black box), a figure, the
// letters of a font. Both files' pages are drawn coarsely by PDFium in the reader
// process and compared in small cells: recompressed or downsampled pictures move
// a cell's colour a little, a lost mask, figure or word moves it far.
class PDFDrawingCheck
{
    Q_DECLARE_TR_FUNCTIONS(PDFDrawingCheck)

public:
    // Pages are drawn at this resolution, at most `longestSide` pixels across.
    static constexpr double dotsPerInch = 36;
    static constexpr int longestSide = 1000;
    // The side of a compared cell, in pixels of that drawing.
    static constexpr int cellSide = 3;

    struct Difference
    {
        int changedCells = 0; // cells whose colour moved past what recompression moves it
        int largest = 0; // the largest move of a cell's mean, of 255, in any channel
    };

    // How the cells of `after` (PdfPages::pageCells), a drawing of the same page,
    // differ from those of `before`; `after` is scaled to `before`'s size first.
    static Difference difference(const QImage &before, const QImage &after);

    // Whether a page that differs so looks otherwise to a reader.
    static bool looksOtherwise(const Difference &difference);

    // One input's pages compared with its rewrite's. Made before Ghostscript runs:
    // readers draw the input's pages beside it, so that the check after it waits
    // mostly for the output's. It holds the input's cells only, and no more of
    // them than a bound: past it the drawing ahead waits for the comparison to
    // take some, or leaves the rest to be drawn with the output's. A set `cancel`
    // (or its going) ends its readers at once; going, it waits for its threads.
    class Comparison
    {
    public:
        explicit Comparison(const QString &inputPath, const std::atomic_bool *cancel = nullptr);
        ~Comparison();
        Comparison(const Comparison &) = delete;
        Comparison &operator=(const Comparison &) = delete;

        // Begins drawing the output's pages, beside the caller: a few readers
        // side by side, many pages a request. Once.
        void compareWith(const QString &outputPath);

        // Blocking, after compareWith: the reason to keep the original where a
        // page of the output is drawn otherwise than the input's, naming the
        // first such page. Pages the input's reader cannot draw are not compared;
        // an input that ends its reader is the job's failure (the current
        // ReaderScope keeps why); an output that ends its reader keeps the
        // original. After a cancel the answer means nothing.
        std::optional<QString> keepReason();

        // Whether the threads drawing the input ahead have ended (all drawn, or stopped).
        bool inputDrawn() const;

    private:
        struct Shared;
        std::shared_ptr<Shared> m_shared;
        std::vector<std::future<void>> m_ahead;
        std::vector<std::future<void>> m_workers;
        QString m_outputPath; // where no thread could be had for it, keepReason compares on its own
    };

    // After Ghostscript, the whole check at once: a Comparison of both files.
    static std::optional<QString>
    outputKeepReason(const QString &inputPath, const QString &outputPath, const std::atomic_bool *cancel = nullptr);
};
