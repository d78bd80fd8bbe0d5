#include "platform/imagedecoder.h"
#include "platform/pdfpages.h"
#include "platform/previewimage.h"
#include "platform/readerbudget.h"
#include "platform/readerclient.h"
#include "platform/readerscope.h"
#include "platform/stillwriter.h"
#include "support/childprocesses.h"
#include "support/fixtures.h"
#include "support/readertraps.h"

#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

#include <atomic>
#include <thread>
#include <unistd.h>

// What the reader processes may hold and take in all: the windows' readers
// share one memory budget, a job's reading one bound on its processor time, and
// a file that ended its reader is not handed to another in the same job.
class TestReaderLimits : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aFloodOfPreviewsStaysWithinTheWindowsBudget();
    void aPreviewPastItsShareGivesNoPicture();
    void waitingReadersEndByThemselves();
    void aFileThatRanOutOfTimeIsNotAskedAgainInTheJob();
    void aJobsReadingEndsWithinItsTimeInAll_data();
    void aJobsReadingEndsWithinItsTimeInAll();
    void anAnimationsFramesLeaveTheJobItsReadingTime();
    void aPictureIsWrittenWhereItIsRead_data();
    void aPictureIsWrittenWhereItIsRead();

private:
    QTemporaryDir m_dir;
};

namespace {

// The memory limit each reader process of this test was started with, summed.
qint64 readersLimitsNow(int *count = nullptr)
{
    qint64 sum = 0;
    int readers = 0;
    for (const ProcessEntry &child : descendantsOf(::getpid())) {
        QFile file(QStringLiteral("/proc/%1/cmdline").arg(child.pid));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> arguments = file.readAll().split('\0');
        const qsizetype memory = arguments.indexOf("--memory");
        if (!arguments.value(0).endsWith("tidalbyte-reader") || memory < 0 || memory + 1 >= arguments.size())
            continue;
        sum += arguments.at(memory + 1).toLongLong();
        ++readers;
    }
    if (count)
        *count = readers;
    return sum;
}

bool underAddressSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}

} // namespace

void TestReaderLimits::init()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(ReaderClient::forwards());
}

void TestReaderLimits::cleanup()
{
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, ReaderClient::defaultProcessorSeconds);
    ReaderClient::endIdleReaders();
}

void TestReaderLimits::aFloodOfPreviewsStaysWithinTheWindowsBudget()
{
    QStringList pdfs;
    for (int index = 0; index < 16; ++index) {
        pdfs << Fixtures::makePdf(m_dir.path(), QStringLiteral("page%1.pdf").arg(index));
        QVERIFY(!pdfs.last().isEmpty());
    }
    const QString gif = Fixtures::makeAnimatedGif(m_dir.path(), "playing.gif", {320, 240}, 12);
    QVERIFY(!gif.isEmpty());

    // What the readers alive were started with, looked at while the previews are drawn.
    std::atomic_bool drawing = true;
    std::atomic<qint64> mostLimits = 0;
    std::atomic_int mostReaders = 0;
    std::thread watcher([&] {
        while (drawing) {
            int readers = 0;
            const qint64 limits = readersLimitsNow(&readers);
            mostLimits = std::max<qint64>(mostLimits, limits);
            mostReaders = std::max(mostReaders.load(), readers);
            QThread::msleep(10);
        }
    });
    ReaderBudget::resetPeak();
    QThreadPool pool;
    pool.setMaxThreadCount(12);
    std::atomic_int drawn = 0;
    std::atomic_int played = 0;
    QList<QFuture<void>> previews;
    for (const QString &pdf : pdfs) {
        previews << QtConcurrent::run(&pool, [&, pdf] {
            const ReaderScope scope(nullptr, ReaderScope::Use::window);
            const auto pages = PdfPages::pageSizes(pdf);
            if (pages && !PdfPages::renderPage(pdf, 0, {300, 400}).isNull())
                ++drawn;
        });
    }
    for (int view = 0; view < 6; ++view) {
        previews << QtConcurrent::run(&pool, [&] {
            const ReaderScope scope(nullptr, ReaderScope::Use::window);
            int frames = 0;
            ImageDecoder::readFramesScaled(gif, {160, 120}, nullptr, [&](const QImage &frame, int, QSize *) {
                return !frame.isNull() && ++frames > 0;
            });
            if (frames == 12)
                ++played;
        });
    }
    for (QFuture<void> &preview : previews)
        preview.waitForFinished();
    drawing = false;
    watcher.join();

    QCOMPARE(drawn.load(), pdfs.size());
    QCOMPARE(played.load(), 6);
    QVERIFY2(mostLimits <= ReaderBudget::windowsBytes(), qPrintable(QString::number(mostLimits >> 20)));
    QVERIFY(mostReaders >= 1);
    QVERIFY(ReaderBudget::peakHeld() <= ReaderBudget::windowsBytes());
    QVERIFY(ReaderBudget::peakHeld() > 0);
}

void TestReaderLimits::aPreviewPastItsShareGivesNoPicture()
{
    if (underAddressSanitizer())
        QSKIP("readers under AddressSanitizer run without a memory limit");
    // With readers of 256 MB, a window's get 64 MB and 128 MB: 6,000 × 6,000
    // pixels, 144 MB decoded, are past either.
    ReaderClient::setLimits(qint64(256) << 20, ReaderClient::defaultProcessorSeconds);
    // A TIFF is decoded whole before it is scaled (a PNG or JPEG is not).
    const QString path = m_dir.filePath("wide.tif");
    QVERIFY(Fixtures::run("ffmpeg",
                          {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "color=c=teal:s=6000x6000",
                           "-frames:v", "1", "-compression_algo", "deflate", path},
                          nullptr, 120000));
    {
        const ReaderScope scope(nullptr, ReaderScope::Use::window);
        // The picture's library gives up, or its reader ends: either way no picture, and the icon shows.
        QVERIFY(PreviewImage::read(path, {200, 200}, false).isNull());
        if (scope.stop()) {
            QCOMPARE(scope.stop()->reason, ReaderStop::Reason::memoryLimit);
            QCOMPARE(scope.stop()->memoryLimitBytes, ReaderBudget::largeWindowReaderBytes());
        }
    }
    QVERIFY(ReaderBudget::held() <= ReaderBudget::windowsBytes());
    // A job's own reader has room for it.
    const ReaderScope job(nullptr, ReaderScope::Use::job);
    const QImage preview = PreviewImage::read(path, {200, 200}, false);
    QCOMPARE(preview.size(), QSize(200, 200));
    QCOMPARE(job.stop(), std::nullopt);
}

void TestReaderLimits::waitingReadersEndByThemselves()
{
    const QString path = Fixtures::makeImage(m_dir.path(), "small.png", {40, 30});
    {
        const ReaderScope scope(nullptr, ReaderScope::Use::window);
        QCOMPARE(ImageDecoder::read(path).size(), QSize(40, 30));
    }
    QVERIFY(ReaderClient::idleReaders() >= 1);
    QVERIFY(ReaderBudget::held() > 0);
    // Left alone they end, and the window's gives its share back.
    QTRY_COMPARE_WITH_TIMEOUT(ReaderClient::idleReaders(), 0, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(readersLimitsNow(), qint64(0), 5000);
    QCOMPARE(ReaderBudget::held(), qint64(0));
}

void TestReaderLimits::aFileThatRanOutOfTimeIsNotAskedAgainInTheJob()
{
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, 2);
    const QString scans = ReaderTraps::manyScanJpeg(m_dir.path());
    QVERIFY(!scans.isEmpty());
    const QString next = Fixtures::makeImage(m_dir.path(), "next.png", {40, 30});
    std::optional<ReaderScope> job(std::in_place, nullptr, ReaderScope::Use::job);
    QVERIFY(ImageDecoder::read(scans).isNull());
    QVERIFY(job->stop());
    QCOMPARE(job->stop()->reason, ReaderStop::Reason::timeLimit);

    // Neither the job nor a step nested in it asks a reader about it again.
    const quint64 before = ReaderClient::requestsMade();
    QCOMPARE(ImageDecoder::pixelSize(scans), std::nullopt);
    {
        const ReaderScope step;
        QCOMPARE(ImageDecoder::alpha(scans), ImageDecoder::Alpha::unknown);
        const StillWriter::Result written = StillWriter::write(scans, {});
        QVERIFY(!written.written);
        QCOMPARE(written.error, job->stop()->text());
        QCOMPARE(step.stop(), std::nullopt);
    }
    QCOMPARE(ReaderClient::requestsMade(), before);
    // The next job reads as ever.
    job.reset();
    const ReaderScope nextJob(nullptr, ReaderScope::Use::job);
    QCOMPARE(ImageDecoder::read(next).size(), QSize(40, 30));
    QCOMPARE(ReaderClient::requestsMade(), before + 1);
}

void TestReaderLimits::aJobsReadingEndsWithinItsTimeInAll_data()
{
    QTest::addColumn<double>("used");
    QTest::addColumn<bool>("asked");
    // Two seconds a request: three for the job's reading in all, and a request
    // may run up to a second past what it asks for.
    QTest::newRow("less than two seconds left: not asked") << 1.5 << false;
    QTest::newRow("two seconds left: asked for one") << 0.9 << true;
}

void TestReaderLimits::aJobsReadingEndsWithinItsTimeInAll()
{
    QFETCH(double, used);
    QFETCH(bool, asked);
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, 2);
    const QString scans = ReaderTraps::manyScanJpeg(m_dir.path());
    QVERIFY(!scans.isEmpty());
    ReaderScope job(nullptr, ReaderScope::Use::job);
    QCOMPARE(job.processorSecondsInAll(), 3);
    job.chargeProcessorSeconds(used);
    const quint64 before = ReaderClient::requestsMade();
    QString error;
    QVERIFY(ImageDecoder::read(scans, &error).isNull());
    QCOMPARE(ReaderClient::requestsMade(), before + (asked ? 1 : 0));
    QVERIFY(job.stop());
    QCOMPARE(job.stop()->reason, ReaderStop::Reason::timeLimit);
    // The reason names the job's time in all, not the second it was left.
    QCOMPARE(error, QStringLiteral("“scans.jpg” could not be read: its reader was still busy after 3 seconds."));
    // The reader's own time was counted: the job's reading is over, another
    // file's too.
    const QString next = Fixtures::makeImage(m_dir.path(), "next.png", {40, 30});
    QVERIFY(ImageDecoder::read(next).isNull());
    QCOMPARE(ReaderClient::requestsMade(), before + (asked ? 1 : 0));
}

void TestReaderLimits::anAnimationsFramesLeaveTheJobItsReadingTime()
{
    // Three seconds for the job's reading, two of them left: a request is asked for one.
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, 2);
    const QString gif = m_dir.filePath("moving.gif");
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg",
                 {"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=640x480:rate=10", "-frames:v",
                  "30", gif});
    QVERIFY(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
    ReaderScope job(nullptr, ReaderScope::Use::job);
    job.chargeProcessorSeconds(1);
    int frames = 0;
    QString error;
    QVERIFY2(ImageDecoder::readFrames(
                 gif, nullptr,
                 [&](const QImage &frame, int) {
                     frames += frame.size() == QSize(640, 480) ? 1 : 0;
                     return true;
                 },
                 &error),
             qPrintable(error));
    QCOMPARE(frames, 30);
    // Decoding the frames was the route's work: the job still reads.
    const QString next = Fixtures::makeImage(m_dir.path(), "next.png", {40, 30});
    const quint64 before = ReaderClient::requestsMade();
    QCOMPARE(ImageDecoder::read(next).size(), QSize(40, 30));
    QCOMPARE(ReaderClient::requestsMade(), before + 1);
    QCOMPARE(job.stop(), std::nullopt);
}

void TestReaderLimits::aPictureIsWrittenWhereItIsRead_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("formatIfTransparent");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("an opaque picture as a JPEG")
        << QByteArray("jpeg") << QByteArray("png") << false << QByteArray("jpeg");
    QTest::newRow("a transparent one as a PNG in its place")
        << QByteArray("jpeg") << QByteArray("png") << true << QByteArray("png");
    QTest::newRow("a transparent one as a WebP") << QByteArray("webp") << QByteArray() << true << QByteArray("webp");
}

void TestReaderLimits::aPictureIsWrittenWhereItIsRead()
{
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, formatIfTransparent);
    QFETCH(bool, transparent);
    QFETCH(QByteArray, written);
    const QString input = Fixtures::makeImage(m_dir.path(), "input.png", {200, 100}, transparent);
    QVERIFY(!input.isEmpty());
    StillWriter::Options options;
    options.output = m_dir.filePath("output");
    options.format = format;
    options.formatIfTransparent = formatIfTransparent;
    options.size = QSizeF(100.7, 50.2);
    const StillWriter::Result result = StillWriter::write(input, options);
    QVERIFY2(result.written, qPrintable(result.error));
    QCOMPARE(result.usesAlpha, transparent);
    QImageReader reader(options.output);
    QCOMPARE(reader.format(), written);
    const QImage image = reader.read();
    QCOMPARE(image.size(), QSize(100, 50));
    QCOMPARE(image.hasAlphaChannel() && qAlpha(image.pixel(50, 25)) < 255, transparent && written != "jpeg");
}

QTEST_GUILESS_MAIN(TestReaderLimits)
#include "tst_readerlimits.moc"
