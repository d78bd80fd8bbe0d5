#pragma once

#include <QtGlobal>

// What the program asks its reader process, the first field of a request. Each
// request then names the file and the processor seconds it may take, then the
// fields of its own; the answers are read in ReaderClient and written by the
// reader's answers (src/reader) in the same order.
enum class ReaderRequest : quint8 {
    read = 1, // QImage, error
    readPage, // + page index → QImage, error
    imageCount, // → int
    isAnimation, // → bool
    pixelSize, // + orientation → has size, size
    alpha, // → ImageDecoder::Alpha
    embeddedICCProfile, // → profile bytes
    openingRefusal, // → has refusal, refusal
    readFrames, // → frames (loop count, duration, QImage; each answered with go on or stop), then ok, loop count, error
    svgLoad, // → loaded, size, error, too large
    svgRender, // + pixel size, on white → QImage, error
    preview, // + box, fills box → QImage
    // MediaInfo's calls; each sends its time limit in milliseconds after its own fields.
    mediaRead, // + detail → has info, info, error
    mediaFrameAt, // + seconds → error, QImage
    mediaIndexReach, // + end, has readUpTo, readUpTo → has reach, reach, error
    mediaTrackSpan, // + track → has span, span, error
    mediaDecodedSoundSpan, // → has span, span, error
    mediaDecodesBeyond, // + track, seconds → has answer, answer, error
    // PDFStructure's calls, libqpdf's reads and rewrites of a PDF; a rewrite's file is its source.
    pdfRead = 40, // → PDFStructure::Facts
    pdfPageCount = 41, // → has count, count
    pdfIsPlainPageTree = 42, // + deepest → bool
    pdfIsCut = 43, // → bool
    pdfPagesDrawingText = 44, // → has pages, pages
    pdfCarryOver = 45, // + path to rewrite → ok, error
    pdfWriteWithOutlineTree = 46, // + path of the copy → ok, error
    pdfCopyEncryption = 47, // + path to rewrite → ok, error
    // PdfPages's calls, QtPdf's reads of a PDF.
    pdfPageSizes = 60, // → has sizes, sizes in points, error
    pdfRenderPage = 61, // + page index, pixel size → QImage, error
    pdfPageCells = 62, // + first page, count, dots per inch, longest side, cell side → has cells, cells, error
    // Pictures held in memory, and the other readers of image files.
    readData = 70, // (a name for the path) + bytes, box → QImage, error
    imageFormat = 71, // → Qt's name of the content's format, empty when no reader takes it
    tiffReadsWhole = 72, // → bool
    metadataRead = 73, // → opened, metadata as ImageMetadata::serialized, error
    metadataKnowsFormat = 74, // → bool
    // A GIF played in a view, and the check whether an output copies an input's sound.
    readFramesScaled
    = 80, // + box → frames as readFrames, each at most the box; each answer go on or stop, and the next box
    takesSoundOf = 81, // + output path → takes
    // A video played in a view: → VideoDecoder::Stream; then, while it plays,
    // each VideoDecoder::Command (op, seconds, box) but stop → one unit (kind,
    // seconds, PCM bytes, then a QImage for a picture).
    playVideo = 90,
    // A still picture decoded, scaled and written to a file where it is read.
    writeStill = 100, // + output, format, quality, size → written, step failed at, uses alpha, error
};

// The reader's message before each frame and before the end of readFrames.
enum class ReaderFrameMark : quint8 { frame = 1, end };
