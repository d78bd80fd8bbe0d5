#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/mediainfo.h"
#include "support/fixtures.h"
#include "support/jobmanagerfixture.h"
#include "support/privatesessionbus.h"
#include "support/videosamples.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

enum class Route { video, gif, mp3, transparentMov };

// What a failed job's reason says of where the data ends.
enum class Reason { none, endsAt, beforeIndex };

OutputType outputType(Route route, double trimStart, double trimEnd)
{
    if (route == Route::gif)
        return OutputType(OutputType::Gif {});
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

const char *routeName(Route route)
{
    return route == Route::video ? ""
        : route == Route::gif    ? " to GIF"
        : route == Route::mp3    ? " to MP3"
                                 : " to MOV keeping transparency";
}

QList<VideoSamples::Sample> allSamples()
{
    return VideoSamples::cuttable() + VideoSamples::loose() + QList {VideoSamples::blanked()};
}

VideoSamples::Sample sampleNamed(const QString &name)
{
    for (const VideoSamples::Sample &sample : allSamples()) {
        if (sample.name == name)
            return sample;
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Route)
Q_DECLARE_METATYPE(Reason)

// The main queue, with "Remove input files after compressing" on, on videos
// whose data breaks off before what their container states, and on whole ones
// whose lengths are loose.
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
    void cutVideosFailAndKeepTheirInput_data();
    void cutVideosFailAndKeepTheirInput();
    void wholeVideosCompress_data();
    void wholeVideosCompress();

private:
    // Runs one job on a copy of the sample cut to `share` of its bytes (1: whole) in a folder of its own.
    JobPtr runJob(const QString &name, double share, Route route, double trimStart = 0, double trimEnd = 0);

    QTemporaryDir m_sources;
    QString m_input;
    QByteArray m_inputBytes;
};

void TestCutVideos::initTestCase()
{
    setUpProgram();
    QVERIFY(m_sources.isValid());
    for (const VideoSamples::Sample &sample : allSamples())
        QVERIFY2(!VideoSamples::make(m_sources.path(), sample).isEmpty(), qPrintable(sample.name));
}

void TestCutVideos::init()
{
    setUpCase();
}

void TestCutVideos::cleanup()
{
    QVERIFY(tearDownCase());
}

JobPtr TestCutVideos::runJob(const QString &name, double share, Route route, double trimStart, double trimEnd)
{
    const QString dir = m_dir->filePath("in");
    if (!QDir().mkpath(dir))
        return {};
    m_input = QDir(dir).filePath(name);
    const QString source = m_sources.filePath(name);
    if (share < 1 ? VideoSamples::cutCopy(source, share, m_input).isEmpty() : !QFile::copy(source, m_input))
        return {};
    m_inputBytes = Fixtures::readFile(m_input);
    const JobPtr j = job(m_input, outputType(route, trimStart, trimEnd), OutputFolder::same, true);
    m_manager->setJobs({j});
    return runToEnd() ? j : JobPtr {};
}

void TestCutVideos::cutVideosFailAndKeepTheirInput_data()
{
    // The sample, the share of its bytes left, the route, the trim window (none
    // when its end is 0), and what the reason says.
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("share");
    QTest::addColumn<Route>("route");
    QTest::addColumn<double>("trimStart");
    QTest::addColumn<double>("trimEnd");
    QTest::addColumn<Reason>("reason");

    for (const VideoSamples::Sample &sample : VideoSamples::cuttable()) {
        const Reason reason = sample.statesLength && sample.name != "end.mp4" ? Reason::endsAt : Reason::beforeIndex;
        for (int percent = 5; percent < 100; percent += 10)
            QTest::addRow("%s cut at %d %%", qPrintable(sample.name), percent)
                << sample.name << percent / 100.0 << Route::video << 0.0 << 0.0 << reason;
    }
    for (const Route route : {Route::gif, Route::mp3, Route::transparentMov})
        QTest::addRow("front.mp4 cut at 50 %%%s", routeName(route))
            << "front.mp4" << 0.5 << route << 0.0 << 0.0 << Reason::endsAt;
    // Its sound is there but cannot be read: damaged, not silent.
    QTest::newRow("end.mp4 cut at 50 % to MP3") << "end.mp4" << 0.5 << Route::mp3 << 0.0 << 0.0 << Reason::beforeIndex;
    // A trim inside the part that is there still meets a cut file.
    QTest::newRow("front.mp4 cut at 80 %, trimmed before the cut")
        << "front.mp4" << 0.8 << Route::video << 0.5 << 1.5 << Reason::endsAt;
    // Whole structure, nothing to decode from the middle on: the output falls short.
    for (const Route route : {Route::video, Route::gif, Route::mp3})
        QTest::addRow("blanked.mp4%s", routeName(route))
            << "blanked.mp4" << 1.0 << route << 0.0 << 0.0 << Reason::endsAt;
}

// A cut fails as damaged with where its data ends, leaves no output, and its
// input stays byte for byte and out of the Trash.
void TestCutVideos::cutVideosFailAndKeepTheirInput()
{
    QFETCH(QString, name);
    QFETCH(double, share);
    QFETCH(Route, route);
    QFETCH(double, trimStart);
    QFETCH(double, trimEnd);
    QFETCH(Reason, reason);

    const JobPtr j = runJob(name, share, route, trimStart, trimEnd);
    QVERIFY(j);
    QVERIFY(j->failure());
    QCOMPARE(j->failure()->kind, FailureKind::damaged);
    const QString text = j->failure()->text;
    const QString start = QString("^“%1” cannot be read as a whole video: ").arg(QRegularExpression::escape(name));
    if (reason == Reason::beforeIndex) {
        QVERIFY2(QRegularExpression(start + "its data ends before its index does$").match(text).hasMatch(),
                 qPrintable(text));
    } else {
        const QRegularExpressionMatch match
            = QRegularExpression(start + "its data ends at (\\d+\\.\\d) s of (\\d+\\.\\d) s$").match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        const double end = match.captured(1).toDouble();
        const double stated = match.captured(2).toDouble();
        // Before the cut (a blanked file's output ends near its middle), of about the whole.
        QVERIFY2(end < stated && end <= 3 * std::min(share, 0.5 + share / 2) + 0.5, qPrintable(text));
        QVERIFY2(std::abs(stated - 3) <= 0.15, qPrintable(text));
    }
    QCOMPARE(Fixtures::readFile(m_input), m_inputBytes);
    QCOMPARE(QDir(QFileInfo(m_input).path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList {name});
    QVERIFY(!j->inputMovedToTrash());
}

void TestCutVideos::wholeVideosCompress_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Route>("route");
    for (const VideoSamples::Sample &sample : VideoSamples::cuttable() + VideoSamples::loose())
        QTest::addRow("%s", qPrintable(sample.name)) << sample.name << Route::video;
    for (const Route route : {Route::gif, Route::mp3}) {
        for (const char *name : {"front.mp4", "live.webm", "phone.mp4", "recording.ts", "longsound.mp4"})
            QTest::addRow("%s%s", name, routeName(route)) << QString(name) << route;
    }
    QTest::newRow("front.mp4 to MOV keeping transparency") << "front.mp4" << Route::transparentMov;
}

// A whole file compresses to its full length: its picture, or for MP3 its sound.
void TestCutVideos::wholeVideosCompress()
{
    QFETCH(QString, name);
    QFETCH(Route, route);

    const JobPtr j = runJob(name, 1, route);
    QVERIFY(j);
    QVERIFY2(!j->failure(), qPrintable(j->failure().value_or(Failure {}).text));
    QVERIFY(j->keptOriginal() || j->inputMovedToTrash());
    if (j->keptOriginal())
        return; // the original stands as the output: nothing was lost
    const VideoSamples::Sample sample = sampleNamed(name);
    const MediaInfo::Track track = route == Route::mp3 ? MediaInfo::Track::sound : MediaInfo::Track::picture;
    const std::optional<MediaInfo::TrackSpan> held = MediaInfo::trackSpan(j->outputFileURL().toLocalFile(), track);
    QVERIFY(held);
    // At least what a decoder can show of the input (a recording cut inside its
    // groups of pictures shows less than its packets span), at most all of it.
    const double whole = route == Route::mp3 ? sample.sound : sample.picture;
    const double shown
        = MediaInfo::trackSpan(m_sources.filePath(name), track).value_or(MediaInfo::TrackSpan {}).seconds;
    QVERIFY2(held->seconds > shown - 0.5 && held->seconds < whole + 0.5, qPrintable(QString::number(held->seconds)));
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestCutVideos)
#include "tst_cutvideos.moc"
