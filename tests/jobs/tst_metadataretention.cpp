#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "platform/imagedecoder.h"
#include "support/fixtures.h"
#include "support/jobmanagerfixture.h"
#include "support/logcapture.h"
#include "support/privatesessionbus.h"

#include <QColorSpace>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QTest>

// The main queue with "Retain image metadata" on: the camera's make and the time
// the picture was taken reach every output format that can hold them, whichever
// route writes it. The outputs are read back with exiftool, not with our exiv2 code.
class TestMetadataRetention : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestMetadataRetention()
        : JobManagerFixture(180000)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    // First: the warning comes once a run of the program.
    void avifOutputsSayOnceThatTheyCarryNoMetadata();
    void everyFormatThatHoldsItGetsIt_data();
    void everyFormatThatHoldsItGetsIt();
    void settingOffCarriesNothing_data();
    void settingOffCarriesNothing();
    void profileAndDensityStepsKeepIt_data();
    void profileAndDensityStepsKeepIt();
    void animatedWebPKeepsItsFramesAndMetadata();
    void tiffOfManyPagesSaysItsMetadataWasLeft();
    void inputsWithoutMetadataWarnOfNothing_data();
    void inputsWithoutMetadataWarnOfNothing();

private:
    // A picture of photoSize in the format of the format, with a camera's make and time taken written by exiftool.
    QString cameraPhoto(const QString &format, const QString &name = "photo");
    // Runs one job of the input to the format; the output's path, empty after a failure.
    QString convert(const QString &input, ImageFormat format);
};

namespace {

const QString make = QStringLiteral("Tidal Optics");
const QString taken = QStringLiteral("2024:05:06 07:08:09");
const QSize photoSize(320, 240);

// exiftool's reading of the camera fields (-n): an independent reader.
QJsonObject cameraFields(const QString &path)
{
    return Fixtures::exiftool(path, {"-EXIF:Make", "-EXIF:DateTimeOriginal"});
}

// The format of a file as its first bytes tell it.
QString formatOf(const QString &path)
{
    const QByteArray head = Fixtures::readFile(path).left(12);
    if (head.startsWith("\xFF\xD8\xFF"))
        return "jpg";
    if (head.startsWith("\x89PNG"))
        return "png";
    if (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return "webp";
    if (head.startsWith("II*") || head.startsWith("MM"))
        return "tif";
    if (head.mid(4, 8) == "ftypavif")
        return "avif";
    return "unknown";
}

} // namespace

void TestMetadataRetention::initTestCase()
{
    setUpProgram();
}

void TestMetadataRetention::init()
{
    setUpCase();
    m_defaults->setValue("retainImageMetadata", true);
}

void TestMetadataRetention::cleanup()
{
    QVERIFY(tearDownCase());
}

QString TestMetadataRetention::cameraPhoto(const QString &format, const QString &name)
{
    // A grainy gradient at the highest quality: every route makes it smaller, so no job keeps its original instead.
    QImage noise(photoSize, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y,
                           qRgb(x * 200 / photoSize.width(), y * 200 / photoSize.height(), 100)
                               + (random.generate() & 0x0F0F0F));
    }
    const QString path = m_dir->filePath(name + '.' + format);
    bool made = false;
    if (format == "heic") {
        const QString png = m_dir->filePath(name + "-pixels.png");
        made = noise.save(png) && Fixtures::run(Fixtures::toolPath("convert"), {png, "-quality", "100", path});
    } else if (format == "dng") {
        made = !Fixtures::makeDng(m_dir->path(), name + ".dng", photoSize).isEmpty();
    } else {
        made = noise.save(path, format == "tif" ? "tiff" : qPrintable(format), 100);
    }
    if (!made
        || !Fixtures::run("exiftool",
                          {"-q", "-overwrite_original", "-EXIF:Make=" + make, "-EXIF:DateTimeOriginal=" + taken, path}))
        return {};
    return path;
}

QString TestMetadataRetention::convert(const QString &input, ImageFormat format)
{
    const JobPtr j = job(input, image(format), OutputFolder::nested);
    m_manager->setJobs({j});
    if (!runToEnd() || j->error() || j->keptOriginal()) {
        qWarning("%s", qPrintable(j->error().value_or("the run did not end, or the job kept its original")));
        return {};
    }
    return j->outputFileURL().toLocalFile();
}

void TestMetadataRetention::avifOutputsSayOnceThatTheyCarryNoMetadata()
{
    // exiv2 writes nothing into AVIF: the outputs are kept as they are, and the log says so once.
    const QStringList inputs {cameraPhoto("jpg", "first"), cameraPhoto("png", "second")};
    QVERIFY(!inputs.contains(QString()));
    const QList<JobPtr> jobs {job(inputs[0], image(ImageFormat::avif), OutputFolder::nested),
                              job(inputs[1], image(ImageFormat::avif), OutputFolder::nested)};
    LogCapture log;
    QVERIFY(log.isActive());
    m_manager->setJobs(jobs);
    QVERIFY(runToEnd());
    for (const JobPtr &j : jobs) {
        QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
        const QString output = j->outputFileURL().toLocalFile();
        QCOMPARE(formatOf(output), QString("avif"));
        QCOMPARE(ImageDecoder::pixelSize(output), std::optional<QSize>(photoSize));
        QVERIFY(!cameraFields(output).contains("Make"));
    }
    const QStringList warnings = log.linesContaining("metadata");
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings[0].contains("Warning: ") && warnings[0].contains("AVIF") && warnings[0].contains(inputs[0]),
             qPrintable(warnings[0]));
}

void TestMetadataRetention::everyFormatThatHoldsItGetsIt_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("written");
    // Each input with what "Same as input" makes of it: HEIC and DNG are read through
    // a JPEG copy of ours, whose metadata must not be the one that is kept.
    const struct
    {
        const char *input;
        const char *same;
    } inputs[] = {{"jpg", "jpg"}, {"png", "png"}, {"webp", "jpg"}, {"tif", "tif"}, {"heic", "jpg"}, {"dng", "jpg"}};
    const struct
    {
        ImageFormat format;
        const char *name;
    } outputs[] = {{ImageFormat::same, nullptr},
                   {ImageFormat::jpg, "jpg"},
                   {ImageFormat::png, "png"},
                   {ImageFormat::webp, "webp"}};
    for (const auto &[input, same] : inputs) {
        for (const auto &[format, name] : outputs) {
            const QString written = name ? name : same;
            QTest::addRow("%s to %s%s", input, qPrintable(written), name ? "" : " (same)")
                << input << int(format) << written;
        }
    }
}

void TestMetadataRetention::everyFormatThatHoldsItGetsIt()
{
    QFETCH(QString, input);
    QFETCH(int, format);
    QFETCH(QString, written);
    const QString photo = cameraPhoto(input);
    QVERIFY(!photo.isEmpty());

    const QString output = convert(photo, ImageFormat(format));
    QVERIFY(!output.isEmpty());
    QCOMPARE(formatOf(output), written);
    // The copy rewrote the file: it must still be a whole picture of its own size.
    QCOMPARE(ImageDecoder::read(output).size(), photoSize);
    const QJsonObject fields = cameraFields(output);
    QCOMPARE(fields.value("Make").toString(), make);
    QCOMPARE(fields.value("DateTimeOriginal").toString(), taken);
}

void TestMetadataRetention::settingOffCarriesNothing_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("format");
    QTest::newRow("jpg to jpg") << "jpg" << int(ImageFormat::same);
    QTest::newRow("jpg to webp") << "jpg" << int(ImageFormat::webp);
    QTest::newRow("heic to png") << "heic" << int(ImageFormat::png);
}

void TestMetadataRetention::settingOffCarriesNothing()
{
    QFETCH(QString, input);
    QFETCH(int, format);
    m_defaults->setValue("retainImageMetadata", false);
    const QString photo = cameraPhoto(input);
    QVERIFY(!photo.isEmpty());
    const QString output = convert(photo, ImageFormat(format));
    QVERIFY(!output.isEmpty());
    const QJsonObject fields = cameraFields(output);
    QVERIFY2(!fields.contains("Make") && !fields.contains("DateTimeOriginal"),
             qPrintable(fields.value("Make").toString()));
}

void TestMetadataRetention::profileAndDensityStepsKeepIt_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("takesDensity");
    QTest::newRow("jpg") << int(ImageFormat::jpg) << true;
    QTest::newRow("png") << int(ImageFormat::png) << true;
    QTest::newRow("webp") << int(ImageFormat::webp) << false;
}

void TestMetadataRetention::profileAndDensityStepsKeepIt()
{
    // The colour profile and the density are written after the metadata: they must add to it, not replace it.
    QFETCH(int, format);
    QFETCH(bool, takesDensity);
    m_defaults->setValue("preserveColorProfile", true);
    // Grain, so that a JPEG made of it again is smaller and is not kept as the original.
    QImage picture(photoSize, QImage::Format_RGB32);
    QRandomGenerator grain(7);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(200 - grain.bounded(60), 120 + grain.bounded(60), 40 + grain.bounded(60)));
    }
    picture.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    picture.setDotsPerMeterX(11811); // 300 dpi
    picture.setDotsPerMeterY(11811);
    const QString photo = m_dir->filePath("print.jpg");
    QVERIFY(picture.save(photo, "jpeg", 95));
    QVERIFY(Fixtures::run(
        "exiftool", {"-q", "-overwrite_original", "-EXIF:Make=" + make, "-EXIF:DateTimeOriginal=" + taken, photo}));

    const QString output = convert(photo, ImageFormat(format));
    QVERIFY(!output.isEmpty());
    const QJsonObject tags = Fixtures::exiftool(output, {"-G1", "-a"});
    QCOMPARE(tags.value("IFD0:Make").toString(), make);
    QCOMPARE(tags.value("ExifIFD:DateTimeOriginal").toString(), taken);
    QVERIFY2(tags.value("ICC_Profile:ProfileDescription").toString().contains("P3"),
             qPrintable(tags.value("ICC_Profile:ProfileDescription").toString()));
    if (takesDensity) {
        const QString densityTag = formatOf(output) == "png" ? "PNG-pHYs:PixelsPerUnitX" : "JFIF:XResolution";
        QCOMPARE(tags.value(densityTag).toInt(), formatOf(output) == "png" ? 11811 : 300);
    }
}

void TestMetadataRetention::animatedWebPKeepsItsFramesAndMetadata()
{
    const QString input = m_dir->filePath("clip.webp");
    QVERIFY(Fixtures::run("ffmpeg",
                          {"-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                           "testsrc=size=160x120:rate=5,noise=alls=30:allf=t", "-frames:v", "5", "-c:v", "libwebp_anim",
                           "-lossless", "1", "-loop", "0", input}));
    QVERIFY(Fixtures::run(
        "exiftool", {"-q", "-overwrite_original", "-EXIF:Make=" + make, "-EXIF:DateTimeOriginal=" + taken, input}));
    QCOMPARE(ImageDecoder::imageCount(input), 5);

    const QString output = convert(input, ImageFormat::same);
    QVERIFY(!output.isEmpty());
    QCOMPARE(formatOf(output), QString("webp"));
    QCOMPARE(ImageDecoder::imageCount(output), 5);
    const QJsonObject fields = cameraFields(output);
    QCOMPARE(fields.value("Make").toString(), make);
    QCOMPARE(fields.value("DateTimeOriginal").toString(), taken);
}

void TestMetadataRetention::tiffOfManyPagesSaysItsMetadataWasLeft()
{
    // exiv2 would rewrite the TIFF with its first four pages only: the pages win, and the log says what was left.
    const QString input = m_dir->filePath("book.tif");
    QVERIFY(Fixtures::run(
        Fixtures::toolPath("convert"),
        {"-size", "48x48", "xc:red", "xc:green", "xc:blue", "xc:yellow", "xc:white", "-depth", "8", input}));
    QVERIFY(Fixtures::run("exiftool", {"-q", "-overwrite_original", "-EXIF:Make=" + make, input}));
    LogCapture log;
    QVERIFY(log.isActive());
    const QString output = convert(input, ImageFormat::same);
    QVERIFY(!output.isEmpty());
    QCOMPARE(ImageDecoder::imageCount(output), 5);
    const QStringList warnings = log.linesContaining("metadata");
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings[0].contains("Warning: ") && warnings[0].contains(input), qPrintable(warnings[0]));
}

void TestMetadataRetention::inputsWithoutMetadataWarnOfNothing_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("format");
    QTest::newRow("svg to png") << "drawing.svg" << int(ImageFormat::png);
    QTest::newRow("bmp to jpg") << "scan.bmp" << int(ImageFormat::same);
    QTest::newRow("ppm to webp") << "frame.ppm" << int(ImageFormat::webp);
    QTest::newRow("plain png to webp") << "plain.png" << int(ImageFormat::webp);
}

void TestMetadataRetention::inputsWithoutMetadataWarnOfNothing()
{
    // A drawing or a bare bitmap has nothing to lose: the log stays quiet about metadata.
    QFETCH(QString, input);
    QFETCH(int, format);
    QString path = m_dir->filePath(input);
    if (input.endsWith(".svg"))
        QVERIFY(Fixtures::writeFile(path,
                                    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='48'>"
                                    "<rect width='64' height='48' fill='teal'/></svg>"));
    else
        path = Fixtures::makeImage(m_dir->path(), input, {64, 48});
    QVERIFY(!path.isEmpty());
    LogCapture log;
    QVERIFY(log.isActive());
    const JobPtr j = job(path, image(ImageFormat(format)), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
    QVERIFY(QFileInfo::exists(j->outputFileURL().toLocalFile()));
    const QStringList warnings = log.linesContaining("metadata");
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestMetadataRetention)
#include "tst_metadataretention.moc"
