// The structure checks on files flooded with tiny elements: a live Matroska
// followed by 10 million two-byte Voids, an MP4 followed by 2.5 million empty
// 'free' boxes and by a million empty 'moof' boxes, and a WebP of 2.5 million
// empty chunks. For each it prints the median time of the check per 100 MB,
// the time of reading the same file front to back per 100 MB, and their ratio
// (processor time of the thread); for the videos, too, how long (wall clock) a
// cancel set a tenth of the way in takes to end the check.
#include "platform/integrity/imageintegrity.h"
#include "platform/integrity/videointegrity.h"

#include "benchmeasures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <thread>

using namespace BenchMeasures;

namespace {

constexpr double kHundredMB = 100.0 * 1000 * 1000;

double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The median processor time of this thread: on a busy machine the wall clock
// measures the other programs as much as this one.
double msOf(const std::function<void()> &work)
{
    QList<double> times;
    for (int i = 0; i < 3; ++i) {
        const double start = threadCpuMs();
        work();
        times << threadCpuMs() - start;
    }
    return median(times);
}

// The file read front to back, a megabyte at a time: what any check costs at least.
void readThrough(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    while (file.read(buffer.data(), buffer.size()) > 0) { }
}

bool appendTo(const QString &path, const QByteArray &element, qint64 count)
{
    QFile file(path);
    if (!file.open(QIODevice::Append))
        return false;
    const QByteArray block = element.repeated(qsizetype(std::min<qint64>(count, 1 << 16)));
    for (qint64 left = count; left > 0;) {
        const qint64 n = std::min<qint64>(left, 1 << 16);
        if (file.write(block.constData(), n * element.size()) != n * element.size())
            return false;
        left -= n;
    }
    return true;
}

} // namespace

class BenchStructureFlood : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void checkAgainstReading_data();
    void checkAgainstReading();

private:
    QTemporaryDir m_dir;
};

void BenchStructureFlood::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    QVERIFY(!ffmpeg.isEmpty());
    const QStringList sources {"-nostdin", "-loglevel", "error", "-y",
                               "-f",       "lavfi",     "-i",    "testsrc=size=320x240:rate=25:duration=4"};
    QVERIFY(run(
        ffmpeg,
        sources + QStringList {"-c:v", "libvpx", "-deadline", "realtime", "-live", "1", m_dir.filePath("voids.webm")}));
    QVERIFY(appendTo(m_dir.filePath("voids.webm"), QByteArray::fromHex("EC80"), 10000000));
    for (const char *name : {"free.mp4", "moof.mp4"})
        QVERIFY(run(ffmpeg,
                    sources
                        + QStringList {"-c:v", "libx264", "-preset", "ultrafast", "-movflags", "+faststart",
                                       m_dir.filePath(name)}));
    QVERIFY(appendTo(m_dir.filePath("free.mp4"), QByteArray::fromHex("0000000866726565"), 2500000));
    QVERIFY(appendTo(m_dir.filePath("moof.mp4"), QByteArray::fromHex("000000086D6F6F66"), 1000000));
    const QString webp = m_dir.filePath("chunks.webp");
    QVERIFY(run(ffmpeg, sources + QStringList {"-frames:v", "1", webp}));
    QVERIFY(appendTo(webp, QByteArray("JUNK\0\0\0\0", 8), 2500000));
    QFile riff(webp);
    QVERIFY(riff.open(QIODevice::ReadWrite));
    const quint32 riffSize = quint32(riff.size() - 8);
    QVERIFY(riff.seek(4));
    QVERIFY(riff.write(reinterpret_cast<const char *>(&riffSize), 4) == 4); // little-endian, as RIFF is
}

void BenchStructureFlood::checkAgainstReading_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"voids.webm", "free.mp4", "moof.mp4", "chunks.webp"})
        QTest::newRow(name) << QString(name);
}

void BenchStructureFlood::checkAgainstReading()
{
    QFETCH(QString, name);
    const QString path = m_dir.filePath(name);
    const bool image = name.endsWith(".webp");
    const double hundreds = double(QFileInfo(path).size()) / kHundredMB;
    readThrough(path); // into the page cache for both
    const double readMs = msOf([&path] { readThrough(path); }) / hundreds;
    const double checkMs = msOf([&path, image] {
                               if (image)
                                   ImageIntegrity::check(path);
                               else
                                   VideoIntegrity::check(path);
                           })
        / hundreds;
    std::printf("%-12s %7.1f MB  check %8.1f ms/100 MB  read %7.1f ms/100 MB  ratio %6.1f\n", qPrintable(name),
                hundreds * 100, checkMs, readMs, checkMs / readMs);
    if (image)
        return;
    // A cancel set a tenth of the way into the check: how long the check runs on.
    const double wholeMs = checkMs * hundreds;
    std::atomic_bool cancel = false;
    QElapsedTimer sinceCancel;
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::microseconds(qint64(wholeMs * 100)));
        sinceCancel.start();
        cancel = true;
    });
    const VideoIntegrity::Outcome outcome = VideoIntegrity::checkCancellable(path, [&cancel] { return cancel.load(); });
    canceller.join();
    const double afterMs = sinceCancel.isValid() ? sinceCancel.nsecsElapsed() / 1e6 : 0;
    std::printf("%-12s cancelled %s, %.3f ms after the cancel, %.1f MB read\n", qPrintable(name),
                outcome.cancelled ? "yes" : "no (done first)", afterMs, outcome.bytesRead / 1e6);
}

QTEST_GUILESS_MAIN(BenchStructureFlood)
#include "bench_structureflood.moc"
