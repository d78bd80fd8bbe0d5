/*
 * Checks how route options and a file type turn into the output type a job works with, and how
 * per-file overrides change that. Both data-driven tests start from one set of deliberately
 * distinct options, pass it through `OutputType::forRoute`, and flatten the result into a map of
 * named values. That map is compared with the row's expected values as text, so a row can list
 * just the fields it is about. The first test alters the options with a function carried in the
 * row; the second merges in a fixed override before the same conversion. No files are read and no
 * state is shared between rows.
 */
#include "core/filetype.h"
#include "jobs/filesettingsoverride.h"
#include "jobs/outputtype.h"
#include "jobs/routeoptions.h"

#include <QtTest>

#include <functional>

using Setup = std::function<void(RouteOptions &)>;
// Test columns store their values through Qt's meta-type system, which is what lets a row carry a
// function to run on the options.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(FileType)

namespace {

// An unset trim becomes "none", which keeps it apart from a trim at zero, shown as "0".
// `QString::number` writes six significant digits by default, enough for the 0.5 and 1.5 used
// here.
QString optionalText(const std::optional<double> &value)
{
    return value ? QString::number(*value) : QString("none");
}

// Every field of a job's work as texts, so that a table can name what it expects.
QVariantMap describe(const std::optional<OutputType> &type)
{
    // No output type gets a kind of its own, so the row for an unsupported file has something
    // definite to expect.
    if (!type)
        return {{"kind", "none"}};
    if (const auto *v = type->video())
        return {{"kind", "video"},
                {"quality", v->videoQuality.rawValue()},
                {"dimension", rawValue(v->videoDimension)},
                {"dimensionValue", v->videoDimensionValue},
                {"format", rawValue(v->videoFormat)},
                {"targetFileSize", v->targetFileSize},
                {"hasAudio", v->hasAudio},
                {"removeAudio", v->removeAudio},
                {"preserveTransparency", v->preserveTransparency},
                {"startTime", optionalText(v->startTime)},
                {"endTime", optionalText(v->endTime)}};
    if (const auto *i = type->image())
        return {{"kind", "image"},
                {"quality", rawValue(i->imageQuality)},
                {"format", rawValue(i->imageFormat)},
                {"size", rawValue(i->imageSize)},
                {"sizeValue", i->imageSizeValue},
                {"targetFileSize", i->targetFileSize}};
    // A video made into a GIF and a GIF that is recompressed share most field names, so "kind"
    // tells them apart. Only the former has a frame rate.
    if (const auto *g = type->gif())
        return {{"kind", "gif"},
                {"quality", g->gifQuality.rawValue()},
                {"fps", g->fpsValue},
                {"dimension", rawValue(g->dimension)},
                {"dimensionValue", g->dimensionValue}};
    if (const auto *g = type->gifCompress())
        return {{"kind", "gifCompress"},
                {"quality", g->gifQuality.rawValue()},
                {"dimension", rawValue(g->dimension)},
                {"dimensionValue", g->dimensionValue}};
    if (const auto *p = type->pdfCompress())
        return {{"kind", "pdfCompress"}, {"quality", rawValue(p->pdfQuality)}};
    if (const auto *e = type->epubCompress())
        return {{"kind", "epubCompress"}, {"quality", rawValue(e->epubQuality)}};
    // A kind not handled above yields a map without "kind". As every row expects a non-empty kind,
    // such a result fails the comparison; a new kind needs its own branch here.
    return {};
}

// Options where every field differs from the next kind's, so a value taken from the wrong field shows.
RouteOptions distinctOptions()
{
    // Audio, transparency and trim fields are left at the defaults of `RouteOptions`; the "video
    // without trims" row depends on those defaults.
    RouteOptions o;
    o.videoQuality = VideoQuality::medium();
    o.videoDimension = VideoDimension::maxWidth;
    o.videoDimensionValue = 1280;
    o.videoFormat = VideoFormat::webm;
    o.videoTargetFileSize = 3000000;
    // These are read when a video becomes a GIF, while `gifQuality` and the `gifDimension` fields
    // below serve input that is a GIF already.
    o.videoGifQuality = VideoQuality::good();
    o.fpsValue = 12;
    o.videoGifDimension = GifDimension::maxWidth;
    // Both video dimensions read "maxWidth" as text, so the numbers have to differ: 1280 for a
    // video, 160 for a GIF made from one.
    o.videoGifDimensionValue = 160;
    o.imageQuality = ImageQuality::acceptable;
    o.imageFormat = ImageFormat::webp;
    o.imageSize = ImageSize::percentage;
    o.imageSizeValue = 40;
    o.imageTargetFileSize = 50000;
    o.gifQuality = VideoQuality::acceptable();
    o.gifDimension = GifDimension::half;
    o.gifDimensionValue = 75;
    o.pdfQuality = PDFQuality::low;
    o.epubQuality = EPUBQuality::high;
    return o;
}

// Only the keys in `expected` are checked; further fields in `actual` are ignored. A key missing
// from `actual` reads as empty text. The comparison is case-sensitive, so "Acceptable" for a GIF
// and "acceptable" for an image are different values. `QVERIFY2` returns from this helper alone,
// so after a failure the calling test still runs its next statement.
void compareDescriptions(const QVariantMap &actual, const QVariantMap &expected)
{
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(actual.value(it.key()).toString() == it.value().toString(),
                 qPrintable(QString("%1: %2, expected %3")
                                .arg(it.key(), actual.value(it.key()).toString(), it.value().toString())));
}

} // namespace

// The one place where a route's options become a job's work.
class TestOutputType : public QObject
{
    Q_OBJECT
private slots:
    void forRoute_data();
    void forRoute();
    void overrideWinsFieldByField_data();
    void overrideWinsFieldByField();
};

void TestOutputType::forRoute_data()
{
    QTest::addColumn<FileType>("type");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QVariantMap>("expected");
    const Setup none = [](RouteOptions &) {};

    // The values must come from the `videoGif` fields: quality "Good" rather than the video's
    // "Medium", and 160 rather than 1280.
    QTest::newRow("video with format gif is made into a GIF")
        << FileType::video() << Setup([](RouteOptions &o) { o.videoFormat = VideoFormat::gif; })
        << QVariantMap {
               {"kind", "gif"}, {"quality", "Good"}, {"fps", 12}, {"dimension", "maxWidth"}, {"dimensionValue", 160}};
    // The flags and trims are set here because the shared options leave them at their defaults.
    QTest::newRow("video keeps every video option") << FileType::video() << Setup([](RouteOptions &o) {
        o.hasAudio = false;
        o.removeAudio = true;
        o.preserveTransparency = true;
        o.startTime = 0.5;
        o.endTime = 1.5;
    }) << QVariantMap {{"kind", "video"},        {"quality", "Medium"}, {"dimension", "maxWidth"},
                       {"dimensionValue", 1280}, {"format", "webm"},    {"targetFileSize", 3000000.0},
                       {"hasAudio", false},      {"removeAudio", true}, {"preserveTransparency", true},
                       {"startTime", "0.5"},     {"endTime", "1.5"}};
    QTest::newRow("video without trims") << FileType::video() << none
                                         << QVariantMap {{"kind", "video"},
                                                         {"hasAudio", true},
                                                         {"startTime", "none"},
                                                         {"endTime", "none"}};
    QTest::newRow("mp3 stays a video job")
        << FileType::video() << Setup([](RouteOptions &o) { o.videoFormat = VideoFormat::mp3; })
        << QVariantMap {{"kind", "video"}, {"format", "mp3"}};
    QTest::newRow("image") << FileType::image(ImageType::png) << none
                           << QVariantMap {{"kind", "image"},  {"quality", "acceptable"},
                                           {"format", "webp"}, {"size", "percentage"},
                                           {"sizeValue", 40},  {"targetFileSize", 50000.0}};
    // The options ask for webp, yet choosing a target size switches the format to jpg. The target
    // is the image's 50000, not the video's 3000000.
    QTest::newRow("target file size is reached as JPEG")
        << FileType::image(ImageType::png) << Setup([](RouteOptions &o) { o.imageQuality = ImageQuality::fileSize; })
        << QVariantMap {{"kind", "image"}, {"quality", "fileSize"}, {"format", "jpg"}, {"targetFileSize", 50000.0}};
    // The same video format turns a video into kind "gif" in the first row. Here the file type
    // decides, and quality and size come from the `gif` fields: "Acceptable", "half" and 75.
    QTest::newRow("GIF input is recompressed, whatever the video format")
        << FileType::gif() << Setup([](RouteOptions &o) { o.videoFormat = VideoFormat::gif; })
        << QVariantMap {
               {"kind", "gifCompress"}, {"quality", "Acceptable"}, {"dimension", "half"}, {"dimensionValue", 75}};
    QTest::newRow("pdf") << FileType::pdf() << none << QVariantMap {{"kind", "pdfCompress"}, {"quality", "low"}};
    QTest::newRow("epub") << FileType::epub() << none << QVariantMap {{"kind", "epubCompress"}, {"quality", "high"}};
    QTest::newRow("unsupported") << FileType::notSupported() << none << QVariantMap {{"kind", "none"}};
}

void TestOutputType::forRoute()
{
    QFETCH(FileType, type);
    QFETCH(Setup, setup);
    QFETCH(QVariantMap, expected);
    // Each row gets fresh options, so what one setup changes cannot reach the next row. The setup
    // has to run before the conversion reads them.
    RouteOptions options = distinctOptions();
    setup(options);
    compareDescriptions(describe(OutputType::forRoute(options, type)), expected);
}

void TestOutputType::overrideWinsFieldByField_data()
{
    QTest::addColumn<FileType>("type");
    QTest::addColumn<QVariantMap>("expected");
    // The override below sets the format to gif, the GIF frame rate, the image
    // quality and the PDF quality; everything else stays the route's.
    QTest::newRow("video") << FileType::video()
                           << QVariantMap {{"kind", "gif"},
                                           {"quality", "Good"},
                                           {"fps", 20},
                                           {"dimension", "maxWidth"},
                                           {"dimensionValue", 160}};
    // Only the quality changes, from "acceptable" to "medium". The override's gif format belongs
    // to videos, so the image stays webp with its 40 percent and 50000 target.
    QTest::newRow("image") << FileType::image(ImageType::jpg)
                           << QVariantMap {{"kind", "image"},
                                           {"quality", "medium"},
                                           {"format", "webp"},
                                           {"sizeValue", 40},
                                           {"targetFileSize", 50000.0}};
    // Nothing in the override concerns the quality of GIF input, so the route's "Acceptable"
    // remains.
    QTest::newRow("gif") << FileType::gif() << QVariantMap {{"kind", "gifCompress"}, {"quality", "Acceptable"}};
    QTest::newRow("pdf") << FileType::pdf() << QVariantMap {{"kind", "pdfCompress"}, {"quality", "best"}};
}

void TestOutputType::overrideWinsFieldByField()
{
    QFETCH(FileType, type);
    QFETCH(QVariantMap, expected);
    // One override serves all rows, with fields for several kinds set at once, so each row also
    // shows that fields meant for another kind do no harm.
    FileSettingsOverride override;
    override.videoFormat = VideoFormat::gif;
    override.fpsValue = 20;
    override.imageQuality = ImageQuality::medium;
    override.pdfQuality = PDFQuality::best;
    // The merge comes first and yields complete options, so `forRoute` needs no knowledge of
    // overrides. For a video, the overridden format selects the GIF kind, and its frame rate
    // becomes 20 instead of 12.
    compareDescriptions(describe(OutputType::forRoute(distinctOptions().overriddenBy(override), type)), expected);
    // An empty override leaves the route's options as they are.
    QCOMPARE(describe(OutputType::forRoute(distinctOptions().overriddenBy({}), type)),
             describe(OutputType::forRoute(distinctOptions(), type)));
}

// Nothing here draws or opens a window, so the main without a GUI application is enough.
QTEST_GUILESS_MAIN(TestOutputType)
#include "tst_outputtype.moc"
