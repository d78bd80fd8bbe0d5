#include "jobs/filestatusstore.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "support/fixtures.h"
#include "support/jobmanagerfixture.h"
#include "support/privatesessionbus.h"
#include "support/tiffstrips.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

// The main queue running real tools on still images: a cut image fails and
// stays, a whole one compresses; a resize that writes nothing. (The search for a
// JPEG of a target size has a program of its own.)
class TestJobManagerImages : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestJobManagerImages()
        : JobManagerFixture(120000)
    {
    }

private slots:
    void initTestCase();
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void cutImagesFailAndWholeOnesCompress_data();
    void cutImagesFailAndWholeOnesCompress();
    void failedPngResizeFallsBackToOriginalSize();

private:
    // A photo-like still image in the format of the suffix, made once for the program.
    QString sourceImage(const QString &suffix);

    QTemporaryDir m_sources;
};

void TestJobManagerImages::initTestCase()
{
    setUpProgram();
    QVERIFY(m_sources.isValid());
}

QString TestJobManagerImages::sourceImage(const QString &suffix)
{
    const QString path = m_sources.filePath("photo." + suffix);
    if (QFileInfo::exists(path))
        return path;
    const QString png = m_sources.filePath("photo.png");
    if (!QFileInfo::exists(png)
        && !Fixtures::run("ffmpeg",
                          {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                           "testsrc2=size=320x240,noise=alls=12:allf=u", "-frames:v", "1", png}))
        return {};
    if (suffix == "png")
        return png;
    if (suffix == "tif")
        return Fixtures::run("convert", {png, "-compress", "lzw", path}) ? path : QString();
    return Fixtures::run("ffmpeg", {"-nostdin", "-loglevel", "error", "-y", "-i", png, path}) ? path : QString();
}

void TestJobManagerImages::cutImagesFailAndWholeOnesCompress_data()
{
    // The input: a photo in the format of `suffix`, cut to `share` of its bytes (1: whole),
    // or with `edit` applied.
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<double>("share");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<ImageQuality>("quality");
    const QList<ImageQuality> qualities {ImageQuality::highest, ImageQuality::high,       ImageQuality::good,
                                         ImageQuality::medium,  ImageQuality::acceptable, ImageQuality::fileSize};
    const struct
    {
        const char *suffix;
        double share;
    } cuts[] = {{"jpg", 0.2}, {"jpg", 0.5}, {"jpg", 0.9}, {"png", 0.5}, {"webp", 0.5}, {"tif", 0.5}};
    for (const auto &cut : cuts) {
        for (const ImageQuality quality : qualities)
            QTest::addRow("%s cut at %d %%, %s", cut.suffix, int(cut.share * 100),
                          qPrintable(OptionTraits<ImageQuality>::rawValue(quality)))
                << QString(cut.suffix) << cut.share << QString() << quality;
    }
    // ffmpeg paints the missing half and calls it done; the check beside it says otherwise.
    for (const ImageQuality quality : {ImageQuality::high, ImageQuality::fileSize})
        QTest::addRow("jpg cut at 50 %% with a new end marker, %s",
                      qPrintable(OptionTraits<ImageQuality>::rawValue(quality)))
            << QString("jpg") << 0.5 << QString("new end") << quality;
    // A progressive file cut where its last scan starts reads like a whole one to decoders.
    for (const ImageQuality quality : {ImageQuality::high, ImageQuality::fileSize})
        QTest::addRow("progressive jpg cut at its last scan with a new end marker, %s",
                      qPrintable(OptionTraits<ImageQuality>::rawValue(quality)))
            << QString("jpg") << 1.0 << QString("cut at the last scan") << quality;
    // A tile whose LZW data starts with the end code decodes to nothing: ffmpeg
    // makes a black picture of it and calls it done.
    for (const QString &edit : {QString("blank tile"), QString("blank tile as PNG")})
        QTest::addRow("tif of one %s", qPrintable(edit)) << QString("tif") << 1.0 << edit << ImageQuality::high;
    QTest::newRow("whole tif as PNG") << QString("tif") << 1.0 << QString("as PNG") << ImageQuality::high;
    for (const ImageQuality quality : {ImageQuality::highest, ImageQuality::medium, ImageQuality::fileSize}) {
        const QByteArray name = OptionTraits<ImageQuality>::rawValue(quality).toLatin1();
        for (const char *suffix : {"jpg", "png", "webp", "tif"})
            QTest::addRow("whole %s, %s", suffix, name.constData()) << QString(suffix) << 1.0 << QString() << quality;
        QTest::addRow("JPEG with extra bytes before a marker, %s", name.constData())
            << QString("jpg") << 1.0 << QString("extra bytes") << quality;
        QTest::addRow("JPEG with bytes after its end, %s", name.constData())
            << QString("jpg") << 1.0 << QString("trailer") << quality;
    }
}

// With "Remove input files after compressing" on: a cut image fails with its
// reason, writes nothing and stays where it was; a whole one compresses.
void TestJobManagerImages::cutImagesFailAndWholeOnesCompress()
{
    QFETCH(QString, suffix);
    QFETCH(double, share);
    QFETCH(QString, edit);
    QFETCH(ImageQuality, quality);
    const QString source = sourceImage(suffix);
    QVERIFY(!source.isEmpty());
    QByteArray bytes = Fixtures::readFile(source);
    bytes.truncate(qsizetype(bytes.size() * share));
    if (edit == "extra bytes") {
        const qsizetype tables = bytes.indexOf("\xFF\xDB");
        QVERIFY(tables > 0);
        bytes.insert(tables, QByteArray(4, '\0'));
    } else if (edit == "new end") {
        bytes += "\xFF\xD9";
    } else if (edit == "trailer") {
        bytes += QByteArray(64, '\0') + "trailer";
    } else if (edit.startsWith("blank tile")) {
        bytes = TIFFStrips::oneTile(640, 480, 8, TIFFStrips::LZW, TIFFStrips::lzwCodes({257}));
    } else if (edit == "cut at the last scan") {
        const QString progressive = m_dir->filePath("progressive.jpg");
        QVERIFY(Fixtures::run("jpegtran", {"-progressive", "-outfile", progressive, source}));
        bytes = Fixtures::readFile(progressive);
        bytes = bytes.left(bytes.lastIndexOf("\xFF\xDA")) + "\xFF\xD9";
    }
    const bool cut = share < 1 || edit.startsWith("cut ") || edit.startsWith("blank tile");
    const QString dir = m_dir->filePath("in");
    QDir().mkpath(dir);
    const QString input = QDir(dir).filePath("photo." + suffix);
    QVERIFY(Fixtures::writeFile(input, bytes));

    OutputType::Image options;
    options.imageQuality = quality;
    if (edit.endsWith("as PNG"))
        options.imageFormat = ImageFormat::png;
    if (quality == ImageQuality::fileSize)
        options.targetFileSize = bytes.size() / 2;
    const JobPtr j = job(input, OutputType(options), OutputFolder::same, true);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());

    const QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    if (cut) {
        const QString reason
            = QString("“photo.%1” cannot be read as a whole image: its data ends before the picture does").arg(suffix);
        QCOMPARE(Fixtures::readFile(input), bytes);
        QCOMPARE(left, QStringList {"photo." + suffix});
        QCOMPARE(j->failure(), std::optional<Failure>(Failure {FailureKind::damaged, reason}));
        QVERIFY(!j->keptOriginal());
        QCOMPARE(FileStatusStore::shared().status(QUrl::fromLocalFile(input)),
                 std::optional<FileStatus>(FileStatus::failed(reason, FailureKind::damaged)));
    } else {
        QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
        const QString output = j->outputFileURL().toLocalFile();
        QVERIFY2(!QImageReader(output).read().isNull(), qPrintable(output));
        QVERIFY(j->keptOriginal() || j->inputMovedToTrash());
    }
}

// The main window's run writes its failures to the log as the heads-up queue does:
// one line a failed job, naming the input and the reason; none for the others.

void TestJobManagerImages::failedPngResizeFallsBackToOriginalSize()
{
    // An ffmpeg that runs but writes nothing: the resized copy is never made.
    const QString bin = m_dir->filePath("bin");
    QDir().mkpath(bin);
    QVERIFY(QFile::link("/bin/true", bin + "/ffmpeg"));
    m_defaults->setValue("ffmpegPath", bin + "/ffmpeg");
    const QString shot = Fixtures::makeImage(m_dir->path(), "shot.png", {160, 120});
    JobPtr j = job(shot, halfSize(), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    // pngquant works on the original size instead.
    QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
    QCOMPARE(QImageReader(j->outputFileURL().toLocalFile()).size(), QSize(160, 120));
    QCOMPARE(j->resizedPNGTempURL(), std::nullopt);
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestJobManagerImages)
#include "tst_jobmanagerimages.moc"
