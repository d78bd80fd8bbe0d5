// The damage check of the still-image routes against the route's own ffmpeg
// encode of the same JPEG, for each kind of JPEG at 24 and 48 megapixels:
// baseline and progressive, 4:2:0 and 4:4:4, CMYK. For each file it prints the
// median time of the check, of the bare encode and their ratio, and the peak
// memory the check added (measured in a fresh process from a reset high-water
// mark of its resident set). The same again for the file without its end
// marker. The check reads the last scan's coded data either way: a file cut
// short may have been given a new end marker. The job runs the check beside the
// encode, so the last figure is what it adds to the job's time.
// TIDALBYTE_BENCH_JPEGS (paths separated by ':') measures those files instead.
#include "platform/integrity/imageintegrity.h"

#include "benchmeasures.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <future>

using namespace BenchMeasures;

namespace {

// The resident memory the check adds at its peak, in kB, printed by this program
// when started with --check-peak.
int printCheckPeak(const char *path)
{
    const std::optional<qint64> kb = peakAddedKB([path] { ImageIntegrity::check(QString::fromLocal8Bit(path)); });
    if (!kb)
        return 1;
    std::printf("%lld\n", *kb);
    return 0;
}

} // namespace

class BenchImageIntegrity : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void checkAgainstEncode_data();
    void checkAgainstEncode();

private:
    QTemporaryDir m_dir;
    QList<std::pair<QString, QString>> m_files; // kind, path
};

void BenchImageIntegrity::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString given = qEnvironmentVariable("TIDALBYTE_BENCH_JPEGS");
    if (!given.isEmpty()) {
        for (const QString &path : given.split(':', Qt::SkipEmptyParts))
            m_files.append({QFileInfo(path).fileName(), path});
        return;
    }
    for (const auto &[megapixels, size] :
         {std::pair {24, QString("6000x4000")}, std::pair {48, QString("8000x6000")}}) {
        // Photo-like detail: a test pattern with fine noise, coded at the best quality.
        const QString source = m_dir.filePath(QString("source%1.png").arg(megapixels));
        QVERIFY(run("ffmpeg",
                    {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                     "testsrc2=size=" + size + ",noise=alls=14:allf=u", "-frames:v", "1", source}));
        const QList<std::pair<QString, QStringList>> kinds {
            {"baseline 4:2:0", {"-sampling-factor", "2x2", "-quality", "92"}},
            {"baseline 4:4:4", {"-sampling-factor", "1x1", "-quality", "92"}},
            {"progressive 4:2:0", {"-sampling-factor", "2x2", "-quality", "92", "-interlace", "JPEG"}},
            {"progressive 4:4:4", {"-sampling-factor", "1x1", "-quality", "92", "-interlace", "JPEG"}},
            {"CMYK", {"-colorspace", "CMYK", "-quality", "92"}},
            {"progressive CMYK", {"-colorspace", "CMYK", "-quality", "92", "-interlace", "JPEG"}},
        };
        for (const auto &[kind, options] : kinds) {
            const QString name = QString("%1 MP %2").arg(megapixels).arg(kind);
            const QString path = m_dir.filePath(QString(name).replace(' ', '-').remove(':') + ".jpg");
            QVERIFY2(run("convert", QStringList {source} + options + QStringList {path}), qPrintable(name));
            m_files.append({name, path});
        }
        QFile::remove(source);
    }
}

void BenchImageIntegrity::checkAgainstEncode_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("withoutEnd");
    for (const auto &[kind, path] : m_files) {
        QTest::addRow("%s", qPrintable(kind)) << path << false;
        QTest::addRow("%s without its end marker", qPrintable(kind)) << path << true;
    }
}

void BenchImageIntegrity::checkAgainstEncode()
{
    QFETCH(QString, path);
    QFETCH(bool, withoutEnd);
    QString input = path;
    if (withoutEnd) {
        QFile whole(path);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        QVERIFY(bytes.endsWith("\xFF\xD9"));
        input = m_dir.filePath("without-end.jpg");
        QFile cut(input);
        QVERIFY(cut.open(QIODevice::WriteOnly));
        QCOMPARE(cut.write(bytes.left(bytes.size() - 2)), bytes.size() - 2);
    }
    // The route's encode at the default quality, as the job runs it (no resize).
    const QString output = m_dir.filePath("encoded.jpg");
    const QStringList encode {"-nostdin",      "-loglevel", "error",   "-y",    "-f",  "image2",
                              "-pattern_type", "none",      "-c:v",    "mjpeg", "-i",  input,
                              "-q:v",          "3",         "-update", "1",     output};
    QList<double> encodes, checks;
    QElapsedTimer timer;
    for (int i = 0; i < 3; ++i) {
        timer.start();
        QVERIFY(run("ffmpeg", encode));
        encodes << double(timer.nsecsElapsed()) / 1e6;
    }
    for (int i = 0; i < 7; ++i) {
        timer.start();
        QCOMPARE(ImageIntegrity::check(input), ImageIntegrity::Verdict::whole);
        checks << double(timer.nsecsElapsed()) / 1e6;
    }
    // The job runs the check beside the encode: what it adds is the wait for the
    // slower of the two beyond the encode alone.
    QList<double> besides;
    for (int i = 0; i < 3; ++i) {
        timer.start();
        std::future<ImageIntegrity::Verdict> verdict
            = std::async(std::launch::async, [input] { return ImageIntegrity::check(input); });
        QVERIFY(run("ffmpeg", encode));
        QCOMPARE(verdict.get(), ImageIntegrity::Verdict::whole);
        besides << double(timer.nsecsElapsed()) / 1e6;
    }
    const double peak = peakMBInFreshProcess(input);
    const double encodeMs = median(encodes);
    std::printf("%-52s check %8.2f ms  encode %8.1f ms  ratio %.4f  beside the encode %+.4f  check peak %6.2f MB  "
                "(%.1f MB file)\n",
                QTest::currentDataTag(), median(checks), encodeMs, median(checks) / encodeMs,
                (median(besides) - encodeMs) / encodeMs, peak, double(QFileInfo(input).size()) / 1e6);
    std::fflush(stdout);
}

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--check-peak") == 0)
        return printCheckPeak(argv[2]);
    // Encodes of 48-megapixel files on a busy machine outlast QtTest's watchdog.
    qputenv("QTEST_FUNCTION_TIMEOUT", "7200000");
    QCoreApplication app(argc, argv);
    BenchImageIntegrity bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_imageintegrity.moc"
