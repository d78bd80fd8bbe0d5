// The structure check of the video routes against the route's own encode of
// the same clip: a 10-second 1080p clip with sound in each container the check
// reads (MP4 with its index at the front and at the end, MOV, AVI, MKV, WebM
// written live, MPEG-TS, MPEG-PS, fragmented MP4 with its 'sidx'). For each it
// prints the median time of the check, of the route's encode (the command line
// the queue runs, default quality) and their ratio, the peak memory the check
// added (measured in a fresh process from a reset high-water mark of its
// resident set), and the median time of the measure after the encode, which reads the
// picture's packets of the input and of the output, with its peak memory, and of
// the decode past a point that an output falling short adds. The structure check
// again for each clip cut at half,
// where it has to find where the data ends, set against the whole clip's encode.
// Two more clips test what the cost grows with: Vorbis copied from Matroska into
// AVI (an empty chunk for every sound sample a packet spans, about 480,000
// chunks), and 10 s of 1080p frames of 3 MB each, a packet a frame, over 600 MB
// in AVI and in Matroska.
// TIDALBYTE_BENCH_VIDEOS (paths separated by ':') measures those files instead.
#include "jobs/commandlinehelper.h"
#include "jobs/job.h"
#include "jobs/runcontext.h"
#include "jobs/toolprocess.h"
#include "platform/integrity/videointegrity.h"
#include "platform/mediainfo.h"

#include "benchmeasures.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>

using namespace BenchMeasures;

namespace {

// The resident memory the check adds at its peak, in kB, printed by this program
// when started with --check-peak. The FFmpeg libraries are opened first: the
// queue has them open from the job's probe already.
int printCheckPeak(const char *path)
{
    const QString file = QString::fromLocal8Bit(path);
    VideoIntegrity::check(file);
    const std::optional<qint64> kb = peakAddedKB([&file] { VideoIntegrity::check(file); });
    if (!kb)
        return 1;
    std::printf("%lld\n", *kb);
    return 0;
}

// The same for the measure after the encode (the picture's packets read), or
// with --decode-peak for the decode past the middle that a short output adds.
int printMeasurePeak(const char *path, bool decode)
{
    const QString file = QString::fromLocal8Bit(path);
    const std::optional<MediaInfo::TrackSpan> span = MediaInfo::trackSpan(file, MediaInfo::Track::picture);
    const std::optional<qint64> kb = peakAddedKB([&file, &span, decode] {
        if (decode)
            MediaInfo::decodesBeyond(file, MediaInfo::Track::picture, span ? span->seconds / 2 : 0);
        else
            MediaInfo::trackSpan(file, MediaInfo::Track::picture);
    });
    if (!kb)
        return 1;
    std::printf("%lld\n", *kb);
    return 0;
}

} // namespace

class BenchVideoIntegrity : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void checkAgainstEncode_data();
    void checkAgainstEncode();

private:
    QTemporaryDir m_dir;
    QStringList m_files;
    QString m_ffmpeg;
    QHash<QString, double> m_encodeMs; // per clip
};

void BenchVideoIntegrity::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    QVERIFY(!m_ffmpeg.isEmpty());
    const QString given = qEnvironmentVariable("TIDALBYTE_BENCH_VIDEOS");
    if (!given.isEmpty()) {
        m_files = given.split(':', Qt::SkipEmptyParts);
        return;
    }
    const QStringList sources {"-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=30:duration=10",
                               "-f", "lavfi", "-i", "sine=frequency=440:duration=10"};
    const QStringList h264 {"-c:v", "libx264", "-preset", "veryfast", "-crf", "20", "-c:a", "aac"};
    const QList<std::pair<QString, QStringList>> clips {
        {"front.mp4", h264 + QStringList {"-movflags", "+faststart"}},
        {"end.mp4", h264},
        {"clip.mov", h264},
        {"clip.avi", {"-c:v", "mpeg4", "-q:v", "3", "-c:a", "libmp3lame"}},
        {"clip.mkv", h264},
        {"live.webm", {"-c:v", "libvpx", "-deadline", "realtime", "-b:v", "4M", "-c:a", "libopus", "-live", "1"}},
        {"clip.ts", h264},
        {"clip.mpg", {"-c:v", "mpeg2video", "-q:v", "3", "-c:a", "mp2"}},
        {"fragments.mp4", h264 + QStringList {"-movflags", "frag_keyframe+empty_moov+default_base_moof+global_sidx"}},
    };
    const QStringList quiet {"-nostdin", "-loglevel", "error", "-y"};
    for (const auto &[name, options] : clips) {
        const QString path = m_dir.filePath(name);
        QVERIFY2(run(m_ffmpeg, quiet + sources + options + QStringList {path}), qPrintable(name));
        m_files << path;
    }
    const QString vorbis = m_dir.filePath("vorbis.mkv");
    const QString remuxed = m_dir.filePath("remuxed.avi");
    QVERIFY(run(m_ffmpeg,
                quiet + sources + QStringList {"-c:v", "libx264", "-preset", "veryfast", "-c:a", "libvorbis", vorbis}));
    QVERIFY(run(m_ffmpeg, quiet + QStringList {"-i", vorbis, "-c", "copy", "-bsf:v", "h264_mp4toannexb", remuxed}));
    QVERIFY(QFile::remove(vorbis));
    const QString frames = m_dir.filePath("frames.avi");
    QVERIFY(run(m_ffmpeg,
                quiet
                    + QStringList {"-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=20:duration=10", "-f", "lavfi",
                                   "-i", "sine=frequency=440:duration=10", "-c:v", "rawvideo", "-pix_fmt", "yuv420p",
                                   "-c:a", "pcm_s16le", frames}));
    const QString framesMatroska = m_dir.filePath("frames.mkv");
    QVERIFY(run(m_ffmpeg, quiet + QStringList {"-i", frames, "-c", "copy", framesMatroska}));
    m_files << remuxed << frames << framesMatroska;
}

void BenchVideoIntegrity::checkAgainstEncode_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("cut");
    for (const QString &path : m_files) {
        QTest::addRow("%s", qPrintable(QFileInfo(path).fileName())) << path << false;
        QTest::addRow("%s cut at half", qPrintable(QFileInfo(path).fileName())) << path << true;
    }
}

void BenchVideoIntegrity::checkAgainstEncode()
{
    QFETCH(QString, path);
    QFETCH(bool, cut);
    QString input = path;
    if (cut) {
        QFile whole(path);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        // Off the half by an odd few bytes: a stream cut exactly between two
        // packets is a recording that stopped there, and whole.
        const QByteArray bytes = whole.read(whole.size() / 2 + 97);
        input = m_dir.filePath("cut-" + QFileInfo(path).fileName());
        QFile half(input);
        QVERIFY(half.open(QIODevice::WriteOnly));
        QCOMPARE(half.write(bytes), bytes.size());
    }
    // The route's own command line, at the default quality, for the whole clip.
    Job job(QUrl::fromLocalFile(path), OutputType(OutputType::Video {}), OutputFolder::same, {}, {}, {}, false);
    job.setOutputFileURL(QUrl::fromLocalFile(m_dir.filePath("encoded." + QFileInfo(path).suffix())));
    RunContext context;
    context.ffmpegPath = m_ffmpeg;
    const std::unique_ptr<ToolProcess> process = CommandlineHelper::makeProcess(job, context);
    QVERIFY(!process->error());
    // One encode per clip (the machine is shared): its cut copy is set against the same figure.
    QElapsedTimer timer;
    if (!m_encodeMs.contains(path)) {
        timer.start();
        QVERIFY(run(process->program(), QStringList {"-loglevel", "error"} + process->arguments()));
        m_encodeMs[path] = double(timer.nsecsElapsed()) / 1e6;
    }
    const double encode = m_encodeMs[path];
    QList<double> checks;
    VideoIntegrity::check(input); // the libraries are open in a running queue
    for (int i = 0; i < 9; ++i) {
        timer.start();
        const std::optional<VideoCut> verdict = VideoIntegrity::check(input);
        checks << double(timer.nsecsElapsed()) / 1e6;
        QCOMPARE(verdict.has_value(), cut);
    }
    // After the encode the route measures the output's picture against the input's, from their packets.
    // An output that falls short adds a decode of the input from halfway into what it lacks.
    double measure = 0;
    double decode = 0;
    double measurePeak = 0;
    double decodePeak = 0;
    if (!cut) {
        QList<double> measures;
        QList<double> decodes;
        for (int i = 0; i < 5; ++i) {
            timer.start();
            const std::optional<MediaInfo::TrackSpan> span = MediaInfo::trackSpan(path, MediaInfo::Track::picture);
            QVERIFY(span);
            QVERIFY(MediaInfo::trackSpan(job.outputFileURL().toLocalFile(), MediaInfo::Track::picture));
            measures << double(timer.nsecsElapsed()) / 1e6;
            timer.start();
            QVERIFY(MediaInfo::decodesBeyond(path, MediaInfo::Track::picture, span->seconds * 0.75).value_or(false));
            decodes << double(timer.nsecsElapsed()) / 1e6;
        }
        measure = median(measures);
        decode = median(decodes);
        measurePeak = peakMBInFreshProcess(path, "--measure-peak");
        decodePeak = peakMBInFreshProcess(path, "--decode-peak");
    }
    const double peak = peakMBInFreshProcess(input);
    std::printf("%-24s check %8.3f ms  encode %9.1f ms  ratio %.5f  check peak %6.2f MB  (%.1f MB file)"
                "  output measure %7.1f ms (ratio %.4f, peak %.2f MB)  decode past a point %6.1f ms (ratio %.4f, peak "
                "%.2f MB)\n",
                QTest::currentDataTag(), median(checks), encode, median(checks) / encode, peak,
                double(QFileInfo(input).size()) / 1e6, measure, measure / encode, measurePeak, decode, decode / encode,
                decodePeak);
    std::fflush(stdout);
}

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--check-peak") == 0)
        return printCheckPeak(argv[2]);
    if (argc == 3 && (qstrcmp(argv[1], "--measure-peak") == 0 || qstrcmp(argv[1], "--decode-peak") == 0))
        return printMeasurePeak(argv[2], qstrcmp(argv[1], "--decode-peak") == 0);
    // 1080p encodes on a busy machine outlast QtTest's watchdog.
    qputenv("QTEST_FUNCTION_TIMEOUT", "7200000");
    QCoreApplication app(argc, argv);
    BenchVideoIntegrity bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_videointegrity.moc"
