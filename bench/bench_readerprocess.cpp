#include "platform/imagedecoder.h"
#include "platform/previewimage.h"
#include "platform/readerclient.h"

#include <QElapsedTimer>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

// What reading images in the reader process costs against reading them here,
// in the same run: the reads an image job makes of its input, and the previews
// of a folder of 2,000 small images.
class BenchReaderProcess : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readerStart();
    void jobReadsAndFolderPreviews();

private:
    // The reads of one image job's steps, from the opening check to the decode.
    static void jobReads(const QString &path);
    // Milliseconds a file for `work` over every file.
    double perFile(const std::function<void(const QString &)> &work) const;

    QTemporaryDir m_dir;
    QStringList m_files;
};

void BenchReaderProcess::initTestCase()
{
    QVERIFY(ReaderClient::forwards());
    for (int index = 0; index < 2000; ++index) {
        QImage image(160, 120, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(index % 360, 160, 200));
        QPainter(&image).drawEllipse(20, 20, 100 + index % 20, 60);
        const char *format = index % 2 ? "jpeg" : "png";
        const QString path = m_dir.filePath(QStringLiteral("image-%1.%2").arg(index).arg(format));
        QVERIFY(QImageWriter(path, format).write(image));
        m_files << path;
    }
}

void BenchReaderProcess::jobReads(const QString &path)
{
    ImageDecoder::openingRefusal(path);
    ImageDecoder::imageCount(path);
    ImageDecoder::isAnimation(path);
    ImageDecoder::alpha(path);
    ImageDecoder::pixelSize(path);
    ImageDecoder::read(path);
}

double BenchReaderProcess::perFile(const std::function<void(const QString &)> &work) const
{
    QElapsedTimer timer;
    timer.start();
    for (const QString &path : m_files)
        work(path);
    return timer.nsecsElapsed() / 1e6 / m_files.size();
}

void BenchReaderProcess::readerStart()
{
    ReaderClient::endIdleReaders();
    QElapsedTimer timer;
    timer.start();
    ImageDecoder::imageCount(m_files.first());
    qInfo("first request with a reader started for it: %.1f ms", timer.nsecsElapsed() / 1e6);
}

// Milliseconds a file in a child process that reads as the reader does,
// so that this process can go on through the reader afterwards.
static double perFileHere(const std::function<double()> &measure)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ReaderClient::becomeReader();
        const double ms = measure();
        const bool written = ::write(fds[1], &ms, sizeof ms) == sizeof ms;
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    double ms = -1;
    if (::read(fds[0], &ms, sizeof ms) != sizeof ms)
        ms = -1;
    ::close(fds[0]);
    ::waitpid(pid, nullptr, 0);
    return ms;
}

void BenchReaderProcess::jobReadsAndFolderPreviews()
{
    const auto preview = [](const QString &path) { PreviewImage::read(path, {128, 128}, true); };
    // Here, through the reader, and here again: the machine's load changes meanwhile.
    const double jobBefore = perFileHere([&] { return perFile(jobReads); });
    const double previewBefore = perFileHere([&] { return perFile(preview); });
    const double jobThere = perFile(jobReads);
    const double previewThere = perFile(preview);
    const double jobHere = (jobBefore + perFileHere([&] { return perFile(jobReads); })) / 2;
    const double previewHere = (previewBefore + perFileHere([&] { return perFile(preview); })) / 2;
    qInfo("reads of an image job: %.2f ms in this process, %.2f ms through the reader (%+.2f ms a job)", jobHere,
          jobThere, jobThere - jobHere);
    qInfo("previews of %lld images: %.0f ms in this process, %.0f ms through the reader (%+.2f ms an image)",
          qint64(m_files.size()), previewHere * m_files.size(), previewThere * m_files.size(),
          previewThere - previewHere);
}

QTEST_GUILESS_MAIN(BenchReaderProcess)
#include "bench_readerprocess.moc"
