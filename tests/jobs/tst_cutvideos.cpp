#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/mediainfo.h"
#include "support/fixtures.h"
#include "support/jobmanagerfixture.h"
#include "support/privatesessionbus.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

enum class Route { video, gif, mp3, transparentMov };

constexpr double kSeconds = 6;

// ffmpeg's arguments for each source: a 6-second test picture with a tone,
// small enough that the whole table runs in seconds.
struct Source
{
    const char *name;
    QStringList arguments;
    double picture; // seconds of the picture track
    QList<Route> wholeRoutes; // the routes a whole copy is tried on
};

QStringList lavfiInputs(double pictureSeconds = kSeconds, double soundSeconds = kSeconds, const QString &rate = "10")
{
    return {"-f", "lavfi", "-i", QString("testsrc=size=96x72:rate=%1:duration=%2").arg(rate).arg(pictureSeconds),
            "-f", "lavfi", "-i", QString("sine=frequency=440:duration=%1").arg(soundSeconds)};
}

const QList<Route> kAllRoutes {Route::video, Route::gif, Route::mp3};

const QStringList kH264 {"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", "-b:a", "32k"};
const QStringList kVP9 {"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used",
                        "8",    "-b:v",       "100k",      "-c:a",     "libopus"};

QList<Source> sources()
{
    return {
        // The index at the front, as phones and web exports write it: a cut file still states its whole length.
        {"clip.mp4", lavfiInputs() + kH264 + QStringList {"-movflags", "+faststart"}, kSeconds,
         kAllRoutes + QList {Route::transparentMov}},
        {"clip.mov", lavfiInputs() + kH264 + QStringList {"-movflags", "+faststart"}, kSeconds, {Route::video}},
        {"clip.mkv", lavfiInputs() + kH264, kSeconds, {Route::video}},
        {"clip.webm", lavfiInputs() + kVP9, kSeconds, {Route::video}},
        // Frames at uneven intervals, as phones record them: the picture ends before the stated length.
        {"phone.mp4",
         lavfiInputs(kSeconds, kSeconds, "30")
             + QStringList {"-vf", "select='lt(mod(n\\,30)\\,10)+lt(n\\,5)'", "-fps_mode", "vfr"} + kH264,
         kSeconds - 2.0 / 3,
         {Route::video, Route::gif}},
        {"broadcast.ts", lavfiInputs() + kH264 + QStringList {"-f", "mpegts"}, kSeconds, {Route::video}},
        {"camera.mts",
         lavfiInputs() + kH264 + QStringList {"-f", "mpegts", "-mpegts_m2ts_mode", "1"},
         kSeconds,
         {Route::video}},
        // Written as a live stream: no duration in its header.
        {"live.webm", lavfiInputs() + kVP9 + QStringList {"-live", "1"}, kSeconds, kAllRoutes},
        // The sound goes on after the picture ends.
        {"longsound.mp4", lavfiInputs(kSeconds / 2, kSeconds) + kH264, kSeconds / 2, {Route::video, Route::gif}},
    };
}

OutputType video(Route route, double trimStart, double trimEnd)
{
    OutputType::Video options;
    options.videoFormat = route == Route::mp3 ? VideoFormat::mp3
        : route == Route::transparentMov      ? VideoFormat::mov
                                              : VideoFormat::same;
    options.preserveTransparency = route == Route::transparentMov;
    options.removeAudio = false;
    if (trimEnd > 0) {
        options.startTime = trimStart;
        options.endTime = trimEnd;
    }
    return OutputType(options);
}

} // namespace

Q_DECLARE_METATYPE(Route)

// The main queue on videos whose data breaks off before the length they state,
// and on whole ones whose stated length is loose.
class TestCutVideos : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestCutVideos()
        : JobManagerFixture(120000)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cutVideosFailAndWholeOnesCompress_data();
    void cutVideosFailAndWholeOnesCompress();

private:
    QTemporaryDir m_sources;
};

void TestCutVideos::initTestCase()
{
    setUpProgram();
    QVERIFY(m_sources.isValid());
    for (const Source &source : sources()) {
        const QStringList arguments = QStringList {"-nostdin", "-loglevel", "error", "-y"} + source.arguments
            + QStringList {m_sources.filePath(source.name)};
        QVERIFY2(Fixtures::run("ffmpeg", arguments), source.name);
    }
}

void TestCutVideos::init()
{
    setUpCase();
}

void TestCutVideos::cleanup()
{
    QVERIFY(tearDownCase());
}

void TestCutVideos::cutVideosFailAndWholeOnesCompress_data()
{
    // The source, the share of its bytes that is left (1: whole), the route, the
    // trim window (none when the end is 0), and the end of the data that the
    // reason states ("of …"; empty when the job must succeed).
    QTest::addColumn<QString>("source");
    QTest::addColumn<double>("share");
    QTest::addColumn<Route>("route");
    QTest::addColumn<double>("trimStart");
    QTest::addColumn<double>("trimEnd");
    QTest::addColumn<QString>("statedEnd");

    QTest::newRow("MP4 cut at 50 %") << "clip.mp4" << 0.5 << Route::video << 0.0 << 0.0 << "6.0";
    QTest::newRow("MP4 cut at 80 %") << "clip.mp4" << 0.8 << Route::video << 0.0 << 0.0 << "6.0";
    QTest::newRow("MOV cut at 50 %") << "clip.mov" << 0.5 << Route::video << 0.0 << 0.0 << "6.0";
    QTest::newRow("MKV cut at 50 %") << "clip.mkv" << 0.5 << Route::video << 0.0 << 0.0 << "6.0";
    QTest::newRow("WebM cut at 50 %") << "clip.webm" << 0.5 << Route::video << 0.0 << 0.0 << "6.0";
    QTest::newRow("MP4 cut at 50 % to GIF") << "clip.mp4" << 0.5 << Route::gif << 0.0 << 0.0 << "6.0";
    QTest::newRow("MP4 cut at 50 % to MP3") << "clip.mp4" << 0.5 << Route::mp3 << 0.0 << 0.0 << "6.0";
    QTest::newRow("MP4 cut at 50 % to MOV keeping transparency")
        << "clip.mp4" << 0.5 << Route::transparentMov << 0.0 << 0.0 << "6.0";
    QTest::newRow("MP4 cut at 50 %, trimmed past the cut") << "clip.mp4" << 0.5 << Route::video << 1.0 << 5.5 << "5.5";
    QTest::newRow("MP4 cut at 50 %, trimmed past the cut, to MP3")
        << "clip.mp4" << 0.5 << Route::mp3 << 1.0 << 5.5 << "5.5";
    // The window lies in the part that is there.
    QTest::newRow("MP4 cut at 80 %, trimmed before the cut") << "clip.mp4" << 0.8 << Route::video << 0.5 << 3.0 << "";

    for (const Source &source : sources()) {
        for (const Route route : source.wholeRoutes) {
            const char *to = route == Route::video ? ""
                : route == Route::gif              ? " to GIF"
                : route == Route::mp3              ? " to MP3"
                                                   : " to MOV keeping transparency";
            QTest::addRow("whole %s%s", source.name, to) << source.name << 1.0 << route << 0.0 << 0.0 << "";
        }
    }
}

// With "Remove input files after compressing" on: a cut video fails with the
// lengths in its reason, leaves no output and stays byte for byte; a whole one
// compresses to its full length.
void TestCutVideos::cutVideosFailAndWholeOnesCompress()
{
    QFETCH(QString, source);
    QFETCH(double, share);
    QFETCH(Route, route);
    QFETCH(double, trimStart);
    QFETCH(double, trimEnd);
    QFETCH(QString, statedEnd);

    QByteArray bytes = Fixtures::readFile(m_sources.filePath(source));
    QVERIFY(!bytes.isEmpty());
    bytes.truncate(qsizetype(bytes.size() * share));
    const QString dir = m_dir->filePath("in");
    QVERIFY(QDir().mkpath(dir));
    const QString input = QDir(dir).filePath(source);
    QVERIFY(Fixtures::writeFile(input, bytes));

    const OutputType type = route == Route::gif ? OutputType(OutputType::Gif {}) : video(route, trimStart, trimEnd);
    const JobPtr j = job(input, type, OutputFolder::same, true);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());

    const QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    if (!statedEnd.isEmpty()) {
        QVERIFY(j->failure());
        QCOMPARE(j->failure()->kind, FailureKind::damaged);
        const QRegularExpression reason(
            QString("^“%1” cannot be read as a whole video: its data ends at (\\d+\\.\\d) s of %2 s$")
                .arg(QRegularExpression::escape(source), QRegularExpression::escape(statedEnd)));
        const QRegularExpressionMatch match = reason.match(j->failure()->text);
        QVERIFY2(match.hasMatch(), qPrintable(j->failure()->text));
        // Where the data ends: before the cut, past the trim's start.
        const double end = match.captured(1).toDouble();
        QVERIFY2(end > trimStart && end <= kSeconds * share + 0.5, qPrintable(j->failure()->text));
        QCOMPARE(Fixtures::readFile(input), bytes);
        QCOMPARE(left, QStringList {source});
        QVERIFY(!j->inputMovedToTrash());
        return;
    }
    QVERIFY2(!j->failure(), qPrintable(j->failure().value_or(Failure {}).text));
    QVERIFY(j->keptOriginal() || j->inputMovedToTrash());
    if (j->keptOriginal())
        return; // the original stands as the output: nothing was lost
    const std::optional<double> held = MediaInfo::packetSpan(j->outputFileURL().toLocalFile());
    QVERIFY(held);
    // The whole picture for a GIF (the sound may run longer), the window of a trimmed job.
    double expected = trimEnd > 0 ? trimEnd - trimStart : kSeconds;
    for (const Source &made : sources()) {
        if (made.name == source && route == Route::gif && trimEnd <= 0)
            expected = made.picture;
    }
    QVERIFY2(std::abs(*held - expected) < 0.5, qPrintable(QString::number(*held)));
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestCutVideos)
#include "tst_cutvideos.moc"
