/*
 * Measures by watching /proc and by counting requests, and prints its figures with qInfo; the
 * QVERIFY checks guard the set-up and the job runs, not the figures. The helpers read this
 * process's and its child readers' memory from /proc, and the four benchmarks make their own input
 * files in one shared temporary folder. The preview benchmark samples memory from a second thread
 * while a pool of four draws. The two job benchmarks run each image route as a real job and take
 * the request counter before and after it.
 */
#include "benchqueue.h"

#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "platform/imagedecoder.h"
#include "platform/pdfpages.h"
#include "platform/pdfstructure.h"
#include "platform/readerbudget.h"
#include "platform/readerclient.h"
#include "platform/readerscope.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent>
#include <QtTest>

#include <atomic>
#include <thread>
#include <unistd.h>

// What the reader processes hold and cost: the peak memory of the program and
// its readers while 50 PDF previews are drawn as the windows draw them, what one
// request costs through a reader, how many requests an image job makes, and
// what a picture of 121 million pixels costs the program on each image route.
class BenchReaderLimits : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase() first and then the other slots in declared order; if it fails,
    // none of them run.
    void initTestCase();
    void fiftyPdfPreviews();
    void requestCost();
    void requestsOfAJob();
    void largePictureRoutes();

private:
    // Holds the generated inputs of every benchmark under distinct names, and is deleted with the
    // object.
    QTemporaryDir m_dir;
};

namespace {

// A field of /proc/<pid>/status in bytes.
qint64 statusBytes(qint64 pid, const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    // A process can exit between being listed and being read, so a missing file counts as 0 bytes.
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The colon keeps a field from matching a longer name with the same start. For "VmRSS:
        // 2048 kB" the text after the colon trims to "2048 kB", and 2048 * 1024 gives 2097152
        // bytes.
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

// One sample, summed over the live readers. Pages shared between readers count once for each of
// them, because VmRSS includes shared pages.
struct Readers
{
    int count = 0;
    qint64 resident = 0;
    // The sum of the values passed after --memory, not of memory in use.
    qint64 limits = 0;
};

// The reader processes started by this one.
Readers readersNow()
{
    Readers readers;
    const qint64 self = ::getpid();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        // /proc also lists folders that are not processes, such as "sys"; only numeric names are
        // process ids.
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // The program name sits in parentheses and may itself hold spaces or ")", so splitting
        // starts after the last one. "412 (a b) S 400 ..." leaves "S 400 ...", where field 0 is
        // the state and field 1 the parent's id, 400.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.value(1).toLongLong() != self)
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> arguments = cmdline.readAll().split('\0');
        const qsizetype memory = arguments.indexOf("--memory");
        // Other children, such as gs or ffmpeg, share the same parent and are dropped here. So is
        // an exited child not yet reaped, whose command line is empty.
        if (!arguments.value(0).endsWith("tidalbyte-reader") || memory < 0)
            continue;
        ++readers.count;
        readers.resident += statusBytes(pid, "VmRSS");
        readers.limits += arguments.value(memory + 1).toLongLong();
    }
    return readers;
}

bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits up to ten minutes. A program that cannot be started, crashes or returns a nonzero code
    // gives false.
    return process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool resetHighWaterMark()
{
    // Writing 5 to clear_refs makes Linux set VmHWM back to the current resident size, so that a
    // later reading covers only what came after.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

QString outcome(const Job &job)
{
    // The order matters: "saved" is simply what remains when there is neither a failure nor a kept
    // original, so it means something only once the job has ended.
    if (const std::optional<Failure> failure = job.failure())
        return QStringLiteral("failed: ") + failure->text;
    if (job.keptOriginal())
        return QStringLiteral("kept");
    return QStringLiteral("saved");
}

} // namespace

void BenchReaderLimits::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(ReaderClient::forwards());
}

void BenchReaderLimits::fiftyPdfPreviews()
{
    QStringList pdfs;
    for (int index = 0; index < 50; ++index) {
        const QString ps = m_dir.filePath(QStringLiteral("page%1.ps").arg(index));
        QFile file(ps);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The row string holds 384 random bytes, which is 128 pixels of 3 colours, and the image
        // procedure hands out that same row for each of the 128 lines.
        file.write("%!PS\n/row 384 string def 0 1 383 { row exch rand 256 mod put } for\n"
                   "/Helvetica findfont 24 scalefont setfont 72 720 moveto (Page) show\n"
                   "gsave 72 300 translate 400 400 scale 128 128 8 [128 0 0 -128 0 128] { row } false 3 colorimage "
                   "grestore showpage\n");
        // Closing flushes the buffered text, which gs needs to find in the file.
        file.close();
        const QString pdf = m_dir.filePath(QStringLiteral("page%1.pdf").arg(index));
        QVERIFY(run("gs", {"-q", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pdfwrite", "-o", pdf, ps}));
        pdfs << pdf;
    }
    ReaderClient::endIdleReaders();
    std::atomic_bool drawing = true;
    // Plain variables are enough because only the watcher writes them and they are read after
    // join(). sumPeak is the highest total at one moment: samples of 300 + 100 and 200 + 250 give
    // 450, not the 550 of the separate peaks.
    qint64 programPeak = 0, readersPeak = 0, limitsPeak = 0, sumPeak = 0;
    int mostReaders = 0;
    std::thread watcher([&] {
        while (drawing) {
            const Readers readers = readersNow();
            const qint64 program = statusBytes(::getpid(), "VmRSS");
            programPeak = std::max(programPeak, program);
            readersPeak = std::max(readersPeak, readers.resident);
            limitsPeak = std::max(limitsPeak, readers.limits);
            sumPeak = std::max(sumPeak, program + readers.resident);
            mostReaders = std::max(mostReaders, readers.count);
            // Samples are at least 5 ms apart, so a shorter peak can be missed.
            QThread::msleep(5);
        }
    });
    QElapsedTimer clock;
    clock.start();
    // As the previews are drawn: four at a time, each in a window's scope.
    QThreadPool pool;
    pool.setMaxThreadCount(4);
    std::atomic_int drawn = 0;
    QList<QFuture<void>> previews;
    for (const QString &pdf : pdfs) {
        // The path is captured by value because the loop variable changes; the rest is captured by
        // reference, which holds because every future is waited for before the locals go away.
        previews << QtConcurrent::run(&pool, [&, pdf] {
            const ReaderScope scope(nullptr, ReaderScope::Use::window);
            // A PDF that fails here or below is left out of the drawn count, so a figure under 50
            // shows that the memory peaks cover less work.
            if (!PDFStructure::isPlainPageTree(pdf, 1001))
                return;
            const auto pages = PdfPages::pageSizes(pdf);
            if (pages && !pages->isEmpty() && !PdfPages::renderPage(pdf, 0, {600, 800}).isNull())
                ++drawn;
        });
    }
    for (QFuture<void> &preview : previews)
        preview.waitForFinished();
    const double seconds = clock.nsecsElapsed() / 1e9;
    // The watcher loops until this flag drops, so it must be cleared before join().
    drawing = false;
    watcher.join();
    QElapsedTimer idle;
    idle.start();
    // Polls every 100 ms for at most 30 s, so the printed time is that coarse, and a value near 30
    // can mean that readers were still alive.
    while (readersNow().count > 0 && idle.elapsed() < 30000)
        QThread::msleep(100);
    qInfo("50 PDF previews, 4 at a time: %d drawn in %.2f s; peak: program %lld MB, readers %lld MB (%d alive, limits "
          "%lld MB in all), both %lld MB; budget peak %lld MB; readers gone %.1f s after the last",
          drawn.load(), seconds, programPeak >> 20, readersPeak >> 20, mostReaders, limitsPeak >> 20, sumPeak >> 20,
          ReaderBudget::peakHeld() >> 20, idle.elapsed() / 1e3);
}

void BenchReaderLimits::requestCost()
{
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = m_dir.filePath("small.png");
    QVERIFY(QImageWriter(path, "png").write(image));
    // Ends the waiting readers so that the first request below includes starting one.
    ReaderClient::endIdleReaders();
    // Stays in place to the end of the function, so all the requests timed below are made within
    // one job scope.
    const ReaderScope job(nullptr, ReaderScope::Use::job);
    QElapsedTimer clock;
    clock.start();
    ImageDecoder::pixelSize(path);
    const double first = clock.nsecsElapsed() / 1e6;
    constexpr int kRequests = 500;
    clock.restart();
    for (int index = 0; index < kRequests; ++index)
        ImageDecoder::pixelSize(path);
    // The mean in milliseconds: 100,000,000 ns for 500 requests is 100 ms, or 0.2 ms each.
    const double header = clock.nsecsElapsed() / 1e6 / kRequests;
    clock.restart();
    for (int index = 0; index < 50; ++index)
        ImageDecoder::read(path);
    const double read = clock.nsecsElapsed() / 1e6 / 50;
    qInfo("a request through a waiting reader: %.3f ms (a header), %.2f ms (a 640 × 480 PNG decoded and sent); "
          "the first with its reader started: %.1f ms",
          header, read, first);
}

void BenchReaderLimits::requestsOfAJob()
{
    QImage image(1600, 1200, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // The temporary painter is destroyed at the end of this statement, which finishes the painting
    // before the image is written. The result has both fully and partly transparent pixels.
    QPainter(&image).fillRect(100, 100, 1200, 900, QColor(20, 120, 200, 180));
    const QString source = m_dir.filePath("route.png");
    QVERIFY(QImageWriter(source, "png").write(image));
    const QList<std::pair<const char *, ImageFormat>> routes {{"PNG to PNG", ImageFormat::png},
                                                              {"PNG to JPEG", ImageFormat::jpg},
                                                              {"PNG to WebP", ImageFormat::webp},
                                                              {"PNG to AVIF", ImageFormat::avif}};
    for (const auto &[name, format] : routes) {
        // Each route gets its own folder, input copy and settings file, so no route meets the
        // output or settings of another.
        QTemporaryDir dir;
        const QString input = dir.filePath("route.png");
        QVERIFY(QFile::copy(source, input));
        Defaults defaults(dir.filePath("settings.conf"));
        JobManager manager(defaults);
        OutputType::Image options;
        options.imageFormat = format;
        const JobPtr job = Job::create(QUrl::fromLocalFile(input), OutputType(options), OutputFolder::nested, QString(),
                                       QString(), QString(), false);
        manager.setJobs({job});
        // The counter runs on across jobs, so only the difference belongs to this one.
        const quint64 before = ReaderClient::requestsMade();
        QVERIFY(BenchQueue::runToEnd(manager));
        qInfo("%s: %llu requests to readers (%s)", name, ReaderClient::requestsMade() - before,
              qPrintable(outcome(*job)));
    }
}

void BenchReaderLimits::largePictureRoutes()
{
    const QString source = m_dir.filePath("wide.png");
    // 11000 × 11000 is 121 million pixels, or 363 million bytes as rgb24. The noise keeps the PNG
    // from compressing as well as a smooth gradient would.
    QVERIFY(run("ffmpeg",
                {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                 "gradients=s=11000x11000:n=3,noise=alls=8:allf=t", "-frames:v", "1", "-pix_fmt", "rgb24", source}));
    const QList<std::pair<const char *, ImageFormat>> routes {{"PNG to PNG", ImageFormat::png},
                                                              {"PNG to JPEG", ImageFormat::jpg},
                                                              {"PNG to WebP", ImageFormat::webp},
                                                              {"PNG to AVIF", ImageFormat::avif}};
    // BENCH_ROUTES="JPEG,WebP" runs only the routes whose names hold those words.
    const QStringList only = qEnvironmentVariable("BENCH_ROUTES").split(',', Qt::SkipEmptyParts);
    for (const auto &[name, format] : routes) {
        // An empty list runs every route. The match is case-sensitive and on any part of the name,
        // so "PNG" selects all four and "jpeg" none.
        if (!only.isEmpty() && std::none_of(only.begin(), only.end(), [&](const QString &word) {
                return QString(name).contains(word);
            }))
            continue;
        QTemporaryDir dir;
        const QString input = dir.filePath("wide.png");
        QVERIFY(QFile::copy(source, input));
        Defaults defaults(dir.filePath("settings.conf"));
        JobManager manager(defaults);
        OutputType::Image options;
        options.imageFormat = format;
        const JobPtr job = Job::create(QUrl::fromLocalFile(input), OutputType(options), OutputFolder::nested, QString(),
                                       QString(), QString(), false);
        manager.setJobs({job});
        // Without this reset a route would be measured against the highest peak so far: after a
        // route that reached 900 MB, one growing from 100 to 700 MB would show 0 instead of 600.
        QVERIFY(resetHighWaterMark());
        const qint64 before = statusBytes(::getpid(), "VmHWM");
        const quint64 requests = ReaderClient::requestsMade();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(BenchQueue::runToEnd(manager));
        // VmHWM is read for this process alone, so the growth leaves out whatever the readers
        // hold.
        qInfo("11000 × 11000 PNG, %s: program's peak grew %lld MB, %llu requests, %.1f s (%s)", name,
              (statusBytes(::getpid(), "VmHWM") - before) >> 20, ReaderClient::requestsMade() - requests,
              clock.nsecsElapsed() / 1e9, qPrintable(outcome(*job)));
    }
}

// Creates a QCoreApplication, so the benchmark runs without a display; drawing on a QImage needs
// none.
QTEST_GUILESS_MAIN(BenchReaderLimits)
#include "bench_readerlimits.moc"
