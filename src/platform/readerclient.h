#pragma once

#include "platform/imagedecoder.h"
#include "platform/mediainfo.h"
#include "platform/pdfstructure.h"
#include "platform/readerstop.h"
#include "platform/videodecoder.h"
#include "platform/stillwriter.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

// The program's door to its reader process (tidalbyte-reader): the image
// libraries (Qt's image plugins, librsvg, libheif, LibRaw, libwebp), FFmpeg's
// libavformat and libavcodec (MediaInfo) and libqpdf (PDFStructure) read files
// from outside there, so that a file which crashes one, or spins in it, or asks
// it for all memory, ends one request rather than the program and its queue.
// Readers are kept between requests for a few seconds, one per request running
// at a time, and a new one starts after one ended. A request runs under the
// processor time and memory limits below and ends at once when the current
// ReaderScope is cancelled. A job's reading in all is bounded too, so is the
// memory of the windows' readers in all (ReaderScope::Use, ReaderBudget). Answers are taken as a file's would be: an
// image larger than ImageDecoder::maxDecodedBytes or of a layout this program would not make ends the reader as a
// failed one. Callable on any thread.
class ReaderClient
{
public:
    // A picture within ImageDecoder::maxDecodedBytes decodes with as much again
    // for the library's own buffers (a progressive JPEG's coefficients); the
    // program with its reader stays within about 1.5 GB.
    static constexpr qint64 defaultMemoryLimitBytes = 2 * ImageDecoder::maxDecodedBytes;
    static constexpr int defaultProcessorSeconds = 30;

    // True in the program: the readers' calls are sent here. False inside the
    // reader process, and where its program is not found (said once).
    static bool forwards();
    // Called first by the reader process: it does the work itself.
    static void becomeReader();
    // The reader's program: beside this one, in the libexec folder of an
    // installed one, or where this build made it. Empty when none is there.
    static QString program();

    // For readers started from now on, and requests made from now on.
    static void setLimits(qint64 memoryLimitBytes, int processorSeconds);
    static qint64 memoryLimitBytes();
    static int processorSeconds();
    // Ends the readers that wait for a request; they also end by themselves
    // after waiting a few seconds.
    static void endIdleReaders();
    // How many readers wait for a request now.
    static int idleReaders();
    // How many requests went to readers so far, answered or not.
    static quint64 requestsMade();

    // ImageDecoder's and SvgDocument's calls, answered by a reader process;
    // when it ends without an answer each gives what it gives for a file that
    // does not read, the reason (ReaderStop::text) as its error.
    static QImage read(const QString &path, QString *error);
    static QImage readPage(const QString &path, int index, QString *error);
    static int imageCount(const QString &path);
    static bool isAnimation(const QString &path);
    static std::optional<QSize> pixelSize(const QString &path, ImageDecoder::Orientation orientation);
    static ImageDecoder::Alpha alpha(const QString &path);
    static QByteArray embeddedICCProfile(const QString &path);
    static std::optional<QString> openingRefusal(const QString &path);
    static bool readFrames(const QString &path,
                           int *loopCount,
                           const std::function<bool(const QImage &frame, int durationMs)> &take,
                           QString *error);
    static std::optional<QSizeF> svgSize(const QString &path, QString *error, bool *tooLarge);
    static QImage svgRender(const QString &path, QSize pixelSize, bool opaqueWhite, QString *error);
    static QImage preview(const QString &path, QSize box, bool fillBox);

    // MediaInfo's calls, libavformat's and libavcodec's reads of a media file.
    // The probe's time bounds the wait for its answer too.
    static std::optional<MediaInfo>
    mediaRead(const QString &path, MediaInfo::Detail detail, QString *error, int timeoutMs);
    static QImage mediaFrameAt(const QString &path, double seconds, QString *error, int timeoutMs);
    static std::optional<MediaInfo::IndexReach> mediaIndexReach(const QString &path,
                                                                qint64 end,
                                                                QString *error,
                                                                int timeoutMs,
                                                                std::optional<qint64> readUpTo,
                                                                const std::function<bool()> &cancelled);
    static std::optional<MediaInfo::TrackSpan>
    mediaTrackSpan(const QString &path, MediaInfo::Track track, QString *error, int timeoutMs);
    static std::optional<MediaInfo::TrackSpan>
    mediaDecodedSoundSpan(const QString &path, QString *error, int timeoutMs);
    static std::optional<bool>
    mediaDecodesBeyond(const QString &path, MediaInfo::Track track, double seconds, QString *error, int timeoutMs);

    // ImageDecoder::readFramesScaled: the frames of a view, scaled in the reader.
    static bool readFramesScaled(const QString &path,
                                 QSize box,
                                 int *loopCount,
                                 const std::function<bool(const QImage &frame, int durationMs, QSize *box)> &take,
                                 QString *error);
    // VideoContainer::takesSoundOf, which opens the input with libavformat;
    // false, as for an input that does not read, where the reader stops.
    static bool takesSoundOf(const QString &inputPath, const QString &outputPath);
    // A video played in a view: VideoDecoder in a reader held for as long as it
    // plays. `opened` is handed what the file holds and gives the first command,
    // `take` each piece asked for and gives the next. A stop ends that reader,
    // so nothing the playback left runs on. False, with the reason in *error,
    // when the file does not play or its reader stopped on it; a stop is no error.
    static bool playVideo(const QString &path,
                          const std::function<VideoDecoder::Command(const VideoDecoder::Stream &)> &opened,
                          const std::function<VideoDecoder::Command(VideoDecoder::Unit &unit)> &take,
                          QString *error);
    // PDFStructure's calls, libqpdf's reads and rewrites of a PDF. A set `cancel`
    // ends the reader mid-request, as the scope's cancel does. Those that read
    // a whole file (its facts, its pages' content, a rewrite) may take two
    // seconds of processor time more for each MB of it. The rewrites write the path
    // they are given, as the calls do in the program.
    static PDFStructure::Facts pdfRead(const QString &path, const std::atomic_bool *cancel);
    static std::optional<int> pdfPageCount(const QString &path, const std::atomic_bool *cancel);
    static bool pdfIsPlainPageTree(const QString &path, int deepest, const std::atomic_bool *cancel);
    static bool pdfIsCut(const QString &path);
    static std::optional<QList<bool>> pdfPagesDrawingText(const QString &path, const std::atomic_bool *cancel);
    static bool
    pdfCarryOver(const QString &source, const QString &path, QString *error, const std::atomic_bool *cancel);
    static bool
    pdfWriteWithOutlineTree(const QString &source, const QString &copy, const std::atomic_bool *cancel, QString *error);
    static bool
    pdfCopyEncryption(const QString &source, const QString &path, QString *error, const std::atomic_bool *cancel);
    // PdfPages's calls, QtPdf's (PDFium's) reads of a PDF.
    static std::optional<QList<QSizeF>> pdfPageSizes(const QString &path, QString *error);
    static QImage pdfRenderPage(const QString &path, int page, QSize pixelSize, QString *error);
    static std::optional<QList<QImage>> pdfPageCells(
        const QString &path, int first, int count, double dotsPerInch, int longestSide, int cellSide, QString *error);
    // A picture held in memory (ImageDecoder::readData), and the image files'
    // other readers: Qt's format detection, libtiff's whole read (TiffReader)
    // and exiv2's (ImageMetadata). `name` stands for the path in the reader's
    // stop and its texts.
    static QImage readData(const QByteArray &bytes, const QString &name, QSize box, QString *error);
    static QByteArray imageFormat(const QString &path);
    static bool tiffReadsWhole(const QString &path);
    // ImageMetadata::serialized() of the file's metadata; nothing when it does not open.
    static std::optional<QByteArray> metadataRead(const QString &path, QString *error);
    static bool metadataKnowsFormat(const QString &path);
    // StillWriter::write, done in the reader: only its file comes out. A reader
    // that stops gives its reason as the error.
    static StillWriter::Result writeStill(const QString &path, const StillWriter::Options &options);
};
